#pragma once
// The 10-level picker: ten level buttons bounce in, a lock picture covers each level from 2
// to 10 that is not open yet; an open level is picked as on the 15-level picker, a locked
// one opens the store.
#include <vector>

#include "base/tap_screen.h"
#include "engine/gui/gui_texture.h"
#include "engine/scene/component_registry.h"

class LevelSelection_GUi : public TapScreen {
public:
    std::vector<cv::GuiTexture*> LevelPoints;   // entry i is level i + 1
    std::vector<cv::GuiTexture*> UnlockPoints;  // entry i covers level i + 2
    float GUIPageWidth = 1280, GUIPageHeight = 800;

    static void describe(cv::TypeBuilder<LevelSelection_GUi>& t) {
        t.field("LevelPoints", &LevelSelection_GUi::LevelPoints)
            .field("UnlockPoints", &LevelSelection_GUi::UnlockPoints);
    }

    void onCreate() override;
    void LevelSelIn();
    void CheckMyLevelLocks();
    // Not run by any script.
    void Ad_LvlCmplt_RunAction();

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;
};
