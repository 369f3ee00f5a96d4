// A course section: the road built from its pieces, its verges, lines, gate, ground and
// seeded scenery, and the errors of a bad course.
#include "engine_fixture.h"
#include "engine/course/course_builder.h"
#include "engine/course/course_line.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_components.h"

namespace {

const char* kKit = R"(roles:
  road: {name: platform, components: [{type: MeshFilter, mesh: road}, {type: MeshRenderer}, {type: MeshCollider}]}
  centre line: {name: centre line, components: [{type: MeshFilter, mesh: road, width: 0.25}]}
  shoulder: {name: shoulder, components: [{type: MeshFilter, mesh: road}, {type: MeshRenderer}]}
  bump: {name: bump paint, components: [{type: MeshFilter, mesh: road}, {type: MeshRenderer}]}
  verge: {name: road_DeadPoint, components: [{type: BoxCollider, isTrigger: true}]}
  gate: {name: Destination, components: [{type: BoxCollider}]}
  ground: {name: Ground, components: [{type: BoxCollider}]}
  tree: {name: tree}
  crossing: {name: side road, components: [{type: MeshFilter, mesh: road}]}
  bank: {name: embankment}
  pier: {name: bridge pier}
  deck: {name: bridge deck}
)";

std::string course(const std::string& pieces, const std::string& extra = "") {
    return "course:\n  start: [0, 0, 20]\n  width: 10\n  verge: 2\n" + extra + "  pieces:\n" + pieces;
}

class CourseTest : public EngineTest {
protected:
    CourseTest() {
        cv::registerCourse();
        engine.addSystem(std::make_unique<cv::PhysicsWorld>());
        // The courses here that name no kit get this one, so the name has to be exactly
        // "course_kit".
        engine.scenes().addTemplate("course_kit", kKit);
    }
    // Destroyed objects still in the list are counted too, so use this in tests that load a single
    // level.
    int count(const char* name) {
        int n = 0;
        for (const auto& o : engine.world().objects()) n += o->name() == name;
        return n;
    }
};

TEST_F(CourseTest, PiecesBuildTheRoadItsVergesLinesAndTheGateAtTheEnd) {
    loadScene("level", course("    - straight: 40\n    - {bend: 90, radius: 30}\n    - {climb: 30, rise: 3}\n"
                              "    - {bump: 2, height: 0.3}\n    - {narrow: 20, width: 7}\n    - {bridge: 20}\n"
                              "    - {descent: 30, drop: 3}\n    - {ramp: 10, rise: 1}\n"));
    EXPECT_EQ(count("platform"), 8);     // one collider each
    EXPECT_EQ(count("centre line"), 4);  // one along each run of pieces of one width
    EXPECT_GT(count("road_DeadPoint"), 40);
    ASSERT_EQ(count("Destination"), 1);
    ASSERT_EQ(count("Ground"), 1);
    const cv::CourseLine* line = cv::CourseLine::of(engine.world());
    ASSERT_NE(line, nullptr);
    // Straight on along -z, a right turn takes the road towards -x, the climb and descent cancel.
    const cv::vec3 end = line->points.back();
    EXPECT_NEAR(end.z, 20 - 40 - 30, 0.05f);
    EXPECT_NEAR(end.x, -30 - 30 - 2 - 20 - 20 - 30 - 10, 0.05f);
    EXPECT_NEAR(end.y, 1, 1e-3f);
    const cv::vec3 gate = engine.world().find("Destination")->transform().position();
    EXPECT_NEAR(glm::distance(cv::vec2(gate.x, gate.z), cv::vec2(end.x, end.z)), 0, 0.01f);
    EXPECT_FLOAT_EQ(line->widths.back(), 10);
    EXPECT_NE(std::find(line->widths.begin(), line->widths.end(), 7.0f), line->widths.end());
    EXPECT_NE(std::find(line->widths.begin(), line->widths.end(), 6.0f), line->widths.end());  // the bridge: 60% of 10
}

