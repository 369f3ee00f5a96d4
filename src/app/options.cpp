/*
 * Turns the command line into an Options value, or into one line saying what is wrong with it.
 * defineOptions ties each option to a field of Options, with small parsers for the values that
 * have a form of their own, and both parseOptions and helpText build on it, so --help lists
 * exactly what is accepted. The option callbacks hold references to the Options and the error
 * text, which therefore must live until parsing is over. Checks that involve two options come
 * after parsing, when both are known.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <limits>
#include <string_view>

#include "engine/core/numbers.h"
#include "engine/core/xdg.h"
#include "state/level_rules.h"

namespace {

// What the game does, before the options in --help.
const char* kAbout = R"(Cargo Vane - drive the loaded truck to its destination before the clock runs out.

Without --headless the game opens a window where a display exists, and runs the
headless demo otherwise.)";

// After the options in --help.
const char* kScenarioHelp = R"(Keys and game controller:
  every screen            Tab, RightArrow, DownArrow (d-pad too) move the focus ring to the
                          next button in reading order, Shift+Tab, LeftArrow, UpArrow to the
                          one before; Return or Space (controller A) presses it as a tap at
                          its centre would; Escape or P (controller B or Start) does what the
                          screen's home or back button does (nothing on the hub); a click or
                          a touch hides the ring until the next key
  in a level              Return (A) presses Start; UpArrow (right trigger) turns the
                          accelerator on, DownArrow (left trigger) holds the brake;
                          LeftArrow or A, RightArrow or D (d-pad, left stick) hold the left
                          or right steering button, and letting go of both straightens the
                          wheel as the straight-ahead button does; PageUp / PageDown (right /
                          left shoulder) move the gear lever; Escape or P (Start, B) pauses,
                          and on the pause panel resumes; C the camera button, M the sound
                          button; the arrows also feed the "Horizontal" axis
  test drives, race track Space is the handbrake or brake there (button "Jump"), not a
                          focus key; the other keys are listed in the README
  anywhere                F11 switches full screen; closing the window quits; the right
                          stick stands in for the device's tilt

Scenario files: one command a line, "at SECONDS COMMAND"; SECONDS is frame time since
the start (frame number / fps, whatever the time scale). Lines with the same time run
in file order; '#' starts a comment. Pixel coordinates count from the bottom-left corner.
  tap X Y                 pointer and first touch down in that frame, up in the next
  press X Y | move X Y | release
  touch ID begin|move|stationary|end X Y
  key down NAME | key up NAME   (UpArrow, DownArrow, LeftArrow, RightArrow, PageUp,
                          PageDown, Space, Escape, Return, Tab, Shift, letters a to z):
                          exactly what the same key gives in a window, focus ring included;
                          a release in the frame of its press comes in the next frame
  pad down|up BUTTON      a controller button: a, b, x, y, back, start, leftshoulder,
                          rightshoulder, dpup, dpdown, dpleft, dpright
  pad axis AXIS VALUE     leftx, lefty, rightx, righty (-1 to 1, up and right positive),
                          lefttrigger, righttrigger (0 to 1), as a real controller's
  axis Horizontal|Vertical VALUE
  resize WxH              the window (or headless screen) takes that size; every screen lays
                          itself out again
  tilt X Y Z
  tap-object NAME | press-object NAME   at the named GUI element or 3D object
  expect-scene NAME | expect-log TEXT
  background | foreground   the player leaves the game (the window minimised or its
                          focus lost) or comes back, as the window tells it
  quit

Exit status: 0 done; 2 bad arguments or files; 3 an expectation failed.
)";

// Splits at the first x, so 1280x800 gives 1280 and 800. Each side must be a whole number from 1
// to 16384. w and h are written only once both have passed, so a bad value leaves the earlier size
// in place.
bool parseScreen(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const std::optional<int> width = cv::parseNumber<int>(text.substr(0, x));
    const std::optional<int> height = cv::parseNumber<int>(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0 || *width > 16384 || *height > 16384) return false;
    w = *width;
    h = *height;
    return true;
}

// Splits at the first equals sign, so the text itself may contain more of them: name=text:a=b
// stores a=b under name. The key may not be empty, but a text may. After a failure the seed can be
// half filled and must be thrown away, as the --pref option does.
bool parsePref(std::string_view text, PrefSeed& seed) {
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    seed.key = std::string(text.substr(0, eq));
    const std::string_view value = text.substr(eq + 1);
    if (value.starts_with("int:")) {
        seed.isInt = true;
        const std::optional<int> n = cv::parseNumber<int>(value.substr(4));
        // The 0 only fills the field when the number cannot be read; the next line then reports
        // failure.
        seed.intValue = n.value_or(0);
        return n.has_value();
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
    // Clears what an earlier --services test in the same command line has set, so the last one
    // given wins.
    if (text == "desktop") {
        out.reset();
        return true;
    }
    if (!text.starts_with("test")) return false;
    TestServicesOption test;
    std::string_view rest = text.substr(4);
    // Takes one ":part" a turn. For test:ready=2:loaded the first turn reads ready=2 and leaves
    // :loaded, the second reads loaded and leaves nothing. Text straight after "test" without a
    // colon fails, and so does a colon with nothing behind it.
    while (!rest.empty()) {
        if (rest.front() != ':') return false;
        rest.remove_prefix(1);
        // For the last part no further colon is found, and substr then takes everything that is
        // left.
        const std::string_view part = rest.substr(0, rest.find(':'));
        rest.remove_prefix(part.size());
        if (part == "loaded") {
            test.loaded = true;
            continue;
        }
        const std::optional<double> seconds =
            part.starts_with("ready=") ? cv::parseNumber<double>(part.substr(6)) : std::nullopt;
        // An empty value stands both for an unknown word and for a number that cannot be read, so
        // this one test refuses both, along with negative times.
        if (!seconds || *seconds < 0) return false;
        test.readyAt = seconds;
    }
    // Only a fully read text reaches the target; a bad one leaves the earlier choice untouched.
    out = test;
    return true;
}

// Every option of the game, each in one place: its name, the name of its value in --help,
// its help line, and what it does with the value. take() returns false when the text is no
// valid value; the error then says what was expected. The definitions outlive this table.
class OptionTable {
public:
    // Keeps references only; the app and the error text belong to the caller.
    OptionTable(CLI::App& app, std::string& error) : app_(app), error_(error) {}

    void flag(const char* name, bool& target, const std::string& help) { app_.add_flag(name, target, help); }

    // Adds an option that takes one value. When take refuses the text, the message goes into the
    // shared error and the exception stops the parse; parseOptions catches it and keeps that
    // message.
    template <class Take>
    void value(const char* name, const char* valueName, const char* help, const char* expected, Take take) {
        // The callback runs during app.parse(), after the table is gone. It therefore binds the
        // error string itself rather than the table, and it keeps name and expected as bare
        // pointers, which must outlive the parse; string literals do. Being triggered on parse, it
        // runs for each occurrence in turn: repeated --pref and --set pile up, while a bad value
        // is refused even if a good one follows.
        app_.add_option_function<std::string>(
                name,
                [&error = error_, name, expected, take](const std::string& text) {
                    if (take(std::string_view(text))) return;
                    // For --fps 0 this reads: bad value "0" for --fps: expected frames per second
                    // from 1 to 1000.
                    error = "bad value \"" + text + "\" for " + name + ": expected " + expected;
                    throw CLI::ValidationError(error);
                },
                help)
            ->type_name(valueName)
            ->trigger_on_parse();
    }

private:
    CLI::App& app_;
    std::string& error_;
};

// Fills app with all the options but parses nothing. o and error are captured by reference, so
// both must stay alive and in place until app.parse() has returned.
void defineOptions(CLI::App& app, Options& o, std::string& error) {
    app.name("cargovane");
    app.description(kAbout);
    app.footer(kScenarioHelp);
    app.get_formatter()->column_width(26);
    app.get_formatter()->label("OPTIONS", "options");
    app.set_help_flag("--help,-h", "this text");
    app.add_flag("--version", o.version, "print the version and the build type, and exit");
    app.allow_extras();  // reported as unknown options below
    // Defaults reach only the options added after this line, so it has to stand before the table:
    // --fps 30 --fps 60 then leaves 60.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    // Makes the take function for a plain text option. It accepts any text, and the target is
    // captured by reference, so it must be a field of o and not a local.
    auto text = [](std::optional<std::string>& target) {
        return [&target](std::string_view v) {
            target = std::string(v);
            return true;
        };
    };
    // A number from lowest to highest, both included.
    auto number = []<class T, class Target>(Target& target, T lowest, T highest) {
        // T follows from the type of the bounds, which is why --frames passes 0L: its numbers are
        // read as long. The target is assigned only after the bounds have been checked.
        return [&target, lowest, highest](std::string_view v) {
            const std::optional<T> n = cv::parseNumber<T>(v);
            if (!n || *n < lowest || *n > highest) return false;
            target = *n;
            return true;
        };
    };
    OptionTable t(app, error);
    t.flag("--headless", o.headless, "run without a window or sound");
    t.value("--scene", "NAME", "start scene (default: the scene at build position 0)", "a scene name", text(o.scene));
    // Runs longer than these are mistakes (a million seconds is eleven days of frames).
    t.value("--seconds", "S", "run for S seconds of frame time (frame number / fps)",
            "a number of seconds from 0 to 1000000", number(o.seconds, 0.0, 1e6));
    t.value("--frames", "N", "run for N frames\n(default: until the scenario says quit, at most 60 s of frames)",
            "a whole number of frames from 0 to 1000000000", number(o.frames, 0L, 1'000'000'000L));
    t.value("--fps", "F", "fixed frame rate of headless runs and of scenario files\nin a window (default 60)",
            "frames per second from 1 to 1000", number(o.fps, 1.0, 1000.0));
    t.value("--screen", "WxH",
            "screen or window size in pixels (default 1280x800; a window\n"
            "without this or --fullscreen opens as it was left last time, its\n"
            "place kept in $XDG_STATE_HOME/cargovane/window.conf, else\n"
            "~/.local/state/cargovane/window.conf)",
            "WIDTHxHEIGHT, for example 1280x800", [&o](std::string_view v) {
                // Remembers that a size was asked for, since 1280x800 typed by hand could not be
                // told from the default by the numbers alone.
                o.screenGiven = parseScreen(v, o.screenWidth, o.screenHeight);
                return o.screenGiven;
            });
    t.flag("--fullscreen", o.fullscreen, "start the window full screen (F11 switches)");
    t.value("--msaa", "N",
            "antialiasing samples of the 3D view where the driver offers\n"
            "them, 0 for none (default 4, none on a software renderer)",
            "antialiasing samples from 0 (none) to 16", number(o.msaa, 0, 16));
    t.value("--render-scale", "S",
            "draw the 3D view at S times the window size, 0.25 to 2\n(default 1; below 1 for slow machines)",
            "a factor from 0.25 to 2", number(o.renderScale, 0.25, 2.0));
    t.value("--prefs", "PATH",
            "progress file (default $XDG_DATA_HOME/cargovane/progress.db,\n"
            "else ~/.local/share/cargovane/progress.db); :memory: keeps nothing",
            "a file path or :memory:", [&o](std::string_view v) {
                // An empty path, as from an unset shell variable, is refused instead of being
                // taken as a file name.
                if (v.empty()) return false;
                o.prefsPath = std::string(v);
                return true;
            });
    t.value("--pref", "KEY=int:N|KEY=text:S", "store an integer or a text before the start (repeatable)",
            "KEY=int:N or KEY=text:S", [&o](std::string_view v) {
                // A fresh seed for each --pref; one that fails to parse is dropped before it can
                // reach the list, and good ones keep the order of the command line.
                PrefSeed seed;
                if (!parsePref(v, seed)) return false;
                o.prefs.push_back(seed);
                return true;
            });
    t.value("--set", "CLASS.MEMBER=V",
            "set a shared game value before the start, for example\n"
            "selectlevel.goodscount=3 or SelectCar.selectedbike=truck1_CVNew2",
            "CLASS.MEMBER=VALUE", [&o](std::string_view v) {
                const size_t eq = v.find('=');
                // The dot must stand before the equals sign, so a=1.5 is refused, while
                // selectlevel.goodscount=3 gives the pair selectlevel.goodscount and 3. Only this
                // form is checked here, not whether such a member exists.
                if (eq == std::string_view::npos || v.substr(0, eq).find('.') == std::string_view::npos) return false;
                o.sets.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
                return true;
            });
    t.value("--input", "FILE", "play a scenario file (below)", "a file", text(o.inputFile));
    t.flag("--autopilot", o.autopilot,
           "let the autopilot drive: in a level it taps Start and drives along\n"
           "the road with the on-screen controls to the result screen; on\n"
           "\"racetrack\" it drives laps through the checkpoints; a headless\n"
           "run then ends (default length: up to 400 s of frames)");
    // The level names come from the level rules, so the help text follows when the number of
    // levels changes.
    t.flag("--check-levels", o.checkLevels,
           "open " + levelrules::sceneName(1) + " to " + levelrules::sceneName(levelrules::count) +
               " headless one by one and print every problem\n"
               "of every level (objects looked up by name, road under the whole\n"
               "centre line, the gate at its end, no scenery on the road, the goods\n"
               "resting on the bed); exit status 1 when there is any");
    t.value("--laps", "N", "laps the autopilot drives on \"racetrack\" (default 2)", "a whole number from 1 to 100",
            number(o.laps, 1, 100));
    t.flag("--dump", o.dump,
           "print at exit: scene, every shared game value as CLASS.MEMBER,\n"
           "every stored key as pref.KEY and the player truck's pose as\n"
           "truck.position and truck.rotation, one \"NAME = VALUE\" a line");
    t.flag("--dump-gui", o.dumpGui, "print at exit the last frame's GUI draw list and GUI elements");
    t.flag("--summary", o.summary,
           "print at exit one line on the run: a level's result, the time on its clock\n"
           "and the goods on the truck, or the screen it ended on");
    t.flag("--frame-stats", o.frameStats,
           "print at exit frame.count (frames drawn), frame.median_ms and\n"
           "frame.p99_ms (frame start to the end of draw submission),\n"
           "frame.p99_swap_ms (to the end of the buffer swap, after glFinish)\n"
           "and frame.logic_ms (the mean game logic a frame: scripts,\n"
           "physics, GUI, no drawing)");
    t.value("--screenshot", "FILE", "write a PNG of the last frame (with --frames or --seconds) and exit", "a file",
            text(o.screenshot));
    t.value("--seed", "N", "seed of the random source", "a whole number", [&o](std::string_view v) {
        // The parse result goes straight into the field; text that is no number leaves it empty,
        // and that is what makes the option fail.
        o.seed = cv::parseNumber<unsigned long>(v);
        return o.seed.has_value();
    });
    t.value("--log", "FILE",
            "write the log to FILE (emptied first) instead of stderr; a window\n"
            "run adds it to $XDG_STATE_HOME/cargovane/cargovane.log (else\n"
            "~/.local/state/cargovane/cargovane.log) and shows only\n"
            "warnings and errors on the terminal; games sharing a log file\n"
            "add to it in turn and never write over each other",
            "a file", text(o.logFile));
    t.value("--content", "DIR",
            "content folder (scenes, templates, meshes, textures, fonts,\n"
            "sounds); default: the installed one, or in a build folder the\n"
            "source tree's",
            "a folder", text(o.contentDir));
    t.value("--services", "KIND",
            "outside services (adverts, +1 button, purchases, addresses):\n"
            "desktop (default: no adverts, purchases only logged, only the\n"
            "game's own http(s) addresses opened), or test[:ready=S][:loaded]:\n"
            "scriptable backends whose advert SDK is ready S seconds into the\n"
            "run (never without ready=), with an advert loaded or not; every\n"
            "call is logged as \"test service: CALL\" and nothing leaves the game",
            "desktop or test[:ready=SECONDS][:loaded]",
            [&o](std::string_view v) { return parseServices(v, o.testServices); });
}

}  // namespace

// Returns true with o filled, or false with one message in error. A request for help also returns
// true, skipping the checks below, so the caller must look at o.help before using the rest. After
// a failure o may hold the values read up to that point.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    CLI::App app;
    error.clear();
    defineOptions(app, o, error);
    // CLI11 reports through exceptions, and --help is one of them. The first two types derive from
    // ParseError, so their handlers must come before the general one or they would never run.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        o.help = true;
        return true;
    } catch (const CLI::ArgumentMismatch& e) {
        // The only mismatch an option of one value can have: its value is missing.
        const std::string what = e.what();
        // The library's message starts with the option's name and a colon; the part before the
        // colon is kept, giving for example: --fps needs a value (see --help).
        error = what.substr(0, what.find(':')) + " needs a value (see --help)";
        return false;
    } catch (const CLI::ParseError& e) {
        // A message already written by an option's own callback says more than the library's text,
        // so the latter only fills an empty error.
        if (error.empty()) error = e.what();
        return false;
    }
    // Because extras are allowed, words that no option took do not throw but collect here. The
    // first one is named, and stray words without dashes are refused the same way.
    if (!app.remaining().empty()) {
        error = "unknown option \"" + app.remaining().front() + "\" (see --help)";
        return false;
    }
    // Both set the length of the run. Refusing the pair here means the code that runs the game
    // never meets both from the command line.
    if (o.seconds && o.frames) {
        error = "give --seconds or --frames, not both";
        return false;
    }
    // This sees only a --headless given by the user; main switches to headless later when there is
    // no display, and tests for --screenshot again itself.
    if (o.screenshot && o.headless) {
        error = "--screenshot needs a window; leave out --headless";
        return false;
    }
    return true;
}

std::string windowLogPath() { return cv::xdgFile("XDG_STATE_HOME", ".local/state", "cargovane.log"); }

// Prints the message and returns the exit status for bad arguments or files, so a caller can
// report and leave in one return statement.
int badInput(const std::string& message) {
    std::cerr << "cargovane: " << message << '\n';
    return 2;
}

// Builds a second app just for its text, since the one in parseOptions is gone by then. Nothing is
// parsed, so the local Options and error serve only as targets for the references.
std::string helpText() {
    CLI::App app;
    Options unused;
    std::string error;
    defineOptions(app, unused, error);
    return app.help();
}
