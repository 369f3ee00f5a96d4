#include "platform/scene/field_codec.h"

#include <cmath>
#include <cstdio>

namespace cv {

std::string formatFloat(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

void FieldCodec<float>::read(const YAML::Node& n, LoadContext& ctx, float& v) {
    float value = 0;
    if (!readScalar(n, ctx, value, "a number")) return;
    if (!std::isfinite(value)) {
        ctx.error(n, "expected a finite number");
        return;
    }
    v = value;
}

bool readFloats(const YAML::Node& node, LoadContext& ctx, float* out, int n, const char* expected) {
    if (!node.IsSequence() || static_cast<int>(node.size()) != n) {
        ctx.error(node, std::string("expected ") + expected);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        float value = 0;
        if (!readScalar(node[i], ctx, value, "a number")) return false;
        if (!std::isfinite(value)) {
            ctx.error(node[i], "expected a finite number");
            return false;
        }
        out[i] = value;
    }
    return true;
}

void readObjectName(const YAML::Node& n, LoadContext& ctx, std::function<void(GameObject&)> assign) {
    std::string name;
    if (!readScalar(n, ctx, name, "an object name")) return;
    if (name == "none" || name.empty()) return;
    const YAML::Mark mark = n.Mark();
    ctx.later([&ctx, name, mark, assign = std::move(assign)] {
        if (GameObject* o = ctx.object(name)) assign(*o);
        else ctx.error(mark, "no object named \"" + name + "\" in this file");
    });
}

} // namespace cv