// Seen from above, whether p lies on one of the drawn strips of that name.
bool drawnOver(const cv::World& world, const char* name, const cv::vec3& p) {
    for (const auto& o : world.objects()) {
        auto* renderer = o->getComponent<cv::MeshRenderer>();
        auto* filter = o->getComponent<cv::MeshFilter>();
        // A strip that has a mesh but no enabled renderer is not drawn, so it cannot cover a gap.
        if (o->name() != name || !renderer || !renderer->enabled || !filter) continue;
        const cv::Mesh& mesh = *filter->sharedMesh();
        const glm::mat4 model = o->transform().localToWorldMatrix();
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            cv::vec2 c[3];
            for (int k = 0; k < 3; ++k) {
                const cv::vec3 v = cv::vec3(model * cv::vec4(mesh.vertices[mesh.indices[i + k]].position, 1));
                c[k] = {v.x, v.z};
            }
            // The cross product of an edge with the line to p, in the ground plane: its sign tells
            // the side on which p lies. Height plays no part.
            auto edge = [&](int k) {
                const cv::vec2 a = c[k], b = c[(k + 1) % 3];
                return (b.x - a.x) * (p.z - a.y) - (b.y - a.y) * (p.x - a.x);
            };
            // Three equal signs mean that p is inside, and either sign will do because the
            // triangles may wind either way. The value is distance times edge length, so for an
            // edge of 1 m the tolerance is a tenth of a millimetre.
            const float e0 = edge(0), e1 = edge(1), e2 = edge(2), on = 1e-4f;  // on an edge counts
            if ((e0 > -on && e1 > -on && e2 > -on) || (e0 < on && e1 < on && e2 < on)) return true;
        }
    }
    return false;
}

TEST_F(CourseTest, TheRoadItsShouldersAndItsCollidersLeaveNoGapAtAnyJoint) {
    // Bends meet straights, climbs, bends of the other hand, a narrow stretch and a bridge.
    loadScene("level",
              course("    - straight: 20\n    - {bend: 40, radius: 20}\n    - {climb: 20, rise: 2}\n"
                     "    - {bend: -60, radius: 15}\n    - {narrow: 20, width: 7}\n    - {bend: 50, radius: 14}\n"
                     "    - {bridge: 20}\n    - {bend: -30, radius: 20}\n    - straight: 10\n"));
    frames(1);  // the colliders join the physics world
    const cv::CourseLine* line = cv::CourseLine::of(engine.world());
    ASSERT_NE(line, nullptr);
    const std::vector<cv::vec3>& p = line->points;
    int joints = 0;
    for (size_t i = 1; i + 2 < p.size(); ++i) {
        if (p[i] != p[i + 1]) continue;  // a joint: the last sample of a piece is the first of the next
        ++joints;
        cv::vec3 forward = p[i + 2] - p[i - 1];
        forward.y = 0;
        forward = glm::normalize(forward);
        const cv::vec3 right(forward.z, 0, -forward.x);
        const float road = std::min(line->widths[i], line->widths[i + 1]) * 0.5f;
        const bool shoulders = line->widths[i] == line->widths[i + 1];
        for (float ahead : {-0.03f, -0.01f, 0.0f, 0.01f, 0.03f})
            for (float x = -road - 2; x <= road + 2; x += 0.25f) {
                const cv::vec3 at = p[i] + forward * ahead + right * x;
                const bool onRoad = std::fabs(x) < road - 0.01f;
                const char* strip = onRoad ? "platform"
                                    : shoulders && std::fabs(x) > road + 0.01f && std::fabs(x) < road + 1.99f
                                        ? "shoulder"
                                        : nullptr;
                if (!strip) continue;
                const std::string where = std::string(strip) + " at joint " + std::to_string(joints) + ", " +
                                          std::to_string(x) + " m across, " + std::to_string(ahead) + " m ahead";
                EXPECT_TRUE(drawnOver(engine.world(), strip, at)) << where;
                cv::RaycastHit hit;  // a wheel's ray from above meets the road, not the ground below
                if (onRoad) {
                    EXPECT_TRUE(cv::Physics::raycast(at + cv::vec3(0, 1, 0), {0, -1, 0}, hit, 1.5f) && hit.gameObject &&
                                hit.gameObject->name() == "platform")
                        << where;
                }
            }
    }
    EXPECT_EQ(joints, 8);
}

