/*
 * Creates an OpenGL 3.3 core or OpenGL ES 3.0 context with no window and draws into renderbuffers
 * of its own. Create goes from display to context to function pointers to render targets, each
 * step needing the ones before it. Bind makes the context and its framebuffer current again for
 * drawing, and ReadPixels copies the picture out as RGBA bytes. With multisampling there are two
 * framebuffers: drawing goes to the multisampled one, and reading first resolves it into a plain
 * one.
 */
#include "platform/headless/EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>

namespace wx {

namespace {

void* LoadProc(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

template <typename T>
void Load(T& fn, const char* name) {
    fn = reinterpret_cast<T>(eglGetProcAddress(name));
}

}  // namespace

struct EglOffscreen::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    int width = 0, height = 0, samples = 0;
    // A name of 0 means the object does not exist; the resolve pair below stays 0 without
    // multisampling.
    GLuint fbo = 0, color = 0, depth = 0;
    GLuint resolveFbo = 0, resolveColor = 0;
    bool gles = false;

    // eglBindAPI is per thread: rebind ours in case another context of the other API ran since.
    void MakeCurrent(EGLContext c) const {
        eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, c);
    }

    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC RenderbufferStorageMultisample = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
    PFNGLREADPIXELSPROC ReadPixels = nullptr;
    PFNGLPIXELSTOREIPROC PixelStorei = nullptr;
    PFNGLVIEWPORTPROC Viewport = nullptr;
    PFNGLFINISHPROC Finish = nullptr;

    bool MakeTargets(std::string* error) {
        FreeTargets();
        GenFramebuffers(1, &fbo);
        GenRenderbuffers(1, &color);
        GenRenderbuffers(1, &depth);
        BindFramebuffer(GL_FRAMEBUFFER, fbo);
        BindRenderbuffer(GL_RENDERBUFFER, color);
        // With 0 samples this allocates plain single-sample storage, so one call serves both
        // cases. A count above what the driver supports allocates nothing, and the completeness
        // check below then fails.
        RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        BindRenderbuffer(GL_RENDERBUFFER, depth);
        RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (error) *error = "offscreen framebuffer incomplete";
            return false;
        }
        if (samples > 0) {
            GenFramebuffers(1, &resolveFbo);
            GenRenderbuffers(1, &resolveColor);
            BindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
            BindRenderbuffer(GL_RENDERBUFFER, resolveColor);
            RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, width, height);
            FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
            if (CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                if (error) *error = "offscreen resolve framebuffer incomplete";
                return false;
            }
        }
        // Building the resolve target left it bound, so drawing has to be pointed back at the main
        // framebuffer.
        BindFramebuffer(GL_FRAMEBUFFER, fbo);
        // A context first made current without a surface starts with an empty viewport, so nothing
        // would be drawn until this is set.
        Viewport(0, 0, width, height);
        return true;
    }

    // The context must be current when there is anything to delete. The zero checks also let this
    // run before any target was made, even with the delete functions still null, as when Create
    // failed between making the context and loading them.
    void FreeTargets() {
        if (fbo) DeleteFramebuffers(1, &fbo);
        if (resolveFbo) DeleteFramebuffers(1, &resolveFbo);
        const GLuint rbs[3] = {color, depth, resolveColor};
        for (GLuint rb : rbs)
            if (rb) DeleteRenderbuffers(1, &rb);
        fbo = color = depth = resolveFbo = resolveColor = 0;
    }
};

EglOffscreen::EglOffscreen() : _impl(std::make_unique<Impl>()) {}

EglOffscreen::~EglOffscreen() {
    if (_impl->context != EGL_NO_CONTEXT) {
        _impl->MakeCurrent(_impl->context);
        _impl->FreeTargets();
        // eglDestroyContext only marks a context that is still current for deletion, so it is
        // released first.
        _impl->MakeCurrent(EGL_NO_CONTEXT);
        eglDestroyContext(_impl->display, _impl->context);
    }
    // The display is shared by every context of the process, so it is not terminated here.
}

