/*
 * Turns data nodes into typed values and records a mismatch in the LoadContext. The float readers
 * build on each other: readFloats checks length and reads each number with readScalar, and
 * readWorldFloats adds a range check. Object names take two steps, with the text read at once and
 * the lookup queued until runFixups.
 */
#include "engine/scene/field_codec.h"

#include <cmath>
#include <cstdio>
#include <yaml-cpp/yaml.h>

namespace cv {

void reportWrongValue(const DataNode& node, LoadContext& ctx, const char* expected) {
    if (node.isScalar())
        ctx.error(node, std::string("expected ") + expected + ", found \"" + node.scalar() + "\"");
    else
        ctx.error(node, std::string("expected ") + expected);
}

bool readScalar(const DataNode& node, LoadContext& ctx, bool& out, const char* expected) {
    // YAML's own spellings of true and false (yes, on, True, ...).
    if (node.isScalar() && YAML::convert<bool>::decode(node.yaml(), out)) return true;
    reportWrongValue(node, ctx, expected);
    return false;
}

bool readScalar(const DataNode& node, LoadContext& ctx, std::string& out, const char* expected) {
    if (node.isScalar()) {
        out = node.scalar();
        return true;
    }
    reportWrongValue(node, ctx, expected);
    return false;
}

std::string formatFloat(float v) {
    char buf[32];
    // The shortest %g form drops float noise: 0.1f widens to about 0.10000000149 and is written as
    // 0.1.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

bool readFloats(const DataNode& node, LoadContext& ctx, float* out, int n, const char* expected) {
    if (!node.isSequence() || static_cast<int>(node.size()) != n) {
        ctx.error(node, std::string("expected ") + expected);
        return false;
    }
    // Stops at the first bad item, with earlier ones already stored: [1, x, 3] sets out[0] to 1
    // and returns false.
    for (int i = 0; i < n; ++i) {
        if (!readScalar(node[i], ctx, out[i], "a number")) return false;
    }
    return true;
}

bool readWorldFloats(const DataNode& node, LoadContext& ctx, float* out, int n, const char* expected) {
    if (!readFloats(node, ctx, out, n, expected)) return false;
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(out[i]) <= kWorldExtent)) {
            // The negated <= also catches NaN, for which every ordered comparison is false.
            ctx.error(node[static_cast<size_t>(i)], "must be between -100000 and 100000, the bounds of the world");
            return false;
        }
    return true;
}

void readObjectName(const DataNode& n, LoadContext& ctx, std::function<void(GameObject&)> assign) {
    std::string name;
    if (!readScalar(n, ctx, name, "an object name")) return;
    // No fixup is queued here, so assign never runs and the target keeps its value.
    if (name == "none" || name.empty()) return;
    const DataMark mark = n.mark();
    // The name and mark are copied because the fixup outlives this call; ctx is held by reference
    // and must still exist when it runs.
    ctx.later([&ctx, name, mark, assign = std::move(assign)] {
        if (GameObject* o = ctx.object(name))
            assign(*o);
        else
            ctx.error(mark, "no object named \"" + name + "\" in this file");
    });
}

}  // namespace cv
