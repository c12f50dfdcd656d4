#include "game/session/SessionManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/AdvertisementManager.h"
#include "game/camera/CameraRaiser.h"
#include "game/camera/CameraTrackPoint.h"
#include "game/camera/MovementCamera.h"
#include "game/core/Coins.h"
#include "game/core/EventManager.h"
#include "game/core/FeedbackManager.h"
#include "game/core/GameSettings.h"
#include "game/core/ScreenTexts.h"
#include "game/core/SoundManager.h"
#include "game/levelend/FinishLine.h"
#include "game/levelend/LevelEndWall.h"
#include "game/persistence/SaveSystem.h"
#include "game/progression/ItemManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "game/stack/SwerveInputManager.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/PersistentManagerRoot.h"
#include "game/ui/LevelBackgrounds.h"
#include "game/ui/UIManager.h"
#include "services/PublisherServices.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace wx {

void SessionManager::OnCreate() {
    _sessionData = SessionData{};
    Scene& scene = GetScene();
    if (persistentManagerRoot) {
        LevelLoader& loader = persistentManagerRoot->LevelLoader();
        _bonusRound = loader.PlayingBonusRound();
        if (const Template* level = loader.GetLevelTemplate())
            scene.Instantiate(*level, glm::vec3(0), glm::quat(1, 0, 0, 0), nullptr, "Level");
        if (auto sky = LevelBackground(loader.GetCurrentBackground(), loader.GetCurrentFogColor());
            sky && uiManager)
            uiManager->SetBackground(std::move(sky));
        if (environment) environment->fog.color = loader.GetCurrentFogColor();
    }
    // The wall stands at the finish line, which came with the level just placed (or was placed before
    // the session in a level started on its own): the scene's one finish.
    if (levelEndWall)
        if (const FinishLine* finish = scene.FindObjectOfType<FinishLine>())
            levelEndWall->MoveToZ(finish->GetTransform().Position().z);
    if (persistentManagerRoot) _saveData = &persistentManagerRoot->SaveSystem().Data();
    InitializeSession();
}

void SessionManager::InitializeSession() {
    if (!_saveData) return;
    if (uiManager && _bonusRound > 0)
        uiManager->SetBonusRound();
    else if (uiManager)
        uiManager->SetLevelNumber(_saveData->levelNumber);
    if (gameSettings) {
        gameSettings->soundEnabled = _saveData->isSoundEnabled;
        gameSettings->hapticEnabled = _saveData->isVibrationEnabled;
    }
    if (upgradeManager)
        upgradeManager->SetUpgradeData(_saveData->firstStackLevel, _saveData->bonusLevel, _saveData->coin);
    if (itemManager) itemManager->InitItems();
    _sessionData.CoinsCollected = _saveData->coin;
    ShowCoin(_saveData->coin);
    if (uiManager) uiManager->StartSwerveTutorial();
    _isWaitingForStartInput = true;
}

void SessionManager::OnStart() {
    GetEngine().SetTargetFrameRate(45);
    if (levelEndWall && _saveData) levelEndWall->PlaceHighScoreIndicator(_saveData->playerHighScore);
    if (services) services->tracking.SetAdvertiserTrackingEnabled(true);
}

void SessionManager::OnEnable() {
    EventManager::SubscribeSessionLost(EventManager::Action::Of<&SessionManager::OnSessionLost>(this));
    EventManager::SubscribeCoinCollected(EventManager::IntEvent::Of<&SessionManager::OnCoinCollected>(this));
    EventManager::SubscribeLevelCompleted(EventManager::Action::Of<&SessionManager::OnLevelCompleted>(this));
    EventManager::SubscribeNextClicked(EventManager::Action::Of<&SessionManager::OnNextClicked>(this));
    EventManager::SubscribeRetryClicked(EventManager::Action::Of<&SessionManager::OnRetryClicked>(this));
    EventManager::SubscribeUpgradePurchased(
        EventManager::IntEvent::Of<&SessionManager::OnUpgradePurchased>(this));
    if (services) {
        _bannerOpenedToken = services->ads.BannerOpened.Subscribe([this] { PauseGame(); });
        _bannerDismissedToken = services->ads.BannerDismissed.Subscribe([this] { ResumeGame(); });
    }
}

