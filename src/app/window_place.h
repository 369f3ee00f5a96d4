#pragma once
// Where the player left the game window: its size and place on the desktop and whether it was
// full screen or maximised, kept for the next start in $XDG_STATE_HOME/cargovane/window.conf
// (else ~/.local/state/cargovane/window.conf), apart from the progress file.
#include <optional>
#include <string>
#include <vector>

struct DesktopRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowPlace {
    DesktopRect rect{0, 0, 1280, 800};  // the window's own, when neither full screen nor maximised
    bool fullscreen = false;
    bool maximized = false;
};

std::string windowPlacePath();

// The kept place; none when there is none, or (saying why in problem) when the file does not
// hold one.
std::optional<WindowPlace> readWindowPlace(const std::string& path, std::string& problem);
// Replaces the file whole (a new file renamed over it); false when it cannot be written.
bool writeWindowPlace(const std::string& path, const WindowPlace& place);

// The place made to fit the displays (their usable areas): no larger than the display it is on,
// and centred on the first display when too little of it lies on any to be grabbed.
WindowPlace ontoDisplays(WindowPlace place, const std::vector<DesktopRect>& displays);
