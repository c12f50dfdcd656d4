#pragma once

#include <string>

namespace wx {

class Analytics;

/// The attribution service: each tracked event token is recorded as an analytics line.
class AttributionService {
public:
    /// `analytics` must outlive the service.
    explicit AttributionService(Analytics& analytics) : _analytics(analytics) {}
    /// Sends the event with this token at once; nothing is returned.
    void TrackEvent(const std::string& token);

private:
    Analytics& _analytics;
};

}  // namespace wx
