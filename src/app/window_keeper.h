#pragma once
// The window of a run that leaves the choice of window to the player (no --screen, no
// --fullscreen): it opens where the player left it, and where it is at the end is kept.
#include "app/window_place.h"
#include "engine/core/log.h"
#include "engine/render/gl/gl_window.h"

class WindowKeeper {
public:
    // Puts the kept place, made to fit today's displays, into the settings of the window to open.
    explicit WindowKeeper(cv::GlWindow::Settings& settings);
    // Logs where the window opened and why (once the log has its file).
    void report() const;
    // Once a frame: the window's own size and place are those it has when neither full screen
    // nor maximised nor minimised, so these two come back to the size before them.
    void follow(const cv::GlWindow& window);
    // Writes the place down for the next start.
    void keep() const;

private:
    std::string path_;
    WindowPlace place_;
    std::string opening_;  // how the kept place was read and used
    cv::LogLevel openingLevel_ = cv::LogLevel::Info;
};
