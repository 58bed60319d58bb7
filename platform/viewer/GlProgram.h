#pragma once

#include <string>

namespace Engine {

/// A linked OpenGL shader program; compile errors go to the error log once.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    unsigned Id() const { return program; }
    int Uniform(const char* name) const;

private:
    unsigned program = 0;
};

}  // namespace Engine
