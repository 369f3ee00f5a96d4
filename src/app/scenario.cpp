/*
 * Turns scenario text into a list of commands sorted by time, then feeds them to the engine's
 * input frame by frame. Loading reads the whole file and checks each line's form before anything
 * plays, so playing can rely on the ranges and names that parsing let through. The player counts
 * frames to tell the time, runs what is due, and keeps key and pad commands that cannot run yet
 * for the next frame. The first failed expectation or missing object is stored, stops further
 * commands and asks the engine to quit; the exit status is later made from that stored text.
 */
#include "app/scenario.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/letterbox.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"

namespace {

using Kind = ScenarioCommand::Kind;

// Finger ids and screen sides are parsed as doubles and cast to int later; these limits keep the
// casts in range.
constexpr int kMaxFingerId = 65535;
constexpr int kMaxScreenSide = 16384;
// Scenario files are a few lines; anything this big is not one.
constexpr std::uintmax_t kMaxScenarioBytes = 16 << 20;

// Leaves out untouched when the word is not a number, so callers' starting values survive a
// failure.
bool number(const std::string& word, double& out) {
    const std::optional<double> value = cv::parseNumber<double>(word);
    if (value) out = *value;
    return value.has_value();
}

// Reads count numbers from the words after index first into values.
bool numbers(const std::vector<std::string>& words, size_t first, int count, cv::vec3& values) {
    // The count must match exactly, so surplus words are refused too: "at 1 tap 10 20 30" has six
    // words where a tap needs 3 + 2. As values is a vec3, count must not exceed 3.
    if (words.size() != first + static_cast<size_t>(count)) return false;
    for (int i = 0; i < count; ++i) {
        double v = 0;
        if (!number(words[first + static_cast<size_t>(i)], v)) return false;
        values[i] = static_cast<float>(v);
    }
    return true;
}

// The rest of the line after the first n words, as written.
std::string restAfter(const std::string& line, int n) {
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        // When the words run out pos becomes npos, and searching from npos gives npos again, so a
        // short line ends in the empty result below.
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return "";
    // Trims the end as well, including the '\r' that getline leaves on lines ending in CR LF. For
    // n = 3, "at 2 tap-object  Play Button " gives "Play Button", inner spaces kept.
    const size_t end = line.find_last_not_of(" \t\r");
    return line.substr(pos, end - pos + 1);
}

// Expects at least three words, as it reads w[2] at once. Each path that returns false also fills
// why, and that text is what parseScenario looks at to detect an error. The kind may already be
// set in c by then, so a refused command must not be used.
bool parseCommand(const std::vector<std::string>& w, const std::string& line, ScenarioCommand& c, std::string& why) {
    const std::string& verb = w[2];
    auto expectNumbers = [&](Kind kind, int count) {
        c.kind = kind;
        if (numbers(w, 3, count, c.values)) return true;
        why = verb + " takes " + std::to_string(count) + " numbers";
        return false;
    };
    if (verb == "tap") return expectNumbers(Kind::Tap, 2);
    if (verb == "press") return expectNumbers(Kind::Press, 2);
    if (verb == "move") return expectNumbers(Kind::Move, 2);
    if (verb == "tilt") return expectNumbers(Kind::Tilt, 3);
    const std::pair<const char*, Kind> bare[] = {{"release", Kind::Release},
                                                 {"background", Kind::Background},
                                                 {"foreground", Kind::Foreground},
                                                 {"quit", Kind::Quit}};
    for (const auto& [name, kind] : bare) {
        if (verb != name) continue;
        c.kind = kind;
        if (w.size() == 3) return true;
        why = verb + " takes nothing more";
        return false;
    }
    if (verb == "touch") {
        c.kind = Kind::Touch;
        static const std::pair<const char*, cv::TouchPhase> phases[] = {{"begin", cv::TouchPhase::Began},
                                                                        {"move", cv::TouchPhase::Moved},
                                                                        {"stationary", cv::TouchPhase::Stationary},
                                                                        {"end", cv::TouchPhase::Ended}};
        double id = -1;
        bool phaseKnown = false;
        // The phase is looked up only when w[4] exists; a missing or unknown one leaves phaseKnown
        // false and ends in the usage message.
        if (w.size() >= 5)
            for (const auto& [name, phase] : phases)
                if (w[4] == name) {
                    c.phase = phase;
                    phaseKnown = true;
                }
        // The floor comparison refuses fractions, so the cast below loses nothing. "at 1 touch 2
        // begin 100 200" has seven words and gives finger 2, phase Began and values (100, 200, 0).
        if (w.size() == 7 && number(w[3], id) && id >= 0 && id <= kMaxFingerId && id == std::floor(id) && phaseKnown &&
            numbers(w, 5, 2, c.values)) {
            c.fingerId = static_cast<int>(id);
            return true;
        }
        why = "touch takes ID (0 to " + std::to_string(kMaxFingerId) + ") begin|move|stationary|end X Y";
        return false;
    }
    if (verb == "key") {
        // The key name is stored as written, without a lookup here; pad names, by contrast, are
        // checked while parsing.
        if (w.size() == 5 && (w[3] == "down" || w[3] == "up")) {
            c.kind = w[3] == "down" ? Kind::KeyDown : Kind::KeyUp;
            c.text = w[4];
            return true;
        }
        why = "key takes down|up NAME";
        return false;
    }
    if (verb == "pad") {
        // Only names that padButtonNamed knows get through, because run() dereferences the result
        // of the same lookup without testing it. The axis branch below does the same for
        // padAxisNamed.
        if (w.size() == 5 && (w[3] == "down" || w[3] == "up") && cv::padButtonNamed(w[4])) {
            c.kind = w[3] == "down" ? Kind::PadDown : Kind::PadUp;
            c.text = w[4];
            return true;
        }
        cv::vec3 v(0.0f);
        // The value is wrapped in a list of its own so that numbers() can check it from index 0.
        // It goes into a local first, and c changes only once the range test has passed.
        if (w.size() == 6 && w[3] == "axis" && cv::padAxisNamed(w[4]) && numbers({w[5]}, 0, 1, v) &&
            std::fabs(v.x) <= 1) {
            c.kind = Kind::PadAxis;
            c.text = w[4];
            c.values = v;
            return true;
        }
        why =
            "pad takes down|up a|b|x|y|back|start|leftshoulder|rightshoulder|dpup|dpdown|dpleft|dpright, or axis "
            "leftx|lefty|rightx|righty|lefttrigger|righttrigger VALUE (-1 to 1)";
        return false;
    }
    if (verb == "resize") {
        c.kind = Kind::Resize;
        // Anything but four words counts as having no 'x' and falls through to the message.
        // "1280x800" splits at index 4 into "1280" and "800".
        const size_t x = w.size() == 4 ? w[3].find('x') : std::string::npos;
        double width = 0, height = 0;
        if (x != std::string::npos && number(w[3].substr(0, x), width) && number(w[3].substr(x + 1), height) &&
            width >= 1 && height >= 1 && width <= kMaxScreenSide && height <= kMaxScreenSide &&
            width == std::floor(width) && height == std::floor(height)) {
            // Whole numbers up to 16384 fit a float exactly, so run() gets the same pixels back
            // when it casts to int.
            c.values = {static_cast<float>(width), static_cast<float>(height), 0};
            return true;
        }
        why = "resize takes WIDTHxHEIGHT (whole pixels, 1 to " + std::to_string(kMaxScreenSide) + ")";
        return false;
    }
    if (verb == "axis") {
        c.kind = Kind::Axis;
        if (w.size() == 5 && (w[3] == "Horizontal" || w[3] == "Vertical")) {
            cv::vec3 v(0.0f);
            if (numbers({w[4]}, 0, 1, v)) {
                c.text = w[3];
                c.values = v;
                return true;
            }
        }
        why = "axis takes Horizontal|Vertical VALUE";
        return false;
    }
    const std::pair<const char*, Kind> named[] = {{"tap-object", Kind::TapObject},
                                                  {"press-object", Kind::PressObject},
                                                  {"expect-scene", Kind::ExpectScene},
                                                  {"expect-log", Kind::ExpectLog}};
    for (const auto& [name, kind] : named) {
        if (verb != name) continue;
        c.kind = kind;
        // Taken from the line instead of the word list, since object names, scene names and log
        // texts may contain spaces.
        c.text = restAfter(line, 3);
        if (!c.text.empty()) return true;
        why = verb + " needs a text";
        return false;
    }
    why = "unknown command \"" + verb + "\"";
    return false;
}

}  // namespace

