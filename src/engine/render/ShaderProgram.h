#pragma once
// A linked GL program from vertex and fragment source without a version line; the line
// for GL 3.3 core or GLSL ES 3.00 is put in front, so one source serves both.
#include <string>
#include <unordered_map>

namespace eng {

class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler's or linker's message.
    ShaderProgram(const std::string& name, const std::string& vertex, const std::string& fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    int Uniform(const char* name);
    unsigned handle() const { return program_; }

    static std::string VersionLine();

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace eng
