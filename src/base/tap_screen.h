#pragma once
// The tap dispatch every 2D screen shares: each frame in which the primary pointer went
// down (or, for screens that ask, every frame in which it is held), the screen's
// MovementControl gets the pointer position in pixels from the bottom-left corner. The
// screen then tests its buttons in table order with tapped(); there is no early exit, so a
// tap inside two overlapping buttons runs both. Keys and the controller press the same
// buttons through the focus (base/focus.h), as taps at their centres.
#include <optional>

#include "engine/gui/gui_texture.h"
#include "engine/input/input.h"

enum class TapMode { Press, Held };

// The point MovementControl is called with this frame, if any.
std::optional<cv::vec2> tapPoint(const cv::Input& input, TapMode mode);

// The element's current screen rectangle contains the point (a missing element is never hit).
inline bool tapped(const cv::GuiTexture* element, cv::vec2 point) { return element && element->hitTest(point); }

class TapScreen : public cv::Behaviour {
public:
    void onUpdate() override;

protected:
    explicit TapScreen(TapMode mode = TapMode::Press) : tapMode_(mode) {}
    virtual void MovementControl(cv::vec2 position) = 0;
    // Each frame before the dispatch: the buttons of the table and the home or back button,
    // offered to the keyboard's and controller's focus (base/focus.h).
    virtual void offerButtons() {}

private:
    TapMode tapMode_;
};
