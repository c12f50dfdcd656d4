/*
 * Takes a real AdService through the game's advertisement views in one scene: a banner is opened
 * and closed, then an interstitial, then a rewarded video that ends by running out. Around each
 * view the test checks what can be pressed or seen and whether the audio stream is held. The steps
 * build on each other, since the scene and the service are shared from the first line to the last.
 */
#include "engine/audio/Mixer.h"
#include "engine/ui/UiImage.h"
#include "game/ui/AdOverlays.h"
#include "game/ui/GameUiFixture.h"
#include "services/AdService.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

TEST(AdOverlays, BannerViewRaisesOpenAndDismissAndOverlaysFollowTheNetwork) {
    AdNetworkSettings network;
    network.initDelay = 0;
    network.rewardedVideoSeconds = 1.0;
    AdService ads(network);
    ads.init("key");
    ads.Update(0);
    test::GameUiFixture f(&ads);
    ASSERT_TRUE(f.ui.adOverlays);
    int opened = 0, dismissed = 0;
    ads.BannerOpened.Subscribe([&] { ++opened; });
    ads.BannerDismissed.Subscribe([&] { ++dismissed; });
    // The music is silent while an advertisement covers the game.
    const auto musicHeld = [&] {
        // A tick passes before the read, so the answer reflects the latest press or service call.
        f.ctx.Step();
        return f.ctx.engine.Audio().Stream().Held();
    };

    f.ctx.Step();
    EXPECT_FALSE(f.Press("bannerButton")) << "no banner before it is loaded";
    ads.loadBanner();
    f.ctx.Step();
    EXPECT_TRUE(f.Press("bannerButton"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(musicHeld());
    // The game is paused while the view is open; the overlay still takes its close.
    f.ctx.engine.SetTimeScale(0);
    f.ctx.Step();
    EXPECT_FALSE(f.Press("bannerButton"));
    EXPECT_TRUE(f.Press("bannerCloseButton"));
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(musicHeld());

    ads.showInterstitial();
    f.ctx.Step();
    EXPECT_TRUE(f.Named("InterstitialView").ActiveSelf());
    EXPECT_TRUE(musicHeld());
    f.Touch({540, 960});
    EXPECT_FALSE(f.m->IsClickedOnNonButtonSpace()) << "a touch on an advertisement does not start the run";
    EXPECT_TRUE(f.Press("interstitialCloseButton"));
    EXPECT_FALSE(f.Named("InterstitialView").ActiveSelf());
    EXPECT_FALSE(musicHeld());

    ads.showRewardedVideo();
    f.ctx.Step();
    EXPECT_TRUE(f.Named("RewardedView").ActiveSelf());
    EXPECT_TRUE(musicHeld());
    // Half of the 1.0 second video should fill about 0.5 of the bar; the bounds leave room for
    // tick rounding.
    f.ctx.Simulate(0.5);
    const float progress = f.Named("RewardedBarFill").GetComponent<UiImage>()->fillAmount;
    EXPECT_GT(progress, 0.3f);
    EXPECT_LT(progress, 0.7f);
    // 0.5 + 0.6 = 1.1 seconds passes the video's length, so the view goes without a press.
    f.ctx.Simulate(0.6);
    EXPECT_FALSE(f.Named("RewardedView").ActiveSelf());
    EXPECT_FALSE(musicHeld());

    // A later level's UI finds the overlays it left behind.
    EXPECT_EQ(BuildGameUi(f.ctx.GetScene(), f.settings, nullptr, nullptr, &ads).adOverlays, f.ui.adOverlays);
}

}  // namespace
}  // namespace wx
