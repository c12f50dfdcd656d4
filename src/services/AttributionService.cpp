/*
 * Turns each tracked token into one analytics line without a level; repeats are recorded too.
 */
#include "services/AttributionService.h"

#include "services/Analytics.h"

namespace wx {

void AttributionService::TrackEvent(const std::string& token) {
    _analytics.Record("attribution.track_event", AnalyticsParams::New().Set("token", token));
}

}  // namespace wx
