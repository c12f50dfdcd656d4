#pragma once
// Reads back what the headless runner's --audio-out writes: 16-bit PCM WAV.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wx {

struct WavData {
    uint32_t rate = 0;
    uint16_t channels = 0, bits = 0;
    std::vector<int16_t> samples;  ///< interleaved

    /// The samples as floats in [-1, 1).
    std::vector<float> Floats() const;
};

/// The file's samples; nothing when it is not a plain 44-byte-header PCM WAV.
std::optional<WavData> ReadWav(const std::string& path);

}  // namespace wx