// Seen from just beyond a bump, its crest hides the road behind it; bare asphalt there read as a
// seam across the road, so the bump is painted over its whole length and nowhere else.
TEST_F(CourseTest, ASpeedBumpIsPaintedFromEdgeLineToEdgeLineOverItsLengthUnderTheLines) {
    loadScene("level", course("    - straight: 10\n    - {bump: 2, height: 0.3}\n    - straight: 10\n"));
    ASSERT_EQ(count("bump paint"), 1);
    for (float z : {9.95f, 9.5f, 9.0f, 8.5f, 8.05f})  // the bump runs from z 10 to 8
        for (float x : {-4.4f, -2.0f, 0.0f, 3.0f, 4.4f})
            EXPECT_TRUE(drawnOver(engine.world(), "bump paint", {x, 0, z})) << x << " m across at z " << z;
    for (const cv::vec3& bare : {cv::vec3(0, 0, 11), cv::vec3(0, 0, 7), cv::vec3(4.8f, 0, 9), cv::vec3(-4.8f, 0, 9)})
        EXPECT_FALSE(drawnOver(engine.world(), "bump paint", bare)) << bare.x << ", " << bare.z;
    // On the crest it lies on the bump, just above the road and below the centre line.
    const auto crest = [&](const char* name) {
        float top = 0;
        for (const cv::vec3& p : engine.world().find(name)->getComponent<cv::MeshFilter>()->points)
            top = std::max(top, p.y);
        return top;
    };
    EXPECT_GT(crest("bump paint"), 0.3f);
    EXPECT_LT(crest("bump paint"), crest("centre line"));
}

TEST_F(CourseTest, ACrateDroppedOnTheRoadRestsOnItsMeshCollider) {
    loadScene("level", course("    - {climb: 40, rise: 4}\n    - straight: 20\n"));
    // The crate is created pending so that its position, collider and mass are all set before it
    // enters the world.
    cv::GameObject& crate = engine.world().createPending("crate");
    crate.transform().setPosition({0, 8, 0});  // half way up the climb, 2 m high there
    crate.addComponent<cv::BoxCollider>();
    crate.addComponent<cv::RigidBody>().setMass(10);
    engine.world().activatePending({&crate});
    frames(180);
    // The centre of a 1 m box lies half a metre above the road; the tolerance leaves room for the
    // slope of 1 in 10.
    EXPECT_NEAR(crate.transform().position().y, 2 + 0.5f, 0.1f);
}

TEST_F(CourseTest, SceneryComesFromTheSeedAndNeverStandsOnTheRoad) {
    // Loads the level afresh with the given seed and returns the trees in the order of the world's
    // list. Objects of the previous load may still be in that list, so destroyed ones are left
    // out.
    auto positions = [&](int seed) {
        loadScene("level", course("    - straight: 60\n    - {bend: -120, radius: 25}\n    - straight: 60\n",
                                  "  seed: " + std::to_string(seed) +
                                      "\n  scenery: [{role: tree, every: 4, clearance: 1, depth: 6}]\n"));
        const cv::CourseLine* line = cv::CourseLine::of(engine.world());
        std::vector<cv::vec3> out;
        for (const auto& o : engine.world().objects())
            if (o->name() == "tree" && !o->isDestroyed()) {
                out.push_back(o->transform().position());
                // Half the road is 5 m, the verge 2 and the clearance 1, so a tree stands at least
                // 8 m from the line, less 1 cm for rounding.
                EXPECT_GT(line->distanceTo(o->transform().position()), 5 + 2 + 0.99f);
            }
        return out;
    };
    const auto first = positions(3);
    EXPECT_GT(first.size(), 20u);
    // The comparison is exact and includes the order, so a repeated seed must give the same trees
    // in the same sequence.
    EXPECT_EQ(positions(3), first);
    EXPECT_NE(positions(4), first);
}

TEST_F(CourseTest, ACrossingLaysASideRoadOutToEitherSideAndTheSceneryKeepsOffIt) {
    loadScene("level", course("    - straight: 80\n",
                              "  crossings: [40]\n  scenery: [{role: tree, every: 1, clearance: 0.5, depth: 20}]\n"));
    ASSERT_EQ(count("side road"), 2);
    int near = 0;
    for (const auto& o : engine.world().objects())
        if (o->name() == "tree" && !o->isDestroyed()) {
            const cv::vec3 p = o->transform().position();
            EXPECT_GT(std::fabs(p.z - (20 - 40)), 3 + 0.49f)
                << p.x << " " << p.z;  // half the side road and the clearance
            near += std::fabs(p.z - (20 - 40)) < 8;
        }
    EXPECT_GT(near, 0);  // the trees still stand right beside it
}

