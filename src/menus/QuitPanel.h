#pragma once
// The hub has no home button, so its back keys (Escape or P; a controller's B or Start) ask
// "Quit?" on a small panel of our own: Yes (or Y) ends the game, No (or N, or a back key
// again) goes back to the hub; the focus ring moves between the two and Return (a
// controller's A) presses the one it is on, Yes at first. While the panel is open the hub's
// boxes take neither taps nor the focus. It sits on the hub page's object, beside controlspage.
#include "engine/gui/draw_list.h"
#include "engine/scene/component.h"

class QuitPanel : public cv::Behaviour {
public:
    bool isOpen() const { return open_; }

    void onUpdate() override;
    void onGui() override;

private:
    struct Layout {
        cv::GuiRect panel, title, yes, no;
    };
    // A third of the 16:10 page across, in its middle.
    static Layout layout();
    void answer(bool quit);

    bool open_ = false;
};
