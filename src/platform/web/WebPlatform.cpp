#include "platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataFolder = "/data";
// A long stall (a background tab) must not fast-forward the game by seconds.
constexpr double kMaxFrameTime = 1.0 / 3.0;

}  // namespace

// Vibration patterns in ms (on, off, on …) for each haptic kind, in HapticKind's order. Browsers
// without the vibration API, or that refuse it before a user gesture, simply stay still.
EM_JS(void, wx_web_vibrate, (int kind), {
    var patterns = [[8], [20, 60, 30], [30, 60, 30], [40, 50, 40, 50, 60], [12], [20], [35], [15], [10]];
    try {
        if (navigator.vibrate) navigator.vibrate(patterns[kind] || [10]);
    } catch (e) {
    }
});

// Mounts the IndexedDB-backed folder and loads it; the flag is raised even when the browser has no
// storage (private mode), so the game still starts, with a fresh save.
EM_JS(void, wx_web_mount_data, (const char* path, volatile unsigned char* ready), {
    var folder = UTF8ToString(path);
    var done = function(err) {
        if (err) console.warn('waxline: browser storage unavailable, progress will not be kept', err);
        HEAPU8[ready] = 1;
    };
    try {
        FS.mkdir(folder);
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, done);
    } catch (e) {
        done(e);
    }
});

// Writes the folder back to IndexedDB. A write that arrives while one is in flight is queued as
// one more pass, since overlapping syncs are refused.
EM_JS(void, wx_web_sync_data, (), {
    var s = Module.waxlineSync || (Module.waxlineSync = {busy: false, again: false});
    var run = function() {
        s.busy = true;
        FS.syncfs(false, function(err) {
            if (err) console.warn('waxline: saving to browser storage failed', err);
            s.busy = false;
            if (s.again) {
                s.again = false;
                run();
            }
        });
    };
    if (s.busy) s.again = true; else run();
});

// What the page's tests read: frames rendered, and the last touch in canvas pixels.
EM_JS(void, wx_web_publish_frame, (long frames), {
    window.waxlineFrames = frames;
    if (frames == 1) window.waxlineReady = true;
});
EM_JS(void, wx_web_publish_touch, (float x, float y, int phase), {
    window.waxlineLastTouch = {x: x, y: y, phase: phase};
});
// Browsers start sound suspended until the page gets a user gesture, and a touchstart is not one
// on every phone: the first touch end, click or key resumes it. A hidden page suspends it and
// showing the page again resumes it. The page's tests read window.waxlineAudio.
EM_JS(void, wx_web_install_audio_unlock, (), {
    var each = function(f) {
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) f(AL.contexts[id].audioCtx, AL.contexts[id]);
    };
    // OpenAL hands queued sound to Web Audio only this far ahead of the clock; a slow frame that
    // blocks the page longer than that would be heard as a gap, so hand over all that is queued.
    if (typeof AL !== 'undefined') AL.QUEUE_LOOKAHEAD = 0.5;
    var unlock = function() {
        if (!document.hidden) each(function(ac) { if (ac.state !== 'running') ac.resume(); });
    };
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function(type) { document.addEventListener(type, unlock, true); });
    document.addEventListener('visibilitychange', function() {
        each(function(ac) { if (document.hidden) ac.suspend(); else if (ac.state !== 'running') ac.resume(); });
    });
    window.waxlineAudio = {
        state: function() { var s = 'none'; each(function(ac) { s = ac.state; }); return s; },
        output: function() { var o = null; each(function(ac, c) { o = {context: ac, node: c.gain}; }); return o; },
        playing: false
    };
});
EM_JS(void, wx_web_publish_audio, (int playing), {
    if (window.waxlineAudio) window.waxlineAudio.playing = !!playing;
});
EM_JS(void, wx_web_show_status, (const char* text), {
    var el = document.getElementById('status');
    if (el) el.textContent = UTF8ToString(text);
});

namespace wx {

WebPlatform::WebPlatform() : PlatformBase(kDataFolder) {}

void WebPlatform::Run(AppCallbacks callbacks) {
    _callbacks = std::move(callbacks);
    if (!CreateContext()) {
        Log("web: this browser offers no WebGL 2");
        wx_web_show_status("Waxline needs WebGL 2, which this browser does not offer.");
        return;
    }
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebPlatform::OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &WebPlatform::OnMouse);
    // Released outside the canvas still counts as released.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPlatform::OnMouse);

    const char* audioError = nullptr;
    if (!_audio.Open(&audioError)) Log(std::string("audio: ") + audioError + ", playing silently");
    wx_web_install_audio_unlock();

    wx_web_mount_data(kDataFolder, &_dataReady);
    _lastTime = emscripten_get_now();
    // The browser's animation callback drives frames; the infinite-loop flag keeps this stack frame.
    emscripten_set_main_loop_arg(&WebPlatform::FrameThunk, this, 0, EM_TRUE);
}