bool parseScenario(const std::string& text, const std::string& label, std::vector<ScenarioCommand>& out,
                   std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' starts a comment, except inside the text of an expect-log line.
        std::string line = raw;
        // Without this exception a '#' inside the expected text would cut it short. The test
        // covers the whole line, so a comment line that mentions expect-log keeps its '#' as well
        // and is skipped by the first-word check below.
        const bool expectsText = line.find("expect-log") != std::string::npos;
        if (const size_t hash = line.find('#'); hash != std::string::npos && !expectsText) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0].starts_with('#')) continue;
        ScenarioCommand c;
        c.line = lineNo;
        std::string why;
        // The size test comes before w[1] is read and also assures parseCommand of its w[2].
        // Negative times are refused.
        if (w[0] != "at" || w.size() < 3 || !number(w[1], c.at) || c.at < 0) {
            why = "expected \"at SECONDS COMMAND\"";
        } else {
            parseCommand(w, line, c, why);
        }
        if (!why.empty()) {
            // Lines before the bad one are already in out, unsorted, so a caller must not play the
            // list after a false.
            error = label + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        }
        out.push_back(c);
    }
    // Stable by time, so lines that share a time keep their file order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScenarioCommand& a, const ScenarioCommand& b) { return a.at < b.at; });
    return true;
}

