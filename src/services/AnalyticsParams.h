#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace wx {

/// A bag of analytics parameters; Set returns the same bag so calls chain.
class AnalyticsParams {
public:
    AnalyticsParams();
    AnalyticsParams(const AnalyticsParams& other);
    AnalyticsParams& operator=(const AnalyticsParams& other);
    ~AnalyticsParams();

    /// An empty bag.
    static AnalyticsParams New() { return AnalyticsParams(); }
    /// Adds (or replaces) a text value.
    AnalyticsParams& Set(const std::string& key, const std::string& value);
    AnalyticsParams& Set(const std::string& key, const char* value) { return Set(key, std::string(value)); }
    /// Adds an integer value.
    AnalyticsParams& Set(const std::string& key, int value);
    /// Adds a double value.
    AnalyticsParams& Set(const std::string& key, double value);
    /// The parameters as a JSON object in the order they were set.
    const nlohmann::ordered_json& Json() const { return *_values; }

private:
    // Held apart so the many files that log events need not parse the JSON library; never null
    // (copies copy it, and there is no move that would empty it).
    std::unique_ptr<nlohmann::ordered_json> _values;
};

}  // namespace wx
