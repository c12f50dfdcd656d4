#pragma once
// How the app starts the publisher's services; the runner fills it from its options.

#include "services/AdService.h"

#include <optional>
#include <string>

namespace wx {

/// Options of the service layer (--remote-config, --rewarded, --interstitial, --ads-init-delay).
struct ServicesConfig {
    /// The remote store's file; by default remote_config.json in the data folder.
    std::optional<std::string> remoteConfigFile;
    /// The store as JSON text (the page's query on the web); wins over the file when set.
    std::optional<std::string> remoteConfigText;
    /// The simulated ad network.
    AdNetworkSettings ads;
};

/// "finished", "skipped", "failed" or "unavailable"; nothing for any other text.
std::optional<RewardedOutcome> ParseRewardedOutcome(const std::string& text);
/// "ready" → true, "unavailable" → false; nothing for any other text.
std::optional<bool> ParseInterstitialState(const std::string& text);

}  // namespace wx
