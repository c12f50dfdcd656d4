#pragma once

namespace wx {

class Analytics;

/// The social layer's advertiser-tracking switch; each setting is recorded as an analytics line.
class AdvertiserTracking {
public:
    /// `analytics` must outlive the switch.
    explicit AdvertiserTracking(Analytics& analytics) : _analytics(analytics) {}
    /// Turns advertiser tracking on or off.
    void SetAdvertiserTrackingEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }

private:
    Analytics& _analytics;
    bool _enabled = false;
};

}  // namespace wx
