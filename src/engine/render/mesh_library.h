#pragma once
// Shared meshes by name: the built-in shapes and OBJ files from content/meshes.
#include <memory>
#include <string>

#include "engine/render/mesh.h"

namespace cv {

// The mesh named (see MeshFilter::mesh) with the shading asked for ("flat", "smooth" or ""
// for its own normals). A name that is no shape and no readable file is logged the first
// time and gives a plain box.
std::shared_ptr<const Mesh> sharedMesh(const std::string& name, int segments, const std::string& shading = "");
// The mesh with its normals made again as `shading` says; "" leaves it as it is.
Mesh shaded(Mesh mesh, const std::string& shading);

}  // namespace cv
