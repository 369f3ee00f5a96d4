/*
 * Builds the objects of a course from a scene section that describes the road in pieces.
 * buildCourse reads the layout, samples the road into points and turns down one that crosses
 * itself or has a crossing past its end. CourseBuild then takes the parts from a kit, whose roles
 * give the node for each part: kit() checks them, build() places road, verges, bridges, ground and
 * scenery under one Course object. The crossings are laid before the scenery, which reads their
 * lines to keep off them.
 */
#include "platform/course/course_builder.h"

#include <cmath>

#include "platform/course/course_line.h"
#include "platform/course/course_path.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_components.h"
#include "platform/scene/engine.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/load_context.h"
#include "platform/scene/scene_file.h"

namespace cv {
namespace {

constexpr float kVergeHeight = 3;
constexpr float kVergeChunk = 5;     // samples per verge box
constexpr float kLineLift = 0.02f;   // lines lie just above the road
// Metres from the road's edge in to the middle of its edge line.
constexpr float kEdgeInset = 0.5f;
constexpr float kGroundBelow = 0.6f;
constexpr float kGroundMargin = 150;
constexpr float kBankChunk = 2;      // metres of road per embankment box
constexpr float kBankFrom = 0.25f;   // above the start's height a raised road stands on a bank
constexpr float kPierEvery = 10;     // metres between the piers of a raised bridge
constexpr float kCrossingWidth = 6;
constexpr float kCrossingReach = 16;  // beyond the verge on either side

// A small generator of our own, so the scenery does not depend on any other random use.
struct Seeded {
    // Must not start at zero, because the shifts would keep it there for good.
    unsigned state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 24 bits over 2^24 give a value from 0 up to, but not including, 1; a float holds
        // 24 bits exactly.
        return static_cast<float>(state & 0xffffff) / static_cast<float>(0x1000000);
    }
};

// Heading in degrees about the up axis: 0 along +z, 90 along +x. Height plays no part.
float yawOf(const vec3& d) { return std::atan2(d.x, d.z) * kRadToDeg; }

// Call build() only after kit() has returned true, since make() needs roles_ and kitCtx_. It keeps
// references to the layout and both contexts, so these must outlive it.
class CourseBuild {
public:
    CourseBuild(SectionBuild& b, LoadContext& ctx, const CourseLayout& layout, std::vector<CourseSample> samples)
        : b_(b), ctx_(ctx), layout_(layout), s_(std::move(samples)) {}

    bool kit(const DataNode& section) {
        std::string error;
        const ParsedFile* kit = b_.world.engine().scenes().expandTemplate(layout_.kit, DataNode(), error);
        // Errors point at the section's kit entry, or at the section itself when it has none.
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
        // The checks go on after a failure, so a kit without road and gate gives two errors in one
        // load. Roles not checked here, such as rail or water, are optional: make() returns null
        // and the part is left out.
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
        // Comes first, as every other part is placed under this object.
        course_ = &plain("Course", b_.parent);
        CourseLine& line = course_->addComponent<CourseLine>();
        for (const CourseSample& s : s_) {
            line.points.push_back(s.position);
            line.widths.push_back(s.width);
        }
        for (int piece = 0; piece < static_cast<int>(layout_.pieces.size()); ++piece) pieceParts(piece);
        for (const CourseCrossing& c : layout_.crossings) crossing(c.along);
        ends();
        ground();
        scenery();
        // Objects made from the kit report into kitCtx_, so its errors are passed on once the last
        // of them is made.
        for (const std::string& e : kitCtx_->errors()) ctx_.addError(e);
    }

private:
    // An object without a kit role. It has to be entered in the batch and the context by hand.
    GameObject& plain(const std::string& name, Transform* parent) {
        GameObject& o = b_.world.createPending(name, parent);
        b_.batch.push_back(&o);
        ctx_.addObject(o);
        return o;
    }
    // Null when the kit lacks the role or the object could not be made. The position and turn of
    // the kit's node are overwritten; its scale stays unless one is given.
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