bool EglOffscreen::Create(int width, int height, int samples, std::string* error, Api api) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (width <= 0 || height <= 0) return fail("bad offscreen size");
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT unavailable");
    Impl& m = *_impl;
    m.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m.display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    // Initialising a display that is already initialised succeeds, so several EglOffscreen objects
    // can use the same one.
    if (!eglInitialize(m.display, &major, &minor)) return fail("eglInitialize failed");
    const bool gles = api == Api::Gles3;
    m.gles = gles;
    if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) return fail("eglBindAPI failed");

    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no config is not an error: the search keeps EGL's default of window support, which a
    // surfaceless display may not offer. A null config asks for a context tied to none, and
    // drawing goes to this class's own framebuffer, whose formats MakeTargets picks.
    if (!eglChooseConfig(m.display, configAttribs, &config, 1, &count) || count == 0) config = nullptr;
    const EGLint coreAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                  3,
                                  EGL_CONTEXT_MINOR_VERSION,
                                  3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    m.context = eglCreateContext(m.display, config, EGL_NO_CONTEXT, gles ? esAttribs : coreAttribs);
    if (m.context == EGL_NO_CONTEXT)
        return fail(gles ? "eglCreateContext (ES 3.0) failed" : "eglCreateContext (3.3 core) failed");
    if (!eglMakeCurrent(m.display, EGL_NO_SURFACE, EGL_NO_SURFACE, m.context))
        return fail("eglMakeCurrent failed");

    Load(m.GenFramebuffers, "glGenFramebuffers");
    Load(m.DeleteFramebuffers, "glDeleteFramebuffers");
    Load(m.BindFramebuffer, "glBindFramebuffer");
    Load(m.GenRenderbuffers, "glGenRenderbuffers");
    Load(m.DeleteRenderbuffers, "glDeleteRenderbuffers");
    Load(m.BindRenderbuffer, "glBindRenderbuffer");
    Load(m.RenderbufferStorageMultisample, "glRenderbufferStorageMultisample");
    Load(m.FramebufferRenderbuffer, "glFramebufferRenderbuffer");
    Load(m.CheckFramebufferStatus, "glCheckFramebufferStatus");
    Load(m.BlitFramebuffer, "glBlitFramebuffer");
    Load(m.ReadPixels, "glReadPixels");
    Load(m.PixelStorei, "glPixelStorei");
    Load(m.Viewport, "glViewport");
    Load(m.Finish, "glFinish");
    if (!m.GenFramebuffers || !m.RenderbufferStorageMultisample || !m.BlitFramebuffer || !m.ReadPixels)
        return fail("GL framebuffer functions unavailable");

    m.width = width;
    m.height = height;
    // One sample is the same as none: 0 and 1 both become 0 and skip the resolve target, while 4
    // stays 4.
    m.samples = samples > 1 ? samples : 0;
    return m.MakeTargets(error);
}

bool EglOffscreen::Valid() const {
    return _impl->context != EGL_NO_CONTEXT && _impl->fbo != 0;
}
int EglOffscreen::Width() const {
    return _impl->width;
}
int EglOffscreen::Height() const {
    return _impl->height;
}
GlProcLoader EglOffscreen::Loader() {
    return &LoadProc;
}

void EglOffscreen::Bind() {
    if (!Valid()) return;
    // This comes first because the two calls after it change the state of whichever context is
    // current.
    _impl->MakeCurrent(_impl->context);
    _impl->BindFramebuffer(GL_FRAMEBUFFER, _impl->fbo);
    _impl->Viewport(0, 0, _impl->width, _impl->height);
}

std::vector<uint8_t> EglOffscreen::ReadPixels() {
    std::vector<uint8_t> pixels;
    if (!Valid()) return pixels;
    Impl& m = *_impl;
    m.MakeCurrent(m.context);
    GLuint source = m.fbo;
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first merged into
    // resolveFbo. Such a blit needs source and destination rectangles of the same size.
    if (m.samples > 0) {
        m.BindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
        m.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m.resolveFbo);
        m.BlitFramebuffer(0, 0, m.width, m.height, 0, 0, m.width, m.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = m.resolveFbo;
    }
    m.BindFramebuffer(GL_FRAMEBUFFER, source);
    // Four bytes a pixel: 540 x 960 takes 2,073,600. Casting before multiplying keeps large sizes
    // from overflowing int.
    pixels.resize(static_cast<size_t>(m.width) * static_cast<size_t>(m.height) * 4);
    // The buffer has no room for padding between rows. At width 3 a row is 12 bytes, which an
    // alignment of 8 set by other code would pad to 16, running past the end.
    m.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // The bottom row of the picture comes first, as GL's origin is at the bottom left.
    m.ReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Drawing that goes on without another Bind must land in the main framebuffer, not in the
    // resolve target.
    m.BindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    return pixels;
}

}  // namespace wx
