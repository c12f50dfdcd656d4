/*
 * Turns each analytics call into one JSON line through Write, which keeps it in memory, rotates
 * the file if needed, appends the line and asks the platform to sync. Failures are logged through
 * the platform and never returned to the caller.
 */
#include "services/Analytics.h"

#include "engine/data/JsonText.h"
#include "platform/Platform.h"
#include "services/LineFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>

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
    // The ordered type keeps the keys in insertion order: name, level, parameters.
    nlohmann::ordered_json line;
    line["name"] = name;
    line["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json(nullptr);
    line["parameters"] = params ? params->Json() : nlohmann::ordered_json(nullptr);
    const std::string text = JsonToText(line);
    // Kept before the file is touched, so Lines() has it even when the append fails.
    _lines.Push(text);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(_path, ec);
    // A missing file sets ec and skips rotation, as does an empty one. With 1048500 bytes on disk,
    // a 75-byte text plus 1 just reaches the limit and is appended; 76 rotates first.
    if (!ec && size > 0 && size + text.size() + 1 > kFileLimit) {
        std::filesystem::rename(_path, _path + ".1", ec);
        if (ec) _platform.Log("Analytics: cannot rotate " + _path + ": " + ec.message());
    }
    std::string error;
    const bool written = AppendLine(_path, text, &error);
    // One log line when writing starts to fail, not one per event while the disk stays full.
    if (!written && !_writeFailing) _platform.Log("Analytics: " + error);
    // A successful append resets this, so a later failure is logged again.
    _writeFailing = !written;
    if (written) _platform.SyncData();
}

}  // namespace wx
