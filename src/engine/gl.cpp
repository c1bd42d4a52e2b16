/*
 * Builds a GL program from two GLSL source strings and hands back the driver's log as text when a
 * step fails. Zero marks failure in both functions, as GL never gives a real shader or program
 * that name. The shader objects are released here, so the caller owns just the program.
 */
#include "engine/gl.hpp"

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating NUL and is 0 when there is no log; one byte
        // then still gives a valid, empty string.
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = log.c_str();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned link_program(const std::string& vertex, const std::string& fragment, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (vs == 0) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // GL only flags an attached shader for deletion and frees it with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = log.c_str();
        glDeleteProgram(id);
        return 0;
    }
    return id;
}

}  // namespace engine::gl