void SessionManager::OnDisable() {
    // A fail beat cut short by a scene load must not leave the next level in slow motion.
    if (GetEngine().GetTime().timeScale == kFailBeatTimeScale) GetEngine().SetTimeScale(1);
    EventManager::UnsubscribeSessionLost(EventManager::Action::Of<&SessionManager::OnSessionLost>(this));
    EventManager::UnsubscribeCoinCollected(
        EventManager::IntEvent::Of<&SessionManager::OnCoinCollected>(this));
    EventManager::UnsubscribeLevelCompleted(
        EventManager::Action::Of<&SessionManager::OnLevelCompleted>(this));
    EventManager::UnsubscribeNextClicked(EventManager::Action::Of<&SessionManager::OnNextClicked>(this));
    EventManager::UnsubscribeRetryClicked(EventManager::Action::Of<&SessionManager::OnRetryClicked>(this));
    EventManager::UnsubscribeUpgradePurchased(
        EventManager::IntEvent::Of<&SessionManager::OnUpgradePurchased>(this));
    if (services) {
        services->ads.BannerOpened.Unsubscribe(_bannerOpenedToken);
        services->ads.BannerDismissed.Unsubscribe(_bannerDismissedToken);
    }
}

void SessionManager::OnUpdate() {
    // The flag is tested first, so once the run has started this ends after a single check each
    // frame.
    if (!_isWaitingForStartInput || !uiManager || !uiManager->IsClickedOnNonButtonSpace()) return;
    // While swerve input is off the flag stays set, so a later touch can still start the run.
    if (swerveInputManager && !swerveInputManager->GetInputEnabled()) return;
    // Cleared before StartSession, so the run starts once per initialization.
    _isWaitingForStartInput = false;
    uiManager->StopSwerveTutorial();
    StartSession();
}

void SessionManager::StartSession() {
    _runStarted = true;
    if (playerMovementController) playerMovementController->StartMovement();
    if (SoundManager* sound = soundManager.Get()) sound->StartRun();
    if (uiManager) uiManager->HideUpgradeUI();
    // A bonus round is no level of the sequence: it is reported by the level it follows.
    if (services && _bonusRound > 0)
        services->analytics.Event("bonus_round_started", _bonusRound);
    else if (services && _saveData)
        services->analytics.LevelStarted(_saveData->levelNumber);
    if (cameraTrackPoint) cameraTrackPoint->GetCloser();
    if (playerMovementController && gameSettings)
        playerMovementController->SetSpeed(gameSettings->initialPlayerSpeed);
    if (movementCamera) movementCamera->ShowThisCamera();
}

void SessionManager::OnCoinCollected(int collectedCoin) {
    // Coins on the track raise the count shown during the run; the balance gets them with the
    // level's pay-out, and a lost run loses them.
    _trackCoins = AddCoins(_trackCoins, collectedCoin);
    // The saved balance itself is not touched here. With 100 saved and pickups of 5 and 3,
    // _trackCoins is 8 and the screen shows 108 while the save still holds 100; the completion
    // routine later starts its count from 108.
    _sessionData.CoinsCollected = AddCoins(_saveData ? _saveData->coin : 0, _trackCoins);
    ShowCoin(_sessionData.CoinsCollected);
}

void SessionManager::OnSessionLost() {
    const bool justLost = _outcome == Outcome::Running;
    if (justLost) _outcome = Outcome::Lost;
    if (playerMovementController) playerMovementController->StepBackFromLoss();
    if (services && _saveData) services->analytics.LevelFailed(_saveData->levelNumber);
    if (!justLost) {
        if (uiManager) uiManager->ShowFailCanvas();
        return;
    }
    if (feedbackManager) feedbackManager->PlayHaptic(HapticKind::Failure);
    StartRoutine(FailBeatRoutine());
}

// The loss sinks in before the fail screen: a moment in slow motion, then the screen.
Routine SessionManager::FailBeatRoutine() {
    GetEngine().SetTimeScale(kFailBeatTimeScale);
    // The wait uses unscaled time because the game is slowed: at a time scale of 0.3, a scaled
    // wait of 0.6 s would take 2 real seconds.
    co_await WaitForSecondsRealtime{kFailBeatSeconds};
    // A pause that came meanwhile (an advertisement) keeps its own time scale.
    if (GetEngine().GetTime().timeScale == kFailBeatTimeScale) GetEngine().SetTimeScale(1);
    if (uiManager) uiManager->ShowFailCanvas();
}

void SessionManager::OnLevelCompleted() {
    // A second crossing (or a bound signal) in the same level must not pay the level out again.
    if (_completed) return;
    // Set at the crossing itself, whereas _outcome becomes Completed only at the end of the
    // routine, when the win screen is up. During the rise and the verdict the two therefore
    // differ.
    _completed = true;
    StartRoutine(LevelCompletedRoutine());
}

