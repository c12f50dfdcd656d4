#pragma once
// An offscreen GL 3.3+ core context with no window and no X server: EGL on Mesa's surfaceless
// platform plus a multisampled framebuffer object that the renderer draws into.

#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wx {

class EglOffscreen {
public:
    /// Which GL the context speaks: desktop 3.3 core, or OpenGL ES 3.0 (the WebGL 2 subset; lets
    /// native tests check that the shaders compile as GLSL ES).
    enum class Api { DesktopCore, Gles3 };

    EglOffscreen();
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    /// Creates the context and a `width` × `height` target with `samples` MSAA samples (0 or 1: none)
    /// and makes it current; false with `error` when no EGL display or context can be made.
    bool Create(int width, int height, int samples = 4, std::string* error = nullptr,
                Api api = Api::DesktopCore);
    bool Valid() const;
    int Width() const;
    int Height() const;

    /// Resolves GL entry points of this context (eglGetProcAddress).
    static GlProcLoader Loader();
    /// Makes the context current and binds the target as the draw framebuffer.
    void Bind();
    /// The target's pixels, RGBA, rows bottom to top (resolving the samples first).
    std::vector<uint8_t> ReadPixels();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace wx
