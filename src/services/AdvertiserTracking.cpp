/*
 * Keeps the new setting and then records it as 1 or 0, even when it is unchanged.
 */
#include "services/AdvertiserTracking.h"

#include "services/Analytics.h"

namespace wx {

void AdvertiserTracking::SetAdvertiserTrackingEnabled(bool enabled) {
    _enabled = enabled;
    _analytics.Record("tracking.set_enabled", AnalyticsParams::New().Set("enabled", enabled ? 1 : 0));
}

}  // namespace wx
