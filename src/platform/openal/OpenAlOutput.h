#pragma once
// Streams an AudioSource to OpenAL: one source fed from a small ring of queued 16-bit stereo
// buffers, refilled after each frame. Serves the desktop (OpenAL Soft) and the browser
// (Emscripten's OpenAL over Web Audio). Without a device it stays silent and says so once.

#include "platform/Platform.h"

#include <array>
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
    /// Tops the queue up from `source` and restarts playback after an underrun.
    void Pump(AudioSource& source);
    /// Whether the OpenAL source is playing now (read by the browser tests).
    bool IsPlaying() const;

    static constexpr int kBufferFrames = 1024;
    static constexpr int kBufferCount = 4;

private:
    void Fill(unsigned buffer, AudioSource& source);

    void* _device = nullptr;
    void* _context = nullptr;
    unsigned _source = 0;
    std::array<unsigned, kBufferCount> _buffers{};
    std::vector<float> _mix;
    std::vector<int16_t> _pcm;
    bool _primed = false;
};

}  // namespace wx
