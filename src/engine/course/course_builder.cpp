#include "engine/course/course_builder.h"

#include <cmath>

#include "engine/course/course_line.h"
#include "engine/course/course_path.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_components.h"
#include "engine/scene/engine.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_file.h"

namespace cv {
namespace {

constexpr float kVergeHeight = 3;
constexpr float kVergeChunk = 5;    // samples per verge box
constexpr float kLineLift = 0.02f;  // lines lie just above the road
constexpr float kEdgeInset = 0.5f;
// The road's collider is cut along into columns at most this wide: the bounds of long thin
// triangles across the whole road overlap far in a bend, and each wheel's ray would meet them all.
constexpr float kColliderColumn = 3;

int colliderColumns(float width) { return std::max(1, static_cast<int>(std::ceil(width / kColliderColumn))); }
constexpr float kGroundBelow = 0.6f;
constexpr float kGroundMargin = 150;
constexpr float kBankChunk = 2;     // metres of road per embankment box
constexpr float kBankFrom = 0.25f;  // above the start's height a raised road stands on a bank
constexpr float kPierEvery = 10;    // metres between the piers of a raised bridge
constexpr float kDeckGap = 0.05f;   // between the bridge's road and the top of its deck
constexpr float kDeckThickness = 0.5f;
constexpr float kCrossingWidth = 6;
constexpr float kCrossingReach = 16;  // beyond the verge on either side

// A small generator of our own, so the scenery does not depend on any other random use.
struct Seeded {
    unsigned state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xffffff) / static_cast<float>(0x1000000);
    }
};

float yawOf(const vec3& d) { return std::atan2(d.x, d.z) * kRadToDeg; }

class CourseBuild {
public:
    CourseBuild(SectionBuild& b, LoadContext& ctx, const CourseLayout& layout, std::vector<CourseSample> samples)
        : b_(b), ctx_(ctx), layout_(layout), s_(std::move(samples)) {}

    bool kit(const DataNode& section) {
        std::string error;
        const ParsedFile* kit = b_.world.engine().scenes().expandTemplate(layout_.kit, DataNode(), error);
        const DataNode at = section["kit"] ? section["kit"] : section;
        if (!kit) {
            ctx_.error(at, "the course's kit: " + error);
            return false;
        }
        if (!kit->error.empty()) {
            ctx_.error(at, "the course's kit: " + kit->error);
            return false;
        }
        roles_ = kit->root["roles"];
        if (!roles_ || !roles_.isMap()) {
            ctx_.error(at, "the kit \"" + layout_.kit + "\" has no map of \"roles\"");
            return false;
        }
        kitCtx_ = std::make_unique<LoadContext>(kit->file, &ctx_);
        bool ok = true;
        for (const char* needed : {"road", "verge", "gate"})
            if (!roles_[needed]) {
                ctx_.error(at, std::string("the kit \"") + layout_.kit + "\" has no role \"" + needed + "\"");
                ok = false;
            }
        if (!layout_.crossings.empty() && !roles_["crossing"]) {
            ctx_.error(at, "the kit \"" + layout_.kit + "\" has no role \"crossing\" for the crossings");
            ok = false;
        }
        for (const SceneryRule& s : layout_.scenery)
            if (!roles_[s.role]) {
                ctx_.error(at, "the kit \"" + layout_.kit + "\" has no role \"" + s.role + "\" for the scenery");
                ok = false;
            }
        return ok;
    }

    void build() {
        course_ = &plain("Course", b_.parent);
        platforms_.assign(layout_.pieces.size(), nullptr);
        CourseLine& line = course_->addComponent<CourseLine>();
        for (const CourseSample& s : s_) {
            line.points.push_back(s.position);
            line.widths.push_back(s.width);
        }
        for (int piece = 0; piece < static_cast<int>(layout_.pieces.size()); ++piece) pieceParts(piece);
        for (int piece = 0; piece + 1 < static_cast<int>(layout_.pieces.size()); ++piece) closeJoint(piece);
        surfaces();
        for (const CourseCrossing& c : layout_.crossings) crossing(c.along);
        ends();
        ground();
        scenery();
        for (const std::string& e : kitCtx_->errors()) ctx_.addError(e);
    }

private:
    GameObject& plain(const std::string& name, Transform* parent) {
        GameObject& o = b_.world.createPending(name, parent);
        b_.batch.push_back(&o);
        ctx_.addObject(o);
        return o;
    }
    GameObject* make(const char* role, Transform* parent, const vec3& position = vec3(0.0f), float yaw = 0,
                     const vec3* scale = nullptr) {
        const DataNode node = roles_[role];
        if (!node) return nullptr;
        GameObject* o = b_.object(node, *kitCtx_, parent);
        if (!o) return nullptr;
        o->transform().setLocalPosition(position);
        o->transform().setLocalEulerAngles({0, yaw, 0});
        if (scale) o->transform().setLocalScale(*scale);
        return o;
    }

