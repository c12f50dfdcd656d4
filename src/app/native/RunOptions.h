#pragma once

#include <optional>
#include <string>

namespace wx {

/// The command line of the native binary (see docs/runner.md).
struct RunOptions {
    bool headless = false;
    std::string dataDir;        ///< empty: the platform's default
    std::string assetsDir;
    int64_t frames = 0;         ///< 0: no limit
    double seconds = 0;         ///< 0: no limit
    double fps = 45;
    uint64_t seed = 1;
    std::string reportPath;
    std::string inputPath;      ///< input script (JSON)
    std::string screenshotPath;
    std::optional<double> screenshotAt;
    int screenshotWidth = 540;
    int screenshotHeight = 960;
};

}  // namespace wx
