#pragma once
// The shipped level files (level_01 …), in order, and a bot's in-process run of one, for tests
// that play every one.

#include "app/native/RunOptions.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace wx::test {

inline std::vector<std::string> ShippedLevels() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(WX_ASSETS_DIR) / "levels"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // level_100 comes after level_99, not after level_10
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return names;
}

/// A headless run of the shipped level `level` by `bot`, with its data in `dataDir`.
inline RunOptions ShippedLevelBotRun(const std::string& level, const std::string& bot,
                                     const std::string& dataDir) {
    RunOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.assetsDir = WX_ASSETS_DIR;
    options.levelFile = (std::filesystem::path(WX_ASSETS_DIR) / "levels" / (level + ".json")).string();
    options.autoplay = true;
    options.bot = bot;
    return options;
}

}  // namespace wx::test
