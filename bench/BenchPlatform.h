#pragma once
// The platform the benchmarks run on: no window, no loop, a data folder in /tmp, input written
// directly.

#include "platform/PlatformBase.h"

#include <string>
#include <utility>

namespace wx::bench {

class BenchPlatform : public PlatformBase {
public:
    explicit BenchPlatform(int width = 540, int height = 960, std::string dataPath = "/tmp")
        : PlatformBase(std::move(dataPath)), _width(width), _height(height) {
        SetEchoLog(false);
    }
    void Run(AppCallbacks) override {}
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    GlProcLoader GlLoader() const override { return nullptr; }
    InputState& MutableInput() { return _input; }

private:
    int _width, _height;
};

}  // namespace wx::bench
