#pragma once
// The one door through which the game drives the level's screens: coin counter, level label,
// tutorial hand, upgrade panel and shop button, settings menu, shop, win and fail screens. It also
// answers the session's start-touch question and keeps swerving off while a menu is open.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "game/progression/UpgradeCollaborators.h"
#include "game/ui/UiLinks.h"

#include <functional>
#include <memory>
#include <string>

namespace wx {

class WinCanvasController;
class FailCanvasController;
class LevelProgressUI;
class CurrencyUI;
class SwerveTutorial;
class UpgradeUIController;
class SettingsMenuController;
class ShopUIController;
class SwerveInputManager;
class SceneEnvironment;
class SceneObject;
struct GameSettings;

using Sprite = std::shared_ptr<Texture>;

class UIManager : public Component, public UpgradeUi {
public:
    // Set with the scene: the screens (each its own object under the canvas) and the rig's parts.
    Ref<WinCanvasController> winCanvasController;
    Ref<FailCanvasController> failCanvasController;
    ObjectRef currencyPanel;  ///< moves onto the win screen when that is shown
    Ref<LevelProgressUI> levelProgressUI;
    Ref<CurrencyUI> currencyUI;
    Ref<SwerveTutorial> swerveTutorial;
    Ref<UpgradeUIController> upgradeButtonsUIController;
    Ref<SceneEnvironment> background;  ///< the picture behind the level
    Ref<SettingsMenuController> settingsMenuController;
    Ref<SwerveInputManager> swerveInputManager;
    ObjectRef shopButton;
    Ref<ShopUIController> shopCanvasController;
    UiLinks* sessionManager = nullptr;     ///< SetSettingsSave; normally &links, which this manager holds
    GameSettings* gameSettings = nullptr;  ///< live hapticEnabled / soundEnabled; outlives the scene

    /// What the screens call in other subsystems; filled by whoever assembles the level scene.
    UiLinks links;

    /// Shows the win screen: score side and item offer (pictures may be null: no offer).
    void ShowWinCanvas(int achievedScore, int totalScore, bool isHighScore, Sprite offerImage,
                       Sprite unfilledImage, float lastFillAmount, float fillAmount,
                       bool candleOfferClaimable, Sprite glitterOfferImage, bool glitterClaimable);
    void ShowFailCanvas();
    void SetLevelNumber(int levelNumber);
    /// The level label of a bonus round.
    void SetBonusRound();
    void SetCoin(int coinAmount);
    void StartSwerveTutorial();
    void StopSwerveTutorial();
    /// `bonusLevel` is the bonus multiplier now in force.
    void SetUpgradeLevelsAndCosts(int longerStackLevel, int longerStackCost, bool longerStackEnabled,
                                  bool longerStackMax, float bonusLevel, int bonusCost, bool bonusEnabled,
                                  bool bonusMax) override;
    void TweenLongerStackButtonScale() override;
    void TweenBonusButtonScale() override;
    /// A press (mouse down this frame, or any finger on the screen) that lands on no "Button".
    bool IsClickedOnNonButtonSpace() const;
    void HideUpgradeUI();
    /// Stops the win screen's arrow and returns the multiplier under it (2, 3 or 5).
    int GetMultiplier();
    /// The chain's price the win screen's multiplier label works from (what the video pays on).
    void SetMultiplierBase(float totalPrice);
    void SetBackground(Sprite newBackground);
    void OpenSettingsMenu();
    void CloseSettingsMenu();
    void SwitchVibrationState();
    void SwitchSoundState();
    /// Goes to the other language: every screen text changes at once and the choice is saved.
    void SwitchLanguage();
    /// Sets every screen text again in the language in force.
    void RefreshTexts();
    void HideRewardedUI();
    /// The win screen shows a paid multiplier reaching the coin panel, then calls `then`.
    void ShowMultiplierPaid(int from, int to, std::function<void()> then);
    /// Shows for a moment what a rewarded video won: its picture and a caption, over every screen.
    void ShowWon(Sprite picture, const std::string& caption);
    /// The win screen takes no more presses: next is under way.
    void LockWinCanvas();
    void ShowShop();
    void HideShop();
    void RefreshShop();

protected:
    void OnCreate() override;
};

}  // namespace wx
