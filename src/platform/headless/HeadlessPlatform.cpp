#include "platform/headless/HeadlessPlatform.h"

#include "platform/headless/EglOffscreen.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace wx {

namespace {

// A folder of our own under the system's temp folder; mkdtemp makes the name unique even when many
// tests run in parallel.
std::string MakeTempDataFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "waxline-XXXXXX").string();
    if (ec) pattern = "/tmp/waxline-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return "waxline-data";
    return pattern;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(std::string dataPath)
    : HeadlessPlatform(dataPath.empty() ? MakeTempDataFolder() : dataPath, dataPath.empty()) {}

HeadlessPlatform::HeadlessPlatform(std::string dataPath, bool ownsDataPath)
    : PlatformBase(std::move(dataPath)), _ownsDataPath(ownsDataPath) {}

HeadlessPlatform::~HeadlessPlatform() {
    _offscreen.reset();
    if (_ownsDataPath) {
        std::error_code ec;
        std::filesystem::remove_all(PlatformBase::DataPath(), ec);
    }
}

void HeadlessPlatform::Run(AppCallbacks callbacks) {
    _quit = false;
    if (callbacks.init) callbacks.init();
    const double dt = FrameTime();
    while (!_quit && (_frameLimit <= 0 || _frames < _frameLimit)) {
        if (_inputProvider) _inputProvider(_input, _frames, Time());
        if (callbacks.frame) callbacks.frame(dt);
        ++_frames;
    }
    if (callbacks.shutdown) callbacks.shutdown();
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

GlProcLoader HeadlessPlatform::GlLoader() const { return _offscreen ? EglOffscreen::Loader() : nullptr; }

}  // namespace wx
