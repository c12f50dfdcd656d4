/*
 * Loads a whole WAV file into memory, accepts it only when its chunks sit at the fixed 44-byte
 * header offsets, and copies out the format fields and samples; the samples can then be rescaled
 * to floats.
 */
#include "app/native/WavRead.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace wx {

std::vector<float> WavData::Floats() const {
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<float>(samples[i]) / 32768.0f;
    return out;
}

std::optional<WavData> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first so that the header reads stay inside the buffer; an unopened file
    // yields no bytes and also ends here.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavData w;
    std::memcpy(&w.channels, bytes.data() + 22, 2);
    std::memcpy(&w.rate, bytes.data() + 24, 4);
    std::memcpy(&w.bits, bytes.data() + 34, 2);
    uint32_t dataBytes = 0;
    std::memcpy(&dataBytes, bytes.data() + 40, 4);
    if (std::memcmp(bytes.data() + 36, "data", 4) != 0 || dataBytes != bytes.size() - 44) return std::nullopt;
    w.samples.resize(dataBytes / 2);
    std::memcpy(w.samples.data(), bytes.data() + 44, dataBytes);
    return w;
}

}  // namespace wx
