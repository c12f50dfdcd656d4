// The level completion sequence: the session manager's routine from the finish line to the win
// screen. It stops the player, raises the money tower up the wall while its counter counts up to
// the score, decides the high score, pays the score out and shows the win screen.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/TextLabel.h"
#include "engine/math/Rounding.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/AdvertisementManager.h"
#include "game/camera/CameraRaiser.h"
#include "game/core/Coins.h"
#include "game/core/FeedbackManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "game/levelend/ConfettiHandler.h"
#include "game/levelend/LevelEndWall.h"
#include "game/persistence/SaveData.h"
#include "game/progression/ItemManager.h"
#include "game/session/SessionManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/PersistentManagerRoot.h"
#include "game/ui/ItemPictures.h"
#include "game/ui/UIManager.h"
#include "services/PublisherServices.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>

namespace wx {

Routine SessionManager::LevelCompletedRoutine() {
    const GameSettings defaults{};
    const GameSettings& s = gameSettings ? *gameSettings : defaults;
    // Step 1: report, stop, swing the camera to the wall.
    const auto score = AnalyticsParams::New().Set("score", static_cast<double>(TotalPrice()));
    if (services && _bonusRound > 0)
        services->analytics.Event("bonus_round_completed", _bonusRound, score);
    else if (services && _saveData)
        services->analytics.LevelCompleted(_saveData->levelNumber, score);
    if (playerMovementController) playerMovementController->StopSplineFollow();
    // The wall shot frames the tower's top: the character hops onto it as the camera swings and
    // rides it up, whole in the picture, rather than dropping out of the bottom of the screen.
    if (playerMovementController && ridingSpot.Get())
        playerMovementController->RideOnto(*ridingSpot.Get(), s.levelEndMoneyFirstDropWaitDuration);
    if (raiserCamera) raiserCamera->SwitchToRaisingCamera();
    if (playerMovementController) playerMovementController->DisableSwipe();
    co_await WaitForSeconds{s.levelEndMoneyFirstDropWaitDuration};

    // Step 2: the rise. Coins picked up on the track are paid with the level, so the count starts
    // from what the screen showed during the run.
    const int firstScore = AddCoins(_saveData ? _saveData->coin : 0, _trackCoins);
    // Truncation toward zero; an infinite price saturates and NaN counts as 0.
    const int newScore = TruncateTowardZero(TotalPrice());
    _levelScore = newScore;
    // A bonus round's giant chains would put the best out of the levels' reach: it sets none.
    const bool isHighScore = _bonusRound == 0 && highScoreManager.CheckHighScore(
                                                     newScore, _saveData ? _saveData->playerHighScore : 0);
    const float ySplit = levelEndWall ? levelEndWall->GetYSplit() : 0.0f;
    const float totalHeight = TotalPrice() * s.heightPerScore - ySplit;
    auto raisedHeight = std::make_shared<float>(0.0f);
    const glm::vec3 moneyTowerFirstPos = moneyTower ? moneyTower->GetTransform().Position() : glm::vec3(0);
    GetEngine()
        .Tweens()
        .To<float>([raisedHeight] { return *raisedHeight; },
                   [raisedHeight](const float& h) { *raisedHeight = h; }, totalHeight,
                   s.levelEndRaiseDuration)
        .SetEase(Ease::OutQuart)
        .SetTarget(Object())
        .OnUpdate([this, raisedHeight, moneyTowerFirstPos, totalHeight] {
            const float h = *raisedHeight;
            if (moneyTower) moneyTower->GetTransform().SetPosition(moneyTowerFirstPos + glm::vec3(0, h, 0));
            // The wall reads the rise from the ground the tower stands on, as the best is marked:
            // a price of S reaches the layer labelled S.
            if (levelEndWall) levelEndWall->ActivateLayerAtHeight(h);
            if (moneyTowerMoneyCount)
                moneyTowerMoneyCount->text =
                    std::to_string(totalHeight == 0 ? 0 : RoundHalfEven(h / totalHeight * TotalPrice()));
            if (levelEndWall) levelEndWall->PlaceHighScoreIndicator(h);
        })
        .OnComplete([this, isHighScore] {
            if (isHighScore && levelEndWall) levelEndWall->ColorLastActiveLayer();
        });
    co_await WaitForSeconds{s.levelEndRaiseDuration};

    // Step 3: the verdict.
    if (isHighScore) {
        if (_saveData) _saveData->playerHighScore = newScore;
        if (confettiHandler) confettiHandler->PopConfetti();
        if (SoundManager* sound = soundManager.Get()) sound->Play(sounds::kBest);
        co_await WaitForSeconds{s.levelEndConfettiWaitDuration};
    } else {
        if (raiserCamera) raiserCamera->SwitchToHighScoreCamera();
        co_await WaitForSeconds{s.levelEndHighScoreWaitDuration};
    }

    // Step 4: pay out (coin sums saturate instead of overflowing) and show the win screen. A bonus
    // round is marked played in the same save as its pay-out, so no reload pays it twice.
    if (_saveData) _saveData->coin = AddCoins(firstScore, newScore);
    if (_bonusRound > 0 && persistentManagerRoot) persistentManagerRoot->LevelLoader().BonusRoundWon();
    Save();
    if (s.interstitialTriggerOnLevelEnd && advertisementManager) {
        advertisementManager->ShowInterstitial();
        // The win screen opens once the player has closed it, never under it.
        while (advertisementManager && advertisementManager->IsInterstitialOpen()) co_await NextFrame{};
    }

    const int level = GetCurrentLevel();
    Sprite offerImage, unfilledImage, glitterOfferImage;
    float fill = 0, lastFill = 0, glitterFill = 0;
    bool candleOfferClaimable = false, glitterClaimable = false;
    // The offers fill with the levels of the sequence, so a bonus round's win screen shows none.
    if (itemManager && _bonusRound == 0) {
        if (const auto candle = itemManager->GetCurrentCandleOffer(level, fill, lastFill)) {
            const int i = candle->unlockIndex;
            if (i >= 0 && i < static_cast<int>(s.candleItems.size())) {
                offerImage = ItemPicture(s.candleItems[static_cast<size_t>(i)].fillImage);
                unfilledImage = ItemPicture(s.candleItems[static_cast<size_t>(i)].unfilledImage);
            }
            candleOfferClaimable = std::abs(fill - 1.0f) < 0.01f;
        } else {
            fill = lastFill = 0;
        }
        if (const auto glitter = itemManager->GetCurrentGlitterOffer(level, glitterFill)) {
            const int i = glitter->unlockIndex;
            if (i >= 0 && i < static_cast<int>(s.glitterItems.size()))
                glitterOfferImage = ItemPicture(s.glitterItems[static_cast<size_t>(i)].fillImage);
            glitterClaimable = std::abs(glitterFill - 1.0f) < 0.01f;
        }
    }
    if (feedbackManager) feedbackManager->PlayHaptic(HapticKind::Success);
    // The score card shows the score from here on; the tower's count would show beside the cards.
    if (moneyTowerMoneyCount) moneyTowerMoneyCount->SetEnabled(false);
    if (uiManager) uiManager->SetMultiplierBase(TotalPrice());
    if (uiManager)
        uiManager->ShowWinCanvas(newScore, firstScore, isHighScore, offerImage, unfilledImage, lastFill, fill,
                                 candleOfferClaimable, glitterOfferImage, glitterClaimable);
    _outcome = Outcome::Completed;
    if (_saveData) _coinsShown = _saveData->coin;
    // After a bonus round the level the save holds is still the next one.
    if (_bonusRound == 0) {
        if (persistentManagerRoot)
            persistentManagerRoot->LevelLoader().LevelWon();
        else if (_saveData)
            _saveData->levelNumber = SaveData::NextLevelNumber(_saveData->levelNumber);
    }
    Save();
}

}  // namespace wx
