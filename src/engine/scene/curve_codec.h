#pragma once
// Keyed curves in data files: a list of keys, each [time, value] (joined by straight
// lines) or [time, value, inTangent, outTangent].
#include "engine/core/curve.h"
#include "engine/scene/field_codec.h"

namespace cv {

template <>
struct FieldCodec<AnimationCurve> {
    static std::string type() { return "curve"; }
    static void read(const DataNode& n, LoadContext& ctx, AnimationCurve& v);
    static std::string write(const AnimationCurve& v);
};

}  // namespace cv
