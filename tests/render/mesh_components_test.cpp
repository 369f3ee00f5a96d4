// Mesh components from scene files, and where drawn objects show on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/components.h"
#include "engine/render/light.h"
#include "engine/render/mesh_components.h"
#include "engine/render/mesh_library.h"
#include "engine/render/screen_points.h"
#include "engine/scene/components.h"
#include "prefs/temp_dir.h"

namespace {

// Loads small scenes from text and checks the meshes, colours, screen points and main light that
// come out of them. The fixture registers the component types, loads this scene into a fresh
// engine and gives it a screen of 400 by 200. Tests then look objects up by name and ask their
// components for results. The log is shared by the whole process, so it is emptied before each
// test, and messages found in it belong to that test.
const char* kScene = R"(
objects:
  - name: Main Camera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - type: Camera
  - name: Light
    components:
      - type: Light
  - name: Crate
    position: [0, 0, 0]
    components:
      - type: MeshFilter
        mesh: cylinder
        segments: 8
      - type: MeshRenderer
        color: [1, 0, 0, 1]
        texture: ""
  - name: Behind
    position: [0, 0, -20]
    components:
      - type: MeshFilter
      - type: MeshRenderer
  - name: Road
    components:
      - type: MeshFilter
        mesh: road
        points: [[0, 0, 0], [0, 0, 30]]
        width: 8
      - type: MeshRenderer
  - name: Odd
    components:
      - type: MeshFilter
        mesh: no-such-mesh
)";

class MeshComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Log::clear();
        cv::Log::setEcho(false);
        // Registered before the scene is loaded, since the scene text refers to component types by
        // name.
        cv::registerSceneComponents();
        cv::registerRenderComponents();
        engine_.scenes().addScene("Meshes", kScene);
        ASSERT_TRUE(engine_.scenes().load("Meshes"));
        engine_.screen() = {400, 200};
        engine_.addSystem(std::make_unique<cv::HeadlessRenderer>(engine_));
    }
    // Echo is a setting of the whole process, so it is switched back on for the tests that follow.
    void TearDown() override { cv::Log::setEcho(true); }
    // The name must be one in the loaded scene, because the result of find is dereferenced
    // directly.
    cv::GameObject& object(const char* name) { return *engine_.world().find(name); }

    cv::Engine engine_;
};

TEST_F(MeshComponentsTest, SceneFieldsBuildTheirMeshes) {
    auto crate = object("Crate").getComponent<cv::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->indices.size(), cv::makeCylinder(8).indices.size());
    EXPECT_EQ(object("Crate").getComponent<cv::MeshRenderer>()->color, cv::vec4(1, 0, 0, 1));
    // "Behind" names no mesh and gets the box. Comparing the pointers shows that it is the same
    // mesh object and not an equal copy.
    EXPECT_EQ(object("Behind").getComponent<cv::MeshFilter>()->sharedMesh(), cv::sharedMesh("box", 24))
        << "built-in shapes are shared";
    auto road = object("Road").getComponent<cv::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(road);
    // Two points with a left and a right vertex each. Vertices 0 and 1 are the two edges at the
    // first point, so they lie the full width of 8 apart.
    EXPECT_EQ(road->vertices.size(), 4u);
    EXPECT_FLOAT_EQ(road->vertices[1].position.x - road->vertices[0].position.x, 8);
}

TEST_F(MeshComponentsTest, AnUnknownMeshIsLoggedAndDrawsAPlainBox) {
    auto odd = object("Odd").getComponent<cv::MeshFilter>()->sharedMesh();
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->indices.size(), cv::makeBox().indices.size());
    // Two messages are expected: one for the name that was not found, one for the box drawn in its
    // place.
    EXPECT_TRUE(cv::Log::contains("no mesh named \"no-such-mesh\""));
    EXPECT_TRUE(cv::Log::contains("mesh \"no-such-mesh\" is drawn as a plain box"));
}