bool loadScenario(const std::string& path, std::vector<ScenarioCommand>& out, std::string& error) {
    std::error_code ec;
    // Checked separately from opening, because on Linux opening a directory as a stream can
    // succeed. The error_code forms report failure through ec and do not throw.
    const bool regular = std::filesystem::is_regular_file(path, ec);
    const auto size = regular ? std::filesystem::file_size(path, ec) : 0;
    std::ifstream in(path, std::ios::binary);
    if (!regular || ec || !in) {
        error =
            "cannot read scenario file " + path + (regular || !std::filesystem::exists(path, ec) ? "" : ": not a file");
        return false;
    }
    // Tested before the buffer is allocated, so a huge file costs no memory.
    if (size > kMaxScenarioBytes) {
        error = "scenario file " + path + " is larger than " + std::to_string(kMaxScenarioBytes >> 20) + " MB";
        return false;
    }
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Cuts the buffer to what was really read, in case the file shrank after its size was taken;
    // otherwise the text would end in zero bytes.
    text.resize(static_cast<size_t>(in.gcount()));
    return parseScenario(text, path, out, error);
}

int expectationStatus(const ScenarioPlayer* player) {
    // A null player stands for a run without a scenario file, which has no expectations to fail.
    if (!player || player->failure().empty()) return 0;
    std::cerr << "cargovane: expectation failed: " << player->failure() << '\n';
    return 3;
}

ScenarioPlayer::ScenarioPlayer(cv::Engine& engine, std::vector<ScenarioCommand> commands, double fps, std::string label,
                               Resizer resizer)
    : engine_(engine),
      commands_(std::move(commands)),
      fps_(fps),
      label_(std::move(label)),
      resizer_(std::move(resizer)),
      devices_(engine.input()) {
    // The default resizer captures this, so the player must stay at one address for as long as it
    // lives.
    if (!resizer_)
        resizer_ = [this](int width, int height) {
            const cv::Box box = cv::letterbox(width, height);
            engine_.resizeScreen({box.width, box.height});
        };
}

void ScenarioPlayer::beginFrame() {
    cv::Input& input = engine_.input();
    // Lifts the tap made last frame before anything else happens, so a tap is held for one frame
    // and another tap due now starts from a released pointer.
    if (releaseTap_) {
        releaseTap_ = false;
        input.setPointer(input.pointerPosition(), false);
        input.setTouch(0, cv::TouchPhase::Ended, input.pointerPosition());
    }
    devices_.beginFrame();
    // The list is moved out first because the loop refills waiting_ while it goes through the old
    // entries. Only key and pad commands land here, as the other kinds make run() return true.
    std::vector<ScenarioCommand> held = std::move(waiting_);
    waiting_.clear();
    for (const ScenarioCommand& c : held)
        if (!run(c)) waiting_.push_back(c);
    // Time comes from the frame count, not a clock, so a scenario hits the same frames on each
    // run. At 60 fps a command at 0.5 runs in frame 30, and one at 0.51 in frame 31. The 1e-9
    // absorbs rounding in the comparison.
    const double now = static_cast<double>(frame_) / fps_;
    ++frame_;
    while (next_ < commands_.size() && commands_[next_].at <= now + 1e-9 && failure_.empty()) {
        const ScenarioCommand& c = commands_[next_++];
        // A release that waits keeps every key and pad line after it waiting too, in order.
        const bool keyOrPad = c.kind == Kind::KeyDown || c.kind == Kind::KeyUp || c.kind == Kind::PadDown ||
                              c.kind == Kind::PadUp || c.kind == Kind::PadAxis;
        // The waiting test comes first so that run() is not even tried for a key or pad line
        // behind a held one. Taps, moves and expectations still run on time.
        if ((keyOrPad && !waiting_.empty()) || !run(c)) waiting_.push_back(c);
    }
    // Comes after the commands, so that key, pad and axis changes made this frame are in place
    // when the axes are updated.
    devices_.updateAxes(engine_.clock().unscaledDeltaTime());
}

