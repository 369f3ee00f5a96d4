/*
 * Builds keyed curves and evaluates them. The constructor drops bad keys and sorts the rest, and
 * evaluate relies on that order for its binary search. The straight-line builders go through the
 * same constructor first, then set the slopes between neighbouring keys.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>

namespace cv {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A key that is not finite has no place on the curve (and would break the sort).
    std::erase_if(keys_, [](const Keyframe& k) {
        return !std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
               !std::isfinite(k.outTangent);
    });
    // A stable sort keeps keys of equal time in the order given, so two of them can form a step.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    return polyline({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::polyline(const std::vector<Keyframe>& points) {
    AnimationCurve curve{points};
    std::vector<Keyframe>& k = curve.keys_;
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        const float span = k[i + 1].time - k[i].time;
        const float slope = span > 0 ? (k[i + 1].value - k[i].value) / span : 0;
        k[i].outTangent = slope;
        k[i + 1].inTangent = slope;
    }
    return curve;
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave time strictly between the first and last key, so next is neither
    // begin nor end.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float u = (time - a.time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Slopes are per unit of time, hence the factor span. From (0, 0) to (2, 10) with slope 5,
    // time 1 gives 1.25 + 5 - 1.25 = 5.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * span * b.inTangent;
}

}  // namespace cv
