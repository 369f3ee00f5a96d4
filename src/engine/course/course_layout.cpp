/*
 * Turns a course's data node into a CourseLayout, checking values as they are read. readCourse
 * walks the map's keys and hands list entries to readPiece and readScenery, which fill one struct
 * each; an entry is kept only when its reader returns true. Problems go to the LoadContext and
 * reading carries on, so one load can show several of them, and the final result depends on
 * whether the context gained errors. The bend check waits until the loop is done, because width
 * and verge may be written after the pieces.
 */
#include "engine/course/course_layout.h"

#include <cmath>
#include <map>

#include "engine/scene/field_codec.h"

namespace cv {
namespace {

// Far beyond any course, yet small enough that building one stays quick and its road a finite size.
constexpr float kMostMetres = 10000, kMostCourse = 5000, kLeastEvery = 1;

bool withinMetres(const DataNode& node, LoadContext& ctx, const char* field, float value) {
    // NaN fails this comparison, so it is reported along with values out of range.
    if (std::fabs(value) <= kMostMetres) return true;
    ctx.error(node, std::string("\"") + field + "\" must be between -10000 and 10000");
    return false;
}

bool readPositive(const DataNode& node, LoadContext& ctx, const char* field, float& out) {
    if (!readScalar(node, ctx, out, "a number")) return false;
    // Negated comparisons refuse NaN too, for which both are false; 0 fails and 10000 passes.
    if (!(out > 0) || !(out <= kMostMetres)) {
        ctx.error(node, std::string("\"") + field + "\" must be above 0 and at most 10000");
        return false;
    }
    return true;
}

// The field a piece must have, besides its kind's own length or angle.
bool requiredField(const DataNode& piece, LoadContext& ctx, const char* kind, const char* field, float& out,
                   bool positive) {
    const DataNode value = piece[field];
    if (!value) {
        ctx.error(piece, std::string("a ") + kind + " needs \"" + field + "\"");
        return false;
    }
    // Heights and widths must be above 0, while a rise or drop may have either sign.
    if (positive) return readPositive(value, ctx, field, out);
    return readScalar(value, ctx, out, "a number") && withinMetres(value, ctx, field, out);
}

// Climb and descent share one kind, so the written name has to be kept to tell them apart;
// readPiece does so and stores a drop as a negative rise.
const std::map<std::string, CoursePiece::Kind>& kinds() {
    static const std::map<std::string, CoursePiece::Kind> table{
        {"straight", CoursePiece::Kind::Straight}, {"bend", CoursePiece::Kind::Bend},
        {"climb", CoursePiece::Kind::Climb},       {"descent", CoursePiece::Kind::Climb},
        {"ramp", CoursePiece::Kind::Ramp},         {"bump", CoursePiece::Kind::Bump},
        {"narrow", CoursePiece::Kind::Narrow},     {"bridge", CoursePiece::Kind::Bridge}};
    return table;
}

// The first entry of the map names the kind and carries its length or angle; the others are that
// kind's fields. Order therefore matters: {bend: 30, radius: 50} is read as a bend, but {radius:
// 50, bend: 30} is refused as an unknown piece "radius".
bool readPiece(const DataNode& node, LoadContext& ctx, CoursePiece& p) {
    if (!node.isMap() || node.size() == 0) {
        ctx.error(node, "a piece is a map such as {straight: 40} or {bend: 30, radius: 50}");
        return false;
    }
    // Kept so that later checks, such as the road crossing itself, can point at this piece in the
    // file.
    p.mark = node.mark();
    const auto entries = node.entries();
    const std::string kindName = entries.front().first.scalar();
    const auto kind = kinds().find(kindName);
    if (kind == kinds().end()) {
        ctx.error(entries.front().first,
                  "unknown piece \"" + kindName + "\" (straight, bend, climb, descent, ramp, bump, narrow, bridge)");
        return false;
    }
    p.kind = kind->second;
    const DataNode first = entries.front().second;
    // Lists optional fields as well as required ones; the switch below demands those that are
    // required.
    static const std::map<CoursePiece::Kind, std::vector<std::string>> allowed{
        {CoursePiece::Kind::Straight, {}},
        {CoursePiece::Kind::Bend, {"radius"}},
        {CoursePiece::Kind::Climb, {"rise", "drop"}},
        {CoursePiece::Kind::Ramp, {"rise"}},
        {CoursePiece::Kind::Bump, {"height"}},
        {CoursePiece::Kind::Narrow, {"width"}},
        {CoursePiece::Kind::Bridge, {"width"}}};
    bool ok = true;
    // A wrong field does not end the reading, so the piece's other values are still checked; ok
    // carries the refusal to the returns below.
    for (auto it = std::next(entries.begin()); it != entries.end(); ++it) {
        const std::string key = it->first.scalar();
        const auto& keys = allowed.at(p.kind);
        // The table gives climb and descent the same fields, so the name decides: drop belongs to
        // descent alone, and descent takes nothing else. {climb: 40, drop: 3} and {descent: 40,
        // rise: 3} are both refused.
        if (std::find(keys.begin(), keys.end(), key) == keys.end() || (key == "drop") != (kindName == "descent") ||
            (key == "rise" && kindName == "descent")) {
            ctx.error(it->first, "a " + kindName + " has no field \"" + key + "\"");
            ok = false;
        }
    }
    switch (p.kind) {
    case CoursePiece::Kind::Bend:
        if (!readScalar(first, ctx, p.angle, "an angle in degrees") || !std::isfinite(p.angle)) return false;
        if (p.angle == 0 || std::fabs(p.angle) > 180) {
            ctx.error(first, "a bend turns by more than 0 and at most 180 degrees either way");
            return false;
        }
        if (!node["radius"]) {
            ctx.error(node, "a bend needs \"radius\"");
            return false;
        }
        if (!readScalar(node["radius"], ctx, p.radius, "a number")) return false;
        // There is no upper limit here; readCourse bounds the arc through the course's total
        // length and compares the radius with the road's width.
        if (!(p.radius > 0) || !std::isfinite(p.radius)) {
            ctx.error(node["radius"], "a bend's \"radius\" must be above 0");
            return false;
        }
        // The arc's length, from the size of the angle without its sign: radius 50 over 30 or -30
        // degrees gives about 26.2 m.
        p.length = p.radius * std::fabs(p.angle) * kDegToRad;
        return ok;
    case CoursePiece::Kind::Climb:
        if (!readPositive(first, ctx, kindName.c_str(), p.length)) return false;
        if (kindName == "descent") {
            if (!requiredField(node, ctx, "descent", "drop", p.rise, false)) return false;
            p.rise = -p.rise;
        } else if (!requiredField(node, ctx, "climb", "rise", p.rise, false)) {
            return false;
        }
        return ok;
    case CoursePiece::Kind::Ramp:
        return readPositive(first, ctx, "ramp", p.length) && requiredField(node, ctx, "ramp", "rise", p.rise, false) &&
               ok;
    case CoursePiece::Kind::Bump:
        // The height is stored in rise, so the meaning of rise depends on the kind.
        return readPositive(first, ctx, "bump", p.length) && requiredField(node, ctx, "bump", "height", p.rise, true) &&
               ok;
    case CoursePiece::Kind::Narrow:
        return readPositive(first, ctx, "narrow", p.length) &&
               requiredField(node, ctx, "narrow", "width", p.width, true) && ok;
    case CoursePiece::Kind::Bridge:
        if (!readPositive(first, ctx, "bridge", p.length)) return false;
        // Unlike a narrow piece, a bridge may omit its width; p.width then keeps the value it came
        // with.
        if (node["width"] && !readPositive(node["width"], ctx, "width", p.width)) return false;
        return ok;
    case CoursePiece::Kind::Straight: return readPositive(first, ctx, "straight", p.length) && ok;
    }
    return false;
}

bool readScenery(const DataNode& node, LoadContext& ctx, SceneryRule& s) {
    if (!node.isMap() || !node["role"]) {
        ctx.error(node, "scenery needs \"role\", the kit's part to place");
        return false;
    }
    bool ok = readScalar(node["role"], ctx, s.role, "a role of the kit");
    for (const auto& entry : node.entries()) {
        const std::string key = entry.first.scalar();
        if (key == "role") continue;
        if (key == "every") {
            const bool read = readPositive(entry.second, ctx, "every", s.every);
            // Testing read first avoids a second error for a value readPositive has already
            // reported; 0.5 passes there and fails here. The course builder steps along the road
            // by this distance, so the limit also bounds how many places it tries.
            if (read && s.every < kLeastEvery) ctx.error(entry.second, "\"every\" must be at least 1");
            ok &= read && s.every >= kLeastEvery;
        } else if (key == "clearance") {
            // Clearance may be 0 or negative within the range, whereas depth must be above 0.
            ok &= readScalar(entry.second, ctx, s.clearance, "a number") &&
                  withinMetres(entry.second, ctx, "clearance", s.clearance);
        } else if (key == "depth")
            ok &= readPositive(entry.second, ctx, "depth", s.depth);
        else if (key == "along")
            ok &= readScalar(entry.second, ctx, s.along, "true or false");
        else {
            ctx.error(entry.first, "scenery has no field \"" + key + "\"");
            ok = false;
        }
    }
    return ok;
}

}  // namespace

// Expects a fresh layout: absent keys leave its fields as they were, and lists are appended to.
// After false it may be partly filled and must not be built from.
bool readCourse(const DataNode& node, LoadContext& ctx, CourseLayout& out) {
    if (!node.isMap()) {
        ctx.error(node, "expected the course as a map with \"pieces\"");
        return false;
    }
    // The context may already hold errors from elsewhere, so only new ones count against this
    // course.
    const size_t errorsBefore = ctx.errors().size();
    if (!node["pieces"]) ctx.error(node, "a course needs \"pieces\"");
    for (const auto& entry : node.entries()) {
        const std::string key = entry.first.scalar();
        const DataNode& v = entry.second;
        if (key == "kit")
            readScalar(v, ctx, out.kit, "a template name");
        else if (key == "seed")
            readScalar(v, ctx, out.seed, "a whole number");
        else if (key == "start")
            readWorldFloats(v, ctx, &out.start.x, 3, "[x, y, z]");
        else if (key == "heading") {
            // The range is tested only after a successful read, so a value that is no number gets
            // no second message.
            if (readScalar(v, ctx, out.heading, "degrees") && !(std::fabs(out.heading) <= 360))
                ctx.error(v, "\"heading\" must be between -360 and 360 degrees");
        } else if (key == "width")
            readPositive(v, ctx, "width", out.width);
        else if (key == "verge")
            readPositive(v, ctx, "verge", out.verge);
        else if (key == "scenery") {
            if (!v.isSequence())
                ctx.error(v, "expected a list of scenery");
            else
                for (const DataNode& s : v.items()) {
                    SceneryRule layout;
                    if (readScenery(s, ctx, layout)) out.scenery.push_back(layout);
                }
        } else if (key == "crossings") {
            if (!v.isSequence())
                ctx.error(v, "expected a list of metres along the road");
            else
                for (const DataNode& c : v.items()) {
                    // The mark lets the builder report a crossing beyond the road's end, which is
                    // known only once the course is sampled.
                    CourseCrossing crossing{0, c.mark()};
                    if (readPositive(c, ctx, "crossings", crossing.along)) out.crossings.push_back(crossing);
                }
        } else if (key == "pieces") {
            if (!v.isSequence() || v.size() == 0)
                ctx.error(v, "expected a list of one or more pieces");
            else
                for (const DataNode& p : v.items()) {
                    CoursePiece piece;
                    if (readPiece(p, ctx, piece)) out.pieces.push_back(piece);
                }
            float length = 0;
            // Refused pieces are not in the list and add nothing; a bend adds its arc length.
            for (const CoursePiece& p : out.pieces) length += p.length;
            // An arc long enough to overflow to infinity fails this test too.
            if (!(length <= kMostCourse))
                ctx.error(v, "the pieces are " + formatFloat(length) + " m long; a course is at most 5000 m");
        } else {
            ctx.error(entry.first, "a course has no field \"" + key + "\"");
        }
    }
    // A bend tighter than half the road and its verge folds its inner edge over itself.
    for (const CoursePiece& p : out.pieces)
        if (p.kind == CoursePiece::Kind::Bend && p.radius < out.width * 0.5f + out.verge)
            ctx.error(p.mark, "a bend's \"radius\" of " + formatFloat(p.radius) +
                                  " folds the road over itself; it needs " + formatFloat(out.width * 0.5f + out.verge) +
                                  " or more (half the width and the verge)");
    // The helpers' results are mostly ignored above, so this comparison is what turns their
    // reported errors into a refusal.
    return ctx.errors().size() == errorsBefore;
}

}  // namespace cv
