#pragma once
// The names of the shipped level files (level_01 …), in order, for tests that play every one.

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
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace wx::test
