#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace wx {

/// A bag of analytics parameters; Set returns the same bag so calls chain.
class AnalyticsParams {
public:
    /// An empty bag.
    static AnalyticsParams New() { return AnalyticsParams(); }
    /// Adds (or replaces) a text value.
    AnalyticsParams& Set(const std::string& key, const std::string& value) { return Put(key, value); }
    AnalyticsParams& Set(const std::string& key, const char* value) { return Put(key, std::string(value)); }
    /// Adds an integer value.
    AnalyticsParams& Set(const std::string& key, int value) { return Put(key, value); }
    /// Adds a double value.
    AnalyticsParams& Set(const std::string& key, double value) { return Put(key, value); }
    /// The parameters as a JSON object in the order they were set.
    const nlohmann::ordered_json& Json() const { return _values; }

private:
    template <class V>
    AnalyticsParams& Put(const std::string& key, V value) {
        _values[key] = value;
        return *this;
    }
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
};

}  // namespace wx
