#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/GameUiParts.h"
#include "game/ui/ItemPictures.h"
#include "game/ui/UIBreather.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiSprites.h"
#include "game/ui/WinCanvasController.h"

namespace wx::ui {

namespace {
constexpr glm::vec2 kTop{0.5f, 1.0f}, kCentre{0.5f, 0.5f};
}  // namespace

WinCanvasController& BuildWinScreen(Scene& scene, Transform& parent, GameSettings& settings,
                                    UIManager& manager, SceneObject& currencyPanel,
                                    SceneObject& crystalTarget) {
    SceneObject& screen = Fill(scene, parent, "WinScreen");
    auto& group = screen.AddComponent<UiCanvasGroup>();
    auto& win = screen.AddComponent<WinCanvasController>();
    win.winCanvasGroup = &group;
    win.gameSettings = &settings;
    win.currencyPanel = &currencyPanel;
    if (CurrencyUI* coins = currencyPanel.GetComponent<CurrencyUI>()) {
        win.currencyUI = coins;
        win.totalScoreText = coins->currencyText;
    }
    win.crystalTarget = crystalTarget.GetComponent<UiRect>();
    win.arrowTweenTourDuration = 1.1f;
    win.totalScoreLerpDuration = 1.0f;
    win.highScoreFadeInDuration = 0.35f;
    Transform& t = screen.GetTransform();

    // Children 0–3 draw under the coin panel, which the UI manager puts at index 4.
    SceneObject& backdrop = Fill(scene, t, "WinBackdrop");
    Image(backdrop, nullptr, Rgb(0x1b0f3a, 0.55f));

    SceneObject& card = Element(scene, t, "ScoreCard", kTop, {860, 400}, {0, -470});
    Panel(scene, card, 0xffffff, 64, 20, 0xb9a6ff);
    SceneObject& glow = Element(scene, card.GetTransform(), "ScoreGlow", kCentre, {520, 520}, {0, 10});
    Image(glow, UiSprites::Sparkle(), Rgb(kGold, 0.55f)).raycastTarget = false;
    UiText& score = ChildLabel(scene, card, "AchievedScore", "0", 200, {0, 20}, {780, 240});
    score.color = Rgb(kGold);
    score.outlineWidth = 0.11f;
    score.outlineColor = Rgb(0xb34700);
    win.achievedScoreText = &score;
    UiText& caption = FixedLabel(scene, card, "ScoreCaption", &ScreenTexts::score, 52, {0, -140}, {400, 70});
    caption.color = Rgb(0x8e6cff);
    caption.outlineWidth = 0;

    SceneObject& banner = Element(scene, t, "HighScoreBanner", kTop, {640, 120}, {0, -280});
    auto& bannerGroup = banner.AddComponent<UiCanvasGroup>();
    win.highScoreCanvasGroup = &bannerGroup;
    Panel(scene, banner, kPink, 40, 14);
    FixedLabel(scene, banner, "HighScoreText", &ScreenTexts::newBest, 76, {0, 6}, {600, 100});

    // The whole ring stands between the offer card and the multiplier button at its breathing size.
    SceneObject& dial = Element(scene, t, "MultiplierDial", kTop, {520, 366}, {0, -1209});
    Image(dial, UiSprites::Dial()).raycastTarget = false;
    // The needle turns about the dial's hub (the picture's centre of the ring).
    constexpr glm::vec2 kHub{0.5f, 108.0f / 360.0f};
    SceneObject& needle = Element(scene, dial.GetTransform(), "MultiplierArrow", kHub, {56, 224});
    needle.GetComponent<UiRect>()->pivot = {0.5f, 32.0f / 256.0f};
    Image(needle, UiSprites::DialNeedle()).raycastTarget = false;
    win.multiplierArrowImage = needle.GetComponent<UiRect>();
    const struct {
        int multiplier;
        glm::vec2 at;
    } zones[] = {{2, {-200, 37}}, {3, {-135, 176}}, {5, {0, 232}}, {3, {135, 176}}, {2, {200, 37}}};
    for (const auto& z : zones) {
        SceneObject& label = Element(scene, dial.GetTransform(), "DialZone", kHub, {120, 70}, z.at);
        Label(label, Texts().timesPrefix + std::to_string(z.multiplier), 54);
    }

    // Index 4 is taken by the coin panel from here on.
    SceneObject& offer = Element(scene, t, "OfferArea", kTop, {620, 300}, {0, -850});
    Image(offer, nullptr, Rgb(0xffffff, 0.9f), 50).raycastTarget = false;
    SceneObject& pictures =
        Element(scene, offer.GetTransform(), "OfferPictures", {0.0f, 0.5f}, {250, 250}, {160, 0});
    SceneObject& unfilled = Fill(scene, pictures.GetTransform(), "unfilledOfferImage");
    // Until an offer sets the pictures, a plain silhouette waits there.
    win.unfilledOfferImage = &Image(unfilled, ItemPicture("pic_candle_pillar_unfilled"));
    win.unfilledOfferImage->raycastTarget = false;
    SceneObject& filled = Fill(scene, pictures.GetTransform(), "offerImage");
    win.offerImage = &Image(filled, nullptr);
    win.offerImage->fillAmount = 0.0f;
    win.offerImage->raycastTarget = false;
    UiText& percent = ChildLabel(scene, offer, "offerPercent", "", 110, {140, 20}, {300, 140});
    percent.color = Rgb(kGreen);
    percent.outlineColor = Rgb(0x14532d);
    win.offerPercent = &percent;
    UiText& offerCaption =
        FixedLabel(scene, offer, "OfferCaption", &ScreenTexts::newCandle, 40, {140, -80}, {300, 60});
    offerCaption.color = Rgb(0x8e6cff);
    offerCaption.outlineWidth = 0;

    WinCanvasController* w = &win;
    SceneObject& multiply = Element(scene, t, "multiplierButton", kTop, {600, 180}, {0, -1490});
    Panel(scene, multiply, kGreen, 70, 18);
    Icon(scene, multiply, "MultiplierAd", UiSprites::AdIcon(), {110, 84}, {-200, 8});
    UiText& multiplied = ChildLabel(scene, multiply, "MultipliedScore", "0", 96, {50, 8}, {380, 140});
    win.multipliedScore = &multiplied;
    UiLinks* links = &manager.links;
    Button(multiply, [links] {
        if (links->OnMultiplierRewardedClicked) links->OnMultiplierRewardedClicked();
    });
    auto& breathe = multiply.AddComponent<UIBreather>();
    breathe.breathingMaxScale = 1.06f;
    breathe.breathingPeriod = 0.5f;

    SceneObject& loseIt = Element(scene, t, "loseItButton", kTop, {420, 110}, {0, -1660});
    Image(loseIt, nullptr, Rgb(0x000000, 0.25f), 55);
    UiText& loseItText = ChildLabel(scene, loseIt, "LoseItText", Texts().loseItPrefix + std::string("0"), 60,
                                    {0, 0}, {380, 90});
    win.loseItText = &loseItText;
    Button(loseIt, [w] { w->OnNextClicked(); });
    loseIt.SetActive(false);
    win.loseItButton = &loseIt;

    SceneObject& crystal = Element(scene, t, "CrystalTemplate", kTop, {96, 96}, {0, -470});
    // What flies is what it pays into: the coin panel's own coin.
    const UiImage* targetImage = crystalTarget.GetComponent<UiImage>();
    win.crystalTemplate = &Image(crystal, targetImage ? targetImage->sprite : UiSprites::Coin());
    win.crystalTemplate->raycastTarget = false;
    crystal.SetActive(false);

    // The rewarded offer panel, over everything else of the screen.
    SceneObject& offerPanel = Fill(scene, t, "RewardedOfferCanvas");
    Image(offerPanel, nullptr, Rgb(0x1b0f3a, 0.7f));
    // Anchored to the top as the win screen's controls are, so on any screen shape the card and its
    // pill stay above the multiplier button.
    SceneObject& offerCard =
        Element(scene, offerPanel.GetTransform(), "RewardedOfferCard", kTop, {820, 900}, {0, -800});
    Panel(scene, offerCard, 0xffffff, 64, 20, 0xb9a6ff);
    SceneObject& offerHead =
        Element(scene, offerCard.GetTransform(), "RewardedOfferHeader", kTop, {640, 130}, {0, 20});
    Panel(scene, offerHead, kPink, 50, 12);
    FixedLabel(scene, offerHead, "RewardedOfferTitle", &ScreenTexts::newItem, 76, {0, 6}, {600, 110});
    SceneObject& shine =
        Element(scene, offerCard.GetTransform(), "RewardedOfferShine", kCentre, {620, 620}, {0, 40});
    Image(shine, UiSprites::Sparkle(), Rgb(kGold, 0.6f)).raycastTarget = false;
    SceneObject& item =
        Element(scene, offerCard.GetTransform(), "rewardedOfferImage", kCentre, {380, 380}, {0, 40});
    win.rewardedOfferImage = &Image(item, nullptr);
    win.rewardedOfferImage->preserveAspect = true;
    win.rewardedOfferImage->raycastTarget = false;
    SceneObject& claim =
        Element(scene, offerCard.GetTransform(), "rewardedOfferClaimButton", kCentre, {520, 170}, {0, -320});
    Panel(scene, claim, kGreen, 70, 16);
    Icon(scene, claim, "ClaimAd", UiSprites::AdIcon(), {100, 76}, {-160, 8});
    FixedLabel(scene, claim, "ClaimLabel", &ScreenTexts::claim, 84, {50, 8}, {300, 120});
    Button(claim, [links] {
        if (links->OnOfferRewardedClicked) links->OnOfferRewardedClicked();
    });
    SceneObject& decline =
        Element(scene, offerPanel.GetTransform(), "rewardedLoseItButton", kTop, {420, 100}, {0, -1320});
    Image(decline, nullptr, Rgb(0x000000, 0.4f), 50);  // read over the dimmed dial
    FixedLabel(scene, decline, "DeclineLabel", &ScreenTexts::noThanks, 54, {0, 0}, {380, 80});
    Button(decline, [w] { w->HideRewardedOfferUI(); });
    decline.SetActive(false);
    win.rewardedLoseItButton = &decline;
    offerPanel.SetActive(false);
    win.rewardedOfferCanvas = &offerPanel;

    SceneObject& blocker = Fill(scene, t, "Blocker");
    Image(blocker, nullptr, Rgb(0x000000, 0.0f));
    blocker.SetActive(false);
    win.blocker = &blocker;
    return win;
}

}  // namespace wx::ui
