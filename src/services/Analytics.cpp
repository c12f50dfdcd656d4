#include "services/Analytics.h"

#include "platform/Platform.h"

#include <fstream>

namespace wx {

Analytics::Analytics(Platform& platform)
    : _platform(platform), _path(platform.DataPath() + "/analytics.jsonl") {}

void Analytics::LevelStarted(int level, const std::optional<AnalyticsParams>& params) {
    Write("LevelStarted", level, params);
}

void Analytics::LevelCompleted(int level, const std::optional<AnalyticsParams>& params) {
    Write("LevelCompleted", level, params);
}

void Analytics::LevelFailed(int level, const std::optional<AnalyticsParams>& params) {
    Write("LevelFailed", level, params);
}

void Analytics::Event(const std::string& name, int level, const std::optional<AnalyticsParams>& params) {
    Write(name, level, params);
}

void Analytics::Record(const std::string& name, const std::optional<AnalyticsParams>& params) {
    Write(name, std::nullopt, params);
}

void Analytics::Write(const std::string& name, std::optional<int> level,
                      const std::optional<AnalyticsParams>& params) {
    nlohmann::ordered_json line;
    line["name"] = name;
    line["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json(nullptr);
    line["parameters"] = params ? params->Json() : nlohmann::ordered_json(nullptr);
    // Names and values come from game code; replace rather than throw on a stray invalid byte.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    _lines.push_back(text);
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    if (!out) {
        _platform.Log("Analytics: cannot write " + _path);
        return;
    }
    out << text << '\n';
    out.close();
    _platform.SyncData();
}

}  // namespace wx
