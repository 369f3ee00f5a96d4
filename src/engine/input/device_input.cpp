/*
 * Turns named key events, pad buttons and pad axes into held keys and two named axes on one shared
 * Input. A pad change that can hold a key goes through padKey, which judges the name against the
 * pad's whole state and passes only changes on to key, the keyboard's own entry. A refused release
 * comes back as false to padButton or padAxis, which restore their state so the same event can be
 * handed in again. The order within a frame is beginFrame, events, updateAxes, since the axes are
 * computed from what the events left behind.
 */
#include "engine/input/device_input.h"

#include <algorithm>
#include <cmath>

namespace cv {
namespace {

struct PadButtonName {
    std::string_view name;
    PadButton button;
    std::string_view key;  // the key it holds; empty for none
};
constexpr PadButtonName kPadButtons[] = {
    {"a", PadButton::A, "Return"},
    {"b", PadButton::B, "Escape"},
    {"x", PadButton::X, {}},
    {"y", PadButton::Y, {}},
    {"back", PadButton::Back, {}},
    {"start", PadButton::Start, "Escape"},
    {"leftshoulder", PadButton::LeftShoulder, "PageDown"},
    {"rightshoulder", PadButton::RightShoulder, "PageUp"},
    {"dpup", PadButton::DpadUp, "UpArrow"},
    {"dpdown", PadButton::DpadDown, "DownArrow"},
    {"dpleft", PadButton::DpadLeft, "LeftArrow"},
    {"dpright", PadButton::DpadRight, "RightArrow"},
};

constexpr std::pair<std::string_view, PadAxis> kPadAxes[] = {
    {"leftx", PadAxis::LeftX},
    {"lefty", PadAxis::LeftY},
    {"rightx", PadAxis::RightX},
    {"righty", PadAxis::RightY},
    {"lefttrigger", PadAxis::LeftTrigger},
    {"righttrigger", PadAxis::RightTrigger},
};

std::string_view keyOf(PadButton button) {
    for (const PadButtonName& b : kPadButtons)
        if (b.button == button) return b.key;
    return {};
}

}  // namespace

std::optional<PadButton> padButtonNamed(std::string_view name) {
    for (const PadButtonName& b : kPadButtons)
        if (b.name == name) return b.button;
    return std::nullopt;
}

std::optional<PadAxis> padAxisNamed(std::string_view name) {
    for (const auto& [axisName, axis] : kPadAxes)
        if (axisName == name) return axis;
    return std::nullopt;
}

bool DeviceInput::key(std::string_view name, bool held) {
    if (name.empty()) return true;
    const bool pressedNow =
        std::find(pressedThisFrame_.begin(), pressedThisFrame_.end(), name) != pressedThisFrame_.end();
    if (!held && pressedNow) return false;
    // Has to run before setKey, or the key would already read as held. A press of a key that is
    // held already is not noted, so it does not delay a release.
    if (held && !input_.key(name)) pressedThisFrame_.emplace_back(name);
    input_.setKey(name, held);
    if (name == "Space") input_.setKey("Jump", held);
    return true;
}

bool DeviceInput::padKey(std::string_view name) {
    // Asks all held buttons because B and Start share Escape: letting go of Start while B is down
    // keeps the key.
    bool held = std::any_of(padHeld_.begin(), padHeld_.end(), [name](PadButton b) { return keyOf(b) == name; });
    if (name == "LeftArrow") held = held || stick_.x <= -kStickHoldsKey;
    if (name == "RightArrow") held = held || stick_.x >= kStickHoldsKey;
    if (name == "UpArrow") held = held || triggers_.y >= kTriggerPressed;
    if (name == "DownArrow") held = held || triggers_.x >= kTriggerPressed;
    const auto was = std::find(padKeys_.begin(), padKeys_.end(), name);
    if (held == (was != padKeys_.end())) return true;  // the keyboard's own hold stays as it is
    // Leaves padKeys_ unchanged on a refusal, so the repeated event still finds a difference to
    // apply.
    if (!key(name, held)) return false;
    if (held)
        padKeys_.push_back(name);
    else
        padKeys_.erase(was);
    return true;
}

bool DeviceInput::padButton(PadButton button, bool held) {
    const auto at = std::find(padHeld_.begin(), padHeld_.end(), button);
    if (held == (at != padHeld_.end())) return true;
    // padHeld_ changes first because padKey reads it.
    if (held)
        padHeld_.push_back(button);
    else
        padHeld_.erase(at);
    const std::string_view name = keyOf(button);
    if (name.empty() || padKey(name)) return true;
    // Released too soon: undo, so the release comes again next frame.
    padHeld_.push_back(button);
    return false;
}

bool DeviceInput::padAxis(PadAxis axis, float value) {
    const vec2 stickBefore = stick_, triggersBefore = triggers_;
    switch (axis) {
    case PadAxis::LeftX: stick_.x = value; break;
    case PadAxis::LeftY: stick_.y = value; break;
    case PadAxis::RightX: input_.setAcceleration({value, input_.acceleration().y, 0}); return true;
    case PadAxis::RightY: input_.setAcceleration({input_.acceleration().x, value, 0}); return true;
    case PadAxis::LeftTrigger: triggers_.x = std::max(value, 0.0f); break;
    case PadAxis::RightTrigger: triggers_.y = std::max(value, 0.0f); break;
    }
    // One movement can touch two keys: from -0.8 to 0.7 the stick releases LeftArrow and presses
    // RightArrow.
    for (std::string_view name : {"LeftArrow", "RightArrow", "UpArrow", "DownArrow"})
        if (!padKey(name)) {
            // If the stick goes from 0 to 0.9 and back to 0 in one frame, the return is refused
            // and updateAxes still sees 0.9.
            stick_ = stickBefore;
            triggers_ = triggersBefore;
            return false;
        }
    return true;
}

void DeviceInput::padRemoved() {
    padHeld_.clear();
    stick_ = triggers_ = vec2(0.0f);
    // Uses setKey directly, since key could refuse a release and this method has no way to ask for
    // a retry.
    while (!padKeys_.empty()) {
        input_.setKey(padKeys_.back(), false);
        padKeys_.pop_back();
    }
    input_.setAcceleration(vec3(0.0f));
}

void DeviceInput::setAnalog(std::string_view axis, float value) {
    (axis == "Horizontal" ? analog_.x : analog_.y) = std::clamp(value, -1.0f, 1.0f);
}

void DeviceInput::updateAxes(float dt) {
    auto held = [this](std::string_view a, std::string_view b) { return input_.key(a) || input_.key(b) ? 1.0f : 0.0f; };
    // Opposite keys cancel out to 0.
    const vec2 target(held("RightArrow", "d") - held("LeftArrow", "a"), held("UpArrow", "w") - held("DownArrow", "s"));
    keyAxes_.x = moveTowards(keyAxes_.x, target.x, kAxisSpeed * dt);
    keyAxes_.y = moveTowards(keyAxes_.y, target.y, kAxisSpeed * dt);
    // The triggers add to the stick: 0.5 up with the right trigger at 1 gives 1.5, cut to 1.
    const vec2 pad(stick_.x, std::clamp(stick_.y + triggers_.y - triggers_.x, -1.0f, 1.0f));
    // On equal strength the second argument wins, so keys at -1 beat a stick at 1.
    auto further = [](float a, float b) { return std::fabs(a) > std::fabs(b) ? a : b; };
    input_.setAxis("Horizontal", further(further(pad.x, analog_.x), keyAxes_.x));
    input_.setAxis("Vertical", further(further(pad.y, analog_.y), keyAxes_.y));
}

}  // namespace cv
