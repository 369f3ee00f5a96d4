#pragma once
// Set-up steps the result screens share.
#include <initializer_list>

#include "engine/gui/gui_texture.h"
#include "engine/gui/tween.h"

// A run can leave its level with the game clock stopped and the listener silent (the fail
// page and the pause stop the clock, the pause silences the sound, and a delayed rule may end
// the run meanwhile); a result screen puts the clock back to normal speed and the listener
// back to what the sound button says before anything else, so that its tweens, timed calls,
// the loading scene and its own sound run.
void restoreClockAndSound();

// The element named name, reference-sized for a page pageres pixels wide, now and after every
// resize; null (logged) when the scene lacks it.
cv::GuiTexture* sizedElement(const char* script, const char* name, float pageres = 1280, float minscreen = 480);

// Hides the buttons and forgets their handles, so that no tap reaches them.
void withdraw(std::initializer_list<cv::GuiTexture**> buttons);

// The result screens are laid out on the 16:10 page fitted into the screen (as wide as
// screenunits::pageW, centred, with bands above and below on screens taller than 16:10), so
// that their buttons and figures stay on the board they belong to at every aspect. A
// position in shares of that page, as a 16:10 screen shows it, in shares of the screen:
cv::vec3 onPage(cv::vec3 share);
// and a point in shares of the page from its top left, in pixels from the screen's top left.
cv::vec2 onPagePixels(float xShare, float yShare);
// Moves an element found at set-up from its place in the scene onto the page, where it stays
// after a resize (base/layout.h).
void placeOnPage(cv::GuiTexture* element);

// Tweens of an element found at set-up; a missing one (already logged) is skipped.
void moveElement(cv::GuiTexture* element, cv::TweenArgs args);
void fadeElement(cv::GuiTexture* element, cv::TweenArgs args);
