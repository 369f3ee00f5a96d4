#pragma once
// How a component field's value is read from a data file and written as text.
// Each supported field type has a FieldCodec; subsystems add codecs for their own
// resource types (textures, fonts, sounds, templates).
#include <concepts>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/numbers.h"
#include "engine/scene/data_node.h"
#include "engine/scene/game_object.h"
#include "engine/scene/load_context.h"
#include "engine/scene/ref.h"

namespace cv {

template <class T>
struct FieldCodec;  // no codec: the field type cannot be named in data files

// "expected EXPECTED" at the node, with the text found when it is a scalar.
void reportWrongValue(const DataNode& node, LoadContext& ctx, const char* expected);

// Reads a scalar: numbers through parseNumber, true or false, or a text. A wrong value type is
// reported at the node and the result is false.
template <class T>
requires std::is_arithmetic_v<T> &&
    (!std::is_same_v<T, bool>)bool readScalar(const DataNode& node, LoadContext& ctx, T& out, const char* expected) {
    if (node.isScalar())
        if (const std::optional<T> value = parseNumber<T>(node.scalar())) {
            out = *value;
            return true;
        }
    reportWrongValue(node, ctx, expected);
    return false;
}
bool readScalar(const DataNode& node, LoadContext& ctx, bool& out, const char* expected);
bool readScalar(const DataNode& node, LoadContext& ctx, std::string& out, const char* expected);

std::string formatFloat(float v);

// The range a number setting may take. A value read from a file outside it is clamped,
// with a warning naming file, line and field, so that no setting can wreck what uses it.
template <class V>
struct Bounds {
    V low;
    V high;
};

template <class V>
void clampRead(const DataNode& at, LoadContext& ctx, const std::string& field, V& value, Bounds<V> bounds) {
    if (value >= bounds.low && value <= bounds.high) return;
    const V clamped = value < bounds.low ? bounds.low : bounds.high;
    auto text = [](V v) {
        if constexpr (std::is_floating_point_v<V>)
            return formatFloat(v);
        else
            return std::to_string(v);
    };
    ctx.warn(at, "field \"" + field + "\" = " + text(value) + " is outside " + text(bounds.low) + " to " +
                     text(bounds.high) + "; using " + text(clamped));
    value = clamped;
}

template <class V>
void clampRead(const DataNode& at, LoadContext& ctx, const std::string& field, std::vector<V>& values,
               Bounds<V> bounds) {
    if (!at.isSequence() || at.size() != values.size()) return;
    for (size_t i = 0; i < values.size(); ++i) clampRead(at[i], ctx, field, values[i], bounds);
}
// Reads a sequence of exactly n numbers into out.
bool readFloats(const DataNode& node, LoadContext& ctx, float* out, int n, const char* expected);

// Far beyond any place or size of a scene, and small enough that the physics engine's bounds
// and trees stay sound: file values past it are refused.
constexpr float kWorldExtent = 100000;
// As readFloats, each number at most kWorldExtent either way (else an error at it).
bool readWorldFloats(const DataNode& node, LoadContext& ctx, float* out, int n, const char* expected);

// Clamps each of a vector's numbers as above.
template <int L>
void clampRead(const DataNode& at, LoadContext& ctx, const std::string& field, glm::vec<L, float>& value,
               Bounds<float> bounds) {
    if (!at.isSequence() || at.size() != L) return;
    for (int i = 0; i < L; ++i) clampRead(at[static_cast<size_t>(i)], ctx, field, value[i], bounds);
}

template <>
struct FieldCodec<bool> {
    static std::string type() { return "bool"; }
    static void read(const DataNode& n, LoadContext& ctx, bool& v) { readScalar(n, ctx, v, "true or false"); }
    static std::string write(bool v) { return v ? "true" : "false"; }
};

template <>
struct FieldCodec<int> {
    static std::string type() { return "int"; }
    static void read(const DataNode& n, LoadContext& ctx, int& v) { readScalar(n, ctx, v, "a whole number"); }
    static std::string write(int v) { return std::to_string(v); }
};

template <>
struct FieldCodec<float> {
    static std::string type() { return "float"; }
    static void read(const DataNode& n, LoadContext& ctx, float& v) { readScalar(n, ctx, v, "a number"); }
    static std::string write(float v) { return formatFloat(v); }
};

template <>
struct FieldCodec<std::string> {
    static std::string type() { return "text"; }
    static void read(const DataNode& n, LoadContext& ctx, std::string& v) { readScalar(n, ctx, v, "a text"); }
    static std::string write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<vec2> {
    static std::string type() { return "vec2"; }
    static void read(const DataNode& n, LoadContext& ctx, vec2& v) { readFloats(n, ctx, &v.x, 2, "[x, y]"); }
    static std::string write(const vec2& v) { return "[" + formatFloat(v.x) + ", " + formatFloat(v.y) + "]"; }
};

template <>
struct FieldCodec<vec3> {
    static std::string type() { return "vec3"; }
    static void read(const DataNode& n, LoadContext& ctx, vec3& v) { readFloats(n, ctx, &v.x, 3, "[x, y, z]"); }
    static std::string write(const vec3& v) {
        return "[" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + "]";
    }
};

// Colours and rectangles: four numbers.
template <>
struct FieldCodec<vec4> {
    static std::string type() { return "vec4"; }
    static void read(const DataNode& n, LoadContext& ctx, vec4& v) { readFloats(n, ctx, &v.x, 4, "four numbers"); }
    static std::string write(const vec4& v) {
        return "[" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ", " + formatFloat(v.w) +
               "]";
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string type() { return "list of " + FieldCodec<T>::type(); }
    static void read(const DataNode& n, LoadContext& ctx, std::vector<T>& v) {
        if (!n.isSequence()) {
            ctx.error(n, "expected a list");
            return;
        }
        // Sized first: references inside the items are fixed up later and must not move.
        v.assign(n.size(), T{});
        for (size_t i = 0; i < n.size(); ++i) FieldCodec<T>::read(n[i], ctx, v[i]);
    }
    static std::string write(const std::vector<T>& v) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + FieldCodec<T>::write(v[i]);
        return out + "]";
    }
};

// Resolves an object named in this file once every object exists.
void readObjectName(const DataNode& n, LoadContext& ctx, std::function<void(GameObject&)> assign);

template <>
struct FieldCodec<GameObject*> {
    static std::string type() { return "object"; }
    static void read(const DataNode& n, LoadContext& ctx, GameObject*& v) {
        readObjectName(n, ctx, [&v](GameObject& o) { v = &o; });
    }
    static std::string write(const GameObject* v) { return v ? v->name() : "none"; }
};

template <>
struct FieldCodec<Transform*> {
    static std::string type() { return "object"; }
    static void read(const DataNode& n, LoadContext& ctx, Transform*& v) {
        readObjectName(n, ctx, [&v](GameObject& o) { v = &o.transform(); });
    }
    static std::string write(const Transform* v) { return v ? v->gameObject().name() : "none"; }
};

// A component of a named object (the first of that type on it).
template <std::derived_from<Component> T>
struct FieldCodec<T*> {
    static std::string type() { return "component"; }
    static void read(const DataNode& n, LoadContext& ctx, T*& v) {
        const DataMark mark = n.mark();
        readObjectName(n, ctx, [&v, &ctx, mark](GameObject& o) {
            v = o.getComponent<T>();
            if (!v) ctx.error(mark, "object \"" + o.name() + "\" has no component of the field's type");
        });
    }
    static std::string write(const T* v) { return v ? v->gameObject().name() : "none"; }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string type() { return FieldCodec<T*>::type(); }
    static void read(const DataNode& n, LoadContext& ctx, Ref<T>& v) {
        readObjectName(n, ctx, [&v](GameObject& o) {
            if constexpr (std::is_same_v<T, GameObject>)
                v = &o;
            else
                v = o.getComponent<T>();
        });
    }
    static std::string write(const Ref<T>& v) { return FieldCodec<T*>::write(v.get()); }
};

}  // namespace cv
