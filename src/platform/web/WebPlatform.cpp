#include "platform/web/WebPlatform.h"

#include "platform/web/WebStorage.h"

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
// The mouse is fed to the touch tracker as one more finger; touch identifiers are never negative.
constexpr long kMouseFinger = -1;
constexpr long kKeyFinger = -2;

}  // namespace

// The JavaScript bodies below are left as written: the formatter reads them as C++ and would
// break their operators (`!==` into `!= =`).
// clang-format off
// Vibration patterns in ms (on, off, on …) for each haptic kind, in HapticKind's order. Browsers
// without the vibration API, or that refuse it before a user gesture, simply stay still.
EM_JS(void, wx_web_vibrate, (int kind), {
    var patterns = [[8], [20, 60, 30], [30, 60, 30], [40, 50, 40, 50, 60], [12], [20], [35], [15], [10]];
    try {
        if (navigator.vibrate) navigator.vibrate(patterns[kind] || [10]);
    } catch (e) {
    }
});

// Writes the browser's first preferred language into `out` (empty when it has none).
EM_JS(void, wx_web_language, (char* out, int size), {
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    stringToUTF8(tag, out, size);
});

// Whether the file is in the file system; the page fetches it, or writes it in if it has come
// (web/shell.html: the assets it brings after the first download).
EM_JS(int, wx_web_asset_arrived, (const char* path), {
    var file = UTF8ToString(path);
    if (!FS.analyzePath(file).exists && typeof fetchLateAsset === 'function') fetchLateAsset(file);
    return FS.analyzePath(file).exists ? 1 : 0;
});

// What the page's tests read: frames rendered, and the last touch in canvas pixels.
EM_JS(void, wx_web_publish_frame, (long frames), {
    window.waxlineFrames = frames;
    if (frames == 1) {
        window.waxlineReady = true;
        if (window.waxline) window.waxline.ready = true;
        if (typeof loadingDone === 'function') loadingDone();
    }
});
EM_JS(void, wx_web_publish_touch, (float x, float y, int phase, double ratio), {
    window.waxlineLastTouch = {x: x, y: y, phase: phase, ratio: ratio};
});
// Browsers start sound suspended until the page gets a user gesture, and only some events count
// as one: a mouse press does, but a touch only once it ends (a finger pressed and held stays
// silent until it lifts). So a mouse unlocks on pointerdown, a finger on its first lift, a key
// on its press; every such event resumes sound that is not running. The first of them also makes
// the sound device: a context made earlier could only wait suspended, and making it costs the
// first frame about 50 ms. A hidden page suspends sound and showing the page again resumes it.
// The page's tests read window.waxlineAudio.
EM_JS(void, wx_web_install_audio_unlock, (void* platform), {
    var each = function(f) {
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) f(AL.contexts[id].audioCtx, AL.contexts[id]);
    };
    // OpenAL hands queued sound to Web Audio only this far ahead of the clock; a slow frame that
    // blocks the page longer than that would be heard as a gap, so hand over all that is queued.
    if (typeof AL !== 'undefined') AL.QUEUE_LOOKAHEAD = 0.5;
    var unlock = function() {
        if (document.hidden) return;
        window.waxlineAudio.unlocked = true;
        if (!window.waxlineAudio.opened) {
            window.waxlineAudio.opened = true;
            Module.ccall('wx_web_open_audio', null, ['number'], [platform]);
        }
        each(function(ac) { if (ac.state !== 'running') ac.resume(); });
    };
    document.addEventListener('pointerdown', function(e) { if (e.pointerType === 'mouse') unlock(); }, true);
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function(type) { document.addEventListener(type, unlock, true); });
    document.addEventListener('visibilitychange', function() {
        each(function(ac) { if (document.hidden) ac.suspend(); else if (ac.state !== 'running') ac.resume(); });
    });
    window.waxlineAudio = {
        state: function() { var s = 'none'; each(function(ac) { s = ac.state; }); return s; },
        output: function() { var o = null; each(function(ac, c) { o = {context: ac, node: c.gain}; }); return o; },
        playing: false,
        unlocked: false,
        opened: false,
        heardFromFrame: -1
    };
});
// Whether the page may sound: a gesture has asked for it, or the browser allowed it from the start.
EM_JS(int, wx_web_audio_allowed, (), {
    var a = window.waxlineAudio;
    return a && (a.unlocked || a.state() === 'running') ? 1 : 0;
});
EM_JS(void, wx_web_publish_audio_heard, (long frame), {
    if (window.waxlineAudio) window.waxlineAudio.heardFromFrame = frame;
});
EM_JS(void, wx_web_publish_audio, (int playing), {
    if (window.waxlineAudio) window.waxlineAudio.playing = !!playing;
});
// A restored context has no extension enabled. The first one had every extension the browser
// offers (Emscripten enables them all when it makes a context, and the renderer asks for none of
// its own): enable them again the same way.
EM_JS(void, wx_web_enable_extensions, (int handle), {
    var context = GL.contexts[handle];
    if (!context || !GL.initExtensions) return;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
});
// The game's log is a record of what happened, not a list of warnings: it goes to the console's
// plain log (stderr would make every line a warning).
EM_JS(void, wx_web_console_log, (const char* text), {
    console.log(UTF8ToString(text));
});
EM_JS(void, wx_web_show_status, (const char* text), {
    var el = document.getElementById('status');
    if (el) el.textContent = UTF8ToString(text);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void wx_web_open_audio(void* platform) {
    static_cast<wx::WebPlatform*>(platform)->OpenAudio();
}

namespace wx {

WebPlatform::WebPlatform() : PlatformBase(kDataFolder) {
    SetEchoLog(false);
    char tag[64] = {};
    wx_web_language(tag, sizeof tag);
    SetLanguageTag(tag);
}

void WebPlatform::Log(const std::string& line) {
    PlatformBase::Log(line);
    wx_web_console_log(line.c_str());
}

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
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPlatform::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPlatform::OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPlatform::OnBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebPlatform::OnVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, &WebPlatform::OnContext);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, &WebPlatform::OnContext);

    wx_web_install_audio_unlock(this);

    webstorage::Mount(kDataFolder, &_storage);
    _lastTime = emscripten_get_now();
    // The browser's animation callback drives frames; the infinite-loop flag keeps this stack frame.
    emscripten_set_main_loop_arg(&WebPlatform::FrameThunk, this, 0, EM_TRUE);
}

