/*
 * Keeps an ordered list of level paths and reads them one at a time on demand. Find or
 * FindBonusRounds fills the list, then Get loads by index and holds one parsed level, so a pointer
 * it returned dies when another index is read.
 */
#include "game/content/LevelLibrary.h"

#include <cstdio>
#include <filesystem>

namespace wx {

bool LevelLibrary::Find(const std::string& assetsDir, const std::string& levelFile, std::string& error) {
    _entries.clear();
    _kept.reset();
    if (!levelFile.empty()) {
        _entries.push_back({levelFile});
        return true;
    }
    FindNumbered(assetsDir, "/levels/level_%02d.json");
    if (_entries.empty()) {
        error = assetsDir + "/levels/level_01.json: no level files";
        return false;
    }
    return true;
}

void LevelLibrary::FindBonusRounds(const std::string& assetsDir) {
    _entries.clear();
    FindNumbered(assetsDir, "/bonus/bonus_%02d.json");
}

void LevelLibrary::FindNumbered(const std::string& assetsDir, const char* pattern) {
    for (int k = 1;; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, pattern, k);
        // A gap ends the list: with 01, 02 and 04 on disk, 04 is not found.
        if (!std::filesystem::exists(assetsDir + name)) break;
        _entries.push_back({assetsDir + name});
    }
}

const LevelData* LevelLibrary::Get(size_t index) const {
    if (index >= _entries.size()) return nullptr;
    if (_kept && _keptIndex == index) return &*_kept;
    const Entry& entry = _entries[index];
    if (entry.failed) return nullptr;
    _kept.reset();  // before the read, so two levels are never held at once
    std::string error;
    _kept = LoadLevelFile(entry.path, error);
    _keptIndex = index;
    if (!_kept) {
        // Marked before onError runs, so a later Get returns at once without a second read or
        // report.
        entry.failed = true;
        if (onError) onError(error);
        return nullptr;
    }
    return &*_kept;
}

}  // namespace wx
