/*
 * Runs the game loop on the desktop: it opens a window, gathers input, calls the game's frame
 * function, shows the result and feeds the audio. GLFW's callbacks record button edges, steering
 * keys or a close request while events are polled; PollInput then merges these with the polled
 * cursor and button into _input. Run therefore polls events first, then input, and only then runs
 * the frame. The window carries a pointer to its GlfwPlatform, through which the static callbacks
 * reach the object.
 */
#include "platform/glfw/GlfwPlatform.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace wx {

namespace {

// A long stall (window dragged, debugger) must not fast-forward the game by seconds.
constexpr double kMaxFrameTime = 1.0 / 3.0;

// glfwGetProcAddress needs a current context, which is why GlLoader hands this out only once the
// window exists.
void* LoadGlProc(const char* name) {
    return reinterpret_cast<void*>(glfwGetProcAddress(name));
}

GlfwPlatform* Owner(GLFWwindow* window) {
    return static_cast<GlfwPlatform*>(glfwGetWindowUserPointer(window));
}

}  // namespace

GlfwPlatform::GlfwPlatform(std::string dataPath)
    : PlatformBase(dataPath.empty() ? DefaultDataPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                    : std::move(dataPath)) {}

GlfwPlatform::~GlfwPlatform() {
    if (_window) glfwDestroyWindow(_window);
    if (_glfwReady) glfwTerminate();
}

// With XDG_DATA_HOME "data", which is relative, and HOME "/home/me" the result is
// "/home/me/.local/share/waxline"; with "/x" it is "/x/waxline".
std::string GlfwPlatform::DefaultDataPath(const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/waxline";
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/waxline";
    return "waxline-data";
}

void GlfwPlatform::SetWindowSize(int width, int height) {
    if (width > 0 && height > 0 && !_window) {
        _windowWidth = width;
        _windowHeight = height;
    }
}

