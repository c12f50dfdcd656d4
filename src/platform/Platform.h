#pragma once
// The small interface between the game and the outside world. The platform owns the frame loop:
// the app hands it callbacks and the backend decides when frames happen (a desktop loop, the
// browser's animation callback, or a fixed headless clock).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wx {

/// The phone platform's standard haptic kinds.
enum class HapticKind {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

/// Name of a haptic kind as used in logs and reports ("LightImpact" …).
const char* HapticKindName(HapticKind kind);

/// One touch as the game sees it: position and movement since the last frame, in window pixels
/// with the origin at the bottom left (x right, y up).
struct Touch {
    int fingerId = 0;
    float x = 0, y = 0;
    float deltaX = 0, deltaY = 0;
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

/// Input state for the current frame; filled by the backend before each frame callback.
struct InputState {
    std::vector<Touch> touches;    ///< active touches (empty on the desktop)
    bool mouseDown = false;        ///< primary mouse button held
    bool mousePressed = false;     ///< went down this frame
    bool mouseReleased = false;    ///< went up this frame
    float mouseX = 0, mouseY = 0;  ///< window pixels, origin bottom left
    float mouseDeltaX = 0, mouseDeltaY = 0;
};

/// Callbacks the app hands to the platform. `frame` receives the unscaled frame time in seconds.
struct AppCallbacks {
    std::function<void()> init;
    std::function<void(double dt)> frame;
    std::function<void()> shutdown;
    /// The graphics context was lost: every GL object is gone. Frames pause until it is back; the
    /// next frame drawn must build its GL resources afresh.
    std::function<void()> graphicsLost;
    /// True while the app holds its first frame back (a file it needs to draw it is still on its
    /// way): the platform keeps its loading state shown and counts no frame yet.
    std::function<bool()> holdingFirstFrame;
};

/// What the sound output pulls from: interleaved stereo frames (left, right) in [-1, 1] at
/// Platform::kAudioRate. Called on the frame loop's thread, between frames.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void Render(float* stereo, size_t frames) = 0;
    /// Moves on by `frames` exactly as Render would, where nobody listens to the samples.
    virtual void Skip(size_t frames) = 0;
    /// Moves on as Skip does where nothing that follows is heard either (a run that keeps no
    /// sound): nothing is mixed to carry into a later Render.
    virtual void Discard(size_t frames) { Skip(frames); }
    /// The output was silent until now (a page before the browser lets it sound) and is heard
    /// from here on.
    virtual void OutputHeard() {}
};

/// Function that resolves GL entry points for the current context (nullptr when there is no GL).
using GlProcLoader = void* (*)(const char* name);

class Platform {
public:
    virtual ~Platform() = default;

    /// Runs the loop until the app quits (desktop, headless) or returns at once and keeps going
    /// from the browser's callbacks (web). Calls init once, then frame repeatedly, then shutdown.
    virtual void Run(AppCallbacks callbacks) = 0;
    /// Asks the loop to end after the current frame.
    virtual void RequestQuit() = 0;
    /// Frames per second the game asks for. The desktop and the browser draw at the display's rate
    /// (vsync, the animation callback) whatever it is; the headless clock runs at its own rate.
    virtual void SetTargetFrameRate(int fps) = 0;

    /// Size of the drawable surface in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// GL loader of the backend's context; nullptr when the backend renders nothing.
    virtual GlProcLoader GlLoader() const = 0;
    /// Presents the frame drawn into the default framebuffer (no-op without a window).
    virtual void Present() {}

    /// Input for the current frame.
    virtual const InputState& Input() const = 0;

    /// The persistent data folder (no trailing slash). Created on first use.
    virtual std::string DataPath() const = 0;
    /// Makes files written under DataPath() durable (web: sync to the browser's storage).
    virtual void SyncData() {}
    /// Takes the data folder for this game until the platform goes, so that a second game started
    /// on the same folder knows; false when another game holds it. Asking again answers the same.
    virtual bool LockDataFolder() { return true; }
    /// Makes one file under DataPath() durable before returning, even if the program ends right
    /// after (web: a synchronous copy beside the browser's storage); then syncs like SyncData().
    virtual void KeepFile(const std::string& path) {
        (void)path;
        SyncData();
    }
    /// False once files written under DataPath() are no longer kept this run (web: the browser's
    /// storage refused a write, or the game was opened in another tab, which owns the folder now).
    virtual bool DataKept() const { return true; }

    /// Whether the asset file at `path` can be read now. A platform that brings some assets after
    /// the start (the browser fetches them apart from its first download) starts fetching the file
    /// when first asked and answers false until it is in.
    virtual bool AssetArrived(const std::string& path) {
        (void)path;
        return true;
    }

    /// Appends one line to the log.
    virtual void Log(const std::string& line) = 0;
    /// The newest lines logged, oldest first (kept for reports and tests; see LogLinesDropped).
    virtual const std::vector<std::string>& LogLines() const = 0;
    /// Older lines no longer in LogLines().
    virtual size_t LogLinesDropped() const = 0;

    /// Plays a haptic kind if the device can (recorded in headless runs).
    virtual void PlayHaptic(HapticKind kind) = 0;
    /// The newest kinds played, in order (see HapticsDropped).
    virtual const std::vector<HapticKind>& HapticsPlayed() const = 0;
    /// Older kinds no longer in HapticsPlayed().
    virtual size_t HapticsDropped() const = 0;

    /// The system's (browser's) language tag, such as "zh_CN.UTF-8" or "en-US"; empty when unknown.
    virtual std::string LanguageTag() const { return {}; }
    /// The local calendar day (platform/CalendarDay.h); nothing when the run has no date (a
    /// headless run without one), so nothing in it may depend on the day.
    virtual std::optional<int> Today() const { return std::nullopt; }
    /// While a replay is watched, Today() is the day it was recorded on (or none), not the clock's:
    /// the daily reward it met is part of its run. Held false goes back to the platform's own day.
    virtual void HoldToday(bool held, std::optional<int> day) {
        (void)held;
        (void)day;
    }
    /// While a replay is watched, LanguageTag() is the language it was recorded in ("zh" or "en"),
    /// so its screens read, and lay out, as they did. Held false goes back to the system's.
    virtual void HoldLanguage(bool held, std::string tag) {
        (void)held;
        (void)tag;
    }
    /// Frames per second of the sound output.
    static constexpr int kAudioRate = 44100;
    /// Connects the sound output to a source (nullptr disconnects). The backend pulls from it
    /// after each frame: OpenAL on the desktop and in the browser, a mix in memory headless.
    virtual void SetAudioSource(AudioSource* source) = 0;

    /// A random integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    virtual int RandomRange(int minInclusive, int maxExclusive) = 0;
    /// Reseeds the random source (deterministic in headless runs).
    virtual void Seed(uint64_t seed) = 0;
    /// Where the random source stands: its seed and the numbers drawn since, so a replay can put
    /// it back there. Sources that cannot say report {0, 0}.
    struct RandomState {
        uint64_t seed = 0;
        uint64_t draws = 0;
    };
    virtual RandomState RandomNow() const { return {}; }
    virtual void RestoreRandom(const RandomState& state) { Seed(state.seed); }
};

}  // namespace wx
