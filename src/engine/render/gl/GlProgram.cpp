/*
 * Compiles a vertex and a fragment shader, links them into a program and sets its uniforms by
 * name. Build has to succeed before Use, Loc or Set are called, as these go through the GlApi
 * pointer and program id it stores. Set acts on the program currently in use, so Use comes first.
 */
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace wx {

namespace {

// Returns 0 on failure, with the stage and the compiler's log in error and the shader object
// already deleted.
GLuint Compile(const GlApi& gl, GLenum type, const std::string& source, std::string* error) {
    GLuint shader = gl.CreateShader(type);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    // An object that was never built, or whose link failed, holds no program and makes no GL call
    // here.
    if (_gl && _program) _gl->DeleteProgram(_program);
}

bool GlProgram::Build(const GlApi& gl, bool es, const std::string& vertex, const std::string& fragment,
                      std::string* error) {
    // Only the address is kept, so the GlApi must outlive this object, including its destructor.
    _gl = &gl;
    // The version directive must come before any other code, so it is put in front here and the
    // sources passed in must not bring their own.
    const std::string header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                  : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, header + vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, header + fragment, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    _program = gl.CreateProgram();
    gl.AttachShader(_program, vs);
    gl.AttachShader(_program, fs);
    gl.LinkProgram(_program);
    // Deleting an attached shader only marks it: it stays alive for the program and goes when the
    // program does.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        gl.GetProgramInfoLog(_program, sizeof(log), nullptr, log);
        if (error) *error = std::string("link: ") + log;
        gl.DeleteProgram(_program);
        // Back to 0, so the destructor does not delete the same id again.
        _program = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const {
    _gl->UseProgram(_program);
}

int GlProgram::Loc(const char* name) const {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    const int loc = _gl->GetUniformLocation(_program, name);
    // A location of -1 is stored as well, so a uniform the shader lacks costs one driver query and
    // not one per frame.
    _locations.emplace(name, loc);
    return loc;
}

void GlProgram::Set(const char* name, float v) const {
    // A negative location means the linked program has no such uniform, and the value is dropped
    // silently; a misspelt name therefore gives no error.
    if (int l = Loc(name); l >= 0) _gl->Uniform1f(l, v);
}
void GlProgram::Set(const char* name, int v) const {
    if (int l = Loc(name); l >= 0) _gl->Uniform1i(l, v);
}
void GlProgram::Set(const char* name, const glm::vec2& v) const {
    if (int l = Loc(name); l >= 0) _gl->Uniform2f(l, v.x, v.y);
}
void GlProgram::Set(const char* name, const glm::vec3& v) const {
    if (int l = Loc(name); l >= 0) _gl->Uniform3f(l, v.x, v.y, v.z);
}
void GlProgram::Set(const char* name, const glm::vec4& v) const {
    if (int l = Loc(name); l >= 0) _gl->Uniform4f(l, v.x, v.y, v.z, v.w);
}
void GlProgram::Set(const char* name, const glm::mat4& v) const {
    // glm stores matrices by column, as GL expects, so no transpose is requested.
    if (int l = Loc(name); l >= 0) _gl->UniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace wx