bool GlfwPlatform::OpenWindow() {
    if (_window) return true;
    if (!_glfwReady) {
        glfwSetErrorCallback([](int, const char* message) { std::fprintf(stderr, "glfw: %s\n", message); });
        if (!glfwInit()) {
            Log("glfw: cannot initialise (no display?)");
            return false;
        }
        _glfwReady = true;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    _window = glfwCreateWindow(_windowWidth, _windowHeight, "Waxline", nullptr, nullptr);
    // GLFW stays initialised after this failure, so another call goes straight to creating the
    // window, and the destructor still terminates GLFW.
    if (!_window) {
        Log("glfw: cannot open a window with an OpenGL 3.3 core context");
        return false;
    }
    glfwSetWindowUserPointer(_window, this);
    glfwSetMouseButtonCallback(_window, &GlfwPlatform::OnMouseButton);
    glfwSetKeyCallback(_window, &GlfwPlatform::OnKey);
    glfwSetWindowFocusCallback(_window, &GlfwPlatform::OnFocus);
    glfwMakeContextCurrent(_window);
    // Frames come at the display's rate; the engine's fixed steps and drawing between them keep
    // motion smooth whatever that rate is.
    glfwSwapInterval(1);
    // PollInput refreshes the size each frame, but init runs before the first poll and may already
    // ask for Width() and Height().
    glfwGetFramebufferSize(_window, &_fbWidth, &_fbHeight);
    return true;
}

void GlfwPlatform::Run(AppCallbacks callbacks) {
    if (!OpenWindow()) return;
    // A quit requested before Run is dropped, while one made in init skips the loop and goes on to
    // shutdown.
    _quit = false;
    const char* audioError = nullptr;
    if (!_audio.Open(&audioError)) Log(std::string("audio: ") + audioError + ", playing silently");
    if (callbacks.init) callbacks.init();
    // Read after init, so time spent loading does not count in the first frame's dt.
    double last = glfwGetTime();
    for (int64_t frame = 0;
         !_quit && !glfwWindowShouldClose(_window) && (_frameLimit <= 0 || frame < _frameLimit); ++frame) {
        const double frameStart = glfwGetTime();
        const double dt = std::clamp(frameStart - last, 0.0, kMaxFrameTime);
        last = frameStart;
        glfwPollEvents();
        PollInput(dt);
        _presented = false;
        if (callbacks.frame) callbacks.frame(dt);
        // A frame that called Present itself has set _presented; swapping again would replace the
        // picture it just showed.
        if (!_presented) Present();
        if (onFrameWork) onFrameWork(glfwGetTime() - frameStart);
        if (_audioSource) _audio.Pump(*_audioSource, dt);
        WaitForNextFrame(frameStart);
    }
    if (callbacks.shutdown) callbacks.shutdown();
}

void GlfwPlatform::PollInput(double dt) {
    glfwGetFramebufferSize(_window, &_fbWidth, &_fbHeight);
    int winW = 0, winH = 0;
    glfwGetWindowSize(_window, &winW, &winH);
    double cx = 0, cy = 0;
    glfwGetCursorPos(_window, &cx, &cy);
    // Cursor positions are in screen units, top-left origin; the game wants framebuffer pixels
    // from the bottom left, which differ on HiDPI screens.
    const double sx = winW > 0 ? static_cast<double>(_fbWidth) / winW : 1.0;
    const double sy = winH > 0 ? static_cast<double>(_fbHeight) / winH : 1.0;
    // In a 540 x 960 window with a 1080 x 1920 framebuffer both factors are 2, so a cursor at
    // (100, 200) becomes (200, 1520).
    const auto x = static_cast<float>(cx * sx);
    const auto y = static_cast<float>(_fbHeight - cy * sy);

    InputState& in = _input;
    const bool wasDown = in.mouseDown;
    in.mouseDown = glfwGetMouseButton(_window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
    // The polled button shows only its current state. After a click that begins and ends between
    // two polls mouseDown is false, yet the latches set both mousePressed and mouseReleased.
    in.mousePressed = _pressLatched || (!wasDown && in.mouseDown);
    in.mouseReleased = _releaseLatched || (wasDown && !in.mouseDown);
    _pressLatched = _releaseLatched = false;
    in.mouseDeltaX = x - in.mouseX;
    in.mouseDeltaY = y - in.mouseY;
    in.mouseX = x;
    in.mouseY = y;

    // The desktop has no touch screen: the held left button stands in for the first finger.
    in.touches.clear();
    if (in.mouseDown || in.mouseReleased) {
        Touch t;
        t.x = x;
        t.y = y;
        t.deltaX = in.mouseDeltaX;
        t.deltaY = in.mouseDeltaY;
        t.phase = in.mousePressed                    ? Touch::Phase::Began
                  : !in.mouseDown                    ? Touch::Phase::Ended
                  : (t.deltaX != 0 || t.deltaY != 0) ? Touch::Phase::Moved
                                                     : Touch::Phase::Stationary;
        // The cursor's travel up to the press was hovering, not a drag.
        if (t.phase == Touch::Phase::Began) t.deltaX = t.deltaY = 0;
        in.touches.push_back(t);
    }
    // The steering keys' finger comes after the mouse's, which keeps finger 0.
    _keys.Frame(_keyFinger, 0, dt, static_cast<float>(_fbWidth));
    for (Touch t : _keyFinger.NextFrame()) {
        // The tracker numbers its fingers from 0 on its own, which would clash with the mouse's
        // touch.
        t.fingerId = 1;
        in.touches.push_back(t);
    }
}

void GlfwPlatform::WaitForNextFrame(double frameStart) {
    // Vsync paces the loop; where the driver ignores it (some virtual displays) frames are held
    // to the monitor's refresh rate instead of spinning.
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    const int rate = mode && mode->refreshRate > 0 ? mode->refreshRate : 60;
    // At 60 Hz a frame gets about 16.7 ms from its start: after 5 ms of work 11.7 ms remain, and a
    // swap that already waited for the display leaves little or nothing.
    const double remaining = frameStart + 1.0 / rate - glfwGetTime();
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

GlProcLoader GlfwPlatform::GlLoader() const {
    return _window ? &LoadGlProc : nullptr;
}

void GlfwPlatform::Present() {
    if (_window) glfwSwapBuffers(_window);
    _presented = true;
    if (!_swapped) {
        // Set before the call, so an onFirstSwap that itself presents is not called again.
        _swapped = true;
        if (onFirstSwap) onFirstSwap();
    }
}

void GlfwPlatform::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    GlfwPlatform* self = Owner(window);
    if (action == GLFW_PRESS) self->_pressLatched = true;
    if (action == GLFW_RELEASE) self->_releaseLatched = true;
}

void GlfwPlatform::OnKey(GLFWwindow* window, int key, int, int action, int) {
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) glfwSetWindowShouldClose(window, GLFW_TRUE);
    // A repeat is not GLFW_PRESS, so without this return it would count as key up and release a
    // held steering key.
    if (action == GLFW_REPEAT) return;
    const bool down = action == GLFW_PRESS;
    if (key == GLFW_KEY_LEFT || key == GLFW_KEY_A) Owner(window)->_keys.Key(KeySteering::Side::Left, down);
    if (key == GLFW_KEY_RIGHT || key == GLFW_KEY_D) Owner(window)->_keys.Key(KeySteering::Side::Right, down);
}

void GlfwPlatform::OnFocus(GLFWwindow* window, int focused) {
    if (!focused) Owner(window)->_keys.ReleaseAll();
}

}  // namespace wx
