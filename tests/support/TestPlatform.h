#pragma once
// A platform for tests: no window, no loop of its own, a fresh temporary data folder, scripted input.

#include "platform/PlatformBase.h"

#include <filesystem>
#include <string>

namespace wx::test {

/// A fresh, empty folder under the system temp dir; removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::string Str() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

class TestPlatform : public PlatformBase {
public:
    explicit TestPlatform(const std::string& dataPath) : PlatformBase(dataPath) { SetEchoLog(false); }
    void Run(AppCallbacks) override {}
    int Width() const override { return width; }
    int Height() const override { return height; }
    GlProcLoader GlLoader() const override { return nullptr; }
    /// Input the next frames will see; tests write it directly.
    InputState& MutableInput() { return _input; }
    bool DataKept() const override { return dataKept; }

    int width = 1080;
    int height = 1920;
    bool dataKept = true;  ///< what DataKept answers: false stands for storage that refused a write
};

}  // namespace wx::test
