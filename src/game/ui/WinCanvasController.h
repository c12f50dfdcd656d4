#pragma once
// The win screen. Score side: fades in, counts the level score up, shows the high-score banner,
// flies coins to the coin panel while the coin total counts up and the panel pulses, and swings
// the multiplier arrow over its x2 / x3 / x5 zones with the multiplied score under it. Offer side:
// the offered item's picture fills from its old to its new progress with a percentage, and a
// completed offer opens the rewarded offer panel.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <vector>

namespace wx {

class CurrencyUI;
class SceneObject;
class SoundManager;
class UiCanvasGroup;
class UiImage;
class UiRect;
class UiText;
struct GameSettings;

class WinCanvasController : public Component {
public:
    using Sprite = std::shared_ptr<Texture>;

    // Durations in seconds; values without a default are set with the scene.
    float winCanvasFadeInDuration = 0.6f;
    float highScoreFadeInDuration = 0.4f;
    float achievedScoreLerpDuration = 1.1f;
    float totalScoreUpScale = 1.2f;
    int totalScoreUpScaleLoopCount = 6;  ///< legs of the pulse; there and back are two
    float totalScoreUpScaleTime = 0.25f;
    float totalScoreLerpDuration = 1.0f;
    int crystalCount = 10;
    float crystalTweenTime = 0.6f;
    float crystalInterval = 0.06f;
    float crystalMoveToTargetDelay = 0.15f;
    float crystalWaitForAlphaDuration = 0.15f;
    float crystalEndToFadeOutTime = 0.15f;
    float paidCountDuration = 0.7f;  ///< the multiplier's count-up, shorter than the score's
    float paidHoldDuration = 0.3f;   ///< the paid total stays in view before the screen goes
    // The play layout's coin panel and its coin, where the crystals fly: not the win screen's own.
    Ref<UiRect> crystalTarget;
    ObjectRef currencyPanel;
    Ref<CurrencyUI> currencyUI;  ///< the coin panel, which counts up in its own " $" format
    // The rest is the win screen's own, built with it by its layout and gone only with it.
    UiText* totalScoreText = nullptr;    ///< plain number; unused when `currencyUI` is set
    UiImage* crystalTemplate = nullptr;  ///< its position is where the crystals start
    UiText* achievedScoreText = nullptr;
    UiText* loseItText = nullptr;
    UiCanvasGroup* winCanvasGroup = nullptr;
    UiCanvasGroup* highScoreCanvasGroup = nullptr;
    UiRect* multiplierArrowImage = nullptr;  ///< its turn about the screen axis is the dial reading
    UiText* multipliedScore = nullptr;
    UiImage* offerImage = nullptr;
    UiImage* unfilledOfferImage = nullptr;
    UiText* offerPercent = nullptr;
    float arrowTweenTourDuration = 1.0f;  ///< one sweep from one end of the dial to the other
    SceneObject* rewardedOfferCanvas = nullptr;
    UiImage* rewardedOfferImage = nullptr;
    SceneObject* loseItButton = nullptr;          ///< inactive until its delay has passed
    SceneObject* rewardedLoseItButton = nullptr;  ///< the offer panel's decline; inactive at first
    GameSettings* gameSettings = nullptr;         ///< outlives the scene
    SceneObject* blocker = nullptr;               ///< covers the screen while the offer fills

    /// Starts the count-ups and the lose-it button's delay. `totalScore` is the coin count before
    /// the level's score is added.
    void SetAndShowScore(int scoreAchieved, int totalScore, bool isHighScore);
    /// The chain's price the multiplier video pays on: the dial's label counts up to what that
    /// video would pay. Without it the label works from the level score.
    void SetMultiplierBase(float totalPrice);
    /// Starts the offer fill; `candleImage` null means no candle offer: nothing changes and no
    /// panel opens, whatever the glitter offer.
    void SetItemOfferDetails(Sprite candleImage, Sprite unfilledImage, float lastFillAmount, float fillAmount,
                             bool candleOfferClaimable, Sprite glitterOfferImage, bool glitterOfferClaimable);
    /// Stops the arrow where it stands and returns the multiplier under it.
    int GetMultiplier();
    /// The multiplier under the arrow now: 5 within 20° of rest, 3 within 60°, else 2.
    int CalculateMultiplier() const;
    /// The zone of a dial reading in degrees (0…360, either side of rest).
    static int MultiplierAt(float degrees);
    void SetAlpha(float alpha);
    /// Continue with the plain reward: locks the screen and raises NextClicked.
    void OnNextClicked();
    /// The screen takes no more presses (the level is being left).
    void Lock();
    void HideRewardedOfferUI();
    /// A paid multiplier seen being paid: locks the screen, flies the coins to the panel while it
    /// counts from `from` to `to`, then calls `then` (about a second and a half later).
    void ShowPaid(int from, int to, std::function<void()> then);

    int RawScore() const { return _rawScore; }
    bool ArrowTurning() const { return _arrowTurning; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Routine ArrowRoutine();
    Routine LoseItButtonRoutine();
    Routine AppearRoutine(int scoreAchieved, int totalScore, bool isHighScore);
    Routine AchievedScoreRoutine(int target);
    Routine TotalScoreRoutine(int from, int to, float duration);
    Routine PaidRoutine(int from, int to, std::function<void()> then);
    Routine CrystalRoutine();
    Routine RewardedLoseItButtonRoutine();
    void OnOfferFilled();
    void ShowTotal(int value);
    /// The level's sound manager, looked up once (the screens are built apart from the rig).
    SoundManager* Sound();

    std::vector<UiImage*> _crystals;
    bool _arrowTurning = true;
    TweenHandle _arrowRotateTween;
    int _rawScore = 0;
    int _scoreTarget = 0;
    bool _hasMultiplierBase = false;
    float _multiplierBase = 0;
    // One showing of the offer.
    Sprite _candleImage, _glitterImage;
    bool _candleClaimable = false, _glitterClaimable = false;
    float _fillValue = 0;
    Ref<SoundManager> _sound;
    int _dialMark = -1;  ///< the multiplier the turning arrow last pointed at
};

}  // namespace wx
