/*
 * Shows the ad service's state as pages over the game. OnUpdate polls the service each frame: the
 * banner follows its flags, while the interstitial and the rewarded video open when their shown
 * counters rise above the values last seen. Buttons report back to the service or the skip
 * callback and hide their page. The builder creates the whole canvas hidden and wires the buttons
 * to the component, whose OnUpdate then decides what appears.
 */
#include "game/ui/AdOverlays.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiSprites.h"
#include "services/AdService.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace wx {

void AdOverlays::OnStart() {
    // Only what is shown from now on gets an overlay.
    if (!adService) return;
    _seenInterstitials = adService->InterstitialsShown();
    _seenRewarded = adService->RewardedVideosShown();
}

void AdOverlays::OnUpdate() {
    if (!adService) return;
    AdService& ads = *adService;
    if (bannerStrip) bannerStrip->SetActive(ads.IsBannerShown() && !ads.IsBannerViewOpen());
    if (bannerView) bannerView->SetActive(ads.IsBannerViewOpen());
    // The counter is copied, not stepped, so several ads counted between two frames open the page
    // once.
    if (ads.InterstitialsShown() > _seenInterstitials) {
        _seenInterstitials = ads.InterstitialsShown();
        if (interstitialView) interstitialView->SetActive(true);
    }
    if (ads.RewardedVideosShown() > _seenRewarded) {
        _seenRewarded = ads.RewardedVideosShown();
        // The same page serves every video, so the clock left by the previous one must be cleared.
        _videoTime = 0;
        if (rewardedView) rewardedView->SetActive(true);
        // Decided anew for each video: without a skip callback the close button stays hidden and
        // the page goes only when the video ends.
        if (rewardedCloseButton) rewardedCloseButton->SetActive(static_cast<bool>(closeVideoEarly));
    }
    if (rewardedView && rewardedView->ActiveSelf()) {
        const double length = ads.Settings().rewardedVideoSeconds;
        // At 7.5 s of a 30 s video the bar is a quarter full and the countdown, rounded up, reads
        // 23. A length of 0 counts as finished rather than being divided by.
        const double progress = length > 0 ? std::min(_videoTime / length, 1.0) : 1.0;
        if (rewardedProgress) rewardedProgress->fillAmount = static_cast<float>(progress);
        if (rewardedCountdown)
            rewardedCountdown->text =
                std::to_string(static_cast<int>(std::ceil(std::max(length - _videoTime, 0.0))));
        // The network answers when the video has played its length; the overlay goes with it.
        if (progress >= 1.0 && _videoTime > 0) rewardedView->SetActive(false);
        // Advanced after drawing, so a video's first frame shows an empty bar and the full length.
        // Unscaled time keeps it running while the game is paused.
        _videoTime += GetEngine().GetTime().unscaledDeltaTime;
    }
    // The player watches the ad, not the game: the music waits until every page is closed.
    const auto shown = [](const SceneObject* view) { return view && view->ActiveSelf(); };
    // Worked out afresh every frame from all three pages, so closing one page does not release the
    // music while another is still up.
    GetEngine().Audio().Stream().SetHeld(shown(interstitialView) || shown(rewardedView) || shown(bannerView));
}

// The seen counter already matches the service's count, so the page stays hidden until another
// interstitial is shown.
void AdOverlays::CloseInterstitial() {
    if (adService) adService->CloseInterstitial();
    if (interstitialView) interstitialView->SetActive(false);
}

void AdOverlays::CloseRewarded() {
    // The skip callback is optional; the page is hidden either way, and its clock stands still
    // while it is hidden.
    if (closeVideoEarly) closeVideoEarly();
    if (rewardedView) rewardedView->SetActive(false);
}

void AdOverlays::TapBanner() {
    if (adService) adService->TapBanner();
    // Polls at once, so the strip and the full page match the state the tap left without waiting
    // for the next frame.
    OnUpdate();
}

void AdOverlays::CloseBannerView() {
    if (adService) adService->CloseBannerView();
    if (bannerView) bannerView->SetActive(false);
}

