#pragma once
// The game's only door to the advertising layer. It starts the layer and applies the game's pacing
// before anything is shown; every request made before the layer is ready, or that the layer cannot
// serve, is dropped without a word.

#include "engine/core/Component.h"
#include "services/RewardedAdResult.h"

#include <functional>
#include <string>

namespace wx {

class AdService;
struct GameSettings;

/// Whatever knows the saved level number (the level loader, which sits above the ads).
class LevelCounter {
public:
    virtual int GetLevel() const = 0;

protected:
    ~LevelCounter() = default;
};

class AdvertisementManager : public Component {
public:
    using RewardedHandler = std::function<void(RewardedAdResult)>;

    /// Set with the scene; all outlive the manager. The loader gives the saved level number.
    const LevelCounter* levelLoader = nullptr;
    GameSettings* gameSettings = nullptr;
    AdService* adService = nullptr;
    /// Game time (scaled seconds since the app started) of the last interstitial or paid-out video.
    float lastInterstitialTime = 0;

    /// The layer reported that it is ready.
    void Initialized() { _initialized = true; }
    /// Brings up the banner once the layer is ready (after each level load).
    void ShowBanner();
    /// Shows an interstitial when the level and the interval allow and one is ready.
    void ShowInterstitial();
    /// An interstitial covers the screen until the player closes it.
    bool IsInterstitialOpen() const;
    /// Shows a rewarded video when one is available; `handler` gets its result. A later show
    /// replaces the handler, so only the last one is answered.
    void ShowRewarded(RewardedHandler handler);
    /// A rewarded video paid out: it restarts the interstitial interval.
    void SetLastAdTime();

    bool IsInitialized() const { return _initialized; }
    const std::string& AppKey() const { return _appKey; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Now() const;

    std::string _appKey = WX_ADS_APP_KEY;  // a build setting (WX_ADS_APP_KEY)
    bool _initialized = false;
    int _sdkSubscription = 0;
};

}  // namespace wx
