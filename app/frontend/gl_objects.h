/*
 * Wraps OpenGL object names in move-only handles, where a name of 0 means that nothing is owned.
 * The delete function is a template argument, so buffers, vertex arrays, textures and programs
 * become distinct types that cannot be mixed up. The shader program class keeps its program in the
 * same kind of handle.
 */
#pragma once
// Owners of OpenGL objects: each deletes its object when it dies. Needs a current context.

#include <string_view>
#include <utility>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/frontend/gl_api.h"

namespace Frontend {

template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint name) : name_(name) {}
    // The source is left at 0, so its destructor deletes nothing and the object keeps a single
    // owner.
    GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        // Without this test a self-move would delete the very object it should keep.
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { Reset(); }

    GLuint Get() const { return name_; }

private:
    void Reset() {
        if (name_ != 0) Delete(name_);
        name_ = 0;
    }
    GLuint name_ = 0;
};

void DeleteBuffer(GLuint name);
void DeleteVertexArray(GLuint name);
void DeleteProgram(GLuint name);
void DeleteTexture(GLuint name);

using GlBuffer = GlName<DeleteBuffer>;
using GlVertexArray = GlName<DeleteVertexArray>;
using GlTexture = GlName<DeleteTexture>;

GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();

class ShaderProgram {
public:
    // Logs the compiler's message and yields an invalid program on failure.
    ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
    bool Valid() const { return program_.Get() != 0; }
    void Use() const { glUseProgram(program_.Get()); }

    // Asks OpenGL at every call, as nothing is cached; yields -1 when the program has no active
    // uniform of that name.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_.Get(), name); }
    void Set(const char* name, const glm::mat4& value) const;
    void Set(const char* name, glm::vec3 value) const;
    void Set(const char* name, glm::vec4 value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, int value) const;

private:
    GlName<DeleteProgram> program_;
};

}  // namespace Frontend
