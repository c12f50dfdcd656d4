/*
 * Puts a ready flag and pacing rules in front of the ad service. OnCreate starts the service; the
 * subscription held between OnEnable and OnDisable sets the flag through Initialized, and
 * disabling does not clear it. Showing an interstitial and SetLastAdTime both write
 * lastInterstitialTime, from which the next ShowInterstitial measures its interval.
 */
#include "game/ads/AdvertisementManager.h"

#include "engine/core/Engine.h"
#include "game/core/GameSettings.h"
#include "services/AdService.h"

#include <cstdint>

namespace wx {

void AdvertisementManager::OnCreate() {
    if (adService) adService->init(_appKey);
}

void AdvertisementManager::OnEnable() {
    if (adService && !_sdkSubscription)
        _sdkSubscription = adService->SdkInitialized.Subscribe([this] { Initialized(); });
}

void AdvertisementManager::OnDisable() {
    if (adService && _sdkSubscription) adService->SdkInitialized.Unsubscribe(_sdkSubscription);
    _sdkSubscription = 0;
}

float AdvertisementManager::Now() const {
    return static_cast<float>(GetEngine().GetTime().time);
}

void AdvertisementManager::ShowBanner() {
    if (_initialized && adService) adService->loadBanner();
}

void AdvertisementManager::ShowInterstitial() {
    if (!_initialized || !adService || !levelLoader || !gameSettings) return;
    const int64_t level = levelLoader->GetLevel();  // wide: a saved level may be any int
    // With firstInterstitialLevel 3, level 3 gives 2 and is refused, while level 4 gives 3 and
    // passes.
    if (level - 1 < gameSettings->firstInterstitialLevel) return;
    // Strictly greater: exactly the interval is not enough. Readiness is asked only past it.
    if (Now() - lastInterstitialTime > static_cast<float>(gameSettings->interstitialInterval) &&
        adService->isInterstitialReady()) {
        adService->showInterstitial();
        lastInterstitialTime = Now();
    }
}

bool AdvertisementManager::IsInterstitialOpen() const {
    return adService && adService->IsInterstitialOpen();
}

void AdvertisementManager::ShowRewarded(RewardedHandler handler) {
    if (!_initialized || !adService || !adService->isRewardedVideoAvailable()) return;
    // Stored before the show, so a result reported during that call already finds its handler.
    // When the check above returns early, the handler is dropped uncalled.
    adService->rewardedAdResultCallback = std::move(handler);
    adService->showRewardedVideo();
}

void AdvertisementManager::SetLastAdTime() {
    lastInterstitialTime = Now();
}

}  // namespace wx
