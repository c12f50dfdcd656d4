#pragma once
// The simulated ad network on screen: the interstitial the player closes, the rewarded video with
// its progress bar, and the banner strip whose tap opens a full-screen view (the network then
// raises its opened / dismissed notifications, which pause and resume the game). It lives on its
// own persistent canvas above every screen and runs on unscaled time, so it works while paused.

#include "engine/core/Component.h"

#include <functional>

namespace wx {

class AdService;
class Scene;
class SceneObject;
class UiImage;
class UiText;

class AdOverlays : public Component {
public:
    AdService* adService = nullptr;  ///< outlives the overlays
    // The overlays' own canvas, built with them and kept with them across loads.
    SceneObject* interstitialView = nullptr;
    SceneObject* rewardedView = nullptr;
    UiImage* rewardedProgress = nullptr;  ///< fill amount follows the video
    UiText* rewardedCountdown = nullptr;
    SceneObject* rewardedCloseButton = nullptr;  ///< shown only when closing early is possible
    SceneObject* bannerStrip = nullptr;
    SceneObject* bannerView = nullptr;
    /// Ends the video being shown early (a skip), when the network offers it.
    std::function<void()> closeVideoEarly;

    void CloseInterstitial();
    void CloseRewarded();
    void TapBanner();
    void CloseBannerView();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    int _seenInterstitials = 0;
    int _seenRewarded = 0;
    double _videoTime = 0;
};

/// Builds the overlays' canvas as a persistent root object (sort order above every screen).
AdOverlays& BuildAdOverlays(Scene& scene, AdService& ads);

}  // namespace wx
