/*
 * Runs timed moves, fades, scalings and turns on game objects. The free functions at the end look
 * up the running engine's tween system and hand it named arguments, which start checks and queues.
 * afterRoutines then advances the queue: once a delay is over, begin reads the starting value and
 * takes its axes away from older tweens, and each step writes an eased value to the object. The
 * axes mask also marks life: a tween with no axes left is erased at the end of the step.
 */
#include "engine/gui/tween.h"

#include <string>

#include "engine/core/log.h"
#include "engine/gui/gui_texture.h"

namespace cv {
namespace {

const char* kindName(TweenKind kind) {
    switch (kind) {
    case TweenKind::Move: return "move";
    case TweenKind::Fade: return "fade";
    case TweenKind::Scale: return "scale";
    case TweenKind::Rotate: return "rotate";
    }
    return "?";
}

void warn(TweenKind kind, const GameObject& target, const std::string& message) {
    Log::warning(std::string("tween ") + kindName(kind) + " on \"" + target.name() + "\": " + message);
}

bool readNumber(const TweenArg& arg, float& out) {
    if (const float* v = std::get_if<float>(&arg.value.value)) {
        out = *v;
        return true;
    }
    return false;
}

}  // namespace

void TweenSystem::start(TweenKind kind, GameObject& target, TweenArgs args) {
    Tween t{kind, &target};
    for (const TweenArg& arg : args) {
        float number = 0;
        const bool isNumber = readNumber(arg, number);
        const int axis = arg.name == "x" ? 0 : arg.name == "y" ? 1 : arg.name == "z" ? 2 : -1;
        if (axis >= 0 && kind != TweenKind::Fade && isNumber) {
            t.to[axis] = number;
            // x, y and z are bits 1, 2 and 4, so giving x and z makes 5. Axes not named are not
            // driven.
            t.axes |= 1u << axis;
        } else if (arg.name == "alpha" && kind == TweenKind::Fade && isNumber) {
            // Opacity travels in the x component under bit 1; read and write follow the same
            // convention.
            t.to.x = number;
            t.axes |= 1u;
        } else if ((arg.name == "time" || arg.name == "delay") && isNumber) {
            if (number < 0) warn(kind, target, "negative \"" + std::string(arg.name) + "\" taken as 0");
            // A delay is stored as negative elapsed time: 0.5 starts the count at -0.5, and the
            // tween stays idle until it reaches 0.
            if (arg.name == "time")
                t.time = std::max(number, 0.0f);
            else
                t.elapsed = -std::max(number, 0.0f);
        } else if (arg.name == "easetype") {
            if (const EaseType* type = std::get_if<EaseType>(&arg.value.value)) {
                t.ease = *type;
            } else if (const std::string_view* name = std::get_if<std::string_view>(&arg.value.value)) {
                if (auto found = easeTypeNamed(*name))
                    t.ease = *found;
                else
                    warn(kind, target,
                         "unknown easetype \"" + std::string(*name) + "\", using " + easeName(kDefaultEase));
            } else {
                warn(kind, target, "\"easetype\" needs a name or an ease type");
            }
        } else if (arg.name == "islocal" && std::holds_alternative<bool>(arg.value.value) && kind != TweenKind::Fade &&
                   kind != TweenKind::Scale) {
            t.local = std::get<bool>(arg.value.value);
        } else {
            warn(kind, target, "argument \"" + std::string(arg.name) + "\" is unknown or of the wrong type; skipped");
        }
    }
    if (kind == TweenKind::Fade && !target.getComponent<GuiTexture>()) {
        warn(kind, target, "the object has no GUI texture to fade");
        return;
    }
    if (t.axes == 0) {
        warn(kind, target, "no target value given");
        return;
    }
    // The starting value is not read yet; begin does that after the delay, so the tween leaves
    // from wherever the object is by then.
    tweens_.push_back(t);
}

vec3 TweenSystem::read(const Tween& t, GameObject& o) {
    Transform& tr = o.transform();
    switch (t.kind) {
    case TweenKind::Move: return t.local ? tr.localPosition() : tr.position();
    case TweenKind::Scale: return tr.localScale();
    case TweenKind::Rotate: return t.local ? tr.localEulerAngles() : tr.eulerAngles();
    case TweenKind::Fade: {
        const GuiTexture* g = o.getComponent<GuiTexture>();
        return vec3(g ? g->color.w : 0, 0, 0);
    }
    }
    return vec3(0.0f);
}

void TweenSystem::write(const Tween& t, GameObject& o, vec3 value) {
    // Euler angles are written whole from the start angles, so a turn never re-reads a
    // decomposition that differs from the one it started from.
    vec3 v = t.kind == TweenKind::Rotate ? t.from : read(t, o);
    // Only the tween's own axes change. A move along x writes back the y and z just read, so
    // another tween can drive those at the same time.
    for (int i = 0; i < 3; ++i)
        if (t.axes & (1u << i)) v[i] = value[i];
    Transform& tr = o.transform();
    switch (t.kind) {
    case TweenKind::Move: t.local ? tr.setLocalPosition(v) : tr.setPosition(v); break;
    case TweenKind::Scale: tr.setLocalScale(v); break;
    case TweenKind::Rotate: t.local ? tr.setLocalEulerAngles(v) : tr.setEulerAngles(v); break;
    case TweenKind::Fade:
        if (GuiTexture* g = o.getComponent<GuiTexture>()) g->color.w = v.x;
        break;
    }
}

void TweenSystem::begin(Tween& t) {
    t.started = true;
    t.from = read(t, *t.target);
    // The tween that starts last wins the axes it shares with running ones of its kind. A move on
    // x and y (mask 3) keeps only y (mask 2) when a new one starts on x. Tweens still in their
    // delay are left alone and take over at their own start.
    for (Tween& other : tweens_)
        if (&other != &t && other.started && other.kind == t.kind && other.target == t.target) other.axes &= ~t.axes;
}

// Maps both ends of the target's moves through where, so a running move keeps its progress along
// the new path. where gets the whole vector, including axes the tween does not drive.
void TweenSystem::carryMoves(const GameObject& target, const std::function<vec3(vec3)>& where) {
    for (Tween& t : tweens_) {
        if (t.kind != TweenKind::Move || t.target.get() != &target) continue;
        t.to = where(t.to);
        // Before the start, from holds nothing read from the object, and begin will fill it.
        if (t.started) t.from = where(t.from);
    }
}

void TweenSystem::afterRoutines(float dt) {
    for (Tween& t : tweens_) {
        GameObject* o = t.target.get();
        // Axes can be empty here already, when a tween that started earlier in this same loop took
        // them all.
        if (!o || o->isDestroyed() || t.axes == 0) {
            t.axes = 0;
            continue;
        }
        // Time left over from a delay counts: -0.125 plus a step of 0.25 starts the tween at
        // 0.125.
        t.elapsed += dt;
        if (t.elapsed < 0) continue;
        if (!t.started) begin(t);
        // A time of 0 counts as finished at once, which avoids the division and jumps to the
        // target in one step.
        const float progress = t.time > 0 ? t.elapsed / t.time : 1;
        // From progress 1 on the target itself is written, so the end value carries no easing or
        // rounding error.
        vec3 value = t.to;
        if (progress < 1) {
            const float e = ease(t.ease, progress);
            for (int i = 0; i < 3; ++i) {
                // A plain subtraction from 350 to 10 degrees would give -340, nearly a full turn,
                // so rotations take their span from deltaAngle.
                const float span = t.kind == TweenKind::Rotate ? deltaAngle(t.from[i], t.to[i]) : t.to[i] - t.from[i];
                value[i] = t.from[i] + span * e;
            }
        }
        write(t, *o, value);
        // Cleared only after the write, which uses the mask to choose what to set; the other way
        // round the final value would be lost.
        if (progress >= 1) t.axes = 0;
    }
    // Erasing waits until the loop is over, because it shifts the elements that the loop and begin
    // walk through.
    std::erase_if(tweens_, [](const Tween& t) { return t.axes == 0; });
}

namespace tween {
namespace {
void startOn(TweenKind kind, GameObject& target, TweenArgs args) {
    TweenSystem* tweens = Engine::exists() ? Engine::current().system<TweenSystem>() : nullptr;
    if (!tweens) {
        Log::error(std::string("tween ") + kindName(kind) + " on \"" + target.name() +
                   "\": no tween system is running");
        return;
    }
    tweens->start(kind, target, args);
}
}  // namespace

void moveTo(GameObject& target, TweenArgs args) { startOn(TweenKind::Move, target, args); }
void fadeTo(GameObject& target, TweenArgs args) { startOn(TweenKind::Fade, target, args); }
void scaleTo(GameObject& target, TweenArgs args) { startOn(TweenKind::Scale, target, args); }
void rotateTo(GameObject& target, TweenArgs args) { startOn(TweenKind::Rotate, target, args); }
void carryMoves(const GameObject& target, const std::function<vec3(vec3)>& where) {
    // With no tween system there are no moves to carry, so unlike startOn this logs nothing.
    if (TweenSystem* tweens = Engine::exists() ? Engine::current().system<TweenSystem>() : nullptr)
        tweens->carryMoves(target, where);
}
}  // namespace tween

}  // namespace cv