    // A strip of the role through the points; null when the kit has no such role.
    GameObject* strip(const char* role, std::vector<vec3> points, float width) {
        GameObject* o = make(role, &course_->transform());
        MeshFilter* filter = o ? o->getComponent<MeshFilter>() : nullptr;
        if (filter) {
            filter->mesh = "road";
            filter->points = std::move(points);
            if (width > 0) filter->width = width;
        }
        return o;
    }

    // The road of one piece, with its collider along the piece's own samples.
    void platform(int piece, size_t a, size_t b, float width) {
        std::vector<vec3> points;
        for (size_t i = a; i <= b; ++i) points.push_back(s_[i].position);
        GameObject* o = strip("road", points, width);
        platforms_[static_cast<size_t>(piece)] = o;
        if (MeshCollider* c = o ? o->getComponent<MeshCollider>() : nullptr) {
            const Mesh mesh = makeRoadStrip(points, width, colliderColumns(width));
            for (const Vertex& v : mesh.vertices) c->vertices.push_back(v.position);
            for (unsigned i : mesh.indices) c->triangles.push_back(static_cast<int>(i));
        }
    }

    // A box of the role across [a, b] of one side, or of both at once with side 0.
    void boxAlong(const char* role, size_t a, size_t b, float side, float across, float height, float lift,
                  float extra) {
        const vec3 pa = s_[a].position + rightOf(s_[a]) * side;
        const vec3 pb = s_[b].position + rightOf(s_[b]) * side;
        const vec3 d = pb - pa;
        const vec3 scale(across, height, glm::length(vec2(d.x, d.z)) + extra);
        make(role, &course_->transform(), (pa + pb) * 0.5f + vec3(0, lift, 0), yawOf(d), &scale);
    }

    // The first and the last sample of a piece.
    std::pair<size_t, size_t> span(int piece) const {
        size_t a = 0;
        while (a < s_.size() && s_[a].piece != piece) ++a;
        size_t b = a;
        while (b + 1 < s_.size() && s_[b + 1].piece == piece) ++b;
        return {a, b};
    }
    bool isBridge(int piece) const {
        return layout_.pieces[static_cast<size_t>(piece)].kind == CoursePiece::Kind::Bridge;
    }
    float widthOf(int piece) const { return pieceWidth(layout_, layout_.pieces[static_cast<size_t>(piece)]); }

    void pieceParts(int piece) {
        const auto [a, b] = span(piece);
        if (a >= s_.size() || b == a) return;
        const float w = s_[a].width;
        const float verge = layout_.verge;
        const bool bridge = isBridge(piece);
        platform(piece, a, b, w);
        for (float side : {-1.0f, 1.0f}) {
            for (size_t c = a; c < b; c += static_cast<size_t>(kVergeChunk))
                boxAlong("verge", c, std::min(b, c + static_cast<size_t>(kVergeChunk)), side * (w + verge) * 0.5f,
                         verge, kVergeHeight, kVergeHeight * 0.5f - 0.5f, 0.6f);
            if (bridge) boxAlong("rail", a, b, side * (w * 0.5f + 0.15f), 0.3f, 0.8f, 0.4f, 0);
        }
        if (bridge) {
            // The road is a strip seen from above; from below, the bridge needs a deck.
            const float top = s_[a].position.y - kDeckGap;
            block("deck", a, b, w + 0.6f, top - kDeckThickness, top);
            piers(a, b, w);
        } else {
            banks(a, b, w + 2 * verge);
        }
        if (bridge) {
            const float ground = groundTop() + 0.02f;
            const vec3 mid = (s_[a].position + s_[b].position) * 0.5f;
            const vec3 d = s_[b].position - s_[a].position;
            const vec3 scale(80, 1, glm::length(vec2(d.x, d.z)) + 6);
            make("water", &course_->transform(), {mid.x, ground, mid.z}, yawOf(d), &scale);
        }
    }