    // A strip along the samples [a, b], moved sideways by offset and up by lift.
    void strip(const char* role, size_t a, size_t b, float offset, float lift, float width, bool collides) {
        std::vector<vec3> points;
        for (size_t i = a; i <= b; ++i) points.push_back(s_[i].position + rightOf(s_[i]) * offset + vec3(0, lift, 0));
        GameObject* o = make(role, &course_->transform());
        if (!o) return;
        MeshFilter* filter = o->getComponent<MeshFilter>();
        // A width of 0 leaves the choice to the kit: its filter's width, or 1 without a filter.
        const float w = width > 0 ? width : filter ? filter->width : 1.0f;
        if (filter) {
            filter->mesh = "road";
            filter->points = points;
            filter->width = w;
        }
        // The collider is built from the same points and width as the picture. The indices count
        // from this strip's first vertex, so the collider's lists must be empty before.
        if (MeshCollider* c = o->getComponent<MeshCollider>(); c && collides) {
            const Mesh mesh = makeRoadStrip(points, w);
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
        // The length is measured flat and the box is only yawed, so on a slope it stays level at
        // the middle height of its two ends.
        const vec3 scale(across, height, glm::length(vec2(d.x, d.z)) + extra);
        make(role, &course_->transform(), (pa + pb) * 0.5f + vec3(0, lift, 0), yawOf(d), &scale);
    }

    void pieceParts(int piece) {
        // Finds the run of samples that belong to the piece, which must lie together in s_. A
        // single sample has no length, so it gets no parts.
        size_t a = 0;
        while (a < s_.size() && s_[a].piece != piece) ++a;
        size_t b = a;
        while (b + 1 < s_.size() && s_[b + 1].piece == piece) ++b;
        if (a >= s_.size() || b == a) return;
        const float w = s_[a].width;
        const float verge = layout_.verge;
        const bool bridge = layout_.pieces[static_cast<size_t>(piece)].kind == CoursePiece::Kind::Bridge;
        strip("road", a, b, 0, 0, w, true);
        strip("centre line", a, b, 0, kLineLift, 0, false);
        for (float side : {-1.0f, 1.0f}) {
            strip("edge line", a, b, side * (w * 0.5f - kEdgeInset), kLineLift, 0, false);
            // With a road 8 wide and a verge of 2 the middle lies 5 out, so the shoulder covers 4
            // to 6 and starts at the road's edge.
            if (!bridge) strip("shoulder", a, b, side * (w + verge) * 0.5f, -kLineLift, verge, false);
            // Samples 0 to 12 give boxes over 0-5, 5-10 and 10-12. The extra 0.6 of length makes
            // neighbours overlap, which closes the gaps at bends.
            for (size_t c = a; c < b; c += static_cast<size_t>(kVergeChunk))
                boxAlong("verge", c, std::min(b, c + static_cast<size_t>(kVergeChunk)), side * (w + verge) * 0.5f, verge,
                         kVergeHeight, kVergeHeight * 0.5f - 0.5f, 0.6f);
            if (bridge) boxAlong("rail", a, b, side * (w * 0.5f + 0.15f), 0.3f, 0.8f, 0.4f, 0);
        }
        if (bridge) piers(a, b, w);
        else banks(a, b, w + 2 * verge);
        if (bridge) {
            // Two centimetres above the ground's top, so that the two surfaces do not share a
            // height and flicker.
            const float ground = groundTop() + 0.02f;
            const vec3 mid = (s_[a].position + s_[b].position) * 0.5f;
            const vec3 d = s_[b].position - s_[a].position;
            const vec3 scale(80, 1, glm::length(vec2(d.x, d.z)) + 6);
            make("water", &course_->transform(), {mid.x, ground, mid.z}, yawOf(d), &scale);
        }
    }

    // Where the road runs raised, earth below it down to the ground, a box per couple of
    // metres, its top just under the lowest point of its stretch.
    void banks(size_t a, size_t b, float width) {
        const float ground = layout_.start.y - kGroundBelow;
        for (size_t c = a; c < b;) {
            // Takes at least one step, then goes on until 2 m are reached: samples 0.8 m apart
            // give stretches of 2.4 m. The next stretch starts at the sample where this one ends,
            // so no gap is left.
            size_t e = c + 1;
            while (e < b && s_[e].along - s_[c].along < kBankChunk) ++e;
            float low = s_[c].position.y;
            for (size_t i = c; i <= e; ++i) low = std::min(low, s_[i].position.y);
            // The top stays 5 cm under the lowest sample, so the level box does not poke through a
            // sloping road.
            if (low > layout_.start.y + kBankFrom) block("bank", c, e, width, ground, low - 0.05f);
            c = e;
        }
    }

    // A raised bridge stands on piers.
    void piers(size_t a, size_t b, float width) {
        const float ground = layout_.start.y - kGroundBelow;
        for (size_t c = a; c < b; ++c) {
            // Passes only the first sample at or after each multiple of 10 m. With samples 3 m
            // apart, piers come at 0, 12 and 21 m.
            if (std::fmod(s_[c].along - s_[a].along, kPierEvery) >= s_[c + 1].along - s_[c].along) continue;
            const float deck = s_[c].position.y - 0.1f;
            if (deck > layout_.start.y + kBankFrom) block("pier", c, c + 1, width * 0.8f, ground, deck);
        }
    }

    // A box of the role along the samples [a, b], as wide as given, from height bottom to top.
    void block(const char* role, size_t a, size_t b, float width, float bottom, float top) {
        const vec3 d = s_[b].position - s_[a].position;
        const vec3 mid = (s_[a].position + s_[b].position) * 0.5f;
        // The extra 0.2 of length lets boxes in a row overlap a little.
        const vec3 scale(width, top - bottom, glm::length(vec2(d.x, d.z)) + 0.2f);
        make(role, &course_->transform(), {mid.x, (top + bottom) * 0.5f, mid.z}, yawOf(d), &scale);
    }

    // A side road across the course at metre along: a strip out to either side (the road
    // itself runs over its middle), which the scenery keeps clear of.
    void crossing(float along) {
        // Stops at the first sample at or past the given metre, or at the last one.
        size_t i = 0;
        while (i + 1 < s_.size() && s_[i].along < along) ++i;
        const CourseSample& s = s_[i];
        // Starts 0.3 inside the road's edge so no gap shows there. A road 8 wide with a verge of 2
        // gives a strip from 3.7 to 22 m out.
        const float inner = s.width * 0.5f - 0.3f, outer = s.width * 0.5f + layout_.verge + kCrossingReach;
        for (float side : {-1.0f, 1.0f}) {
            const vec3 a = s.position + rightOf(s) * (side * inner) - vec3(0, 0.01f, 0);
            const vec3 b = s.position + rightOf(s) * (side * outer) - vec3(0, 0.01f, 0);
            // Noted even if the kit's object cannot be made; clearOfRoad() reads it later.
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
        // As wide as the road and 3 high; the lift of 1.5 is half that height, which puts a
        // centred model's foot on the road.
        const vec3 gateScale(last.width, 3, 1);
        make("gate", &course_->transform(), last.position + vec3(0, 1.5f, 0), yawOf(last.forward), &gateScale);
        // The verge role serves again as a wall across road and both verges, once past the finish
        // and once behind the start.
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
        // The margin counts on both sides: a course 200 m across in x gets ground 500 m across.
        // The centre lies half the height of 1 below groundTop(), which puts the upper face there.
        const vec3 scale(hi.x - lo.x + 2 * kGroundMargin, 1, hi.z - lo.z + 2 * kGroundMargin);
        make("ground", &course_->transform(), {(lo.x + hi.x) * 0.5f, groundTop() - 0.5f, (lo.z + hi.z) * 0.5f},
             0, &scale);
    }

    // Far enough from every stretch of the road and its verges.
    bool clearOfRoad(const vec3& p, float clearance) const {
        // Measured in plan to the sample points, not to the lines between them, so it relies on
        // closely spaced samples.
        for (const CourseSample& s : s_)
            if (glm::distance(vec2(p.x, p.z), vec2(s.position.x, s.position.z)) < s.width * 0.5f + layout_.verge + clearance)
                return false;
        for (const auto& [a, b] : crossings_) {
            const vec2 from(a.x, a.z), along = vec2(b.x, b.z) - from;
            // The nearest point of the crossing's middle line, held between its two ends.
            const float t = glm::clamp(glm::dot(vec2(p.x, p.z) - from, along) / glm::dot(along, along), 0.0f, 1.0f);
            if (glm::distance(vec2(p.x, p.z), from + along * t) < kCrossingWidth * 0.5f + clearance) return false;
        }
        return true;
    }

    void scenery() {
        GameObject& group = plain("scenery", &course_->transform());
        // The same seed gives the same scenery. The + 1 gives seed 0 a state other than zero.
        Seeded random{layout_.seed * 2654435761u + 1u};
        const float top = groundTop();
        for (const SceneryRule& kind : layout_.scenery) {
            // The first one stands at a random place within the first interval, the rest at even
            // steps. The interval must be above zero or the loop would not end. Each draw shifts
            // all later ones, so adding or moving a call to next() changes the scenery of existing
            // courses.
            for (float along = kind.every * random.next(); along < s_.back().along; along += kind.every) {
                size_t i = 0;
                while (i + 1 < s_.size() && s_[i].along < along) ++i;
                const CourseSample& s = s_[i];
                const float side = random.next() < 0.5f ? -1.0f : 1.0f;
                // Width 8, verge 2, clearance 3 and depth 10 give a distance from 9 up to 19 m.
                const float out = s.width * 0.5f + layout_.verge + kind.clearance + kind.depth * random.next();
                vec3 p = s.position + rightOf(s) * (side * out);
                p.y = top;
                // The quarter turn lays the object's own x axis along the road.
                const float yaw = kind.along ? yawOf(s.forward) + 90 : 360 * random.next();
                // A draw of 0 puts the object exactly at the clearance from its own sample, where
                // rounding could reject it; the factor allows for that.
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
};

// All checks on the layout come before the first object is made, so a refused course leaves
// nothing half built.
void buildCourse(SectionBuild& b, const DataNode& section, LoadContext& ctx) {
    CourseLayout layout;
    if (!readCourse(section, ctx, layout)) return;
    std::vector<CourseSample> samples = sampleCourse(layout);
    // A sample's index, or negative when the road is clear of itself. The message counts pieces
    // from 1.
    if (const int at = findSelfCrossing(samples, layout.verge); at >= 0) {
        const int piece = samples[static_cast<size_t>(at)].piece;
        ctx.error(layout.pieces[static_cast<size_t>(piece)].mark,
                  "the road crosses itself here (piece " + std::to_string(piece + 1) + " runs onto an earlier stretch)");
        return;
    }
    // Without this check crossing() would settle on the last sample and lay the side road at the
    // finish.
    for (const CourseCrossing& c : layout.crossings)
        if (c.along > samples.back().along) {
            ctx.error(c.mark, "a crossing at " + formatFloat(c.along) + " m lies beyond the road's end (" +
                                  formatFloat(samples.back().along) + " m)");
            return;
        }
    // The samples are moved away here, so they must not be read below this line.
    CourseBuild course(b, ctx, layout, std::move(samples));
    if (course.kit(section)) course.build();
}

} // namespace

// Has to run before a scene with a course section is loaded.
void registerCourse() {
    ComponentRegistry::instance().add<CourseLine>("CourseLine");
    registerFileSection("course", buildCourse);
}

} // namespace cv
