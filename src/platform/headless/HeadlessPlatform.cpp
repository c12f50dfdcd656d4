/*
 * Runs the game in a plain loop on a clock that counts frames, so game time never depends on how
 * long a frame took. Each turn runs the input script, then the frame callback, then moves the
 * sound source on by that frame's share of samples, and only then counts the frame. Kept sound can
 * be written out as a WAV file, and pixels can be read back once an offscreen context is enabled.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/headless/EglOffscreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace wx {

namespace {

// A folder of our own under the system's temp folder; mkdtemp makes the name unique even when many
// tests run in parallel.
std::string MakeTempDataFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "waxline-XXXXXX").string();
    if (ec) pattern = "/tmp/waxline-XXXXXX";
    // mkdtemp replaces the X's inside the string itself, so on success pattern holds the folder's
    // real name.
    if (::mkdtemp(pattern.data()) == nullptr) return "waxline-data";
    return pattern;
}

}  // namespace

// Both arguments read dataPath and their evaluation order is unspecified, so it is copied here,
// not moved.
HeadlessPlatform::HeadlessPlatform(std::string dataPath)
    : HeadlessPlatform(dataPath.empty() ? MakeTempDataFolder() : dataPath, dataPath.empty()) {}

HeadlessPlatform::HeadlessPlatform(std::string dataPath, bool ownsDataPath)
    : PlatformBase(std::move(dataPath)), _ownsDataPath(ownsDataPath) {}

HeadlessPlatform::~HeadlessPlatform() {
    _offscreen.reset();
    if (_ownsDataPath) {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(PlatformBase::DataPath(), ec);
    }
}

void HeadlessPlatform::Run(AppCallbacks callbacks) {
    _quit = false;
    if (callbacks.init) callbacks.init();
    const double dt = FrameTime();
    // _frames carries over between runs, so a second Run after the limit was reached goes from
    // init straight to shutdown.
    while (!_quit && (_frameLimit <= 0 || _frames < _frameLimit)) {
        if (_inputProvider) _inputProvider(_input, _frames, Time());
        if (callbacks.frame) callbacks.frame(dt);
        MixFrameAudio(dt);
        ++_frames;
    }
    if (callbacks.shutdown) callbacks.shutdown();
}

void HeadlessPlatform::MixFrameAudio(double dt) {
    if (!_audioSource) return;
    // The fraction is carried over so rounding never drifts: at 45 fps and a rate of, say, 48000,
    // a frame owes 1066.67, so 1066 are taken, then 1067.
    _audioFrameDebt += dt * kAudioRate;
    const auto frames = static_cast<size_t>(_audioFrameDebt);
    _audioFrameDebt -= static_cast<double>(frames);
    if (!_keepAudio) {
        _audioSource->Discard(frames);
        return;
    }
    const size_t start = _audioMix.size();
    _audioMix.resize(start + frames * 2, 0.0f);
    // data() is read after the resize, which may have moved the buffer.
    _audioSource->Render(_audioMix.data() + start, frames);
}

bool HeadlessPlatform::WriteAudioWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<uint32_t>(_audioMix.size() * sizeof(int16_t));
    out.write("RIFF", 4);
    // Everything after this field: 4 bytes of WAVE, 24 of fmt chunk and 8 of data header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(2);
    u32(kAudioRate);
    u32(kAudioRate * 2 * sizeof(int16_t));
    u16(2 * sizeof(int16_t));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::vector<int16_t> pcm(_audioMix.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(_audioMix[i], -1.0f, 1.0f) * 32767.0f));
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(dataBytes));
    return static_cast<bool>(out);
}

void HeadlessPlatform::SetClockRate(double fps) {
    if (fps > 0) _clockRate = fps;
}

void HeadlessPlatform::SetSize(int width, int height) {
    if (width > 0 && height > 0 && !_offscreen) {
        _width = width;
        _height = height;
    }
}

bool HeadlessPlatform::EnableOffscreen(int width, int height) {
    // Built in a local first, so a failed attempt leaves any earlier context and the size
    // untouched.
    auto offscreen = std::make_unique<EglOffscreen>();
    std::string error;
    if (!offscreen->Create(width, height, 4, &error)) {
        Log("headless: no offscreen GL context: " + error);
        return false;
    }
    _offscreen = std::move(offscreen);
    _width = _offscreen->Width();
    _height = _offscreen->Height();
    return true;
}

std::vector<uint8_t> HeadlessPlatform::ReadPixels() const {
    return _offscreen ? _offscreen->ReadPixels() : std::vector<uint8_t>{};
}

void HeadlessPlatform::BindOffscreen() {
    if (_offscreen) _offscreen->Bind();
}

GlProcLoader HeadlessPlatform::GlLoader() const {
    return _offscreen ? EglOffscreen::Loader() : nullptr;
}

}  // namespace wx
