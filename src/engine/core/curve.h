#pragma once
// A keyed curve: values at key times joined by cubic Hermite pieces through each key's
// in and out slopes; before the first key and after the last it holds their values.
// Keys that are not finite are dropped; evaluating at NaN gives the first key's value.
#include <vector>

namespace cv {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Keys from (time, value) pairs joined by straight lines.
    static AnimationCurve polyline(const std::vector<Keyframe>& points);

    // Does not allocate; 0 for a curve without keys.
    float evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace cv
