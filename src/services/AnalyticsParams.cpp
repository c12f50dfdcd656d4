/*
 * Collects analytics parameters in an ordered JSON object on the heap, and defines here, where the
 * JSON type is complete, what makes, copies and destroys it.
 */
#include "services/AnalyticsParams.h"

#include <nlohmann/json.hpp>

namespace wx {

AnalyticsParams::AnalyticsParams()
    : _values(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}
AnalyticsParams::AnalyticsParams(const AnalyticsParams& other)
    : _values(std::make_unique<nlohmann::ordered_json>(*other._values)) {}
AnalyticsParams::~AnalyticsParams() = default;

AnalyticsParams& AnalyticsParams::operator=(const AnalyticsParams& other) {
    // The copy is built before the old object is released, so a failed allocation leaves this bag
    // unchanged.
    if (this != &other) _values = std::make_unique<nlohmann::ordered_json>(*other._values);
    return *this;
}

// Setting a, b and then a again keeps a first, with its new value.
AnalyticsParams& AnalyticsParams::Set(const std::string& key, const std::string& value) {
    (*_values)[key] = value;
    return *this;
}

AnalyticsParams& AnalyticsParams::Set(const std::string& key, int value) {
    (*_values)[key] = value;
    return *this;
}

AnalyticsParams& AnalyticsParams::Set(const std::string& key, double value) {
    (*_values)[key] = value;
    return *this;
}

}  // namespace wx
