// The procedural shapes and the OBJ reader.
#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace {

using cv::Mesh;
using cv::vec3;

// Every triangle winds counter-clockwise seen from the side its normals face, and (for
// closed convex shapes) that side is the outside.
void expectOutwardFacing(const Mesh& mesh, const char* what, bool convex) {
    // A fatal failure leaves only this helper; the calling test carries on with its next line.
    ASSERT_FALSE(mesh.indices.empty()) << what;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << what;
    // The mean of the vertices. In a closed convex shape it lies inside, which makes it a
    // reference point for telling outwards from inwards.
    vec3 inside(0.0f);
    for (const cv::Vertex& v : mesh.vertices) inside += v.position / static_cast<float>(mesh.vertices.size());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        // at() throws on an index past the last vertex, so a broken index list cannot be read
        // beyond its end.
        const cv::Vertex& a = mesh.vertices.at(mesh.indices[i]);
        const cv::Vertex& b = mesh.vertices.at(mesh.indices[i + 1]);
        const cv::Vertex& c = mesh.vertices.at(mesh.indices[i + 2]);
        const vec3 winding = glm::cross(b.position - a.position, c.position - a.position);
        const vec3 normal = a.normal + b.normal + c.normal;
        // Strictly greater than zero, so a triangle without area fails as well: its cross product
        // is zero. Only the sign matters, which is why the summed normal need not be scaled to
        // length one.
        EXPECT_GT(glm::dot(winding, normal), 0) << what << ": triangle " << i / 3 << " winds against its normals";
        const vec3 centre = (a.position + b.position + c.position) / 3.0f;
        // Skipped for flat shapes, where the mean of the vertices lies in the surface itself and
        // the product would be about zero.
        if (convex) {
            EXPECT_GT(glm::dot(normal, centre - inside), 0) << what << ": triangle " << i / 3 << " faces in";
        }
    }
}

void expectUnitBounds(const Mesh& mesh, const char* what) {
    // Start values far outside any shape tested here, so the first vertex replaces both.
    vec3 lo(1e9f), hi(-1e9f);
    for (const cv::Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_EQ(lo, vec3(-0.5f)) << what;
    EXPECT_EQ(hi, vec3(0.5f)) << what;
}

TEST(Shapes, ClosedShapesFaceOutwardsAndFillTheUnitCube) {
    // Sixteen sides, a multiple of four, let the cylinder touch all four sides of the unit square.
    // A triangle inscribed in the same circle could not.
    const std::pair<const char*, Mesh> table[] = {
        {"box", cv::makeBox()}, {"cylinder", cv::makeCylinder(16)}, {"wedge", cv::makeWedge()}};
    for (const auto& [what, mesh] : table) {
        expectOutwardFacing(mesh, what, true);
        expectUnitBounds(mesh, what);
    }
    // Six sides of two triangles with three corners each.
    EXPECT_EQ(cv::makeBox().indices.size(), 36u);
    EXPECT_EQ(cv::makeCylinder(1).indices.size(), cv::makeCylinder(3).indices.size()) << "at least three sides";
}

TEST(Shapes, EverySideOfTheBoxCarriesItsPictureTheRightWayRoundFromOutside) {
    // The world is left-handed: seen from outside a side, with +y up (the top: +z up), the
    // picture's u grows to the viewer's right and v upwards.
    struct Side {
        vec3 normal, right, up;
    };
    // For the side facing -z the viewer looks along +z and has +x to the right. For the side
    // facing +z it is the other way round.
    const Side sides[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                          {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    const Mesh box = cv::makeBox();
    for (const Side& side : sides) {
        int corners = 0;
        for (const cv::Vertex& v : box.vertices) {
            if (v.normal != side.normal) continue;
            ++corners;
            // The corner (0.5, -0.5, -0.5) of the side facing -z gets u = 0.5 + 0.5 = 1 and v =
            // -0.5 + 0.5 = 0, the picture's lower right.
            EXPECT_FLOAT_EQ(v.uv.x, glm::dot(v.position, side.right) + 0.5f)
                << side.normal.x << side.normal.y << side.normal.z;
            EXPECT_FLOAT_EQ(v.uv.y, glm::dot(v.position, side.up) + 0.5f)
                << side.normal.x << side.normal.y << side.normal.z;
        }
        // Also catches a side that no vertex's normal matches, for which the loop would have
        // checked nothing.
        EXPECT_EQ(corners, 4);
    }
}

TEST(Shapes, ThePlaneFacesUp) {
    const Mesh plane = cv::makePlane();
    expectOutwardFacing(plane, "plane", false);
    for (const cv::Vertex& v : plane.vertices) EXPECT_EQ(v.normal, vec3(0, 1, 0));
}

TEST(RoadStrip, FollowsThePointsFacingUpWithTheTextureRepeatingPerWidth) {
    const Mesh road = cv::makeRoadStrip({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}}, 4);
    expectOutwardFacing(road, "road", false);
    ASSERT_EQ(road.vertices.size(), 6u);
    EXPECT_EQ(road.vertices[0].position, vec3(-2, 0, 0));  // left of the way forward (+z)
    EXPECT_EQ(road.vertices[1].position, vec3(2, 0, 0));
    // v is the distance along the road divided by its width, so after 10 units on a road 4 wide
    // the texture has repeated 2.5 times.
    EXPECT_FLOAT_EQ(road.vertices[2].uv.y, 10 / 4.0f);
    for (const cv::Vertex& v : road.vertices) EXPECT_NEAR(v.normal.y, 1, 1e-6f);
}

TEST(RoadStrip, CutIntoColumnsCoversTheSameRoad) {
    const std::vector<vec3> way{{0, 0, 0}, {0, 0, 10}, {10, 0, 20}};
    // Three columns need four vertices across, times three points gives 12. Two stretches of three
    // columns with two triangles each give 36 indices.
    const Mesh road = cv::makeRoadStrip(way, 6, 3);
    expectOutwardFacing(road, "road", false);
    ASSERT_EQ(road.vertices.size(), 12u);
    ASSERT_EQ(road.indices.size(), 2u * 3u * 6u);
    // The first row of vertices, evenly spaced across the width of 6: x is -3, -1, 1 and 3.
    for (int c = 0; c <= 3; ++c) EXPECT_NEAR(road.vertices[static_cast<size_t>(c)].position.x, -3 + 2 * c, 1e-5f);
    // Half the length of the cross product of two edges is a triangle's area. Gaps or overlaps
    // between columns would change the sum.
    const auto area = [](const Mesh& m) {
        float sum = 0;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                       c = m.vertices[m.indices[i + 2]].position;
            sum += glm::length(glm::cross(b - a, c - a)) / 2;
        }
        return sum;
    };
    EXPECT_NEAR(area(road), area(cv::makeRoadStrip(way, 6)), 1e-3f);
}

TEST(RoadStrip, NeedsTwoDistinctPointsAndAWidth) {
    EXPECT_TRUE(cv::makeRoadStrip({{1, 0, 1}}, 4).indices.empty());
    EXPECT_TRUE(cv::makeRoadStrip({{1, 0, 1}, {1, 0, 1}}, 4).indices.empty());
    EXPECT_TRUE(cv::makeRoadStrip({{0, 0, 0}, {0, 0, 5}}, 0).indices.empty());
    // Four points with one repeated leave three, with two vertices each.
    EXPECT_EQ(cv::makeRoadStrip({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 9}}, 2).vertices.size(), 6u)
        << "repeated points are dropped";
}

