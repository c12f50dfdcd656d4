#pragma once
// The desktop backend: one resizable GLFW window with an OpenGL 3.3 core context. The mouse stands
// in for the finger, and the steering keys slide one more (platform/KeySteering.h); positions are
// framebuffer pixels with the origin at the bottom left.

#include "platform/KeySteering.h"
#include "platform/PlatformBase.h"
#include "platform/openal/OpenAlOutput.h"

#include <cstdint>
#include <functional>

struct GLFWwindow;

namespace wx {

class GlfwPlatform : public PlatformBase {
public:
    /// Uses `dataPath` as the data folder, or DefaultDataPath() when it is empty.
    explicit GlfwPlatform(std::string dataPath = {});
    ~GlfwPlatform() override;
    GlfwPlatform(const GlfwPlatform&) = delete;
    GlfwPlatform& operator=(const GlfwPlatform&) = delete;

    /// `$XDG_DATA_HOME/waxline`, else `$HOME/.local/share/waxline`, else `./waxline-data`
    /// (arguments are the two variables' values, null when unset).
    static std::string DefaultDataPath(const char* xdgDataHome, const char* home);

    /// Window size in screen units before it opens (default 540 x 960).
    void SetWindowSize(int width, int height);
    /// Opens the window and its GL context; false (and logged) when there is no display or no GL 3.3.
    /// Run opens it too; call this first to fall back to another backend.
    bool OpenWindow();

    /// Opens the window if needed, then calls init, frames until the window closes, Escape or
    /// RequestQuit(), then shutdown. Returns at once, without calling init, when no window opens.
    void Run(AppCallbacks callbacks) override;

    int Width() const override { return _fbWidth; }
    int Height() const override { return _fbHeight; }
    GlProcLoader GlLoader() const override;
    /// Swaps buffers; Run swaps by itself after a frame that did not call this.
    void Present() override;
    /// Stops after this many frames (0: when the window closes).
    void SetFrameLimit(int64_t frames) { _frameLimit = frames; }
    /// Called once, right after the first frame is on the screen.
    std::function<void()> onFirstSwap;
    /// Called after each frame with the seconds its work took (input, the game, drawing, the
    /// swap), before the loop waits for the next one.
    std::function<void(double)> onFrameWork;

private:
    /// The frame's input; `dt` is the frame's time, for the keys' steering.
    void PollInput(double dt);
    void WaitForNextFrame(double frameStart);

    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);

    GLFWwindow* _window = nullptr;  // owned; destroyed with the platform
    int _windowWidth = 540;
    int _windowHeight = 960;
    int _fbWidth = 0;
    int _fbHeight = 0;
    bool _glfwReady = false;
    bool _presented = false;
    bool _swapped = false;
    int64_t _frameLimit = 0;
    OpenAlOutput _audio;
    bool _pressLatched = false;    // edges seen by callbacks since the last frame, so a quick
    bool _releaseLatched = false;  // click between two polls is not lost
    KeySteering _keys;
    TouchTracker _keyFinger;  // the steering keys' finger alone
};

}  // namespace wx