    // Each piece's collider squares its ends to its own first and last step, so where a bend
    // meets another piece their colliders leave a thin wedge open on one side (a wheel's ray
    // there met the ground below). A triangle in the wedge, on the collider of the piece
    // before, closes it without touching the surface either collider had.
    void closeJoint(int piece) {
        MeshCollider* before = collider(piece);
        MeshCollider* after = collider(piece + 1);
        if (!before || !after || before->vertices.size() < 2 || after->vertices.size() < 2) return;
        const size_t last = span(piece).second;
        const vec3 joint = s_[last].position;
        const vec3 step = joint - s_[last - 1].position;
        const vec3 ahead = glm::normalize(vec3(step.x, 0, step.z));
        const float wBefore = widthOf(piece), wAfter = widthOf(piece + 1);
        // A corner of the wider road is taken in to the narrower road's edge.
        const auto reach = [&](const vec3& corner, float width) {
            const float narrower = std::min(wBefore, wAfter);
            return width > narrower ? joint + (corner - joint) * (narrower / width) : corner;
        };
        // The before piece's last row of corners, the after piece's first, left to right.
        const size_t rowBefore = static_cast<size_t>(colliderColumns(wBefore));
        const size_t rowAfter = static_cast<size_t>(colliderColumns(wAfter));
        const size_t end = before->vertices.size() - rowBefore - 1;
        for (size_t side : {size_t(0), size_t(1)}) {
            const vec3 from = reach(before->vertices[end + side * rowBefore], wBefore);
            const vec3 to = reach(after->vertices[side * rowAfter], wAfter);
            if (glm::dot(to - from, ahead) <= 1e-6f) continue;  // that side overlaps, no wedge
            const int first = static_cast<int>(before->vertices.size());
            before->vertices.insert(before->vertices.end(), {joint, from, to});
            before->triangles.insert(before->triangles.end(), {first, first + 1, first + 2});
        }
    }
    MeshCollider* collider(int piece) const {
        GameObject* o = platforms_[static_cast<size_t>(piece)];
        return o ? o->getComponent<MeshCollider>() : nullptr;
    }

    // The road, its lines and its shoulders are drawn as one strip along each run of pieces of
    // one width: two strips meeting at a joint would each square their end to their own last
    // step and, where a bend meets a straight, leave a wedge of grass between them. The first
    // piece's road draws the run; every piece keeps its own collider.
    void surfaces() {
        const int n = static_cast<int>(layout_.pieces.size());
        for (int first = 0; first < n;) {
            int last = first;
            while (last + 1 < n && widthOf(last + 1) == widthOf(first)) ++last;
            for (int piece = first + 1; piece <= last; ++piece)
                if (GameObject* o = platforms_[static_cast<size_t>(piece)])
                    if (MeshRenderer* r = o->getComponent<MeshRenderer>()) r->enabled = false;
            const float w = widthOf(first);
            // A run narrower than its neighbour reaches a step into it (on or under the wider
            // road), so the step in width leaves no gap either; its lines stop at the joint.
            const bool before = first > 0 && widthOf(first - 1) > w, after = last + 1 < n && widthOf(last + 1) > w;
            const Path road = path(first, last, before, after);
            if (GameObject* o = platforms_[static_cast<size_t>(first)])
                if (MeshFilter* filter = o->getComponent<MeshFilter>()) filter->points = road.offset(0, 0);
            const Path lines = path(first, last, false, false);
            // A speed bump is painted from edge line to edge line, under the lines: seen from just
            // beyond it, its crest hides the road behind, and bare asphalt read as a seam across it.
            for (int piece = first; piece <= last; ++piece)
                if (layout_.pieces[static_cast<size_t>(piece)].kind == CoursePiece::Kind::Bump)
                    strip("bump", path(piece, piece, false, false).offset(0, kLineLift * 0.5f), w - 2 * kEdgeInset);
            strip("centre line", lines.offset(0, kLineLift), 0);
            for (float side : {-1.0f, 1.0f})
                strip("edge line", lines.offset(side * (w * 0.5f - kEdgeInset), kLineLift), 0);
            // The shoulders, beside every stretch of the run that is no bridge.
            for (int a = first, b = first; a <= last; a = b + 1) {
                for (b = a; !isBridge(a) && b < last && !isBridge(b + 1);) ++b;
                if (isBridge(a)) continue;
                const Path beside = path(a, b, a == first && before, b == last && after);
                for (float side : {-1.0f, 1.0f})
                    strip("shoulder", beside.offset(side * (w + layout_.verge) * 0.5f, -kLineLift), layout_.verge);
            }
            first = last + 1;
        }
    }

