#pragma once
// The keyboard's and the controller's way onto a screen's buttons. Each frame the scripts
// offer the controls a player can press now (their rectangles on the screen) and, where the
// screen has one, its home or back control; after the GUI pass the ring reads the keys:
//   Tab, RightArrow, DownArrow: the next control in reading order (rows top to bottom,
//     each left to right); Shift+Tab, LeftArrow, UpArrow: the one before (both wrap round);
//   Return, or Space where no script of the scene uses it as the button "Jump": presses
//     the focused control (the first one when none is focused yet);
//   Escape or P: presses the back control.
// A press is a tap the game makes at the control's centre (Input::tapAt), so it goes
// through exactly the dispatch a finger's tap there would. The ring is drawn around the
// focused control once a key moved or pressed, and hidden again by a mouse click or a touch.
#include <optional>
#include <vector>

#include "engine/gui/gui_texture.h"
#include "engine/input/input.h"

namespace cv {

class GuiSystem;

class FocusRing {
public:
    // A control that may be pressed this frame; id (anything that stays the same from frame
    // to frame, such as the script's element) keeps the focus on it while it moves.
    void offer(const ScreenRect& rect, const void* id);
    // The control Escape presses this frame; a later offer in the frame wins.
    void offerBack(const ScreenRect& rect) { back_ = rect; }

    bool shown() const { return shown_; }
    // The focused control's id; null when none is.
    const void* focused() const { return focused_; }

    // After the GUI pass: keys, then the ring in the draw list; the offers end with the frame.
    void endFrame(Input& input, GuiSystem& gui, float screenHeight);

private:
    struct Target {
        ScreenRect rect;
        const void* id;
    };
    void sortInReadingOrder();
    const Target* target(const void* id) const;
    void move(int by);
    void draw(GuiSystem& gui, const ScreenRect& rect, float screenHeight) const;

    std::vector<Target> offered_;
    std::optional<ScreenRect> back_;
    const void* focused_ = nullptr;
    bool placed_ = false;  // by a key, on a control still offered
    bool shown_ = false;
};

}  // namespace cv