namespace {

using namespace ui;

// A full-screen advertisement page: a bright card, a title and a close button.
SceneObject& AdPage(Scene& scene, Transform& parent, const std::string& name, const char* ScreenTexts::*title,
                    int color, const std::string& closeName, std::function<void()> onClose,
                    SceneObject** closeOut = nullptr) {
    SceneObject& page = Fill(scene, parent, name);
    Image(page, nullptr, Rgb(0x120a24, 0.92f));
    Button(page, nullptr);  // swallows presses: nothing under an advertisement takes them
    SceneObject& card = Element(scene, page.GetTransform(), name + "Card", {0.5f, 0.5f}, {860, 1200});
    Panel(scene, card, color, 60, 18);
    FixedLabel(scene, card, name + "Title", title, 120, {0, 360}, {760, 200});
    FixedLabel(scene, card, name + "Badge", &ScreenTexts::adBadge, 72, {0, 140}, {300, 120}).color =
        Rgb(0xfff3b0);
    Icon(scene, card, name + "Play", UiSprites::AdIcon(), {360, 270}, {0, -160});
    // Placed on the page and not on the card, so it keeps its distance from the screen's top right
    // corner whatever the card's size.
    SceneObject& close =
        Element(scene, page.GetTransform(), closeName, {1.0f, 1.0f}, {130, 130}, {-100, -150});
    Image(close, UiSprites::CloseIcon());
    Button(close, std::move(onClose));
    // Handed out only on request: the rewarded page needs its close button later, to show or hide
    // it for each video.
    if (closeOut) *closeOut = &close;
    return page;
}

}  // namespace

AdOverlays& BuildAdOverlays(Scene& scene, AdService& ads) {
    SceneObject& root = scene.Create("AdOverlayCanvas");
    root.MarkPersistent();
    root.AddComponent<UiCanvas>().sortOrder = 100;
    auto& overlays = root.AddComponent<AdOverlays>();
    overlays.adService = &ads;
    // The buttons keep this plain pointer; they sit under the same root as the component.
    AdOverlays* self = &overlays;
    Transform& t = root.GetTransform();

    SceneObject& strip = Element(scene, t, "bannerButton", {0.5f, 0.0f}, {1080, 150});
    // Anchors at both bottom corners with no extra width stretch the strip across the canvas,
    // replacing the fixed 1080 given above. The pivot at its lower edge makes it stand 150 high on
    // the bottom of the screen.
    strip.GetComponent<UiRect>()->anchorMin = {0.0f, 0.0f};
    strip.GetComponent<UiRect>()->anchorMax = {1.0f, 0.0f};
    strip.GetComponent<UiRect>()->sizeDelta = {0.0f, 150.0f};
    strip.GetComponent<UiRect>()->pivot = {0.5f, 0.0f};
    Image(strip, nullptr, Rgb(0xffffff));
    Button(strip, [self] { self->TapBanner(); });
    Icon(scene, strip, "BannerPlay", UiSprites::AdIcon(), {110, 82}, {-400, 0});
    UiText& ad = FixedLabel(scene, strip, "BannerText", &ScreenTexts::bannerText, 54, {40, 0});
    ad.color = Rgb(kInk);
    ad.outlineWidth = 0;
    overlays.bannerStrip = &strip;
    // The strip and the pages start hidden; OnUpdate switches them on when the service reports
    // something to show.
    strip.SetActive(false);

    overlays.bannerView = &AdPage(scene, t, "BannerView", &ScreenTexts::bannerTitle, kBlue,
                                  "bannerCloseButton", [self] { self->CloseBannerView(); });
    overlays.bannerView->SetActive(false);
    overlays.interstitialView = &AdPage(scene, t, "InterstitialView", &ScreenTexts::interstitialTitle, kPink,
                                        "interstitialCloseButton", [self] { self->CloseInterstitial(); });
    overlays.interstitialView->SetActive(false);

    SceneObject& video = AdPage(
        scene, t, "RewardedView", &ScreenTexts::rewardedVideoTitle, kGreen, "rewardedCloseButton",
        [self] { self->CloseRewarded(); }, &overlays.rewardedCloseButton);
    SceneObject& bar =
        Element(scene, video.GetTransform(), "RewardedBar", {0.5f, 0.5f}, {700, 44}, {0, -480});
    // Neither the bar nor its fill takes presses, so they are left to the page behind.
    Image(bar, nullptr, Rgb(0xffffff, 0.25f), 22).raycastTarget = false;
    SceneObject& fill = Fill(scene, bar.GetTransform(), "RewardedBarFill");
    overlays.rewardedProgress = &Image(fill, nullptr, Rgb(kGold), 22);
    overlays.rewardedProgress->raycastTarget = false;
    overlays.rewardedProgress->fillAmount = 0;
    // Starts empty; OnUpdate writes the seconds left once a video is showing.
    overlays.rewardedCountdown =
        &ChildLabel(scene, video, "RewardedCountdown", "", 120, {0, -590}, {300, 150});
    overlays.rewardedView = &video;
    video.SetActive(false);
    return overlays;
}

}  // namespace wx
