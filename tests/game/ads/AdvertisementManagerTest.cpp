/*
 * Runs AdvertisementManager in a headless scene and counts what the ad service showed. Start must
 * come first in each test: it builds the services with that test's network settings, then the
 * loader, the updater and the manager that points at them. Tests then advance game time, change
 * the saved level or the service's settings, and call the show methods. A refused interstitial has
 * to leave both the counter and the interval clock alone.
 */
#include "game/ads/AdvertisementManager.h"

#include "game/core/GameSettings.h"
#include "game/persistence/SaveData.h"
#include "game/startup/LevelLoader.h"
#include "services/PublisherServices.h"
#include "services/ServicesUpdater.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

// Quarter-second frames keep game time exact, so interval edges can be hit precisely.
class AdsTest : public ::testing::Test {
protected:
    // The scene goes before the services: its components unsubscribe on their way out.
    void TearDown() override { ctx.GetScene().DestroyAll(); }

    void Start(AdNetworkSettings network) {
        services = std::make_unique<PublisherServices>(ctx.platform, ServicesConfig{{}, "{}", network});
        // The manager gets a pointer to these settings. With these values an interstitial needs
        // level 3 or higher and more than 30 seconds since the last one.
        settings.firstInterstitialLevel = 2;
        settings.interstitialInterval = 30;
        SceneObject& o = ctx.GetScene().Create("Ads");
        loader = &o.AddComponent<LevelLoader>();
        loader->SetSaveData(save);
        o.AddComponent<ServicesUpdater>(*services);
        ads = ctx.GetScene()
                  .Instantiate([&](SceneObject& obj) {
                      auto& m = obj.AddComponent<AdvertisementManager>();
                      m.levelLoader = loader;
                      m.gameSettings = &settings;
                      m.adService = &services->ads;
                  })
                  .GetComponent<AdvertisementManager>();
    }
    int Shown() const { return services->ads.InterstitialsShown(); }
    float Now() const { return static_cast<float>(ctx.engine.GetTime().time); }

    // Declared first, so it is destroyed last, because services is built on ctx.platform. That
    // order alone would end the services before the scene, hence the explicit DestroyAll in
    // TearDown.
    test::SceneTestContext ctx{0.25};
    std::unique_ptr<PublisherServices> services;
    GameSettings settings;
    SaveData save;
    LevelLoader* loader = nullptr;
    AdvertisementManager* ads = nullptr;
};

TEST_F(AdsTest, TheLayerStartsWithTheBuildsAppKey) {
    Start({});
    EXPECT_EQ(ads->AppKey(), "a58d04c7f");
    EXPECT_EQ(services->ads.AppKey(), "a58d04c7f");
}

TEST_F(AdsTest, NothingIsShownBeforeTheLayerIsReady) {
    Start({.initDelay = 40});
    save.levelNumber = 10;
    int answers = 0;
    // 35 seconds exceed the 30-second interval, but initDelay is 40. The later steps bring the
    // clock to 36 and then 42.
    ctx.Simulate(35);  // level and interval allow; the layer does not
    ads->ShowInterstitial();
    ads->ShowBanner();
    ads->ShowRewarded([&](RewardedAdResult) { ++answers; });
    ctx.Step(4);
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(services->ads.IsBannerShown());
    EXPECT_EQ(services->ads.RewardedVideosShown(), 0);

    ctx.Simulate(6);
    ASSERT_TRUE(ads->IsInitialized());
    ads->ShowInterstitial();
    ads->ShowBanner();
    // Only 7 seconds have passed since the refused call, so this show also proves that the refusal
    // did not restart the interval.
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(services->ads.IsBannerShown());
    EXPECT_EQ(answers, 0);  // the early request was dropped, not queued
}

TEST_F(AdsTest, InterstitialsWaitForTheirLevelAndForMoreThanTheInterval) {
    Start({.initDelay = 0});
    ctx.Simulate(40);
    for (int level : {1, 2}) {  // L - 1 below firstInterstitialLevel
        save.levelNumber = level;
        ads->ShowInterstitial();
    }
    EXPECT_EQ(Shown(), 0);
    save.levelNumber = 3;

    ads->lastInterstitialTime = Now() - 30;  // exactly the interval: not enough
    ads->ShowInterstitial();
    EXPECT_EQ(Shown(), 0);
    // One frame makes it 30.25 seconds, just past the limit.
    ctx.Step();
    ads->ShowInterstitial();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(ads->lastInterstitialTime, Now());

    ctx.Simulate(31);
    services->ads.Settings().interstitialReady = false;  // none ready: no show, the clock stays
    const float before = ads->lastInterstitialTime;
    ads->ShowInterstitial();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(ads->lastInterstitialTime, before);
    services->ads.Settings().interstitialReady = true;
    ads->ShowInterstitial();  // so the next call tries again
    EXPECT_EQ(Shown(), 2);

    ctx.Simulate(31);
    ads->SetLastAdTime();  // a paid-out rewarded video restarts the interval
    ctx.Simulate(10);
    // Without the restart, 41 seconds would have passed since the last show and this one would go
    // through.
    ads->ShowInterstitial();
    EXPECT_EQ(Shown(), 2);
}

TEST_F(AdsTest, OfTwoRewardedShowsOnlyTheSecondHandlerIsAnswered) {
    Start({.initDelay = 0, .rewarded = RewardedOutcome::Skipped});
    ctx.Step();
    std::vector<std::string> answers;
    ads->ShowRewarded(
        [&](RewardedAdResult r) { answers.push_back("first:" + std::to_string(static_cast<int>(r))); });
    // Requested before any frame runs, while the first request is still unanswered, so this
    // handler takes the first one's place.
    ads->ShowRewarded(
        [&](RewardedAdResult r) { answers.push_back("second:" + std::to_string(static_cast<int>(r))); });
    ctx.Step(4);
    EXPECT_EQ(answers, (std::vector<std::string>{"second:1"}));

    // With no video available the handler is not called at all, so the list keeps its single
    // entry.
    services->ads.Settings().rewarded = RewardedOutcome::Unavailable;
    ads->ShowRewarded([&](RewardedAdResult) { answers.push_back("third"); });
    ctx.Step(4);
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace wx