    // The centre of the road along some pieces, each point with its side.
    struct Path {
        std::vector<vec3> centre, right;
        std::vector<vec3> offset(float side, float lift) const {
            std::vector<vec3> out;
            for (size_t i = 0; i < centre.size(); ++i) out.push_back(centre[i] + right[i] * side + vec3(0, lift, 0));
            return out;
        }
    };
    // Along pieces first to last, a sample further at either end when asked. A joint has
    // two samples in the same place (the last of one piece, the first of the next); the path
    // keeps one, its side square to the road through its neighbours on both pieces.
    Path path(int first, int last, bool stepBefore, bool stepAfter) const {
        const size_t a = span(first).first - (stepBefore ? 2 : 0), b = span(last).second + (stepAfter ? 2 : 0);
        Path p;
        for (size_t i = a; i <= b; ++i)
            if (p.centre.empty() || s_[i].position != p.centre.back()) p.centre.push_back(s_[i].position);
        for (size_t i = 0; i < p.centre.size(); ++i) {
            vec3 d = p.centre[std::min(i + 1, p.centre.size() - 1)] - p.centre[i == 0 ? 0 : i - 1];
            d.y = 0;
            p.right.push_back(rightOf({vec3(0.0f), glm::normalize(d)}));
        }
        return p;
    }

    // Where the road runs raised, earth below it down to the ground, a box per couple of
    // metres, its top just under the lowest point of its stretch.
    void banks(size_t a, size_t b, float width) {
        const float ground = layout_.start.y - kGroundBelow;
        for (size_t c = a; c < b;) {
            size_t e = c + 1;
            while (e < b && s_[e].along - s_[c].along < kBankChunk) ++e;
            float low = s_[c].position.y;
            for (size_t i = c; i <= e; ++i) low = std::min(low, s_[i].position.y);
            if (low > layout_.start.y + kBankFrom) block("bank", c, e, width, ground, low - 0.05f);
            c = e;
        }
    }

    // A raised bridge stands on piers.
    void piers(size_t a, size_t b, float width) {
        const float ground = layout_.start.y - kGroundBelow;
        for (size_t c = a; c < b; ++c) {
            if (std::fmod(s_[c].along - s_[a].along, kPierEvery) >= s_[c + 1].along - s_[c].along) continue;
            const float deck = s_[c].position.y - 0.1f;
            if (deck > layout_.start.y + kBankFrom) block("pier", c, c + 1, width * 0.8f, ground, deck);
        }
    }

    // A box of the role along the samples [a, b], as wide as given, from height bottom to top.
    void block(const char* role, size_t a, size_t b, float width, float bottom, float top) {
        const vec3 d = s_[b].position - s_[a].position;
        const vec3 mid = (s_[a].position + s_[b].position) * 0.5f;
        const vec3 scale(width, top - bottom, glm::length(vec2(d.x, d.z)) + 0.2f);
        make(role, &course_->transform(), {mid.x, (top + bottom) * 0.5f, mid.z}, yawOf(d), &scale);
    }

    // A side road across the course at metre along: a strip out to either side (the road
    // itself runs over its middle), which the scenery keeps clear of.
    void crossing(float along) {
        size_t i = 0;
        while (i + 1 < s_.size() && s_[i].along < along) ++i;
        const CourseSample& s = s_[i];
        const float inner = s.width * 0.5f - 0.3f, outer = s.width * 0.5f + layout_.verge + kCrossingReach;
        for (float side : {-1.0f, 1.0f}) {
            const vec3 a = s.position + rightOf(s) * (side * inner) - vec3(0, 0.01f, 0);
            const vec3 b = s.position + rightOf(s) * (side * outer) - vec3(0, 0.01f, 0);
            crossings_.push_back({a, b});
            GameObject* o = make("crossing", &course_->transform());
            if (MeshFilter* filter = o ? o->getComponent<MeshFilter>() : nullptr) {
                filter->mesh = "road";
                filter->points = {a, b};
                filter->width = kCrossingWidth;
            }
        }
    }

    void ends() {
        const CourseSample& first = s_.front();
        const CourseSample& last = s_.back();
        const float wide = std::max(first.width, last.width) + 2 * layout_.verge;
        const vec3 gateScale(last.width, 3, 1);
        make("gate", &course_->transform(), last.position + vec3(0, 1.5f, 0), yawOf(last.forward), &gateScale);
        const vec3 barrier(wide, kVergeHeight, 4);
        make("verge", &course_->transform(), last.position + last.forward * 7.7f + vec3(0, 1, 0), yawOf(last.forward),
             &barrier);
        make("verge", &course_->transform(), first.position - first.forward * 3.0f + vec3(0, 1, 0),
             yawOf(first.forward), &barrier);
    }

