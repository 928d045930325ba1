/*
 * Builds a GL program in one constructor call: both stages are compiled behind the version line,
 * linked, and their shader objects released. Failure at any stage throws with the GL log, after
 * the GL objects made so far are deleted. Uniform then answers location lookups from a map filled
 * as names are asked for.
 */
#include "engine/render/ShaderProgram.h"

#include <stdexcept>

#include "engine/render/GLApi.h"

namespace eng {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the closing zero, so the string ends in one; the loop below
    // trims it along with trailing newlines.
    std::string log(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0) {
        if (program)
            glGetProgramInfoLog(object, length, nullptr, log.data());
        else
            glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(const std::string& name, GLenum kind, const std::string& body) {
    // GLSL wants the version directive before everything else, so a body must not bring its own.
    std::string source = ShaderProgram::VersionLine() + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("Shader \"" + name + "\" (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") failed to compile: " + log);
    }
    return shader;
}

}  // namespace

std::string ShaderProgram::VersionLine() {
    if (GLIsDesktop()) return "#version 330 core\n";
    // GLSL ES gives fragment shaders no default precision for floats, nor any stage one for shadow
    // samplers.
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

ShaderProgram::ShaderProgram(const std::string& name, const std::string& vertex, const std::string& fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the vertex shader has to
        // go here.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error("Shader \"" + name + "\" failed to link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int location = glGetUniformLocation(program_, name);
    // Locations are fixed by linking, so they can be kept. A name the program lacks is kept as -1,
    // which glUniform calls ignore.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace eng
