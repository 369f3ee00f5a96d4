#pragma once
// Triangle meshes on the CPU side, and the procedural shapes scenes are built from.
// Every shape has unit size and is scaled by its object's transform.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace cv {

struct Vertex {
    vec3 position{0.0f};
    vec3 normal{0, 1, 0};
    vec2 uv{0.0f};
    vec4 color{1.0f};  // multiplies the material's colour
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;  // triangles, counter-clockwise seen from outside
};

// A 1 x 1 x 1 cube about the origin.
Mesh makeBox();
// Radius 0.5, height 1 along y, about the origin; segments are kept to the range below.
constexpr int kMinSegments = 3;
constexpr int kMaxSegments = 256;
Mesh makeCylinder(int segments);
// A ramp in the unit cube about the origin: full floor, rising along +z to the top edge at z = +0.5.
Mesh makeWedge();
// A 1 x 1 square in the xz plane, facing up.
Mesh makePlane();
// A flat strip of the given width through the points (at least two), facing up, cut along
// into columns of equal width; the texture repeats every `width` along its length.
Mesh makeRoadStrip(const std::vector<vec3>& points, float width, int columns = 1);
// Wavefront OBJ text (v, vt, vn, f; polygons are fanned into triangles); nullopt with a
// message naming the line on anything it cannot read. A "v x y z r g b" line gives the
// vertex a colour, as the usual extension of the format does.
[[nodiscard]] std::optional<Mesh> parseObj(const std::string& text, std::string& error);

// Every triangle its own corners with the triangle's normal: a faceted look.
Mesh flatShaded(const Mesh& mesh);
// Corners at one place share the average normal of the triangles that meet there, except
// across edges sharper than creaseDegrees, which stay hard.
Mesh smoothShaded(const Mesh& mesh, float creaseDegrees = 60);
// A cheaper copy for drawing far away: corners in one cell of a grid of `cells` along the
// mesh's longest side merge at their mean place. Triangles left with fewer than three
// corners are dropped, and so are repeats; the rest keep their corners' normals, uvs and colours.
Mesh coarsened(const Mesh& mesh, int cells);

}  // namespace cv
