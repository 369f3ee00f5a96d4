/*
 * Stores the window's place as key=value text and fits it to the displays at hand. parse() takes a
 * file only when all six keys are there with values in range, and writeWindowPlace() writes those
 * same six, so the two must change together. ontoDisplays() touches no file: it picks a home
 * display, limits the size to it, and moves the window only when its title bar is out of reach.
 */
#include "app/window_place.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "engine/core/numbers.h"
#include "engine/core/xdg.h"

namespace {

// The strip along a window's top edge that must lie on a display for the player to take hold
// of its title bar: this wide, and this high whole.
constexpr int kGripWidth = 100;
constexpr int kGripHeight = 40;
constexpr int kLeastWidth = 320;
constexpr int kLeastHeight = 200;
// No desktop reaches further than this from its origin.
constexpr int kFarthest = 1 << 16;
// The file is a few short lines.
constexpr std::uintmax_t kMaxFileBytes = 4096;

// Length shared by two spans, 0 when they lie apart: 300 from 1800 against 1920 from 0 gives 1920
// - 1800 = 120.
int overlap(int a, int aLength, int b, int bLength) {
    return std::max(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}

bool number(const std::string& text, int lowest, int highest, int& out) {
    const std::optional<int> n = cv::parseNumber<int>(text);
    if (!n || *n < lowest || *n > highest) return false;
    out = *n;
    return true;
}

bool flag(const std::string& text, bool& out) {
    if (text != "true" && text != "false") return false;
    out = text == "true";
    return true;
}

// Every line "key=value"; each of the six keys is needed.
bool parse(std::istream& in, WindowPlace& place) {
    // A set, so a repeated key counts once and cannot stand in for a missing one; the value of its
    // last line wins.
    std::set<std::string> found;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return false;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        DesktopRect& r = place.rect;
        const bool good = key == "x"            ? number(value, -kFarthest, kFarthest, r.x)
                          : key == "y"          ? number(value, -kFarthest, kFarthest, r.y)
                          : key == "width"      ? number(value, 1, kFarthest, r.width)
                          : key == "height"     ? number(value, 1, kFarthest, r.height)
                          : key == "fullscreen" ? flag(value, place.fullscreen)
                          : key == "maximized"  ? flag(value, place.maximized)
                                                : false;
        if (!good) return false;
        found.insert(key);
    }
    return found.size() == 6;
}

}  // namespace

std::string windowPlacePath() { return cv::xdgFile("XDG_STATE_HOME", ".local/state", "window.conf"); }

std::optional<WindowPlace> readWindowPlace(const std::string& path, std::string& problem) {
    std::error_code ec;
    // A missing file leaves problem empty, which the caller takes as an ordinary start without a
    // warning.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path);
    WindowPlace place;
    const bool small =
        std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) <= kMaxFileBytes;
    if (!in || !small || ec || !parse(in, place)) {
        problem = "the window's place kept in " + path + " is unreadable";
        return std::nullopt;
    }
    return place;
}

bool writeWindowPlace(const std::string& path, const WindowPlace& place) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The process id keeps two running copies off each other's temporary file. It lies beside the
    // target, so the rename stays within one directory.
    const std::string fresh = path + ".new" + std::to_string(getpid());
    {
        std::ofstream out(fresh, std::ios::trunc);
        const DesktopRect& r = place.rect;
        out << "# Where the Cargo Vane window was left\n"
            << "x=" << r.x << "\ny=" << r.y << "\nwidth=" << r.width << "\nheight=" << r.height
            << "\nfullscreen=" << (place.fullscreen ? "true" : "false")
            << "\nmaximized=" << (place.maximized ? "true" : "false") << '\n';
        // Closing flushes the buffer, so a failed write shows in the stream's state before the old
        // file is replaced.
        out.close();
        if (!out) {
            fs::remove(fresh, ec);
            return false;
        }
    }
    fs::rename(fresh, path, ec);
    if (!ec) return true;
    fs::remove(fresh, ec);
    return false;
}

WindowPlace ontoDisplays(WindowPlace place, const std::vector<DesktopRect>& displays) {
    if (displays.empty()) return place;
    DesktopRect& r = place.rect;
    // The display most of the window lies on, else the first.
    const DesktopRect* home = &displays.front();
    int mostShown = 0;
    bool grabbable = false;
    for (const DesktopRect& d : displays) {
        const int across = overlap(r.x, r.width, d.x, d.width), down = overlap(r.y, r.height, d.y, d.height);
        const int grip = std::min(kGripHeight, r.height);
        // Both tests must hold on the same display. On one of 1920 by 1080 at 0,0, a window 1280
        // wide at x 1800 shows 120 pixels and passes, while at x 1850 it shows 70 and does not;
        // its y must lie between 0 and 1040.
        grabbable = grabbable || (across >= std::min(kGripWidth, r.width) && overlap(r.y, grip, d.y, d.height) == grip);
        if (across * down > mostShown) {
            mostShown = across * down;
            home = &d;
        }
    }
    // A window out of reach may still overlap another display, so the choice made in the loop is
    // dropped.
    if (!grabbable) home = &displays.front();
    // The lower limit is itself cut to the display, because std::clamp needs it no greater than
    // the upper one.
    r.width = std::clamp(r.width, std::min(kLeastWidth, home->width), home->width);
    r.height = std::clamp(r.height, std::min(kLeastHeight, home->height), home->height);
    if (!grabbable) {
        // Centring comes after the size is limited, so the margin is never negative: 1280 on 1920
        // leaves 320 on the left.
        r.x = home->x + (home->width - r.width) / 2;
        r.y = home->y + (home->height - r.height) / 2;
    }
    return place;
}
