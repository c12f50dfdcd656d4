#pragma once

#include "engine/render/gl/GlApi.h"

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace wx {

/// A linked shader program with a uniform location cache.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Compiles ES 3.00 sources (no version line) for the running GL; false with `error` on failure.
    bool Build(const GlApi& gl, bool es, const std::string& vertex, const std::string& fragment,
               std::string* error);
    void Use() const;
    bool Valid() const { return _program != 0; }
    /// Location of a uniform, cached; −1 when the program lacks it.
    int Loc(const char* name) const;

    void Set(const char* name, float v) const;
    void Set(const char* name, int v) const;
    void Set(const char* name, const glm::vec2& v) const;
    void Set(const char* name, const glm::vec3& v) const;
    void Set(const char* name, const glm::vec4& v) const;
    void Set(const char* name, const glm::mat4& v) const;

private:
    const GlApi* _gl = nullptr;
    GLuint _program = 0;
    mutable std::unordered_map<std::string, int> _locations;
};

}  // namespace wx
