#pragma once
// The browser backend: a WebGL 2 context on the page's #canvas, frames driven by the browser's
// animation callback (paused while the page is hidden or the context is lost; a restored context
// gets its extensions back and the app a new renderer), touch and mouse from the canvas (the held
// left button is a finger), steering keys (platform/KeySteering.h), vibration for haptics once the
// player has touched the page, sound through the browser's OpenAL (unlocked by the first touch,
// click or key; suspended while the page is hidden) and a data folder kept in the browser's storage
// (platform/web/WebStorage.h). Run() never returns to its caller: the browser owns the loop from
// then on and the caller's stack frame stays alive, so the platform may live on main's stack.

#include "platform/KeySteering.h"
#include "platform/PixelRatioGovernor.h"
#include "platform/PlatformBase.h"
#include "platform/TouchTracker.h"
#include "platform/openal/OpenAlOutput.h"
#include "platform/web/WebStorage.h"

#include <emscripten/html5.h>

namespace wx {

class WebPlatform : public PlatformBase {
public:
    /// The data folder is /data, loaded from the browser's storage before init runs.
    WebPlatform();

    /// Creates the GL context, mounts and loads the data folder, then lets the browser call init
    /// (once the data is loaded) and frame. Ends with shutdown after RequestQuit().
    void Run(AppCallbacks callbacks) override;

    /// Kept for the report and written to the browser console's plain log.
    void Log(const std::string& line) override;
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    /// The files the page brings after its first download are fetched when first asked for.
    bool AssetArrived(const std::string& path) override;
    /// Resolves WebGL 2 entry points by their GL ES names; nullptr without a context.
    GlProcLoader GlLoader() const override;
    /// Starts writing the data folder to the browser's storage (asynchronous, coalesced).
    void SyncData() override;
    /// Copies the file to localStorage before returning, then syncs the folder.
    void KeepFile(const std::string& path) override;
    /// Always granted: the page takes the folder over from any other tab as it mounts it (a lock
    /// file would only be stored with the folder); losing it later shows in DataKept().
    bool LockDataFolder() override { return true; }
    /// False once the browser refused a write (storage blocked or full) or another tab took the
    /// folder over (webstorage::Mount).
    bool DataKept() const override { return !_storage.failed && !_storage.taken; }
    /// Frames rendered so far.
    long FrameCount() const { return _frames; }
    /// Makes the sound device, from the page's first gesture (a device made before one would only
    /// wait suspended); without one the game plays silently.
    void OpenAudio();

protected:
    void OnHaptic(HapticKind kind) override;

private:
    bool CreateContext();
    void FitCanvas();
    void Frame();
    /// The frame's input; `dt` is the frame's time, for the keys' steering.
    void BuildInput(double dt);
    void PumpAudio(double dt);
    void ToCanvas(long cssX, long cssY, float& x, float& y) const;

    static void FrameThunk(void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnContext(int type, const void* reserved, void* self);

    AppCallbacks _callbacks;
    OpenAlOutput _audio;
    // Until the first gesture lets the page sound, the mix moves on unheard with the game.
    bool _audioHeard = false;
    double _audioFrameDebt = 0;
    TouchTracker _touches;
    KeySteering _keys;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    int _width = 0, _height = 0;  // canvas pixels
    double _cssWidth = 1, _cssHeight = 1;
    double _lastTime = 0;  // ms
    long _frames = 0;
    webstorage::Status _storage;  // set from JavaScript
    bool _started = false;
    bool _hidden = false, _contextLost = false;
    bool _touchedOnce = false;  // browsers refuse vibration before a user gesture
    bool _mouseDown = false;
    bool _primaryTouchDown = false;
    PixelRatioGovernor _pixelRatio;
};

}  // namespace wx
