/*
 * Creates and deletes the OpenGL objects behind the owning handles and builds shader programs from
 * source text. The constructor compiles both stages, links them and stores the program only once
 * linking has succeeded, so a failure at any step leaves the handle at 0. The Set overloads then
 * send uniform values to the program in use.
 */
#include "app/frontend/gl_objects.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/log.h"

namespace Frontend {
namespace {

// Returns 0 on failure, after logging the reason; otherwise the caller owns the shader and must
// delete it.
GLuint Compile(GLenum kind, std::string_view source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a null character.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    std::string message(1024, '\0');
    GLsizei written = 0;
    glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), &written, message.data());
    // The count excludes the terminating null, so this drops the unused padding.
    message.resize(static_cast<size_t>(written));
    Engine::Debug::LogError("front-end: shader does not compile: " + message);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}
void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}

GlBuffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}

GlVertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // One stage may have compiled although the other failed, so the survivor is deleted before
    // giving up.
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion and goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Engine::Debug::LogError("front-end: shader program does not link");
        glDeleteProgram(program);
        return;
    }
    program_ = GlName<DeleteProgram>(program);
}

// As with the other overloads, Use() must come first, because glUniform calls write to the current
// program; a location of -1 is silently ignored.
void ShaderProgram::Set(const char* name, const glm::mat4& value) const {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, glm::vec3 value) const {
    glUniform3fv(Uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, glm::vec4 value) const {
    glUniform4fv(Uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, float value) const {
    glUniform1f(Uniform(name), value);
}
void ShaderProgram::Set(const char* name, int value) const {
    glUniform1i(Uniform(name), value);
}

}  // namespace Frontend
