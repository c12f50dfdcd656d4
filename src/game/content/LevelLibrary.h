#pragma once
// The unique level files of a run, each read and checked when it is played, so the start waits
// for none of them. Only the level read last is kept: a long run reaches every level, and keeping
// them all would grow with the number of levels shipped.

#include "game/content/LevelFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wx {

class LevelLibrary {
public:
    /// Finds the unique levels: assets/levels/level_01.json, level_02.json, … up to the first
    /// that is missing; or only `levelFile` when it is given (the runner's --level). False, with
    /// `error` naming the first file, when there is none. Nothing is read yet.
    bool Find(const std::string& assetsDir, const std::string& levelFile, std::string& error);
    /// Finds the bonus rounds, kept apart from the unique levels: assets/bonus/bonus_01.json, … up
    /// to the first that is missing (none is no bonus rounds).
    void FindBonusRounds(const std::string& assetsDir);

    size_t Count() const { return _entries.size(); }
    const std::string& Path(size_t index) const { return _entries[index].path; }

    /// The level at `index`, read unless it was the last one asked for; valid until another
    /// level is asked for. Nothing when its file does not load: `onError` hears why once, with a
    /// message naming the file, the object and the field, and the file is not read again.
    const LevelData* Get(size_t index) const;

    /// Told when a level file fails to load (the app stops the run with it).
    std::function<void(const std::string&)> onError;

private:
    /// Adds the files of `pattern` (a printf pattern of the number) from 1 up to the first missing.
    void FindNumbered(const std::string& assetsDir, const char* pattern);

    struct Entry {
        std::string path;
        mutable bool failed = false;
    };
    std::vector<Entry> _entries;
    mutable std::optional<LevelData> _kept;
    mutable size_t _keptIndex = 0;
};

}  // namespace wx
