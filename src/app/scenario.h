#pragma once
// Scenario files drive a run, headless or in a window: "at SECONDS COMMAND", one a line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/device_input.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"

struct ScenarioCommand {
    enum class Kind {
        Tap,
        Press,
        Move,
        Release,
        Touch,
        KeyDown,
        KeyUp,
        PadDown,
        PadUp,
        PadAxis,
        Axis,
        Tilt,
        Resize,
        TapObject,
        PressObject,
        ExpectScene,
        ExpectLog,
        Background,
        Foreground,
        Quit
    };
    double at = 0;
    int line = 0;
    Kind kind = Kind::Quit;
    cv::vec3 values{0.0f};  // X Y (Z) of pointer, touch and tilt commands; the axis value in x; W H of resize
    int fingerId = 0;
    cv::TouchPhase phase = cv::TouchPhase::Began;
    std::string text;  // key, pad button or axis, axis or object name; expected scene or log text
};

// Reads a scenario; false with "FILE:LINE: reason" for the first malformed line.
[[nodiscard]] bool parseScenario(const std::string& text, const std::string& label, std::vector<ScenarioCommand>& out,
                                 std::string& error);
[[nodiscard]] bool loadScenario(const std::string& path, std::vector<ScenarioCommand>& out, std::string& error);

class ScenarioPlayer;
// The exit status of a run that played player (or none): 3 after one line on stderr when an
// expectation failed, else 0.
[[nodiscard]] int expectationStatus(const ScenarioPlayer* player);

// Plays the commands that fall due at the start of each frame.
class ScenarioPlayer : public cv::EngineSystem {
public:
    // How "resize" changes the size: a window resizes itself; by default the screen takes the
    // letterboxed part of the size at once, as a window's would.
    using Resizer = std::function<void(int width, int height)>;
    ScenarioPlayer(cv::Engine& engine, std::vector<ScenarioCommand> commands, double fps, std::string label,
                   Resizer resizer = {});

    void beginFrame() override;
    // The first failed expectation, as "FILE:LINE: ..." (empty while all held).
    const std::string& failure() const { return failure_; }

private:
    // False when a key or pad release has to wait for the next frame.
    bool run(const ScenarioCommand& c);
    void fail(const ScenarioCommand& c, const std::string& message);
    bool pointAt(const ScenarioCommand& c, cv::vec2& point);

    cv::Engine& engine_;
    std::vector<ScenarioCommand> commands_;
    double fps_;
    std::string label_;
    Resizer resizer_;
    cv::DeviceInput devices_;
    std::vector<ScenarioCommand> waiting_;  // releases held over to this frame
    size_t next_ = 0;
    long frame_ = 0;
    bool releaseTap_ = false;
    std::string failure_;
};
