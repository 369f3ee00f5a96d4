#pragma once
// Binds a screen action to a control: a tap on the GUI texture element of this object runs
// the named action of the scene's script ("menu.PlayG", "menu.SettBtn", "AdsShow.ShowAd",
// "PrivacyOpen.OpenPP", "GPlus.Create", "GPlus.Show", "GPlus.Hide"), or "open SCENE", which
// opens the named scene.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class TapAction : public cv::Behaviour {
public:
    std::string action;

    static void describe(cv::TypeBuilder<TapAction>& t) { t.field("action", &TapAction::action); }

    void onStart() override;
    void onUpdate() override;

private:
    bool known_ = false;
};
