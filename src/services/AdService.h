#pragma once
// The simulated ad network behind the publisher's advertising layer. It becomes ready a set time
// after init (real seconds, so a paused game does not hold it back), then answers availability at
// once and delivers results on the main thread from Update. Outcomes come from AdNetworkSettings,
// so headless runs and tests decide what every video does. The names of the layer's own calls are
// the ones the game was written against.

#include "services/RewardedAdResult.h"
#include "services/ServiceSignal.h"

#include <functional>
#include <string>

namespace wx {

/// What the simulated network does with every rewarded video.
enum class RewardedOutcome { Finished, Skipped, Failed, Unavailable };

/// The simulated network's state (runner options --ads-init-delay, --rewarded, --interstitial).
struct AdNetworkSettings {
    double initDelay = 1.0;  ///< seconds from init to ready
    RewardedOutcome rewarded = RewardedOutcome::Finished;
    bool interstitialReady = true;
    double rewardedVideoSeconds = 0.0;  ///< how long a video plays before its result
};

/// How long a simulated rewarded video plays where a player watches it (a window, a page).
inline constexpr double kWatchedRewardedVideoSeconds = 3.0;

class AdService {
public:
    using LogFn = std::function<void(const std::string&)>;

    explicit AdService(AdNetworkSettings settings = {}, LogFn log = {});

    /// Starts the layer with the app key; SdkInitialized is raised once it is ready. An empty key
    /// keeps the layer off.
    void init(const std::string& appKey);
    /// Brings up the banner strip (only once the layer is ready).
    void loadBanner();
    /// Whether an interstitial can be shown now.
    bool isInterstitialReady() const;
    /// Whether a rewarded video can be shown now.
    bool isRewardedVideoAvailable() const;
    /// Shows an interstitial and returns; it stays open until the player closes it.
    void showInterstitial();
    /// Starts a rewarded video; its result later goes once to rewardedAdResultCallback. A second
    /// show while one plays restarts the video, so one result answers both.
    void showRewardedVideo();

    /// Receives the result of the video being shown; the game stores its handler here.
    std::function<void(RewardedAdResult)> rewardedAdResultCallback;
    /// Raised once, when the layer is ready.
    ServiceSignal SdkInitialized;
    /// The banner opened a full-screen view / that view was closed.
    ServiceSignal BannerOpened;
    ServiceSignal BannerDismissed;

    /// Advances the layer's clock by real seconds and delivers what is due.
    void Update(double realSeconds);
    /// Simulates a tap on the banner (opens its full-screen view) and the view's close.
    void TapBanner();
    void CloseBannerView();
    /// The player closed the interstitial.
    void CloseInterstitial() { _interstitialOpen = false; }

    bool IsInitialized() const { return _ready; }
    /// Where the network stands between scenes, so a replay can start a level where a run did.
    struct State {
        bool ready = false;
        double initRemaining = 0;  ///< seconds until ready, once init has started
        bool bannerShown = false;
    };
    State GetState() const { return {_ready, _initRemaining, _bannerShown}; }
    void SetState(const State& state) {
        _ready = state.ready;
        _initRemaining = state.initRemaining;
        _bannerShown = state.bannerShown;
    }
    bool IsBannerShown() const { return _bannerShown; }
    bool IsBannerViewOpen() const { return _bannerViewOpen; }
    bool IsInterstitialOpen() const { return _interstitialOpen; }
    int InterstitialsShown() const { return _interstitialsShown; }
    int RewardedVideosShown() const { return _rewardedShown; }
    const std::string& AppKey() const { return _appKey; }
    AdNetworkSettings& Settings() { return _settings; }

private:
    AdNetworkSettings _settings;
    LogFn _log;
    std::string _appKey;
    bool _initStarted = false;
    bool _ready = false;
    double _initRemaining = 0;
    bool _bannerShown = false;
    bool _bannerViewOpen = false;
    bool _interstitialOpen = false;
    bool _videoPlaying = false;
    double _videoRemaining = 0;
    int _interstitialsShown = 0;
    int _rewardedShown = 0;
};

}  // namespace wx
