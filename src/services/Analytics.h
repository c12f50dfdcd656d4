#pragma once
// The analytics service: every call becomes one JSON line in analytics.jsonl in the data folder,
// {"name": …, "level": …, "parameters": …}; level and parameters are null when the call has none.
// The file only ever holds whole lines, and it is rotated before it grows past kFileLimit: the full
// file becomes analytics.jsonl.1 (replacing the one before) and a new file is started.

#include "platform/BoundedTail.h"
#include "services/AnalyticsParams.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wx {

class Platform;

class Analytics {
public:
    /// Appends to DataPath()/analytics.jsonl of the platform, which must outlive the service.
    explicit Analytics(Platform& platform);

    /// A level run began.
    void LevelStarted(int level, const std::optional<AnalyticsParams>& params = std::nullopt);
    /// A level was completed (the game passes "score").
    void LevelCompleted(int level, const std::optional<AnalyticsParams>& params = std::nullopt);
    /// A level was lost.
    void LevelFailed(int level, const std::optional<AnalyticsParams>& params = std::nullopt);
    /// A named game event.
    void Event(const std::string& name, int level,
               const std::optional<AnalyticsParams>& params = std::nullopt);
    /// A line of the service layer itself (attribution, review, tracking), with no level.
    void Record(const std::string& name, const std::optional<AnalyticsParams>& params = std::nullopt);

    /// The size past which the file is rotated, and how many lines are kept in memory.
    static constexpr uintmax_t kFileLimit = 1024 * 1024;
    static constexpr size_t kKeptLines = 1000;

    /// The newest lines written by this service, in order (see LinesDropped).
    const std::vector<std::string>& Lines() const { return _lines.Items(); }
    /// Older lines of this run no longer in Lines().
    size_t LinesDropped() const { return _lines.Dropped(); }
    /// Path of the analytics file.
    const std::string& FilePath() const { return _path; }

private:
    void Write(const std::string& name, std::optional<int> level,
               const std::optional<AnalyticsParams>& params);

    Platform& _platform;
    std::string _path;
    BoundedTail<std::string> _lines{kKeptLines};
    bool _writeFailing = false;
};

}  // namespace wx