bool WebPlatform::AssetArrived(const std::string& path) {
    return wx_web_asset_arrived(path.c_str()) != 0;
}

void WebPlatform::OpenAudio() {
    const char* audioError = nullptr;
    if (!_audio.Open(&audioError)) Log(std::string("audio: ") + audioError + ", playing silently");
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
    // The page sizes the canvas in CSS pixels; the drawing buffer has CSS size x a pixel ratio of
    // the device's, capped and lowered while frames run long.
    const double wasWidth = _width, wasHeight = _height, wasCssWidth = _cssWidth, wasCssHeight = _cssHeight;
    emscripten_get_element_css_size(kCanvas, &_cssWidth, &_cssHeight);
    _cssWidth = std::max(_cssWidth, 1.0);
    _cssHeight = std::max(_cssHeight, 1.0);
    _pixelRatio.SetDeviceRatio(emscripten_get_device_pixel_ratio());
    const double ratio = _pixelRatio.Ratio();
    const int width = std::max(1, static_cast<int>(std::lround(_cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(_cssHeight * ratio)));
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        emscripten_set_canvas_element_size(kCanvas, _width, _height);
        // Fingers down stay where they are on the page: a new resolution is no movement.
        if (wasWidth > 0 && wasHeight > 0) {
            const double sx = (_width / _cssWidth) / (wasWidth / wasCssWidth);
            const double sy = (_height / _cssHeight) / (wasHeight / wasCssHeight);
            _touches.Remap(static_cast<float>(sx), static_cast<float>(sy),
                           static_cast<float>(_height - wasHeight * sy));
        }
    }
}

void WebPlatform::FrameThunk(void* self) {
    static_cast<WebPlatform*>(self)->Frame();
}

void WebPlatform::Frame() {
    if (!_storage.ready) return;  // the save must be loaded before the game starts
    const double now = emscripten_get_now();
    const double elapsed = (now - _lastTime) / 1000.0;
    double dt = std::clamp(elapsed, 0.0, kMaxFrameTime);
    _lastTime = now;
    if (_hidden || _contextLost) return;  // paused: the game does not go on behind the player's back
    // The ratio is settled before the player first touches the game: a new buffer size under a
    // level in play would move every finger's pixels, and the run's replay would go astray.
    if (_started && !_touchedOnce) _pixelRatio.FrameTook(elapsed);
    FitCanvas();
    // The time spent loading is no game time: the first frame gets one nominal frame.
    if (!_started) dt = 1.0 / (_targetFps > 0 ? _targetFps : 60);
    BuildInput(dt);
    if (!_started) {
        _started = true;
        if (_callbacks.init) _callbacks.init();
    }
    if (_callbacks.frame) _callbacks.frame(dt);
    if (_callbacks.holdingFirstFrame && _callbacks.holdingFirstFrame()) return;
    if (_audioSource) PumpAudio(dt);
    ++_frames;
    wx_web_publish_frame(_frames);
    wx_web_publish_audio(_audio.IsPlaying());
    if (_quit) {
        emscripten_cancel_main_loop();
        if (_callbacks.shutdown) _callbacks.shutdown();
    }
}

