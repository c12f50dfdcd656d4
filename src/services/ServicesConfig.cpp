/*
 * Maps option words to settings by exact, case-sensitive match. An unknown word gives an empty
 * optional, which for the interstitial state must be kept apart from a contained false.
 */
#include "services/ServicesConfig.h"

namespace wx {

std::optional<RewardedOutcome> ParseRewardedOutcome(const std::string& text) {
    if (text == "finished") return RewardedOutcome::Finished;
    if (text == "skipped") return RewardedOutcome::Skipped;
    if (text == "failed") return RewardedOutcome::Failed;
    if (text == "unavailable") return RewardedOutcome::Unavailable;
    return std::nullopt;
}

std::optional<bool> ParseInterstitialState(const std::string& text) {
    if (text == "ready") return true;
    if (text == "unavailable") return false;
    return std::nullopt;
}

}  // namespace wx
