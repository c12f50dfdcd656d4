#pragma once
// The backend without a window: a fixed frame clock, scripted input, recorded haptics and an
// optional offscreen GL context for screenshots. Frames run as fast as the machine allows; game
// time advances by exactly 1/clock rate per frame, so the same input gives the same run.

#include "platform/PlatformBase.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace wx {

class EglOffscreen;

class HeadlessPlatform : public PlatformBase {
public:
    /// Called before every frame to script that frame's input; `frame` counts from 0 and `time` is
    /// the game time in seconds at the start of the frame.
    using InputProvider = std::function<void(InputState& input, int64_t frame, double time)>;

    /// Uses `dataPath` as the data folder, or a fresh temporary folder (removed again by the
    /// destructor) when it is empty.
    explicit HeadlessPlatform(std::string dataPath = {});
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    /// Calls init, then frame (dt = 1 / clock rate) until RequestQuit() or the frame limit, then shutdown.
    void Run(AppCallbacks callbacks) override;

    /// Frames per second of the fixed clock (default 45); values <= 0 are ignored. Separate from
    /// SetTargetFrameRate, which only paces real-time loops and is ignored here.
    void SetClockRate(double fps);
    /// Seconds per frame of the fixed clock.
    double FrameTime() const { return 1.0 / _clockRate; }
    /// Stops Run after this many frames; 0 (the default) means no limit.
    void SetFrameLimit(int64_t frames) { _frameLimit = frames; }
    /// Frames completed so far.
    int64_t FrameCount() const { return _frames; }
    /// Game time in seconds of the clock: FrameCount() * FrameTime().
    double Time() const { return static_cast<double>(_frames) * FrameTime(); }

    /// Input for the next frames; it persists until changed (touch deltas and press edges included).
    InputState& MutableInput() { return _input; }
    /// Installs a per-frame input script (replaces any earlier one); called before each frame callback.
    void SetInputProvider(InputProvider provider) { _inputProvider = std::move(provider); }

    /// Surface size used when there is no offscreen context (default 1080 x 1920).
    void SetSize(int width, int height);
    int Width() const override { return _width; }
    int Height() const override { return _height; }

    /// Creates the offscreen GL context of w x h pixels; the size becomes the surface size. False
    /// (and logged) when EGL cannot give one; the platform then stays without GL.
    bool EnableOffscreen(int width, int height);
    /// Whether an offscreen context exists.
    bool HasOffscreen() const { return _offscreen != nullptr; }
    /// Makes the offscreen context current and binds its framebuffer for drawing (there is no
    /// framebuffer 0 without a window: a renderer that binds 0 must call this instead).
    void BindOffscreen();
    /// The offscreen framebuffer as RGBA8 rows, bottom row first; empty without a context.
    std::vector<uint8_t> ReadPixels() const;
    GlProcLoader GlLoader() const override;

    /// Keeps the sound of the run in memory (off by default: a long run would hold a lot). Without
    /// it the sound source only moves on, as far as a mix would have taken it, mixing nothing (so
    /// set it before the run).
    void SetKeepAudio(bool keep) { _keepAudio = keep; }
    /// The sound kept so far: interleaved stereo at kAudioRate, Render()ed from the audio source
    /// after each frame (exactly the frame's share of samples, so the same run gives the same mix).
    const std::vector<float>& AudioMix() const { return _audioMix; }
    /// Writes AudioMix() as a 16-bit PCM stereo WAV file; false when the file cannot be written.
    bool WriteAudioWav(const std::string& path) const;

private:
    void MixFrameAudio(double dt);

    HeadlessPlatform(std::string dataPath, bool ownsDataPath);

    std::unique_ptr<EglOffscreen> _offscreen;
    InputProvider _inputProvider;
    double _clockRate = 45.0;
    int64_t _frameLimit = 0;
    int64_t _frames = 0;
    int _width = 1080;
    int _height = 1920;
    bool _ownsDataPath = false;
    std::vector<float> _audioMix;
    bool _keepAudio = false;
    double _audioFrameDebt = 0;  // samples owed to the mix below one whole frame
};

}  // namespace wx
