#pragma once
// The tween helper: moves, fades, scales and turns scene objects (GUI elements are scene
// objects too) from a table of named arguments:
//   "x", "y", "z"  target coordinates (move: position, scale: scale, rotate: Euler degrees);
//                  a coordinate not named keeps its value
//   "alpha"        fade: target opacity of the object's GUI texture
//   "time"         seconds, default 1;  "delay" seconds before it starts, default 0
//   "easetype"     curve name (any letter case) or an EaseType; default ease-out exponential
//   "islocal"      move and rotate in the parent's space instead of world space (default false)
// Tweens run on the game clock after the routines of each frame (they stand still at time
// scale 0) and end with their object. When a tween starts it takes over the coordinates it
// names from older tweens of the same kind on that object; tweens of different kinds run together.
//
//   cv::tween::moveTo(home, {{"y", 0.1f}, {"time", 0.5f}, {"delay", 1}, {"easetype", "easeOutQuint"}});
#include <functional>
#include <initializer_list>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/gui/easing.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace cv {

struct TweenValue {
    TweenValue(float v) : value(v) {}
    TweenValue(double v) : value(static_cast<float>(v)) {}
    TweenValue(int v) : value(static_cast<float>(v)) {}
    TweenValue(bool v) : value(v) {}
    TweenValue(const char* v) : value(std::string_view(v)) {}
    TweenValue(std::string_view v) : value(v) {}
    TweenValue(EaseType v) : value(v) {}
    std::variant<float, bool, std::string_view, EaseType> value;
};

struct TweenArg {
    std::string_view name;
    TweenValue value;
};
using TweenArgs = std::initializer_list<TweenArg>;

enum class TweenKind { Move, Fade, Scale, Rotate };

class TweenSystem : public EngineSystem {
public:
    // Starts a tween; bad arguments are logged and skipped.
    void start(TweenKind kind, GameObject& target, TweenArgs args);
    size_t running() const { return tweens_.size(); }
    // Takes the start and end points of the object's moves, running or waiting, to where
    // `where` puts them: a screen laid out again for a new size keeps its intro's paths.
    void carryMoves(const GameObject& target, const std::function<vec3(vec3)>& where);

    void afterRoutines(float dt) override;

private:
    struct Tween {
        TweenKind kind;
        Ref<GameObject> target;
        unsigned axes = 0;  // bit 0 x (or alpha), bit 1 y, bit 2 z
        vec3 to{0.0f};
        vec3 from{0.0f};
        float time = 1;
        float elapsed = 0;  // negative while the delay runs
        EaseType ease = kDefaultEase;
        bool local = false;
        bool started = false;
    };
    void begin(Tween& t);
    static vec3 read(const Tween& t, GameObject& o);
    static void write(const Tween& t, GameObject& o, vec3 value);

    std::vector<Tween> tweens_;
};

namespace tween {
// On the running engine's tween system; without one the call is logged and does nothing.
void moveTo(GameObject& target, TweenArgs args);
void fadeTo(GameObject& target, TweenArgs args);
void scaleTo(GameObject& target, TweenArgs args);
void rotateTo(GameObject& target, TweenArgs args);
// TweenSystem::carryMoves on the running engine's tween system, if it has one.
void carryMoves(const GameObject& target, const std::function<vec3(vec3)>& where);
}  // namespace tween

}  // namespace cv
