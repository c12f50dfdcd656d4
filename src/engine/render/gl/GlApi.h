#pragma once

#include "engine/render/gl/GlHeaders.h"
#include "platform/Platform.h"

#include <string>

// Every entry point the backend uses; all exist in both GL 3.3 core and GLES 3.0 / WebGL 2.
// (Left as laid out: the formatter indents each line of such a list further than the last.)
// clang-format off
#define WX_GL_FUNCTIONS(X)                                                                              \
    X(ActiveTexture) X(AttachShader) X(BindBuffer) X(BindFramebuffer) X(BindTexture) X(BindVertexArray) \
    X(BlendFunc) X(BlendFuncSeparate) X(BufferData) X(BufferSubData) X(Clear) X(ClearColor)             \
    X(ColorMask) X(CompileShader) X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers)         \
    X(DeleteFramebuffers) X(DeleteProgram) X(DeleteShader) X(DeleteTextures) X(DeleteVertexArrays)      \
    X(DepthFunc) X(DepthMask) X(Disable) X(DrawArrays) X(DrawElements) X(DrawElementsInstanced)         \
    X(Enable) X(EnableVertexAttribArray) X(FramebufferTexture2D) X(FrontFace) X(GenBuffers)             \
    X(GenFramebuffers) X(GenTextures) X(GenVertexArrays) X(GenerateMipmap) X(GetError) X(GetIntegerv)   \
    X(GetProgramInfoLog) X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv) X(GetString)                \
    X(GetUniformLocation) X(LinkProgram) X(PixelStorei) X(PolygonOffset) X(ReadPixels) X(ShaderSource) \
    X(TexImage2D) X(TexParameteri) X(TexSubImage2D) X(Uniform1f) X(Uniform1i) X(Uniform2f) X(Uniform3f) \
    X(Uniform4f) X(Uniform4fv) X(UniformMatrix4fv) X(UseProgram) X(VertexAttribDivisor)                 \
    X(VertexAttribPointer) X(Viewport) X(CheckFramebufferStatus) X(DrawBuffers) X(ReadBuffer)
// clang-format on

namespace wx {

/// The GL entry points, resolved once through the platform's loader.
struct GlApi {
#define WX_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
    WX_GL_FUNCTIONS(WX_GL_MEMBER)
#undef WX_GL_MEMBER

    /// Resolves every entry point; false (with the first missing name in `missing`) if one is absent.
    bool Load(GlProcLoader loader, std::string* missing = nullptr);
};

}  // namespace wx
