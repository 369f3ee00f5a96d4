#pragma once
// What a screen offers the keyboard's and the controller's focus each frame (the focus ring
// of engine/gui/focus_ring.h): the controls that a tap would press now, in any order (the
// ring keeps reading order), and the home or back control that Escape presses. A press from
// the ring is a tap at the control's centre, so it reaches the screen's own tap dispatch.
#include "engine/gui/draw_list.h"
#include "engine/gui/gui_texture.h"
#include "engine/scene/game_object.h"

// A button element, while it is shown.
void offerFocus(const cv::GuiTexture* element);
// A 3D control (tapped by a ray from the camera), as a square of side size pixels around
// where it shows on the screen, while that is on the screen.
void offerFocus(const cv::GameObject* object, float size);
// An immediate-mode button: its rectangle in GUI space (from the top-left corner); id keeps
// the focus on it from frame to frame.
void offerFocus(const cv::GuiRect& rect, const void* id);
// The screen's home or back button, while it is shown.
void offerBack(const cv::GuiTexture* element);
// A tap the game makes at the centre of a shown element, as a finger's would be (a key that
// stands for an on-screen button).
void tapCentreOf(const cv::GuiTexture* element);
// The same for an immediate-mode button's rectangle in GUI space.
void tapCentreOf(const cv::GuiRect& rect);
