#pragma once
// The publisher's service layer of one run of the app. The app makes one and hands it to the
// start-up scene; the persistent root keeps a reference, so game code reaches it from there.

#include "services/AdService.h"
#include "services/AdvertiserTracking.h"
#include "services/Analytics.h"
#include "services/AttributionService.h"
#include "services/RemoteConfig.h"
#include "services/ReviewService.h"
#include "services/ServicesConfig.h"

namespace wx {

class Platform;

class PublisherServices {
public:
    /// Reads the remote store now (once per run); the platform must outlive the services.
    PublisherServices(Platform& platform, const ServicesConfig& config = {});
    PublisherServices(const PublisherServices&) = delete;
    PublisherServices& operator=(const PublisherServices&) = delete;

    /// The remote store as the config names it: its text, its file, or remote_config.json in the
    /// data folder; an unreadable store is empty and logged.
    static RemoteConfig LoadRemoteStore(Platform& platform, const ServicesConfig& config);

    /// Delivers due asynchronous answers (ads, review); call once per frame with real seconds.
    void Update(double realSeconds);

    Analytics analytics;
    RemoteConfig remoteConfig;
    AdService ads;
    AttributionService attribution;
    ReviewService review;
    AdvertiserTracking tracking;
};

}  // namespace wx
