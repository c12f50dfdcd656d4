#pragma once
// Streams an AudioSource to OpenAL: one source fed from queued 16-bit stereo buffers, topped up
// after each frame to what AudioQueueDepth asks for (the device updates a frame spans). Serves the
// desktop (OpenAL Soft) and the browser (Emscripten's OpenAL over Web Audio). Without a device it
// stays silent and says so once.

#include "platform/AudioQueueDepth.h"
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

    static constexpr int kBufferFrames = AudioQueueDepth::kBufferFrames;
    static constexpr int kMaxBuffers = AudioQueueDepth::kMaxBuffers;

private:
    void Fill(unsigned buffer, AudioSource& source);
    int Queued() const;

    void* _device = nullptr;
    void* _context = nullptr;
    unsigned _source = 0;
    std::vector<unsigned> _free;  // buffers made and not queued
    int _made = 0;
    bool _started = false;  ///< the source has been played (so stopped now means it ran dry)
    AudioQueueDepth _depth;
    std::vector<float> _mix;
    std::vector<int16_t> _pcm;
};

}  // namespace wx
