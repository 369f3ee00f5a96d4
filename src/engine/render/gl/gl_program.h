#pragma once
// A linked GLSL program with its uniforms looked up once by name.
#include "engine/render/gl/gl_api.h"
#include <string>

namespace cv {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; false with the driver's message in error.
    [[nodiscard]] bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace cv
