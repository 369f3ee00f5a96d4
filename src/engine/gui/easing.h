#pragma once
// Easing curves of the tween helper: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
#include <optional>
#include <string_view>

namespace cv {

enum class EaseType {
    Linear,
    EaseInCubic,
    EaseOutQuint,
    EaseOutExpo,
    EaseInBounce,
    EaseOutBounce,
    EaseOutElastic,
    EaseInBack,
    EaseOutBack,
};

inline constexpr EaseType kDefaultEase = EaseType::EaseOutExpo;

float ease(EaseType type, float t);
// "easeOutQuint", "easeincubic", ...: matched without regard to case.
std::optional<EaseType> easeTypeNamed(std::string_view name);
const char* easeName(EaseType type);

}  // namespace cv
