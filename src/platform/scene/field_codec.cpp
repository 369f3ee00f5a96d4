/*
 * Reads field values from YAML and formats floats as text; references to objects are only queued
 * here, since the object named may not exist yet.
 */
#include "platform/scene/field_codec.h"

#include <cstdio>

namespace cv {

std::string formatFloat(float v) {
    char buf[32];
    // Six significant digits are kept: 0.1f gives 0.1, while 1234567 gives 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// When a later element fails, out already holds the earlier ones, so use the result only on true.
bool readFloats(const YAML::Node& node, LoadContext& ctx, float* out, int n, const char* expected) {
    if (!node.IsSequence() || static_cast<int>(node.size()) != n) {
        ctx.error(node, std::string("expected ") + expected);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!readScalar(node[i], ctx, out[i], "a number")) return false;
    }
    return true;
}

void readObjectName(const YAML::Node& n, LoadContext& ctx, std::function<void(GameObject&)> assign) {
    std::string name;
    if (!readScalar(n, ctx, name, "an object name")) return;
    if (name == "none" || name.empty()) return;
    const YAML::Mark mark = n.Mark();
    // ctx is captured by reference and must outlive the queued work; name and mark are copied for
    // use after this call returns.
    ctx.later([&ctx, name, mark, assign = std::move(assign)] {
        if (GameObject* o = ctx.object(name)) assign(*o);
        else ctx.error(mark, "no object named \"" + name + "\" in this file");
    });
}

} // namespace cv
