#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

bool parseDouble(std::string_view text, double& out) {
    const std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(out);
}

template <class Int>
bool parseInt(std::string_view text, Int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseScreen(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    return x != std::string_view::npos && parseInt(text.substr(0, x), w) && parseInt(text.substr(x + 1), h) &&
           w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

bool parsePref(std::string_view text, PrefSeed& seed) {
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    seed.key = std::string(text.substr(0, eq));
    const std::string_view value = text.substr(eq + 1);
    if (value.starts_with("int:")) {
        seed.isInt = true;
        return parseInt(value.substr(4), seed.intValue);
    }
    if (value.starts_with("text:")) {
        seed.isInt = false;
        seed.textValue = std::string(value.substr(5));
        return true;
    }
    return false;
}

// "desktop", or "test" followed by ":ready=S" and ":loaded" in any order.
bool parseServices(std::string_view text, std::optional<TestServicesOption>& out) {
    if (text == "desktop") {
        out.reset();
        return true;
    }
    if (!text.starts_with("test")) return false;
    TestServicesOption test;
    std::string_view rest = text.substr(4);
    while (!rest.empty()) {
        if (rest.front() != ':') return false;
        rest.remove_prefix(1);
        const std::string_view part = rest.substr(0, rest.find(':'));
        rest.remove_prefix(part.size());
        double seconds = 0;
        if (part == "loaded") test.loaded = true;
        else if (part.starts_with("ready=") && parseDouble(part.substr(6), seconds) && seconds >= 0) test.readyAt = seconds;
        else return false;
    }
    out = test;
    return true;
}

} // namespace

bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Options that take a value read it from the next argument.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value (see --help)";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto bad = [&](std::string_view v, const char* expected) {
            error = "bad value \"" + std::string(v) + "\" for " + std::string(arg) + ": expected " + expected;
            return false;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--dump") {
            o.dump = true;
        } else if (arg == "--dump-gui") {
            o.dumpGui = true;
        } else if (arg == "--frame-stats") {
            o.frameStats = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            o.scene = std::string(v);
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            if (!parseDouble(v, s) || s < 0) return bad(v, "a number of seconds, 0 or more");
            o.seconds = s;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            if (!parseInt(v, n) || n < 0) return bad(v, "a whole number of frames, 0 or more");
            o.frames = n;
        } else if (arg == "--fps") {
            if (!value(v)) return false;
            if (!parseDouble(v, o.fps) || o.fps < 1 || o.fps > 1000) return bad(v, "frames per second from 1 to 1000");
        } else if (arg == "--screen") {
            if (!value(v)) return false;
            if (!parseScreen(v, o.screenWidth, o.screenHeight)) return bad(v, "WIDTHxHEIGHT, for example 1280x800");
        } else if (arg == "--prefs") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a file path or :memory:");
            o.prefsPath = std::string(v);
        } else if (arg == "--pref") {
            PrefSeed seed;
            if (!value(v)) return false;
            if (!parsePref(v, seed)) return bad(v, "KEY=int:N or KEY=text:S");
            o.prefs.push_back(seed);
        } else if (arg == "--set") {
            if (!value(v)) return false;
            const size_t eq = v.find('=');
            if (eq == std::string_view::npos || v.substr(0, eq).find('.') == std::string_view::npos)
                return bad(v, "CLASS.MEMBER=VALUE");
            o.sets.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
        } else if (arg == "--input") {
            if (!value(v)) return false;
            o.inputFile = std::string(v);
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = std::string(v);
        } else if (arg == "--seed") {
            unsigned long seed = 0;
            if (!value(v)) return false;
            if (!parseInt(v, seed)) return bad(v, "a whole number");
            o.seed = seed;
        } else if (arg == "--log") {
            if (!value(v)) return false;
            o.logFile = std::string(v);
        } else if (arg == "--services") {
            if (!value(v)) return false;
            if (!parseServices(v, o.testServices)) return bad(v, "desktop or test[:ready=SECONDS][:loaded]");
        } else if (arg == "--content") {
            if (!value(v)) return false;
            o.contentDir = std::string(v);
        } else {
            error = "unknown option \"" + std::string(arg) + "\" (see --help)";
            return false;
        }
    }
    if (o.seconds && o.frames) {
        error = "give --seconds or --frames, not both";
        return false;
    }
    return true;
}

int badInput(const std::string& message) {
    std::cerr << "cargovane: " << message << '\n';
    return 2;
}

const char* helpText() {
    return R"(Cargo Vane - drive the loaded truck to its destination before the clock runs out.

usage: cargovane [options]

Without --headless the game opens a window where a display exists, and runs the
headless demo otherwise.

  --headless              run without a window or sound
  --scene NAME            start scene (default: the scene at build position 0)
  --seconds S             run for S seconds of frame time (frame number / fps)
  --frames N              run for N frames
                          (default: until the scenario says quit, at most 60 s of frames)
  --fps F                 fixed frame rate of headless runs (default 60)
  --screen WxH            screen or window size in pixels (default 1280x800)
  --fullscreen            start the window full screen (F11 switches)
  --prefs PATH            progress file (default $XDG_DATA_HOME/cargovane/progress.db,
                          else ~/.local/share/cargovane/progress.db); :memory: keeps nothing
  --pref KEY=int:N        store an integer before the start (repeatable)
  --pref KEY=text:S       store a text before the start (repeatable)
  --set CLASS.MEMBER=V    set a shared game value before the start, for example
                          selectlevel.goodscount=3 or SelectCar.selectedbike=truck1_CVNew2
  --input FILE            play a scenario file (below)
  --dump                  print at exit: scene, every shared game value as CLASS.MEMBER
                          and every stored key as pref.KEY, one "NAME = VALUE" a line
  --dump-gui              print at exit the last frame's GUI draw list and GUI elements
  --frame-stats           print at exit frame.median_ms and frame.p99_ms
  --screenshot FILE       write a PNG of the last frame (with --frames) and exit
  --seed N                seed of the random source
  --log FILE              write the log to FILE instead of stderr
  --content DIR           content folder (scenes, templates, textures, fonts, sounds)
  --services KIND         outside services (adverts, +1 button, purchases, addresses):
                          desktop (default: no adverts, purchases only logged, only the
                          game's own http(s) addresses opened), or test[:ready=S][:loaded]:
                          scriptable backends whose advert SDK is ready S seconds into the
                          run (never without ready=) with an advert loaded or not; every
                          call is logged as "test service: CALL" and nothing leaves the game
  --help                  this text

Scenario files: one command a line, "at SECONDS COMMAND"; SECONDS is frame time since
the start (frame number / fps, whatever the time scale). Lines with the same time run
in file order; '#' starts a comment. Pixel coordinates count from the bottom-left corner.
  tap X Y                 pointer and first touch down in that frame, up in the next
  press X Y | move X Y | release
  touch ID begin|move|stationary|end X Y
  key down NAME | key up NAME   (UpArrow, DownArrow, LeftArrow, RightArrow, PageUp,
                          PageDown, Space, Escape, letters)
  axis Horizontal|Vertical VALUE
  tilt X Y Z
  tap-object NAME | press-object NAME   at the named GUI element or 3D object
  expect-scene NAME | expect-log TEXT
  quit

Exit status: 0 done; 2 bad arguments or files; 3 an expectation failed.
)";
}