    // The ground lies below the lowest stretch of the road, so a road that dips below its
    // start is never buried in it.
    float groundTop() const {
        float lowest = layout_.start.y;
        for (const CourseSample& s : s_) lowest = std::min(lowest, s.position.y);
        return lowest - kGroundBelow;
    }

    void ground() {
        vec3 lo(1e9f), hi(-1e9f);
        for (const CourseSample& s : s_) {
            lo = glm::min(lo, s.position);
            hi = glm::max(hi, s.position);
        }
        const vec3 scale(hi.x - lo.x + 2 * kGroundMargin, 1, hi.z - lo.z + 2 * kGroundMargin);
        make("ground", &course_->transform(), {(lo.x + hi.x) * 0.5f, groundTop() - 0.5f, (lo.z + hi.z) * 0.5f}, 0,
             &scale);
    }

    // Far enough from every stretch of the road and its verges.
    bool clearOfRoad(const vec3& p, float clearance) const {
        for (const CourseSample& s : s_)
            if (glm::distance(vec2(p.x, p.z), vec2(s.position.x, s.position.z)) <
                s.width * 0.5f + layout_.verge + clearance)
                return false;
        for (const auto& [a, b] : crossings_) {
            const vec2 from(a.x, a.z), along = vec2(b.x, b.z) - from;
            const float t = glm::clamp(glm::dot(vec2(p.x, p.z) - from, along) / glm::dot(along, along), 0.0f, 1.0f);
            if (glm::distance(vec2(p.x, p.z), from + along * t) < kCrossingWidth * 0.5f + clearance) return false;
        }
        return true;
    }

    void scenery() {
        GameObject& group = plain("scenery", &course_->transform());
        Seeded random{layout_.seed * 2654435761u + 1u};
        const float top = groundTop();
        for (const SceneryRule& kind : layout_.scenery) {
            for (float along = kind.every * random.next(); along < s_.back().along; along += kind.every) {
                size_t i = 0;
                while (i + 1 < s_.size() && s_[i].along < along) ++i;
                const CourseSample& s = s_[i];
                const float side = random.next() < 0.5f ? -1.0f : 1.0f;
                const float out = s.width * 0.5f + layout_.verge + kind.clearance + kind.depth * random.next();
                vec3 p = s.position + rightOf(s) * (side * out);
                p.y = top;
                const float yaw = kind.along ? yawOf(s.forward) + 90 : 360 * random.next();
                if (clearOfRoad(p, kind.clearance * 0.999f)) make(kind.role.c_str(), &group.transform(), p, yaw);
            }
        }
    }

    SectionBuild& b_;
    LoadContext& ctx_;
    const CourseLayout& layout_;
    std::vector<CourseSample> s_;
    DataNode roles_;
    std::unique_ptr<LoadContext> kitCtx_;
    GameObject* course_ = nullptr;
    std::vector<std::pair<vec3, vec3>> crossings_;
    std::vector<GameObject*> platforms_;  // the road of each piece
};

void buildCourse(SectionBuild& b, const DataNode& section, LoadContext& ctx) {
    CourseLayout layout;
    if (!readCourse(section, ctx, layout)) return;
    std::vector<CourseSample> samples = sampleCourse(layout);
    if (const int at = findSelfCrossing(samples, layout.verge); at >= 0) {
        const int piece = samples[static_cast<size_t>(at)].piece;
        ctx.error(
            layout.pieces[static_cast<size_t>(piece)].mark,
            "the road crosses itself here (piece " + std::to_string(piece + 1) + " runs onto an earlier stretch)");
        return;
    }
    for (const CourseCrossing& c : layout.crossings)
        if (c.along > samples.back().along) {
            ctx.error(c.mark, "a crossing at " + formatFloat(c.along) + " m lies beyond the road's end (" +
                                  formatFloat(samples.back().along) + " m)");
            return;
        }
    CourseBuild course(b, ctx, layout, std::move(samples));
    if (course.kit(section)) course.build();
}

}  // namespace

void registerCourse() {
    ComponentRegistry::instance().add<CourseLine>("CourseLine");
    registerFileSection("course", buildCourse);
}

}  // namespace cv
