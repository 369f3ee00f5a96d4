#pragma once
// A small picture button top left that switches between full screen at the display's
// resolution and a window.
#include "engine/gui/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class JSwitchFS : public cv::Behaviour {
public:
    const cv::Texture* toFS = nullptr;   // shown in a window
    const cv::Texture* toWin = nullptr;  // shown full screen
    int winx = 0, winy = 0;              // the window's size
    int fsx = 0, fsy = 0;                // the full screen's size
    int refresh = 0;                     // refresh rate of both

    static void describe(cv::TypeBuilder<JSwitchFS>& t);
    void onStart() override;
    void onGui() override;
};
