#pragma once
// Screens lay themselves out again when the screen takes a new size (a window resized or
// switched to full screen), as their set-up would have at that size, and nothing else of
// theirs changes: no intro replays, no state resets.
//
// keepSized runs an element's size rule now and again after every resize. keepOnPage marks
// an element that the screen places in shares of the 16:10 page (screenunits::pageW): after
// a resize it stands, and its running or waiting moves start and end, on the same places of
// the page on the new screen. Only x follows the page with PageAxes::X (the page's width
// only, as acrossPage places); x and y with PageAxes::XY (the page's bands too, as onPage).
#include <functional>

#include "engine/gui/gui_texture.h"

enum class PageAxes { X, XY };

void keepSized(cv::GuiTexture* element, std::function<void(cv::GuiTexture&)> rule);
void keepOnPage(cv::GuiTexture* element, PageAxes axes);

// Where a viewport position placed on the page of a screen of one size lies on the page of
// another size.
cv::vec3 samePlaceOnPage(cv::vec3 viewport, PageAxes axes, cv::vec2 fromScreen, cv::vec2 toScreen);
