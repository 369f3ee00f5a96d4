#pragma once
// What a scene object looks like: its shape (MeshFilter) and its surface (MeshRenderer).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {

class MeshFilter : public Component {
public:
    // "box", "cylinder", "wedge", "plane", "road" (through `points`), or the name of
    // an OBJ file in content/meshes (a box stands in for a file that is missing or broken).
    std::string mesh = "box";
    int segments = 24;         // cylinder
    std::vector<vec3> points;  // road centre line, in the object's own space
    float width = 6;           // road
    std::string shading;       // "flat", "smooth", or "" for the normals the mesh comes with

    static void describe(TypeBuilder<MeshFilter>& t) {
        t.field("mesh", &MeshFilter::mesh)
            .field("segments", &MeshFilter::segments, Bounds<int>{kMinSegments, kMaxSegments})
            .field("points", &MeshFilter::points)
            .field("width", &MeshFilter::width, Bounds<float>{0.01f, 1000})
            .field("shading", &MeshFilter::shading);
    }

    // Built on first use; null when the mesh cannot be made (logged once).
    const std::shared_ptr<const Mesh>& sharedMesh();
    // Call after changing the fields from code.
    void rebuild() { built_ = false; }

private:
    std::shared_ptr<const Mesh> mesh_;
    bool built_ = false;
};

class MeshRenderer : public Behaviour {
public:
    vec4 color{1, 1, 1, 1};  // alpha below 1 draws blended, after the opaque objects
    std::string texture;     // content/textures/NAME.png; none: plain colour
    vec2 tiling{1, 1};
    vec2 offset{0, 0};  // shifts the picture along u and v, in repeats (scripts scroll it)
    // Above 0: the texture is laid in world space, one repeat every worldTiling metres,
    // from above on floors and from the side on walls (for large ground and road pieces).
    float worldTiling = 0;
    float specular = 0.15f;  // strength of the light's highlight
    float shininess = 24;    // the larger, the smaller and sharper the highlight
    bool castShadows = true;

    static void describe(TypeBuilder<MeshRenderer>& t) {
        t.field("color", &MeshRenderer::color)
            .field("texture", &MeshRenderer::texture)
            .field("tiling", &MeshRenderer::tiling)
            .field("offset", &MeshRenderer::offset)
            .field("worldTiling", &MeshRenderer::worldTiling)
            .field("specular", &MeshRenderer::specular)
            .field("shininess", &MeshRenderer::shininess)
            .field("castShadows", &MeshRenderer::castShadows);
    }
};

}  // namespace cv
