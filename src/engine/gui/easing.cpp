/*
 * Turns linear progress into eased progress, and maps curve types to names and back through one
 * table, so a new curve needs both a case in the switch and a row in the table.
 */
#include "engine/gui/easing.h"

#include <array>
#include <cmath>
#include <utility>

namespace cv {
namespace {

// Sets how far the back curves overshoot: with this value EaseInBack dips to about -0.1 near t =
// 0.42.
constexpr float kBack = 1.70158f;
constexpr float kPi = 3.14159265358979f;

constexpr std::array<std::pair<EaseType, const char*>, 9> kNames = {{
    {EaseType::Linear, "linear"},
    {EaseType::EaseInCubic, "easeInCubic"},
    {EaseType::EaseOutQuint, "easeOutQuint"},
    {EaseType::EaseOutExpo, "easeOutExpo"},
    {EaseType::EaseInBounce, "easeInBounce"},
    {EaseType::EaseOutBounce, "easeOutBounce"},
    {EaseType::EaseOutElastic, "easeOutElastic"},
    {EaseType::EaseInBack, "easeInBack"},
    {EaseType::EaseOutBack, "easeOutBack"},
}};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds both sides, since the table's own names contain capitals; only ASCII letters are folded.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// Four parabolas that meet at height 1, each later one shallower. At t = 0.5 the second applies: t
// becomes about -0.045, giving 0.0156 + 0.75 = 0.766.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float ease(EaseType type, float t) {
    // The ends are returned exactly because some formulas miss them: EaseOutExpo would give 1 -
    // 2^-10, about 0.999, at t = 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (type) {
    case EaseType::Linear: return t;
    case EaseType::EaseInCubic: return t * t * t;
    case EaseType::EaseOutQuint: return 1 - std::pow(1 - t, 5.0f);
    case EaseType::EaseOutExpo: return 1 - std::pow(2.0f, -10 * t);
    // The out curve run backwards in time and turned upside down, so the small bounces come first.
    case EaseType::EaseInBounce: return 1 - outBounce(1 - t);
    case EaseType::EaseOutBounce: return outBounce(t);
    case EaseType::EaseOutElastic: {
        const float period = 0.3f;
        // The quarter-period shift starts the sine at -1, so the curve leaves from 0 and then
        // swings around 1 as the power decays.
        return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
    }
    case EaseType::EaseInBack: return t * t * ((kBack + 1) * t - kBack);
    case EaseType::EaseOutBack: {
        // u runs from -1 to 0, which mirrors EaseInBack and puts the overshoot above 1, near the
        // end.
        const float u = t - 1;
        return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    }
    return t;
}

std::optional<EaseType> easeTypeNamed(std::string_view name) {
    for (const auto& [type, text] : kNames)
        if (sameIgnoringCase(name, text)) return type;
    return std::nullopt;
}

const char* easeName(EaseType type) {
    for (const auto& [t, text] : kNames)
        if (t == type) return text;
    return "?";
}

}  // namespace cv