TEST(Obj, ReadsCornersInEachFormAndFansPolygons) {
    const std::string text =
        "# a quad and a triangle\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 1\nvn 0 0 1\n"
        "o thing\ns off\n"
        "f 1/1/1 2/2/1 3/2/1 4/1/1\n"
        "f -4//1 -3//1 -2//1\n"
        "f 1 2 3\n";
    std::string error;
    auto mesh = cv::parseObj(text, error);
    ASSERT_TRUE(mesh) << error;
    // The quad is fanned into two triangles, and two more faces follow, which makes four
    // triangles.
    EXPECT_EQ(mesh->indices.size(), 3u * 4);
    EXPECT_EQ(mesh->vertices[1].uv, cv::vec2(1, 1));
    // The quad keeps four vertices, shared by its two triangles, so vertex 4 is the first corner
    // of the second face. With four positions read, -4 means the first.
    EXPECT_EQ(mesh->vertices[4].position, vec3(0, 0, 0)) << "negative indices count from the end";
    EXPECT_EQ(mesh->vertices.back().normal, vec3(0, 0, 1)) << "a face without normals gets its own";
    expectOutwardFacing(*mesh, "obj", false);
}

TEST(Obj, NamesTheLineOfABadStatement) {
    const std::pair<const char*, const char*> table[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
        {"v 0 0\n", "line 1"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\n\nf 1 2\n", "line 5"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/x 2 3\n", "line 4"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/1 2 3\n", "line 4"},  // no texture coordinate 1
    };
    for (const auto& [text, where] : table) {
        std::string error;
        EXPECT_FALSE(cv::parseObj(text, error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << error;
    }
}

TEST(Coarsened, MergesCornersByCellAndDropsTrianglesThatCollapse) {
    const cv::Mesh box = cv::makeBox();
    // Two cells along each axis give eight cells, one for each corner position of the box.
    EXPECT_EQ(cv::coarsened(box, 2).indices.size(), box.indices.size()) << "every corner of a box in a cell of its own";
    EXPECT_TRUE(cv::coarsened(box, 1).indices.empty()) << "all corners in one cell";

    const cv::Mesh round = cv::makeCylinder(64);
    const cv::Mesh coarse = cv::coarsened(round, 4);
    EXPECT_GT(coarse.indices.size(), 0u);
    EXPECT_LT(coarse.indices.size() * 3, round.indices.size()) << "far fewer triangles";
    // As many vertices as indices: the corners are written out for each triangle and not shared
    // between them.
    EXPECT_EQ(coarse.vertices.size(), coarse.indices.size());
    for (const cv::Vertex& v : coarse.vertices) {
        // Merged corners lie at the mean of theirs: inside the shape's box, and still at its ends.
        EXPECT_LE(glm::length(cv::vec2(v.position.x, v.position.z)), 0.5f + 1e-5f);
        // The cylinder's vertices lie only at its two ends, which fall into different cells, so
        // averaging never mixes top with bottom and the height stays at 0.5 either way.
        EXPECT_NEAR(std::abs(v.position.y), 0.5f, 1e-5f);
    }
}

}  // namespace
