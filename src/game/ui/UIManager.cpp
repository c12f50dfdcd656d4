/*
 * The one place through which the game drives its screens: most methods pass a call on to the
 * controller of a screen and do nothing when that controller is not set. Menus also hold back
 * swerving while open and give it back after a short delay on closing. Switches for vibration,
 * sound and language change the value in force first, then the display, then hand the new value to
 * the save through the session links.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameSettings.h"
#include "game/core/ScreenTexts.h"
#include "game/core/Tags.h"
#include "game/levelend/LevelEndWall.h"
#include "game/stack/SwerveInputManager.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/FailCanvasController.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/LocalText.h"
#include "game/ui/ScreenFade.h"
#include "game/ui/SettingsMenuController.h"
#include "game/ui/ShopUIController.h"
#include "game/ui/SwerveTutorial.h"
#include "game/ui/UpgradeUIController.h"
#include "game/ui/WinCanvasController.h"
#include "game/ui/WonCard.h"
#include "platform/Platform.h"

namespace wx {

namespace {
// Swerving comes back this long after a menu closes, so the closing press does not start the run.
constexpr float kInputBackDelay = 0.5f;
}  // namespace

// Both end screens start inactive and fully transparent, so each has to be activated by its Show
// method before it can appear.
void UIManager::OnCreate() {
    if (winCanvasController) {
        winCanvasController->SetAlpha(0.0f);
        winCanvasController->Object().SetActive(false);
    }
    if (failCanvasController) {
        failCanvasController->SetAlpha(0.0f);
        failCanvasController->Object().SetActive(false);
    }
}

void UIManager::ShowWinCanvas(int achievedScore, int totalScore, bool isHighScore, Sprite offerImage,
                              Sprite unfilledImage, float lastFillAmount, float fillAmount,
                              bool candleOfferClaimable, Sprite glitterOfferImage, bool glitterClaimable) {
    if (!winCanvasController) return;
    SceneObject& screen = winCanvasController->Object();
    screen.SetActive(true);
    // The currency panel moves onto the win screen so that it is shown as part of it; nothing here
    // moves it back. A panel with a UiRect is moved through that rect's own SetParent, any other
    // through its plain transform.
    if (currencyPanel) {
        if (UiRect* rect = currencyPanel->GetComponent<UiRect>())
            rect->SetParent(&screen.GetTransform(), true);
        else
            currencyPanel->GetTransform().SetParent(&screen.GetTransform(), true);
        currencyPanel->GetTransform().SetSiblingIndex(4);
    }
    winCanvasController->SetAndShowScore(achievedScore, totalScore, isHighScore);
    winCanvasController->SetItemOfferDetails(std::move(offerImage), std::move(unfilledImage), lastFillAmount,
                                             fillAmount, candleOfferClaimable, std::move(glitterOfferImage),
                                             glitterClaimable);
}

void UIManager::SetMultiplierBase(float totalPrice) {
    if (winCanvasController) winCanvasController->SetMultiplierBase(totalPrice);
}

void UIManager::ShowFailCanvas() {
    if (!failCanvasController) return;
    // Activated first, since OnCreate left the object inactive; Appear then brings it in.
    failCanvasController->Object().SetActive(true);
    failCanvasController->Appear();
}

void UIManager::SetLevelNumber(int levelNumber) {
    if (levelProgressUI) levelProgressUI->SetLevelNumber(levelNumber);
}

void UIManager::SetBonusRound() {
    if (levelProgressUI) levelProgressUI->SetBonusRound();
}

void UIManager::SetCoin(int coinAmount) {
    if (currencyUI) currencyUI->SetCurrencyAmount(coinAmount);
}

void UIManager::StartSwerveTutorial() {
    if (!swerveTutorial) return;
    // The hand's object is switched on before its sweep starts, and StopSwerveTutorial undoes this
    // in reverse: sweep first, then object.
    swerveTutorial->Object().SetActive(true);
    swerveTutorial->StartTutorialTween();
}

void UIManager::StopSwerveTutorial() {
    if (!swerveTutorial) return;
    swerveTutorial->StopTutorialTween();
    swerveTutorial->Object().SetActive(false);
}

void UIManager::SetUpgradeLevelsAndCosts(int longerStackLevel, int longerStackCost, bool longerStackEnabled,
                                         bool longerStackMax, float bonusLevel, int bonusCost,
                                         bool bonusEnabled, bool bonusMax) {
    if (!upgradeButtonsUIController) return;
    upgradeButtonsUIController->SetLongerStackLevelAndCost(longerStackLevel, longerStackCost,
                                                           longerStackEnabled, longerStackMax);
    upgradeButtonsUIController->SetBonusLevelAndCost(bonusLevel, bonusCost, bonusEnabled, bonusMax);
}

void UIManager::TweenLongerStackButtonScale() {
    if (upgradeButtonsUIController) upgradeButtonsUIController->TweenLongerStackButton();
}

void UIManager::TweenBonusButtonScale() {
    if (upgradeButtonsUIController) upgradeButtonsUIController->TweenBonusButton();
}

// True only for a press that touches nothing tagged as a button, including one that hits no UI at
// all; without a press it is false.
bool UIManager::IsClickedOnNonButtonSpace() const {
    const InputState& in = GetEngine().Input();
    if (!in.mousePressed && in.touches.empty()) return false;
    // The mouse takes precedence over touches, and of several touches only the first is looked at.
    // The check above guarantees that touches[0] exists when the mouse is not pressed.
    const glm::vec2 point =
        in.mousePressed ? glm::vec2(in.mouseX, in.mouseY) : glm::vec2(in.touches[0].x, in.touches[0].y);
    // Every element under the point is checked, not just the topmost, so a button covered by an
    // untagged picture still counts as a button.
    for (const UiRect* hit : RaycastAll(GetScene(), point))
        if (hit->Object().CompareTag(tags::kButton)) return false;
    return true;
}

void UIManager::HideUpgradeUI() {
    if (upgradeButtonsUIController) upgradeButtonsUIController->Object().SetActive(false);
    if (shopButton) shopButton->SetActive(false);
}

// Without a win screen the multiplier is 2.
int UIManager::GetMultiplier() {
    return winCanvasController ? winCanvasController->GetMultiplier() : 2;
}

void UIManager::SetBackground(Sprite newBackground) {
    if (background) background->background = std::move(newBackground);
}

void UIManager::OpenSettingsMenu() {
    if (!settingsMenuController) return;
    FadeScreenIn(settingsMenuController->Object());
    // The switches are set at each opening, so they match the settings even if those changed while
    // the menu was closed.
    if (gameSettings) {
        settingsMenuController->SetVibrationState(gameSettings->hapticEnabled);
        settingsMenuController->SetSoundState(gameSettings->soundEnabled);
    }
    // Swerving stays off while the menu is open, so a finger on the menu does not steer.
    // CloseSettingsMenu has to follow, as it is what turns swerving on again.
    if (swerveInputManager) swerveInputManager->SetInputState(false);
}

void UIManager::CloseSettingsMenu() {
    if (settingsMenuController) FadeScreenOut(settingsMenuController->Object());
    if (swerveInputManager) swerveInputManager->SetInputStateAfterSeconds(true, kInputBackDelay);
}

void UIManager::SwitchVibrationState() {
    if (!gameSettings) return;
    gameSettings->hapticEnabled = !gameSettings->hapticEnabled;
    if (settingsMenuController) settingsMenuController->SetVibrationState(gameSettings->hapticEnabled);
    // The save takes both flags together, so the sound flag goes along unchanged.
    if (sessionManager && sessionManager->SetSettingsSave)
        sessionManager->SetSettingsSave(gameSettings->hapticEnabled, gameSettings->soundEnabled);
}

void UIManager::SwitchSoundState() {
    if (!gameSettings) return;
    gameSettings->soundEnabled = !gameSettings->soundEnabled;
    if (settingsMenuController) settingsMenuController->SetSoundState(gameSettings->soundEnabled);
    // As with vibration, both flags are handed over, here with the vibration flag unchanged.
    if (sessionManager && sessionManager->SetSettingsSave)
        sessionManager->SetSettingsSave(gameSettings->hapticEnabled, gameSettings->soundEnabled);
}

void UIManager::HideRewardedUI() {
    if (winCanvasController) winCanvasController->HideRewardedOfferUI();
}

// The callback is handed to the win screen, or run at once when there is none, so a caller that
// continues in it is not left waiting.
void UIManager::ShowMultiplierPaid(int from, int to, std::function<void()> then) {
    if (winCanvasController)
        winCanvasController->ShowPaid(from, to, std::move(then));
    else if (then)
        then();
}

// The card is attached to this manager's own transform, so it does not depend on any of the
// screens being set.
void UIManager::ShowWon(Sprite picture, const std::string& caption) {
    ShowWonCard(GetTransform(), std::move(picture), caption);
}

void UIManager::LockWinCanvas() {
    if (winCanvasController) winCanvasController->Lock();
}

void UIManager::ShowShop() {
    if (!shopCanvasController) return;
    FadeScreenIn(shopCanvasController->Object());
    // Coins, level or owned items may have changed since the shop was last open, and RefreshUI
    // also rebuilds the captions in the current language.
    shopCanvasController->RefreshUI();
    if (swerveInputManager) swerveInputManager->SetInputState(false);
    // It would peek out beside the card, on the right edge of the screen.
    if (shopButton) shopButton->SetActive(false);
}

void UIManager::HideShop() {
    if (shopCanvasController) FadeScreenOut(shopCanvasController->Object());
    if (swerveInputManager) swerveInputManager->SetInputStateAfterSeconds(true, kInputBackDelay);
    if (shopButton) shopButton->SetActive(true);
}

void UIManager::RefreshShop() {
    if (shopCanvasController) shopCanvasController->RefreshUI();
}

void UIManager::SwitchLanguage() {
    // Chinese turns to English, and any other language to Chinese.
    const Language next = CurrentLanguage() == Language::Chinese ? Language::English : Language::Chinese;
    // Has to come before RefreshTexts, which would otherwise set every label again in the old
    // language.
    SetCurrentLanguage(next);
    RefreshTexts();
    if (sessionManager && sessionManager->SetLanguageSave) sessionManager->SetLanguageSave(next);
}

void UIManager::RefreshTexts() {
    // Every fixed text in the scene now, hidden ones too, on whichever canvas it was built.
    for (LocalText* text : GetScene().FindObjectsOfType<LocalText>(true)) text->Refresh();
    // Texts that are not LocalText components are set again by the objects that own them. Shop
    // captions are not among them; ShowShop rebuilds those when the shop opens.
    if (levelProgressUI) levelProgressUI->RefreshTexts();
    if (upgradeButtonsUIController) upgradeButtonsUIController->RefreshTexts();
    // Walls that are inactive are included, so one that is shown later already has the new
    // language.
    for (LevelEndWall* wall : GetScene().FindObjectsOfType<LevelEndWall>(true)) wall->RefreshTexts();
}

}  // namespace wx
