#pragma once
// Triangles uploaded for drawing: a vertex array with its vertex and index buffers.
#include "engine/render/gl/gl_api.h"
#include <vector>

#include "engine/render/mesh.h"

namespace cv {

struct VertexBuffers {
    GLuint vao = 0, vbo = 0, ibo = 0;

    // Leaves no vertex array bound.
    void upload(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices);
    void release();
};

}  // namespace cv
