#pragma once
// The hub has no home button, so Escape there asks "Quit?" on a small panel of our own: Yes
// (or Return, or Y) ends the game, No (or Escape, or N) goes back to the hub. While it is
// open the hub takes no taps. It sits on the hub page's object, beside controlspage.
#include "engine/scene/component.h"

class QuitPanel : public cv::Behaviour {
public:
    bool isOpen() const { return open_; }

    void onUpdate() override;
    void onGui() override;

private:
    void answer(bool quit);

    bool open_ = false;
};