TEST_F(CourseTest, ARaisedRoadStandsOnBanksDownToTheGroundAndARaisedBridgeOnPiersUnderItsDeck) {
    loadScene(
        "level",
        course("    - straight: 20\n    - {climb: 20, rise: 3}\n    - {bridge: 30}\n    - {descent: 20, drop: 3}\n"));
    const float groundTop = -0.6f;
    int banks = 0;
    for (const auto& o : engine.world().objects()) {
        if (o->name() != "embankment") continue;
        ++banks;
        const cv::vec3 p = o->transform().position(), size = o->transform().localScale();
        EXPECT_NEAR(p.y - size.y * 0.5f, groundTop, 1e-3f);
        EXPECT_GT(p.y + size.y * 0.5f, 0.25f - 0.05f);  // only where the road runs raised
        EXPECT_LT(p.y + size.y * 0.5f, 3);              // and always under it
        EXPECT_FLOAT_EQ(size.x, 10 + 2 * 2);            // the road and its verges
    }
    EXPECT_GT(banks, 10);
    EXPECT_LT(banks, 20);  // none under the flat start, none under the bridge
    EXPECT_EQ(count("bridge pier"), 3);
    // The deck: under the whole bridge, 3 m up, just below its road and wider than it.
    ASSERT_EQ(count("bridge deck"), 1);
    const cv::Transform& deck = engine.world().find("bridge deck")->transform();
    EXPECT_NEAR(deck.position().y + deck.localScale().y * 0.5f, 3 - 0.05f, 1e-3f);
    EXPECT_NEAR(deck.localScale().z, 30 + 0.2f, 0.05f);
    EXPECT_GT(deck.localScale().x, 6);
}

TEST_F(CourseTest, ABadCourseGivesOneErrorNamingFileLineAndFieldAndTheSceneStays) {
    loadScene("good", "objects: [{name: keeper}]");
    struct Case {
        std::string yaml;
        const char* expected;
    };
    const Case cases[] = {
        {course("    - {zigzag: 30}\n"), "level:6:8: unknown piece \"zigzag\""},
        {course("    - {bend: 30, radius: 0}\n"), "level:6:26: a bend's \"radius\" must be above 0"},
        {course("    - {bend: 30}\n"), "level:6:7: a bend needs \"radius\""},
        {course("    - {climb: 20}\n"), "level:6:7: a climb needs \"rise\""},
        {course("    - {straight: 20, width: 3}\n"), "level:6:22: a straight has no field \"width\""},
        {course("    - straight: 40\n    - {bend: 180, radius: 15}\n    - {bend: 90, radius: 8}\n    - straight: 60\n"),
         "level:9:7: the road crosses itself here (piece 4 runs onto an earlier stretch)"},
        {course("    - straight: 20\n    - {bend: 90, radius: 6.5}\n"),
         "level:7:7: a bend's \"radius\" of 6.5 folds the road over itself; it needs 7 or more"},
        {course("    - straight: 20\n", "  crossings: [25]\n"),
         "level:5:15: a crossing at 25 m lies beyond the road's end (20 m)"},
        {"course:\n  width: 10\n", "level:2:3: a course needs \"pieces\""},
        {"course:\n  kit: nokit\n  pieces: [straight: 10]\n",
         "level:2:8: the course's kit: no template named \"nokit\""},
        {course("    - straight: 10\n", "  scenery: [{role: castle}]\n"),
         "level:2:3: the kit \"course_kit\" has no role \"castle\" for the scenery"},
    };
    for (const Case& c : cases) {
        const std::string errors = loadError(c.yaml);
        EXPECT_NE(errors.find(c.expected), std::string::npos) << c.yaml << "\n" << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;  // the fault and "cannot open"
        EXPECT_EQ(engine.world().sceneName(), "good");
        EXPECT_NE(engine.world().find("keeper"), nullptr);
    }
}

}  // namespace
