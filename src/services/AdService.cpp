/*
 * Runs a pretend ad network on two countdowns that Update advances: one from init to readiness,
 * one from showRewardedVideo to its result. Until the first runs out, loadBanner and
 * showInterstitial do nothing and both availability checks answer false. Banner taps and closes
 * raise their signals at once, without waiting for Update.
 */
#include "services/AdService.h"

namespace wx {

AdService::AdService(AdNetworkSettings settings, LogFn log) : _settings(settings), _log(std::move(log)) {}

void AdService::init(const std::string& appKey) {
    if (_initStarted) return;
    if (appKey.empty()) {
        if (_log) _log("Ads: no app key was set in this build; the advertising layer stays off");
        return;
    }
    _appKey = appKey;
    _initStarted = true;
    // A negative delay counts as zero; even then readiness waits for the next Update.
    _initRemaining = _settings.initDelay < 0 ? 0 : _settings.initDelay;
}

void AdService::loadBanner() {
    if (_ready) _bannerShown = true;
}

bool AdService::isInterstitialReady() const {
    return _ready && _settings.interstitialReady;
}

bool AdService::isRewardedVideoAvailable() const {
    return _ready && _settings.rewarded != RewardedOutcome::Unavailable;
}

void AdService::showInterstitial() {
    if (!isInterstitialReady()) return;
    ++_interstitialsShown;
    _interstitialOpen = true;
}

// Availability is not checked here: an unavailable video still runs its time, then Update reports
// Failed.
void AdService::showRewardedVideo() {
    ++_rewardedShown;
    _videoPlaying = true;
    _videoRemaining = _settings.rewardedVideoSeconds;
}

void AdService::Update(double realSeconds) {
    if (_initStarted && !_ready) {
        _initRemaining -= realSeconds;
        if (_initRemaining <= 0) {
            // Set before the signal, so a handler can already call loadBanner.
            _ready = true;
            SdkInitialized.Raise();
        }
    }
    if (_videoPlaying) {
        _videoRemaining -= realSeconds;
        if (_videoRemaining <= 0) {
            // Cleared before the callback, so a video started by the handler keeps playing.
            _videoPlaying = false;
            RewardedAdResult result = RewardedAdResult::Failed;  // not ready or nothing to load
            if (isRewardedVideoAvailable()) {
                result = _settings.rewarded == RewardedOutcome::Finished  ? RewardedAdResult::Finished
                         : _settings.rewarded == RewardedOutcome::Skipped ? RewardedAdResult::Skipped
                                                                          : RewardedAdResult::Failed;
            }
            // The copy keeps the running handler alive if it replaces rewardedAdResultCallback.
            const auto callback = rewardedAdResultCallback;
            if (callback) callback(result);
        }
    }
}

void AdService::TapBanner() {
    if (!_bannerShown || _bannerViewOpen) return;
    _bannerViewOpen = true;
    BannerOpened.Raise();
}

void AdService::CloseBannerView() {
    if (!_bannerViewOpen) return;
    _bannerViewOpen = false;
    BannerDismissed.Raise();
}

}  // namespace wx