void SessionManager::OnNextClicked() {
    LevelLoader* loader = persistentManagerRoot ? &persistentManagerRoot->LevelLoader() : nullptr;
    if (loader && loader->IsLoading()) return;  // this level is already being left
    // The multiplier video comes here without the win screen's own press: lock it here too, so
    // nothing on it is taken under the closing curtain.
    if (uiManager) uiManager->LockWinCanvas();
    if (gameSettings && !gameSettings->interstitialTriggerOnLevelEnd && advertisementManager)
        advertisementManager->ShowInterstitial();
    if (loader) loader->LoadNextLevel();
}

void SessionManager::OnRetryClicked() {
    if (persistentManagerRoot) persistentManagerRoot->LevelLoader().ReloadLevel();
}

void SessionManager::OnUpgradePurchased(int cost) {
    if (!_saveData || !upgradeManager) return;
    // The upgrade manager holds the new levels, so they are read back from it into the save. After
    // the cost is taken off, SetUpgradeData hands levels and balance back, so that it continues
    // from the same numbers as the save.
    _saveData->firstStackLevel = upgradeManager->GetThrowLevel();
    _saveData->bonusLevel = upgradeManager->GetBonusLevel();
    // The cost is widened to 64 bits before it is negated, because negating the lowest int would
    // overflow. A balance of 500 and a cost of 120 leave 380.
    _saveData->coin = AddCoins(_saveData->coin, -static_cast<int64_t>(cost));
    ShowCoin(_saveData->coin);
    Save();
    upgradeManager->SetUpgradeData(_saveData->firstStackLevel, _saveData->bonusLevel, _saveData->coin);
    if (itemManager) itemManager->RefreshSceneItems();
}

bool SessionManager::BuyItem(ItemTypes type, int index) {
    if (!_saveData || !gameSettings || !itemManager || index < 0) return false;
    const auto i = static_cast<size_t>(index);
    int price = 0;
    bool owned = true;
    if (type == ItemTypes::CandleMesh && i < gameSettings->candleItems.size()) {
        price = gameSettings->candleItems[i].price;
        owned = gameSettings->candleItems[i].unlocked;
    } else if (type == ItemTypes::Glitter && i < gameSettings->glitterItems.size()) {
        price = gameSettings->glitterItems[i].price;
        owned = gameSettings->glitterItems[i].unlocked;
    }
    if (owned || price <= 0 || _saveData->coin < price) return false;
    _saveData->coin = AddCoins(_saveData->coin, -static_cast<int64_t>(price));
    ShowCoin(_saveData->coin);
    // The claim saves the record, the coins with it.
    itemManager->ClaimOffer(ItemOffer{type, false, index, 0, 0});
    if (upgradeManager)
        upgradeManager->SetUpgradeData(_saveData->firstStackLevel, _saveData->bonusLevel, _saveData->coin);
    return true;
}

int SessionManager::Coins() const {
    return _saveData ? _saveData->coin : 0;
}

int SessionManager::GetCurrentLevel() const {
    return _saveData ? _saveData->levelNumber : 1;
}

void SessionManager::SetSettingsSave(bool isVibrationEnabled, bool isSoundEnabled) {
    if (!_saveData) return;
    _saveData->isVibrationEnabled = isVibrationEnabled;
    _saveData->isSoundEnabled = isSoundEnabled;
    Save();
}

void SessionManager::SetLanguageSave(Language language) {
    if (!_saveData) return;
    _saveData->language = LanguageCode(language);
    Save();
}

void SessionManager::PauseGame() {
    GetEngine().SetTimeScale(0);
}
void SessionManager::ResumeGame() {
    GetEngine().SetTimeScale(1);
}

void SessionManager::Save() {
    if (persistentManagerRoot && _saveData) persistentManagerRoot->SaveSystem().SaveTheData(*_saveData);
}

void SessionManager::ShowCoin(int coins) {
    // Kept even without a UI, so CoinsShown has an answer either way.
    _coinsShown = coins;
    if (uiManager) uiManager->SetCoin(coins);
}

// What the level end counts: the chain's price, but never below nothing, so a won level (and its
// multiplier reward) cannot take coins away. NaN counts as 0 too.
float SessionManager::TotalPrice() const {
    const float price = priceManager ? priceManager->GetPrice() : 0.0f;
    // The order of the test matters: NaN fails every such comparison and so falls to 0, whereas
    // std::max(price, 0.0f) would return the NaN. A price of -3 gives 0 as well.
    return price > 0.0f ? price : 0.0f;
}

}  // namespace wx
