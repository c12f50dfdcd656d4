#pragma once
// The level scene's whole UI, built in code: one canvas with the play layout (coin counter, level
// label, settings button, tutorial hand, upgrade panel, shop button) and every screen (settings
// menu, shop, win and fail screens), with the UI manager and the UI input on the canvas object;
// plus, once per run, the ad network's overlays on their own persistent canvas.
//
// Pressable elements are named after the screens' fields, so a headless `press NAME` reaches
// them: settingsButton, closeSettingsButton, soundButtonImage, vibrationButtonImage, shopButton,
// closeShopButton, candleTabButton, glitterTabButton, candleButton0…, glitterButton0…,
// longerStackButton, bonusButton, multiplierButton, loseItButton, rewardedOfferClaimButton,
// rewardedLoseItButton, retryButton, bannerButton, bannerCloseButton, interstitialCloseButton,
// rewardedCloseButton.

namespace wx {

class Scene;
class SceneObject;
class AdService;
class SceneEnvironment;
class SwerveInputManager;
class UIManager;
class WinCanvasController;
class FailCanvasController;
class ShopUIController;
class UpgradeUIController;
class SettingsMenuController;
class CurrencyUI;
class LevelProgressUI;
class SwerveTutorial;
class AdOverlays;
class SaveNotice;
struct GameSettings;
struct UiLinks;

/// What the builder made, for the assembler to wire up while the scene is whole.
struct UiRig {
    SceneObject* canvas = nullptr;  ///< the root object: UiCanvas, UiInput, UIManager
    UIManager* uiManager = nullptr;
    UiLinks* links = nullptr;  ///< &uiManager->links: fill in the session, item and upgrade operations
    WinCanvasController* win = nullptr;
    FailCanvasController* fail = nullptr;
    ShopUIController* shop = nullptr;
    UpgradeUIController* upgrades = nullptr;
    SettingsMenuController* settingsMenu = nullptr;
    CurrencyUI* currency = nullptr;
    LevelProgressUI* levelProgress = nullptr;
    SwerveTutorial* tutorial = nullptr;
    SaveNotice* saveNotice = nullptr;  ///< wants the persistent root
    AdOverlays* adOverlays = nullptr;  ///< null without an ad service
};

/// The HUD's band at the top of the screen (level label, progress bar, coins) ends this far from
/// the bottom, as a fraction of the screen's height: world labels fade out before they reach it.
inline constexpr float kHudBandBottom = 1.0f - 280.0f / 1920.0f;

/// Builds the UI into the scene. `input` is switched off while a menu is open; `environment`
/// receives the level's background picture. With `ads`, the ad overlays are built too unless an
/// earlier level already left them (they survive scene loads). All must outlive the scene.
UiRig BuildGameUi(Scene& scene, GameSettings& settings, SwerveInputManager* input = nullptr,
                  SceneEnvironment* environment = nullptr, AdService* ads = nullptr);

}  // namespace wx
