#pragma once
// The analytics service: every call becomes one JSON line in analytics.jsonl in the data folder,
// {"name": …, "level": …, "parameters": …}; level and parameters are null when the call has none.

#include "services/AnalyticsParams.h"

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

    /// Every line written by this service, in order.
    const std::vector<std::string>& Lines() const { return _lines; }
    /// Path of the analytics file.
    const std::string& FilePath() const { return _path; }

private:
    void Write(const std::string& name, std::optional<int> level,
               const std::optional<AnalyticsParams>& params);

    Platform& _platform;
    std::string _path;
    std::vector<std::string> _lines;
};

}  // namespace wx