// Each engine reads its meshes from its own content folder: the next engine does not draw what
// the one before found under the same name.
TEST_F(MeshComponentsTest, MeshesEndWithTheEngineThatLoadedThem) {
    TempDir first, second;
    std::filesystem::create_directories(first.file("meshes"));
    std::filesystem::create_directories(second.file("meshes"));
    std::ofstream(first.file("meshes/own.obj")) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    std::ofstream(second.file("meshes/own.obj")) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n";
    // The same name has to give 3 indices from the first folder and 6 from the second. A mesh kept
    // from the first round would show up as 3 in the second.
    for (const auto& [folder, triangles] : {std::pair{&first, 1u}, std::pair{&second, 2u}}) {
        // Declared inside the loop so that the first engine is destroyed before the second looks
        // up the same name.
        cv::Engine own;
        ASSERT_TRUE(own.scenes().setContentDir(folder->file("")));
        EXPECT_EQ(cv::sharedMesh("own", 0)->indices.size(), 3 * triangles);
    }
}

TEST_F(MeshComponentsTest, ScreenPointsOfDrawnObjects) {
    // The camera stands at z -10 and looks along +z, so the crate at the origin falls on the
    // centre of the 400 by 200 screen, while z -20 lies at its back.
    EXPECT_EQ(engine_.screenPointOf(object("Crate")), cv::vec2(200, 100)) << "straight ahead: the middle";
    EXPECT_FALSE(engine_.screenPointOf(object("Behind"))) << "behind the camera";
    EXPECT_FALSE(engine_.screenPointOf(object("Light"))) << "not drawn";
    object("Crate").setActive(false);
    EXPECT_FALSE(engine_.screenPointOf(object("Crate"))) << "inactive";
}

TEST_F(MeshComponentsTest, TheMainLightIsOffWithItsObject) {
    EXPECT_EQ(cv::Light::main(), object("Light").getComponent<cv::Light>());
    object("Light").setActive(false);
    EXPECT_EQ(cv::Light::main(), nullptr);
    EXPECT_FALSE(cv::RenderSettings::current().fog) << "a scene without settings gets the defaults";
}

TEST_F(MeshComponentsTest, MeshFieldsOutsideTheirRangeAreClampedWithFileLineAndField) {
    struct Case {
        const char* fields;
        const char* field;
        size_t vertices;  // of the mesh built
    };
    // The extremes of int and a huge float. The expected sizes are taken from the limits
    // themselves, so they follow if those change; a road of two points has 4 vertices at whatever
    // width.
    const Case cases[] = {
        {"mesh: cylinder, segments: 2147483647", "segments", cv::makeCylinder(cv::kMaxSegments).vertices.size()},
        {"mesh: cylinder, segments: -2147483648", "segments", cv::makeCylinder(cv::kMinSegments).vertices.size()},
        {"mesh: road, points: [[0, 0, 0], [0, 0, 30]], width: 1e30", "width", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Emptied for each case, so that the count of one line below covers this load and the
        // building of this mesh alone.
        cv::Log::clear();
        // The fields under test land on the fourth line of this text, after "objects:", the name
        // and "components:". That is the 4 in the "Huge:4:" expected at the start of the warning.
        engine_.scenes().addScene(
            "Huge",
            std::string("objects:\n  - name: Huge\n    components:\n      - {type: MeshFilter, ") + c.fields + "}\n");
        ASSERT_TRUE(engine_.scenes().load("Huge"));
        auto mesh = object("Huge").getComponent<cv::MeshFilter>()->sharedMesh();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->vertices.size(), c.vertices);
        ASSERT_EQ(cv::Log::lines().size(), 1u);
        EXPECT_EQ(cv::Log::lines()[0].level, cv::LogLevel::Warning);
        EXPECT_TRUE(cv::Log::lines()[0].text.starts_with("Huge:4:")) << cv::Log::lines()[0].text;
        EXPECT_TRUE(cv::Log::contains("\"" + std::string(c.field) + "\"")) << cv::Log::lines()[0].text;
    }
}

}  // namespace
