#pragma once

#include <epoxy/gl.h>

#include <string>

namespace platform {

// A linked shader program. Sources are GLSL 3.30 core written within what
// GLSL ES 3.00 also has, so an ES build only swaps the version line.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // On failure logs the compiler's words and leaves the program invalid.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool IsValid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace platform
