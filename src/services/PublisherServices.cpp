/*
 * Builds the services of one run around a single analytics object and the platform's log, then
 * passes each frame's time on to those that answer later.
 */
#include "services/PublisherServices.h"

#include "platform/Platform.h"

namespace wx {

RemoteConfig PublisherServices::LoadRemoteStore(Platform& platform, const ServicesConfig& config) {
    auto log = [&platform](const std::string& line) { platform.Log(line); };
    // Text that fails to parse ends in an empty store; the file is not tried in its place.
    if (config.remoteConfigText) {
        std::string error;
        if (auto store = RemoteConfig::FromText(*config.remoteConfigText, &error, log))
            return std::move(*store);
        platform.Log("Remote config ignored: " + error);
        return RemoteConfig();
    }
    return RemoteConfig::FromFile(
        config.remoteConfigFile.value_or(platform.DataPath() + "/remote_config.json"), log);
}

// Members are built in the order the class declares them, so analytics must stay declared ahead of
// the services that are given it.
PublisherServices::PublisherServices(Platform& platform, const ServicesConfig& config)
    : analytics(platform),
      remoteConfig(LoadRemoteStore(platform, config)),
      ads(config.ads, [&platform](const std::string& line) { platform.Log(line); }),
      attribution(analytics),
      review(analytics),
      tracking(analytics) {}

void PublisherServices::Update(double realSeconds) {
    ads.Update(realSeconds);
    review.Update();
}

}  // namespace wx
