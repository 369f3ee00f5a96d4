#pragma once
// Shared meshes by name: the built-in shapes and OBJ files from content/meshes.
#include <memory>
#include <string>

#include "platform/render/mesh.h"

namespace cv {

// The mesh named (see MeshFilter::mesh); null, with a log line the first time, when
// there is no such shape or file.
std::shared_ptr<const Mesh> sharedMesh(const std::string& name, int segments);

} // namespace cv
