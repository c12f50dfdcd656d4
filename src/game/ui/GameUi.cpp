/*
 * Assembles the level's canvas in code: BuildGameUi creates the root object with the UI manager on
 * it, and the helpers hang the HUD, tutorial, upgrades and screens beneath that root. A helper
 * creates its elements, hands pointers to them to the component that drives them, and records that
 * component in the UiRig, the manager or both. Presses travel back through button lambdas to the
 * manager, a controller or the operations in UiLinks, which the caller can fill in once the rig is
 * returned. BuildHud has to run before BuildWinScreen, which takes the coin panel and the coin
 * that BuildHud made.
 */
#include "game/ui/GameUi.h"

#include "engine/core/Scene.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Tags.h"
#include "game/stack/SwerveInputManager.h"
#include "game/ui/AdOverlays.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/FailCanvasController.h"
#include "game/ui/GameUiParts.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/SettingsMenuController.h"
#include "game/ui/ShopUIController.h"
#include "game/ui/SwerveTutorial.h"
#include "game/ui/UIBreather.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiSprites.h"
#include "game/ui/UpgradeUIController.h"
#include "game/ui/WinCanvasController.h"

namespace wx {

namespace {

using namespace ui;

// Anchors are fractions of the parent's size, with y counted upward from its bottom edge. The
// offset passed with an anchor leads from that point to the element's centre: on a canvas 1080
// wide, the settings button at kTopLeft with x offset 110 and width 140 covers 40 … 180.
constexpr glm::vec2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f}, kBottomRight{1.0f, 0.0f}, kCentre{0.5f, 0.5f};

// Returns the coin of the coin panel: where the win screen's crystals fly.
SceneObject& BuildHud(Scene& scene, Transform& root, UiRig& rig, UIManager& m) {
    SceneObject& settings = Element(scene, root, "settingsButton", kTopLeft, {140, 140}, {110, -150});
    Panel(scene, settings, 0x8e6cff, 70, 12);
    Icon(scene, settings, "SettingsIcon", UiSprites::Gear(), {96, 96}, {0, 6});
    // The handler keeps the manager by reference. That holds because the manager is a component of
    // the canvas root, in the same object tree as the button.
    Button(settings, [&m] { m.OpenSettingsMenu(); });

    // The top row keeps three boxes apart: the settings button (40 … 180), the level in the middle
    // (320 … 760) and the coin panel on the right (755 … 1055); long texts shrink inside theirs.
    SceneObject& level = Element(scene, root, "LevelProgress", kTop, {440, 200}, {0, -160});
    rig.levelProgress = &level.AddComponent<LevelProgressUI>();
    // Shows level 1 until SetLevelNumber or SetBonusRound replaces it. At 420 wide around the
    // middle (540) the text covers 330 … 750, so it ends before the coin panel begins at 755.
    UiText& levelText = ChildLabel(scene, level, "LevelText", Texts().levelPrefix + std::string("1"), 96,
                                   {0, 30}, {420, 120});
    levelText.outlineWidth = 0.07f;
    levelText.shrinkToFit = true;
    rig.levelProgress->levelNumberTextField = &levelText;
    SceneObject& track = Element(scene, level.GetTransform(), "ProgressTrack", kCentre, {400, 40}, {0, -58});
    Image(track, nullptr, Rgb(kInk, 0.55f), 20).raycastTarget = false;
    // The fill is inset by 6 and its corner radius is 14, the track's 20 less that inset, which
    // keeps the gap even around the rounded ends.
    SceneObject& bar = Fill(scene, track.GetTransform(), "ProgressFill", 6);
    rig.levelProgress->slider = &Image(bar, nullptr, Rgb(kGold), 14);
    rig.levelProgress->slider->fillAmount = 0;
    rig.levelProgress->slider->raycastTarget = false;

    SceneObject& coins = Element(scene, root, "CurrencyPanel", kTopRight, {300, 110}, {-175, -150});
    Image(coins, nullptr, Rgb(kInk, 0.55f), 55);
    rig.currency = &coins.AddComponent<CurrencyUI>();
    UiImage& coin = Icon(scene, coins, "CoinIcon", UiSprites::Coin(), {96, 96}, {-92, 0});
    UiText& amount = ChildLabel(scene, coins, "CurrencyText", "0 $", 66, {55, 0}, {170, 100});
    amount.shrinkToFit = true;
    rig.currency->currencyText = &amount;
    m.currencyPanel = &coins;

    SceneObject& saveNotice = Element(scene, root, "SaveNotice", kTop, {760, 90}, {0, -310});
    SceneObject& panel = Fill(scene, saveNotice.GetTransform(), "SaveNoticePanel");
    Image(panel, nullptr, Rgb(0xff5a5a, 0.85f), 45).raycastTarget = false;
    FixedLabel(scene, panel, "SaveNoticeText", &ScreenTexts::saveNotice, 44, {0, 0}, {720, 80});
    panel.SetActive(false);
    // The component sits on the outer object and is given the inner panel to show. Switching the
    // panel off therefore leaves the component's own object active.
    rig.saveNotice = &saveNotice.AddComponent<SaveNotice>();
    rig.saveNotice->notice = &panel;
    return coin.Object();
}

void BuildTutorial(Scene& scene, Transform& root, UiRig& rig) {
    SceneObject& tutorial = Element(scene, root, "SwerveTutorial", kBottom, {800, 300}, {0, 760});
    SceneObject& path = Element(scene, tutorial.GetTransform(), "SwipePath", kCentre, {620, 28}, {0, 40});
    Image(path, nullptr, Rgb(0xffffff, 0.6f), 14).raycastTarget = false;
    // The dots at ±330 are 60 wide and so begin at ±300, overlapping the path's ends at ±310 by 10
    // so that no gap shows.
    for (float x : {-330.0f, 330.0f}) {
        SceneObject& end = Element(scene, tutorial.GetTransform(), "SwipeEnd", kCentre, {60, 60}, {x, 40});
        Image(end, nullptr, Rgb(0xffffff, 0.8f), 30).raycastTarget = false;
    }
    SceneObject& hand = Element(scene, tutorial.GetTransform(), "Hand", kCentre, {170, 212}, {-220, -40});
    hand.GetComponent<UiRect>()->pivot = {0.46f, 0.86f};  // the fingertip rides the path
    Image(hand, UiSprites::Hand()).raycastTarget = false;
    auto& t = tutorial.AddComponent<SwerveTutorial>();
    // The limits of ±260 lie 50 inside the path's half width of 310, so the fingertip turns back
    // before it reaches the end dots.
    t.leftMostXPixel = -260;
    t.rightMostXPixel = 260;
    t.handPeriod = 1;
    t.handTransform = hand.GetComponent<UiRect>();
    rig.tutorial = &t;
}

// Builds one upgrade button: icon above, title in the middle, price tag with an ad icon below. The
// four reference parameters are outputs, bound to the controller's own pointer fields, so after
// the call the controller can rewrite the texts and switch the ad icon without looking anything up
// by name. Child names are derived from `name`, while the pressable object keeps `name` itself.
SceneObject& UpgradeButton(Scene& scene, Transform& parent, const std::string& name, int color, glm::vec2 at,
                           UiText*& title, UiText*& price, UiImage*& adImage, UiButton*& button,
                           std::shared_ptr<Texture> icon, std::function<void()> onClick) {
    SceneObject& o = Element(scene, parent, name, kCentre, {330, 330}, at);
    Panel(scene, o, color, 48, 16);
    Icon(scene, o, name + "Icon", std::move(icon), {140, 140}, {0, 70});
    title = &ChildLabel(scene, o, name + "Title", "", 58, {0, -22}, {300, 80});
    SceneObject& tag = Element(scene, o.GetTransform(), name + "PriceTag", kCentre, {270, 86}, {0, -108});
    Image(tag, nullptr, Rgb(0x000000, 0.25f), 43).raycastTarget = false;
    price = &ChildLabel(scene, tag, name + "Price", "", 62, {16, 0}, {200, 80});
    adImage = &Icon(scene, tag, name + "Ad", UiSprites::AdIcon(), {84, 64}, {-86, 0});
    button = &Button(o, std::move(onClick));
    return o;
}

void BuildUpgrades(Scene& scene, Transform& root, UiRig& rig, UIManager& m) {
    SceneObject& panel = Element(scene, root, "UpgradePanel", kBottom, {760, 360}, {0, 400});
    auto& u = panel.AddComponent<UpgradeUIController>();
    // The lambdas look the operations up at the moment of the press, not now, because the links
    // are still empty while the UI is being built. An operation nobody has set makes the press do
    // nothing.
    UiLinks* links = &m.links;
    UpgradeButton(scene, panel.GetTransform(), "longerStackButton", kOrange, {-185, 0}, u.longerStackText,
                  u.longerStackPrice, u.longerStackAdImage, u.longerStackButton, UiSprites::StackIcon(),
                  [links] {
                      if (links->BuyLongerStackUpgrade) links->BuyLongerStackUpgrade();
                  });
    UpgradeButton(scene, panel.GetTransform(), "bonusButton", kBlue, {185, 0}, u.bonusText, u.bonusPrice,
                  u.bonusAdImage, u.bonusButton, UiSprites::BonusIcon(), [links] {
                      if (links->BuyBonusUpgrade) links->BuyBonusUpgrade();
                  });
    u.buttonClickedMaxScale = {1.12f, 1.12f, 1.0f};
    u.buttonClickedScaleDuration = 0.09f;
    // These starting values can be applied only after both UpgradeButton calls, which fill in the
    // label, price and ad image pointers that the controller works on.
    u.SetLongerStackLevelAndCost(0, 0, true, false);
    u.SetBonusLevelAndCost(1.0f, 0, true, false);
    rig.upgrades = &u;
    m.upgradeButtonsUIController = &u;

    SceneObject& shop = Element(scene, root, "shopButton", kBottomRight, {170, 170}, {-120, 700});
    Panel(scene, shop, kPink, 85, 14);
    Icon(scene, shop, "ShopIcon", UiSprites::ShopBag(), {110, 110}, {0, 14});
    FixedLabel(scene, shop, "ShopLabel", &ScreenTexts::shop, 40, {0, -52}, {150, 50});
    Button(shop, [&m] { m.ShowShop(); });
    auto& breathe = shop.AddComponent<UIBreather>();
    breathe.breathingMaxScale = 1.07f;
    breathe.breathingPeriod = 0.7f;
    m.shopButton = &shop;
}

// Builds one on/off row of the settings menu. `image` is an output: it receives the switch's
// picture, which the settings controller exchanges between its onImage and offImage. The label is
// passed as a member of ScreenTexts rather than as a string, so it names the text and not one
// language's wording of it.
SceneObject& SwitchRow(Scene& scene, Transform& parent, const std::string& name,
                       const char* ScreenTexts::*label, std::shared_ptr<Texture> icon, float y,
                       std::function<void()> onClick, UiImage*& image) {
    SceneObject& row = Element(scene, parent, name + "Row", kCentre, {620, 150}, {0, y});
    Image(row, nullptr, Rgb(0xf1ebff), 40).raycastTarget = false;
    SceneObject& iconBack =
        Element(scene, row.GetTransform(), name + "IconBack", {0.0f, 0.5f}, {110, 110}, {80, 0});
    Image(iconBack, nullptr, Rgb(0x8e6cff), 55).raycastTarget = false;
    Icon(scene, iconBack, name + "Icon", std::move(icon), {80, 80});
    UiText& text = FixedLabel(scene, row, name + "Label", label, 56, {-30, 0}, {260, 90});
    // The row is nearly white, so the text is turned dark and loses its outline.
    text.color = Rgb(kInk);
    text.outlineWidth = 0;
    text.hAlign = HAlign::Left;
    // Only the switch takes `name` unchanged; the row, its icon and its label get suffixes. A
    // press by name thus finds the object that carries the button.
    SceneObject& sw = Element(scene, row.GetTransform(), name, {1.0f, 0.5f}, {190, 95}, {-120, 0});
    image = &Image(sw, UiSprites::SwitchOn());
    Button(sw, std::move(onClick));
    return row;
}

// The language switch: the row's pill shows the language in force; a press goes to the other one.
void LanguageRow(Scene& scene, Transform& parent, float y, std::function<void()> onClick) {
    SceneObject& row = Element(scene, parent, "languageRow", kCentre, {620, 150}, {0, y});
    Image(row, nullptr, Rgb(0xf1ebff), 40).raycastTarget = false;
    SceneObject& iconBack =
        Element(scene, row.GetTransform(), "languageIconBack", {0.0f, 0.5f}, {110, 110}, {80, 0});
    Image(iconBack, nullptr, Rgb(0x8e6cff), 55).raycastTarget = false;
    FixedLabel(scene, iconBack, "languageIcon", &ScreenTexts::languageIcon, 46, {0, 2}, {100, 80});
    UiText& text = FixedLabel(scene, row, "languageLabel", &ScreenTexts::language, 56, {-30, 0}, {260, 90});
    text.color = Rgb(kInk);
    text.outlineWidth = 0;
    text.hAlign = HAlign::Left;
    SceneObject& pill =
        Element(scene, row.GetTransform(), "languageButton", {1.0f, 0.5f}, {210, 95}, {-130, 0});
    Panel(scene, pill, 0x8e6cff, 47, 8);
    // No image pointer is handed out here, unlike in SwitchRow: the pill tells its state through
    // the language's name and not through a pair of sprites.
    FixedLabel(scene, pill, "languageName", &ScreenTexts::languageName, 50, {0, 4}, {190, 80});
    Button(pill, std::move(onClick));
}

// Builds the settings menu and leaves it switched off. On a canvas 1920 high the panel is centred
// at 1160 and covers 800 … 1520, with its header reaching up to 1605. The shop button, centred at
// 700, has its top at 791 when breathing at 1.07, and the level label's box starts at 1660, so the
// panel has little room to grow either way.
void BuildSettingsMenu(Scene& scene, Transform& root, UiRig& rig, UIManager& m) {
    SceneObject& menu = Fill(scene, root, "SettingsMenu");
    // The backdrop fills the canvas and, unlike the decorative images, is not taken out of
    // raycasting, so a press beside the panel lands on it and not on the controls beneath.
    Image(menu, nullptr, Rgb(0x140a2e, 0.6f));
    menu.SetTag(tags::kButton);
    auto& c = menu.AddComponent<SettingsMenuController>();
    c.onImage = UiSprites::SwitchOn();
    c.offImage = UiSprites::SwitchOff();
    // Above the shop button and the upgrade buttons at their breathing size, under the top row.
    SceneObject& panel = Element(scene, menu.GetTransform(), "SettingsPanel", kCentre, {760, 720}, {0, 200});
    Panel(scene, panel, 0xffffff, 60, 18, 0xb9a6ff);
    SceneObject& head = Element(scene, panel.GetTransform(), "SettingsHeader", kTop, {560, 130}, {0, 20});
    Panel(scene, head, 0x8e6cff, 50, 12);
    FixedLabel(scene, head, "SettingsTitle", &ScreenTexts::settings, 72, {0, 6}, {520, 110});
    // The rows are 150 high and 190 apart, which leaves gaps of 40. The top row ends at 190 + 75 =
    // 265 above the panel's centre, below the header's lower edge at 315. A fourth row would need
    // a taller panel.
    SwitchRow(
        scene, panel.GetTransform(), "soundButtonImage", &ScreenTexts::sound, UiSprites::SoundIcon(), 190,
        [&m] { m.SwitchSoundState(); }, c.soundButtonImage);
    SwitchRow(
        scene, panel.GetTransform(), "vibrationButtonImage", &ScreenTexts::vibration,
        UiSprites::VibrationIcon(), 0, [&m] { m.SwitchVibrationState(); }, c.vibrationButtonImage);
    LanguageRow(scene, panel.GetTransform(), -190, [&m] { m.SwitchLanguage(); });
    SceneObject& close =
        Element(scene, panel.GetTransform(), "closeSettingsButton", kTopRight, {120, 120}, {-10, 10});
    Image(close, UiSprites::CloseIcon());
    Button(close, [&m] { m.CloseSettingsMenu(); });
    menu.SetActive(false);
    rig.settingsMenu = &c;
    m.settingsMenuController = &c;
}

void BuildFailScreen(Scene& scene, Transform& root, UiRig& rig, UIManager& m) {
    SceneObject& screen = Fill(scene, root, "FailScreen");
    Image(screen, nullptr, Rgb(0x2a0f1f, 0.62f));
    auto& group = screen.AddComponent<UiCanvasGroup>();
    auto& fail = screen.AddComponent<FailCanvasController>();
    // The controller fades the screen through this group, which sits on the same object and so
    // covers the banner and the retry button together.
    fail.failCanvasGroup = &group;
    SceneObject& banner = Element(scene, screen.GetTransform(), "FailBanner", kCentre, {900, 220}, {0, 380});
    Panel(scene, banner, 0xff5a5a, 60, 18);
    FixedLabel(scene, banner, "FailTitle", &ScreenTexts::levelFailed, 110, {0, 8}, {840, 180}).outlineWidth =
        0.11f;
    SceneObject& retry = Element(scene, screen.GetTransform(), "retryButton", kCentre, {560, 190}, {0, -260});
    Panel(scene, retry, kBlue, 70, 18);
    Icon(scene, retry, "RetryIcon", UiSprites::RetryIcon(), {120, 120}, {-170, 8});
    FixedLabel(scene, retry, "RetryLabel", &ScreenTexts::retry, 96, {50, 8}, {340, 140});
    // The lambda copies this pointer, so it depends on no local of the builder; the controller
    // sits on the screen that holds the button.
    FailCanvasController* f = &fail;
    Button(retry, [f] { f->OnRetryClicked(); });
    auto& breathe = retry.AddComponent<UIBreather>();
    breathe.breathingMaxScale = 1.06f;
    breathe.breathingPeriod = 0.6f;
    rig.fail = &fail;
    m.failCanvasController = &fail;
}

}  // namespace

