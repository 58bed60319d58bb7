/*
 * Compiles a vertex and a fragment shader and links them into a program that the object owns until
 * it is destroyed. Build must succeed before the program is used, and an OpenGL context must be
 * current from then until destruction.
 */
#include "platform/viewer/GlProgram.h"

#include <GL/glew.h>

#include "platform/core/Log.h"

namespace Engine {
namespace {

// Returns 0 on failure, with nothing left to delete; the log is cut to fit the buffer.
GLuint Compile(const char* name, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error(std::string("[Viewer] Shader '") + name + "' does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program != 0) {
        glDeleteProgram(program);
    }
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        return false;
    }
    // The name is stored before the link is checked, so the destructor also frees a program that
    // failed to link.
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are just marked here and go away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        Log::Error(std::string("[Viewer] Shader '") + name + "' does not link");
        return false;
    }
    return true;
}

int GlProgram::Uniform(const char* name) const {
    // An unknown or unused name gives -1, which the glUniform calls ignore.
    return glGetUniformLocation(program, name);
}

}  // namespace Engine