// Filling failure_ is what ends the loop in beginFrame, so later commands cannot overwrite the
// first failure.
void ScenarioPlayer::fail(const ScenarioCommand& c, const std::string& message) {
    failure_ = label_ + ":" + std::to_string(c.line) + ": " + message;
    cv::Log::error("scenario: " + failure_);
    engine_.requestQuit();
}

// The object is looked up when the command runs, not when the file is parsed, so it may belong to
// a scene opened during the run. On false, fail() has already been called and point is unchanged.
bool ScenarioPlayer::pointAt(const ScenarioCommand& c, cv::vec2& point) {
    cv::GameObject* object = engine_.world().find(c.text);
    if (!object) {
        fail(c, "no object named \"" + c.text + "\" in scene \"" + engine_.world().sceneName() + "\"");
        return false;
    }
    auto where = engine_.screenPointOf(*object);
    if (!where) {
        fail(c, "object \"" + c.text + "\" is not shown on the screen");
        return false;
    }
    point = *where;
    return true;
}

bool ScenarioPlayer::run(const ScenarioCommand& c) {
    cv::Input& input = engine_.input();
    const cv::vec2 xy(c.values.x, c.values.y);
    cv::vec2 point = xy;
    switch (c.kind) {
    case Kind::TapObject:
    case Kind::PressObject:
        // Returns true even though the lookup failed: the command is finished, and false would
        // queue it for another try.
        if (!pointAt(c, point)) return true;
        [[fallthrough]];
    case Kind::Tap:
    case Kind::Press:
        // Pointer and touch 0 are set together, so code reading either one sees the press. Only
        // the tap kinds arm the lift for the next frame; a press lasts until a release.
        input.setPointer(point, true);
        input.setTouch(0, cv::TouchPhase::Began, point);
        releaseTap_ = c.kind == Kind::Tap || c.kind == Kind::TapObject;
        break;
    case Kind::Move:
        // Keeps the held state as it is, so a move drags after a press and merely shifts the
        // pointer otherwise. Touch 0 is moved only if some touch exists, which avoids starting one
        // by moving.
        input.setPointer(xy, input.pointerHeld());
        if (input.touchCount() > 0) input.setTouch(0, cv::TouchPhase::Moved, xy);
        break;
    case Kind::Release:
        input.setPointer(input.pointerPosition(), false);
        if (input.touchCount() > 0) input.setTouch(0, cv::TouchPhase::Ended, input.pointerPosition());
        break;
    case Kind::Touch: input.setTouch(c.fingerId, c.phase, xy); break;
    case Kind::KeyDown: return devices_.key(c.text, true);
    case Kind::KeyUp: return devices_.key(c.text, false);
    case Kind::PadDown:
    // The dereference relies on parseCommand having accepted the name; commands built in another
    // way must keep to the same names.
    case Kind::PadUp: return devices_.padButton(*cv::padButtonNamed(c.text), c.kind == Kind::PadDown);
    case Kind::PadAxis: return devices_.padAxis(*cv::padAxisNamed(c.text), c.values.x);
    case Kind::Axis: devices_.setAnalog(c.text, c.values.x); break;
    case Kind::Tilt: input.setAcceleration(c.values); break;
    case Kind::Resize: resizer_(static_cast<int>(c.values.x), static_cast<int>(c.values.y)); break;
    case Kind::ExpectScene: {
        const std::string& open = engine_.world().sceneName();
        // Passes on the exact scene name, or when resolve() maps the given text to the open scene.
        if (open != c.text && engine_.scenes().resolve(c.text) != open)
            fail(c, "expected scene \"" + c.text + "\", but \"" + open + "\" is open");
        break;
    }
    case Kind::ExpectLog:
        // Looks once, at the start of the frame that is due, so a line logged later in that frame
        // does not count.
        if (!cv::Log::contains(c.text)) fail(c, "no log line so far contains \"" + c.text + "\"");
        break;
    case Kind::Background: engine_.setInBackground(true); break;
    case Kind::Foreground: engine_.setInBackground(false); break;
    // Only asks for the end: other commands already due in this frame still run, since the loop in
    // beginFrame stops on a failure, not on a quit.
    case Kind::Quit: engine_.requestQuit(); break;
    }
    return true;
}
