#pragma once
// Streams an AudioSource to OpenAL: one source fed from queued 16-bit stereo buffers, topped up
// after each frame to cover twice the longest recent frame (slow frames queue more, fast ones
// keep the delay short). Serves the desktop (OpenAL Soft) and the browser
// (Emscripten's OpenAL over Web Audio). Without a device it stays silent and says so once.

#include "platform/Platform.h"

#include <cstdint>
#include <vector>

namespace wx {

class OpenAlOutput {
public:
    OpenAlOutput() = default;
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    /// Opens the default device; false (and `error` set) when there is none.
    bool Open(const char** error);
    bool IsOpen() const { return _device != nullptr; }
    /// Tops the queue up from `source` for frames of `dt` seconds and restarts playback after an
    /// underrun.
    void Pump(AudioSource& source, double dt);
    /// Whether the OpenAL source is playing now (read by the browser tests).
    bool IsPlaying() const;

    static constexpr int kBufferFrames = 1024;
    static constexpr int kMinQueued = 3;
    static constexpr int kMaxBuffers = 24;

private:
    void Fill(unsigned buffer, AudioSource& source);
    int Queued() const;

    void* _device = nullptr;
    void* _context = nullptr;
    unsigned _source = 0;
    std::vector<unsigned> _free;  // buffers made and not queued
    int _made = 0;
    double _slowest = 0;  // the longest recent frame, decaying
    std::vector<float> _mix;
    std::vector<int16_t> _pcm;
};

}  // namespace wx
