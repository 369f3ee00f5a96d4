#pragma once
// The native +1 button of a scene, reached through GPlus::Instance(). Nothing calls it but
// the controls a scene binds to it; without Create no button exists and the rest does nothing.
#include <string>

#include "menus/links.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class GPlus : public cv::Behaviour {
public:
    std::string PlusUrl = links::storeDetailsPrefix;

    static void describe(cv::TypeBuilder<GPlus>& t) { t.field("PlusUrl", &GPlus::PlusUrl); }

    // The scene's GPlus, or null.
    static GPlus* Instance();
    static bool isHidden;  // true at launch

    void Create();
    void SetPosition(int xxx, int yyy);
    void Show();
    void Hide();
    // The game came back from the background.
    void refreshAfterBackground();
    void onApplicationPause(bool paused) override;

private:
    bool exists_ = false;
};
