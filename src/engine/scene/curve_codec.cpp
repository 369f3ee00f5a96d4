/*
 * Reads and writes keyed curves as lists of numbers. The curve is replaced only once every key has
 * been read, so a bad key leaves the old value in place.
 */
#include "engine/scene/curve_codec.h"

namespace cv {

void FieldCodec<AnimationCurve>::read(const DataNode& n, LoadContext& ctx, AnimationCurve& v) {
    if (!n.isSequence()) {
        ctx.error(n, "expected a list of keys [time, value] or [time, value, inTangent, outTangent]");
        return;
    }
    std::vector<Keyframe> keys;
    bool withTangents = false;
    for (const DataNode& key : n.items()) {
        Keyframe k;
        if (key.isSequence() && key.size() == 4) {
            // Fills four floats starting at k.time, so Keyframe must keep its time, value and
            // tangents side by side in this order.
            if (!readFloats(key, ctx, &k.time, 4, "[time, value, inTangent, outTangent]")) return;
            withTangents = true;
        } else if (!readFloats(key, ctx, &k.time, 2, "[time, value]")) {
            return;
        }
        keys.push_back(k);
    }
    // One key with tangents switches the whole curve; its two-number keys then keep Keyframe's
    // default tangents.
    v = withTangents ? AnimationCurve(std::move(keys)) : AnimationCurve::polyline(keys);
}

std::string FieldCodec<AnimationCurve>::write(const AnimationCurve& v) {
    std::string out = "[";
    for (size_t i = 0; i < v.keys().size(); ++i) {
        const Keyframe& k = v.keys()[i];
        out += (i ? ", [" : "[") + formatFloat(k.time) + ", " + formatFloat(k.value) + ", " + formatFloat(k.inTangent) +
               ", " + formatFloat(k.outTangent) + "]";
    }
    return out + "]";
}

}  // namespace cv
