#pragma once
// One level from the moment the level scene is created until the player leaves it: joins the
// scene to the run's save data and level loader, places the level, prepares the display and the
// upgrade panel, starts the run on the first touch outside a button, and reacts to the game's
// events. The level completion sequence and the rewarded flows are its operations too
// (LevelCompletion.cpp, RewardedFlows.cpp).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Coins.h"
#include "game/core/ItemTypes.h"
#include "game/core/ScreenTexts.h"
#include "game/progression/DailyReward.h"
#include "game/progression/UpgradeCollaborators.h"
#include "services/RewardedAdResult.h"

#include <functional>
#include <optional>

#include <string>

namespace wx {

struct GameSettings;
struct SaveData;
struct ItemOffer;
class ConfettiHandler;
class PlayerMovementController;
class MovementCamera;
class CameraRaiser;
class CameraTrackPoint;
class FeedbackManager;
class SoundManager;
class UIManager;
class PriceManager;
class LevelEndWall;
class UpgradeManager;
class SwerveInputManager;
class ItemManager;
class AdvertisementManager;
class PersistentManagerRoot;
class PublisherServices;
class SceneObject;
class TextLabel;
class SceneEnvironment;

/// The coin count shown during the run: the saved balance and the coins picked up on the track.
struct SessionData {
    int CoinsCollected = 0;
};

/// The high-score test of the level end: strictly greater is a new high score.
class HighScoreManager {
public:
    bool CheckHighScore(int newScore, int oldHighScore) const { return newScore > oldHighScore; }
};

class SessionManager : public Component, public UpgradeSession {
public:
    /// The fail beat: this long (unscaled seconds) at this time scale before the fail screen.
    static constexpr double kFailBeatSeconds = 0.6;
    static constexpr double kFailBeatTimeScale = 0.3;

    Ref<ConfettiHandler> confettiHandler;
    Ref<PlayerMovementController> playerMovementController;
    Ref<MovementCamera> movementCamera;
    Ref<CameraRaiser> raiserCamera;
    Ref<CameraTrackPoint> cameraTrackPoint;  ///< comes closer when the run starts
    Ref<FeedbackManager> feedbackManager;
    Ref<SoundManager> soundManager;  ///< the run's start and a new best score are heard
    Ref<UIManager> uiManager;
    HighScoreManager highScoreManager;
    Ref<PriceManager> priceManager;
    ObjectRef moneyTower;
    TransformRef ridingSpot;  ///< on the money tower: the character rides the rise there
    Ref<TextLabel> moneyTowerMoneyCount;
    Ref<LevelEndWall> levelEndWall;
    Ref<UpgradeManager> upgradeManager;
    Ref<SwerveInputManager> swerveInputManager;
    Ref<ItemManager> itemManager;
    Ref<SceneEnvironment> environment;  ///< where the fog colour goes
    // The settings record and the services live as long as the app; the persistent root and the
    // ad pacing (on it) survive every scene load. Both are null in a level started without the
    // start-up scene.
    GameSettings* gameSettings = nullptr;
    PersistentManagerRoot* persistentManagerRoot = nullptr;
    AdvertisementManager* advertisementManager = nullptr;
    PublisherServices* services = nullptr;  ///< analytics, advertiser tracking, banner notifications

    int GetCurrentLevel() const override;
    /// Writes both switches into the save and saves.
    void SetSettingsSave(bool isVibrationEnabled, bool isSoundEnabled);
    /// Saves the language chosen in the settings menu.
    void SetLanguageSave(Language language);

    // Rewarded flows: each shows a rewarded video and grants its reward only when it was watched.
    void OnMultiplierRewardedClicked();
    void OnOfferRewardedClicked();
    void OnItemRewardedClicked(int offerEndLevel);
    void OnStackUpgradeRewardedClicked() override;
    void OnBonusUpgradeRewardedClicked() override;
    void OnMultiplierRewardedFinished(RewardedAdResult result);
    void OnOfferRewardedFinished(RewardedAdResult result);
    void OnItemRewardedFinished(RewardedAdResult result);
    void OnStackUpgradeRewardedFinished(RewardedAdResult result);
    void OnBonusUpgradeRewardedFinished(RewardedAdResult result);

    enum class Outcome { Running, Completed, Lost };
    /// Completed once the win screen shows, lost once the fail screen shows.
    Outcome GetOutcome() const { return _outcome; }
    /// This level's score once the level end has worked it out.
    int LevelScore() const { return _levelScore; }
    /// The coin count the screen shows now.
    int CoinsShown() const { return _coinsShown; }
    bool IsWaitingForStartInput() const { return _isWaitingForStartInput; }
    /// True from the touch that set the character moving on.
    bool RunStarted() const { return _runStarted; }
    const SessionData& Session() const { return _sessionData; }
    bool LevelCompletedOnce() const { return _completed; }
    /// The won level this bonus round follows (0: a level of the sequence).
    int BonusRound() const { return _bonusRound; }
    SaveData* Save() const { return _saveData; }
    /// Buys a candle or glitter item not owned yet for its catalogue price, wears it and saves; false
    /// (nothing changes) for an item without a price, one owned, or a price beyond the coins.
    bool BuyItem(ItemTypes type, int index);
    /// The saved balance (0 without a save).
    int Coins() const;
    /// The day of the daily streak a claim today pays; nothing without a date (the platform's
    /// Today()), without a save, or when today's reward is claimed.
    std::optional<int> DailyDayOffered() const;
    /// What today's claim pays (DailyReward.h); nothing as DailyDayOffered.
    std::optional<DailyPayout> DailyPayoutOffered() const;
    /// Pays today's daily reward, notes the claim and saves, and shows what it won; false when
    /// there is none to claim.
    bool ClaimDaily();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void InitializeSession();
    void StartSession();
    void OnSessionLost();
    void OnCoinCollected(int collectedCoin);
    void OnLevelCompleted();
    void OnNextClicked();
    void OnRetryClicked();
    void OnUpgradePurchased(int cost);
    void PauseGame();
    void ResumeGame();
    void Save();
    /// The won card of a rewarded item: its picture and "new item".
    void ShowWonItem(const ItemOffer& offer);
    void ShowCoin(int coins);
    Routine LevelCompletedRoutine();
    Routine FailBeatRoutine();
    std::function<void(RewardedAdResult)> Handler(void (SessionManager::*handler)(RewardedAdResult));
    /// The chain's price as the level end pays it: at least 0.
    float TotalPrice() const;

    SaveData* _saveData = nullptr;  ///< the persistent root's, for the whole process
    SessionData _sessionData;
    int _trackCoins = 0;  ///< picked up on the track this run
    bool _isWaitingForStartInput = false;
    bool _runStarted = false;
    int _multiplier = 2;
    int _lastClickedOfferEndLevel = 0;
    bool _completed = false;
    Outcome _outcome = Outcome::Running;
    int _levelScore = 0;
    int _coinsShown = 0;
    int _bonusRound = 0;
    int _bannerOpenedToken = 0;
    int _bannerDismissedToken = 0;
};

}  // namespace wx
