#pragma once
// Small steps every menu screen repeats on its GUI texture elements. A missing element is
// logged once (by findElement) and every step on it is skipped.
#include <string_view>

#include "engine/gui/gui_texture.h"

// Finds the element and gives it reference sizing 1280/480 from its own pixel size, now and
// after every resize.
cv::GuiTexture* findSized(std::string_view script, std::string_view name);
// The viewport x of the point at share x of the 16:10 page fitted into the screen (centred on
// screens wider than 16:10, where a share of the whole width would leave the page's layout).
float onPageX(float share);
// A viewport position with its x so taken, and the element's own position moved so (and kept
// on the page after a resize, base/layout.h).
cv::vec3 acrossPage(cv::vec3 position);
void placeAcrossPage(cv::GuiTexture* element);
// Puts the element at a viewport position.
void place(cv::GuiTexture* element, cv::vec3 viewportPosition);
// Shows or hides the element's object.
void show(cv::GuiTexture* element, bool shown);
// Moves the element to a viewport position with the tween helper (its default ease when none is named).
void slideTo(cv::GuiTexture* element, cv::vec3 to, float time, float delay, const char* ease = nullptr);