bool WebPlatform::CreateContext() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;  // an opaque canvas composites faster on phones
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    attrs.antialias = EM_TRUE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    _context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (_context <= 0) return false;
    emscripten_webgl_make_context_current(_context);
    FitCanvas();
    return true;
}

void WebPlatform::FitCanvas() {
    // The page sizes the canvas in CSS pixels; drawing at CSS size x devicePixelRatio keeps it sharp.
    emscripten_get_element_css_size(kCanvas, &_cssWidth, &_cssHeight);
    _cssWidth = std::max(_cssWidth, 1.0);
    _cssHeight = std::max(_cssHeight, 1.0);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(_cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(_cssHeight * ratio)));
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        emscripten_set_canvas_element_size(kCanvas, _width, _height);
    }
}

void WebPlatform::FrameThunk(void* self) { static_cast<WebPlatform*>(self)->Frame(); }

void WebPlatform::Frame() {
    if (!_dataReady) return;  // the save must be loaded before the game starts
    const double now = emscripten_get_now();
    double dt = std::clamp((now - _lastTime) / 1000.0, 0.0, kMaxFrameTime);
    _lastTime = now;
    FitCanvas();
    BuildInput();
    if (!_started) {
        // The time spent loading is no game time: the first frame gets one nominal frame.
        _started = true;
        dt = 1.0 / (_targetFps > 0 ? _targetFps : 60);
        if (_callbacks.init) _callbacks.init();
    }
    if (_callbacks.frame) _callbacks.frame(dt);
    if (_audioSource) _audio.Pump(*_audioSource, dt);
    ++_frames;
    wx_web_publish_frame(_frames);
    wx_web_publish_audio(_audio.IsPlaying());
    if (_quit) {
        emscripten_cancel_main_loop();
        if (_callbacks.shutdown) _callbacks.shutdown();
    }
}

void WebPlatform::BuildInput() {
    InputState& in = _input;
    in.touches = _touches.NextFrame();
    const float lastX = in.mouseX, lastY = in.mouseY;
    bool down = _mouseDown, pressed = _pressLatched, released = _releaseLatched;
    float x = _mouseX, y = _mouseY;
    // The primary finger also drives the mouse fields, as phone engines do, so code written for the
    // desktop's mouse plays the same with a finger. Game code reads one or the other, never both.
    if (!in.touches.empty()) {
        const Touch& primary = in.touches.front();
        x = primary.x;
        y = primary.y;
        down = primary.phase != Touch::Phase::Ended;
        pressed = primary.phase == Touch::Phase::Began;
        released = primary.phase == Touch::Phase::Ended;
        _primaryTouchDown = down;
    } else if (_primaryTouchDown) {
        _primaryTouchDown = false;
        x = lastX;
        y = lastY;
        down = false;
        released = true;
    }
    _pressLatched = _releaseLatched = false;
    in.mouseDown = down;
    in.mousePressed = pressed;
    in.mouseReleased = released;
    in.mouseDeltaX = pressed ? 0.0f : x - lastX;
    in.mouseDeltaY = pressed ? 0.0f : y - lastY;
    in.mouseX = x;
    in.mouseY = y;
}

void WebPlatform::ToCanvas(long cssX, long cssY, float& x, float& y) const {
    x = static_cast<float>(cssX * (_width / _cssWidth));
    y = static_cast<float>(_height - cssY * (_height / _cssHeight));
}

EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    auto* self = static_cast<WebPlatform*>(userData);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& p = event->touches[i];
        if (!p.isChanged) continue;
        float x = 0, y = 0;
        self->ToCanvas(p.targetX, p.targetY, x, y);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) self->_touches.Down(p.identifier, x, y);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) self->_touches.Move(p.identifier, x, y);
        else self->_touches.Up(p.identifier, x, y);
        wx_web_publish_touch(x, y, type);
    }
    return EM_TRUE;  // no emulated mouse events, no scrolling or zooming
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    auto* self = static_cast<WebPlatform*>(userData);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (self->_mouseDown) self->_releaseLatched = true;
        self->_mouseDown = false;
        return EM_FALSE;  // the page's other handlers may want it
    }
    self->ToCanvas(event->targetX, event->targetY, self->_mouseX, self->_mouseY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        self->_mouseDown = true;
        self->_pressLatched = true;
    }
    return EM_TRUE;
}

GlProcLoader WebPlatform::GlLoader() const { return _context > 0 ? &emscripten_webgl_get_proc_address : nullptr; }

void WebPlatform::SyncData() { wx_web_sync_data(); }

void WebPlatform::OnHaptic(HapticKind kind) { wx_web_vibrate(static_cast<int>(kind)); }

}  // namespace wx