void WebPlatform::PumpAudio(double dt) {
    if (!_audioHeard && wx_web_audio_allowed()) {
        // The sounds of the frames before went by unheard; the music starts from its beginning.
        _audioHeard = true;
        _audioSource->OutputHeard();
        wx_web_publish_audio_heard(_frames);
    }
    if (_audioHeard) {
        _audio.Pump(*_audioSource, dt);
        return;
    }
    // Skipped in step with the game, so the unlock does not bring a pile of stale sounds at once.
    _audioFrameDebt += dt * kAudioRate;
    const auto frames = static_cast<size_t>(_audioFrameDebt);
    _audioFrameDebt -= static_cast<double>(frames);
    _audioSource->Skip(frames);
}

void WebPlatform::BuildInput(double dt) {
    _keys.Frame(_touches, kKeyFinger, dt, static_cast<float>(_width));
    _input.touches = _touches.NextFrame();
    MouseFromPrimaryTouch(_input, _primaryTouchDown);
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
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            self->_touchedOnce = true;
            self->_touches.Down(p.identifier, x, y);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            self->_touches.Move(p.identifier, x, y);
        else
            self->_touches.Up(p.identifier, x, y);
        wx_web_publish_touch(x, y, type, self->_width / self->_cssWidth);
    }
    return EM_TRUE;  // no emulated mouse events, no scrolling or zooming
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    auto* self = static_cast<WebPlatform*>(userData);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    float x = 0, y = 0;
    self->ToCanvas(event->targetX, event->targetY, x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        self->_touchedOnce = true;
        self->_mouseDown = true;
        self->_touches.Down(kMouseFinger, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (self->_mouseDown) self->_touches.Move(kMouseFinger, x, y);
    } else if (self->_mouseDown) {
        self->_mouseDown = false;
        self->_touches.Up(kMouseFinger, x, y);
    }
    // A release outside the canvas is the page's too.
    return type == EMSCRIPTEN_EVENT_MOUSEUP ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebPlatform::OnKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    auto* self = static_cast<WebPlatform*>(userData);
    const std::string code = event->code;
    KeySteering::Side side = KeySteering::Side::Left;
    if (code == "ArrowLeft" || code == "KeyA")
        side = KeySteering::Side::Left;
    else if (code == "ArrowRight" || code == "KeyD")
        side = KeySteering::Side::Right;
    else
        return EM_FALSE;
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;  // the browser's shortcuts
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down) self->_touchedOnce = true;
    if (!(down && event->repeat)) self->_keys.Key(side, down);
    return EM_TRUE;  // the arrows do not scroll the page
}

EM_BOOL WebPlatform::OnBlur(int, const EmscriptenFocusEvent*, void* userData) {
    static_cast<WebPlatform*>(userData)->_keys.ReleaseAll();
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    auto* self = static_cast<WebPlatform*>(userData);
    self->_hidden = event->hidden;
    if (self->_hidden) self->_keys.ReleaseAll();
    // The time away is no game time.
    if (!self->_hidden) self->_lastTime = emscripten_get_now();
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnContext(int type, const void*, void* userData) {
    auto* self = static_cast<WebPlatform*>(userData);
    if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST) {
        self->_contextLost = true;
        self->Log("web: graphics context lost, waiting for it to come back");
        if (self->_started && self->_callbacks.graphicsLost) self->_callbacks.graphicsLost();
        return EM_TRUE;  // prevents the default, which would never restore the context
    }
    self->_contextLost = false;
    self->_lastTime = emscripten_get_now();
    self->Log("web: graphics context restored");
    emscripten_webgl_make_context_current(self->_context);
    wx_web_enable_extensions(self->_context);
    return EM_TRUE;
}

GlProcLoader WebPlatform::GlLoader() const {
    // The renderer calls WebGL through its imports (GlApi), so the loader only says that a context
    // is there. emscripten_webgl_get_proc_address would link in a binding of every GL function.
    GlProcLoader none = [](const char*) -> void* { return nullptr; };
    return _context > 0 ? none : nullptr;
}

void WebPlatform::SyncData() {
    webstorage::Sync();
}

void WebPlatform::KeepFile(const std::string& path) {
    webstorage::Keep(path.c_str());
}

void WebPlatform::OnHaptic(HapticKind kind) {
    // Recorded either way (PlatformBase); the device only buzzes once the player has touched it.
    if (_touchedOnce) wx_web_vibrate(static_cast<int>(kind));
}

}  // namespace wx
