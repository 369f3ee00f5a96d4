#pragma once
// The OpenGL the renderer speaks: 3.3 core through libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2)
// in the browser build (CV_GLES). What differs between the two is kept here.
#include <vector>

#ifdef CV_GLES
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace cv {

// Put before every shader's source: the language version, and ES's default precisions.
#ifdef CV_GLES
inline constexpr const char* kShaderHead =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kShaderHead = "#version 330 core\n";
#endif

// Draws runs of indexed triangles from the bound vertex array; WebGL 2 has no multi-draw.
inline void drawTriangleRuns(const std::vector<GLsizei>& counts, const std::vector<const void*>& starts) {
#ifdef CV_GLES
    for (size_t i = 0; i < counts.size(); ++i) glDrawElements(GL_TRIANGLES, counts[i], GL_UNSIGNED_INT, starts[i]);
#else
    glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, starts.data(),
                        static_cast<GLsizei>(counts.size()));
#endif
}

}  // namespace cv