UiRig BuildGameUi(Scene& scene, GameSettings& settings, SwerveInputManager* input,
                  SceneEnvironment* environment, AdService* ads) {
    UiRig rig;
    // Built as one template, so every screen's creation step runs after all its references are set.
    scene.Instantiate(
        [&](SceneObject& root) {
            rig.canvas = &root;
            root.AddComponent<UiCanvas>();
            root.AddComponent<UiInput>();
            UIManager& m = root.AddComponent<UIManager>();
            rig.uiManager = &m;
            rig.links = &m.links;
            // The manager reads its session operations from its own links, the same struct
            // rig.links points to. Whatever the caller fills in there later reaches the manager
            // and the upgrade buttons alike.
            m.sessionManager = &m.links;
            m.gameSettings = &settings;
            m.swerveInputManager = input;
            m.background = environment;
            Transform& t = root.GetTransform();
            SceneObject& coin = BuildHud(scene, t, rig, m);
            BuildTutorial(scene, t, rig);
            BuildUpgrades(scene, t, rig, m);
            BuildSettingsMenu(scene, t, rig, m);
            rig.shop = &BuildShop(scene, t, settings, m);
            rig.win = &BuildWinScreen(scene, t, settings, m, *m.currencyPanel.Get(), coin);
            BuildFailScreen(scene, t, rig, m);
            // Copied only now because rig.shop and rig.win get their values from the calls above.
            // The settings, upgrade and fail controllers were already handed to the manager inside
            // their builders.
            m.levelProgressUI = rig.levelProgress;
            m.currencyUI = rig.currency;
            m.swerveTutorial = rig.tutorial;
            m.shopCanvasController = rig.shop;
            m.winCanvasController = rig.win;
        },
        glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr, "GameCanvas");
    // This runs after the canvas is complete and outside its template, so the overlays do not
    // become part of the level's canvas. Without an ad service rig.adOverlays stays null.
    if (ads) {
        // The overlays survive scene loads: an earlier level's are in the scene already.
        const auto existing = scene.FindObjectsOfType<AdOverlays>(true);
        rig.adOverlays = existing.empty() ? &BuildAdOverlays(scene, *ads) : existing.front();
    }
    return rig;
}

}  // namespace wx
