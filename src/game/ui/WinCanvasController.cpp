#include "game/ui/WinCanvasController.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Rounding.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Coins.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/ScreenTexts.h"
#include "game/core/SoundManager.h"
#include "game/ui/CurrencyUI.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace wx {

namespace {

constexpr glm::vec3 kScreenAxis{0.0f, 0.0f, 1.0f};

// Linear and held at both ends. A duration of zero or less returns `to` at once, which lets the
// counting loops finish in one step.
float Lerp01(float from, float to, float timer, float duration) {
    const float t = duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
    return from + (to - from) * t;
}

// A copy of the template image under `parent`, at the template's place on the canvas.
UiImage& CopyImage(Scene& scene, const UiImage& original, Transform& parent) {
    const UiRect* from = original.GetComponent<UiRect>();
    SceneObject& o = scene.Create(original.Object().name + " (copy)", &parent);
    auto& rect = o.AddComponent<UiRect>();
    if (from) {
        // With both anchors on one point, the size no longer depends on the parent, so the
        // template's computed size can be copied whatever its own anchors are.
        rect.anchorMin = rect.anchorMax = glm::vec2(0.5f);
        rect.pivot = from->pivot;
        rect.sizeDelta = from->Size();
        rect.SetCanvasPosition(from->CanvasPosition());
    }
    auto& image = o.AddComponent<UiImage>();
    image.sprite = original.sprite;
    image.color = original.color;
    image.preserveAspect = original.preserveAspect;
    image.raycastTarget = false;
    return image;
}

}  // namespace

int WinCanvasController::MultiplierAt(float degrees) {
    // fmod keeps the sign, so a turn is added before the second one. -30 becomes 330, and the next
    // line folds it to 30 degrees from straight up, which pays 3.
    degrees = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    const float a = degrees < 180.0f ? degrees : 360.0f - degrees;
    // The limits belong to the lower zone: exactly 20 gives 3 and exactly 60 gives 2.
    if (a < 20.0f) return 5;
    if (a < 60.0f) return 3;
    return 2;
}

int WinCanvasController::CalculateMultiplier() const {
    if (!multiplierArrowImage) return 2;
    return MultiplierAt(multiplierArrowImage->GetTransform().LocalEulerAngles().z);
}

SoundManager* WinCanvasController::Sound() {
    if (!_sound) _sound = GetScene().FindObjectOfType<SoundManager>();
    return _sound.Get();
}

int WinCanvasController::GetMultiplier() {
    if (_arrowTurning)
        if (SoundManager* sound = Sound()) sound->Play(sounds::kDialStop);
    _arrowTurning = false;
    GetEngine().Tweens().Kill(_arrowRotateTween);
    return CalculateMultiplier();
}

void WinCanvasController::SetAlpha(float alpha) {
    if (winCanvasGroup) winCanvasGroup->alpha = alpha;
}

void WinCanvasController::OnCreate() {
    if (highScoreCanvasGroup) highScoreCanvasGroup->alpha = 0.0f;
    if (achievedScoreText) achievedScoreText->text = "0";
    // Ends OnCreate when there is no template, so setup that does not concern the crystals belongs
    // above it. The list then stays empty and CrystalRoutine has nothing to move.
    if (!crystalTemplate) return;
    for (int i = 0; i < crystalCount; ++i) {
        UiImage& crystal = CopyImage(GetScene(), *crystalTemplate, GetTransform());
        // Copies are made once, hidden in two ways: transparent and inactive. CrystalRoutine
        // activates them and fades them in.
        crystal.SetAlpha(0.0f);
        crystal.Object().SetActive(false);
        _crystals.push_back(&crystal);
    }
}

void WinCanvasController::OnStart() {
    StartRoutine(ArrowRoutine());
}

void WinCanvasController::SetMultiplierBase(float totalPrice) {
    _hasMultiplierBase = true;
    _multiplierBase = totalPrice;
}

// After the frame's routines, so the label shows this frame's count. The label follows the score's
// count-up and ends on what the multiplier video pays.
void WinCanvasController::OnLateUpdate() {
    if (!multipliedScore) return;
    const int multiplier = CalculateMultiplier();
    // The dial ticks as the arrow passes from one multiplier to the next, while it can be seen.
    if (_arrowTurning && multiplier != _dialMark && winCanvasGroup && winCanvasGroup->alpha > 0) {
        if (_dialMark >= 0)
            if (SoundManager* sound = Sound()) sound->Play(sounds::kDial);
        _dialMark = multiplier;
    }
    if (!_hasMultiplierBase) {
        multipliedScore->text = std::to_string(_rawScore * multiplier);
        return;
    }
    const float counted = _rawScore >= _scoreTarget ? 1.0f : static_cast<float>(_rawScore) / _scoreTarget;
    multipliedScore->text = std::to_string(MultiplierReward(_multiplierBase * counted, multiplier));
}

Routine WinCanvasController::ArrowRoutine() {
    if (!multiplierArrowImage) co_return;
    Transform& arrow = multiplierArrowImage->GetTransform();
    TweenManager& tweens = GetEngine().Tweens();
    // A cycle goes from 0 to 110, down to -110 and back to 0. The outer legs turn 110 degrees in
    // half the duration and the middle one 220 in the full duration, so the speed stays even and a
    // cycle takes twice arrowTweenTourDuration.
    const double half = arrowTweenTourDuration * 0.5;
    while (_arrowTurning) {
        _arrowRotateTween =
            tweens.Rotate(arrow, EulerToQuat({0, 0, 110}), half, Space::Local).SetEase(Ease::Linear);
        co_await WaitForSeconds{half};
        // Checked after every wait, because GetMultiplier may have run meanwhile and a new tween
        // would move the arrow off the angle it returned.
        if (!_arrowTurning) break;
        // A relative spin, because the shortest way from 110 to -110 is 140 degrees through the
        // bottom, not the 220 across the dial.
        _arrowRotateTween =
            tweens.SpinLocal(arrow, kScreenAxis, -220.0f, arrowTweenTourDuration).SetEase(Ease::Linear);
        co_await WaitForSeconds{arrowTweenTourDuration};
        if (!_arrowTurning) break;
        _arrowRotateTween =
            tweens.Rotate(arrow, EulerToQuat({0, 0, 0}), half, Space::Local).SetEase(Ease::Linear);
        co_await WaitForSeconds{half};
    }
}

void WinCanvasController::SetAndShowScore(int scoreAchieved, int totalScore, bool isHighScore) {
    // Set before the routines start, so OnLateUpdate measures the count against the new target.
    _scoreTarget = scoreAchieved;
    // Runs beside AppearRoutine, so the button's delay counts from this call and not from the end
    // of the count-up.
    StartRoutine(LoseItButtonRoutine());
    StartRoutine(AppearRoutine(scoreAchieved, totalScore, isHighScore));
}

Routine WinCanvasController::LoseItButtonRoutine() {
    co_await WaitForSeconds{gameSettings ? gameSettings->loseItButtonDelay : 0.0};
    if (loseItButton) loseItButton->SetActive(true);
}

Routine WinCanvasController::AppearRoutine(int scoreAchieved, int totalScore, bool isHighScore) {
    TweenManager& tweens = GetEngine().Tweens();
    if (UiCanvasGroup* group = winCanvasGroup) {
        const TweenHandle fade =
            tweens
                .Fade([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, 1.0f,
                      winCanvasFadeInDuration)
                .SetTarget(Object());
        co_await WaitForTween{fade};
    }
    co_await AchievedScoreRoutine(scoreAchieved);
    if (isHighScore && highScoreCanvasGroup) {
        UiCanvasGroup* banner = highScoreCanvasGroup;
        const TweenHandle fade =
            tweens
                .Fade([banner] { return banner->alpha; }, [banner](const float& a) { banner->alpha = a; },
                      1.0f, highScoreFadeInDuration)
                .SetTarget(Object());
        co_await WaitForTween{fade};
    }
    co_await TotalScoreRoutine(totalScore, AddCoins(totalScore, scoreAchieved), totalScoreLerpDuration);
}

Routine WinCanvasController::AchievedScoreRoutine(int target) {
    int value = 0;
    float timer = 0;
    while (value < target) {
        value = RoundHalfEven(Lerp01(0.0f, static_cast<float>(target), timer, achievedScoreLerpDuration));
        _rawScore = value;
        if (SoundManager* sound = Sound())
            sound->PlayCount(sounds::kCount, static_cast<float>(value) / target);
        if (achievedScoreText) achievedScoreText->text = std::to_string(value);
        if (loseItText) loseItText->text = Texts().loseItPrefix + std::to_string(value);
        timer += static_cast<float>(GetEngine().GetTime().deltaTime);
        co_await NextFrame{};
    }
}

Routine WinCanvasController::TotalScoreRoutine(int from, int to, float duration) {
    StartRoutine(CrystalRoutine());
    co_await WaitForSeconds{crystalMoveToTargetDelay + crystalWaitForAlphaDuration};
    if (currencyPanel)
        GetEngine()
            .Tweens()
            .Scale(currencyPanel->GetTransform(), totalScoreUpScale, totalScoreUpScaleTime)
            .SetEase(Ease::Linear)
            .SetLoops(totalScoreUpScaleLoopCount, LoopType::Yoyo);
    int value = 0;
    float timer = 0;
    while (value < to) {
        value = RoundHalfEven(Lerp01(static_cast<float>(from), static_cast<float>(to), timer, duration));
        ShowTotal(value);
        if (SoundManager* sound = Sound())
            sound->PlayCount(sounds::kCount,
                             to > from ? static_cast<float>(value - from) / (to - from) : 1.0f);
        timer += static_cast<float>(GetEngine().GetTime().deltaTime);
        co_await NextFrame{};
    }
}

void WinCanvasController::ShowTotal(int value) {
    if (currencyUI)
        currencyUI->SetCurrencyAmount(value);
    else if (totalScoreText)
        totalScoreText->text = std::to_string(value);
}

Routine WinCanvasController::CrystalRoutine() {
    for (UiImage* crystal : _crystals) crystal->Object().SetActive(true);
    TweenManager& tweens = GetEngine().Tweens();
    const glm::vec2 target = crystalTarget ? crystalTarget->CanvasPosition() : glm::vec2(0.0f);
    int arrived = 0;
    for (UiImage* crystal : _crystals) {
        UiRect* rect = crystal->GetComponent<UiRect>();
        SceneObject* object = &crystal->Object();
        auto fadeTo = [&tweens, crystal](float alpha, float duration) {
            return tweens.Fade([crystal] { return crystal->Alpha(); },
                               [crystal](const float& a) { crystal->SetAlpha(a); }, alpha, duration);
        };
        const TweenHandle move =
            tweens
                .To<glm::vec2>([rect] { return rect->CanvasPosition(); },
                               [rect](const glm::vec2& p) { rect->SetCanvasPosition(p); }, target,
                               crystalTweenTime)
                .SetEase(Ease::OutCubic)
                .SetDelay(crystalMoveToTargetDelay)
                // Each coin is heard as it lands in the purse, one step higher than the last.
                .OnComplete([this, step = arrived++] {
                    if (SoundManager* sound = Sound()) sound->PlayStep(sounds::kCoin, step);
                });
        const double total = crystalWaitForAlphaDuration + crystalMoveToTargetDelay + crystalTweenTime;
        tweens.Sequence()
            .Append(fadeTo(1.0f, crystalWaitForAlphaDuration))
            .Append(move)
            .Insert(total - crystalEndToFadeOutTime, fadeTo(0.0f, crystalEndToFadeOutTime))
            .OnComplete([object] { object->SetActive(false); })
            .SetTarget(*object);
        co_await WaitForSeconds{crystalInterval};
    }
}

void WinCanvasController::ShowPaid(int from, int to, std::function<void()> then) {
    Lock();
    // The score's own count-up and flight may still be running: this one takes over from them.
    StopAllRoutines();
    TweenManager& tweens = GetEngine().Tweens();
    for (UiImage* crystal : _crystals) tweens.KillTarget(crystal->Object().Handle());
    if (currencyPanel) {
        tweens.KillTarget(currencyPanel->Handle());
        currencyPanel->GetTransform().localScale = glm::vec3(1.0f);
    }
    ShowTotal(from);
    StartRoutine(PaidRoutine(from, to, std::move(then)));
}

Routine WinCanvasController::PaidRoutine(int from, int to, std::function<void()> then) {
    co_await TotalScoreRoutine(from, to, paidCountDuration);
    co_await WaitForSeconds{paidHoldDuration};
    if (then) then();
}

void WinCanvasController::OnNextClicked() {
    Lock();
    EventManager::OnNextClicked();
}

void WinCanvasController::Lock() {
    if (winCanvasGroup) winCanvasGroup->interactable = false;
}

void WinCanvasController::SetItemOfferDetails(Sprite candleImage, Sprite unfilledImage, float lastFillAmount,
                                              float fillAmount, bool candleOfferClaimable,
                                              Sprite glitterOfferImage, bool glitterOfferClaimable) {
    _candleImage = candleImage;
    _glitterImage = std::move(glitterOfferImage);
    _candleClaimable = candleOfferClaimable;
    _glitterClaimable = glitterOfferClaimable;
    // Without a candle offer the card stays as the scene set it up and no panel opens, even for a
    // complete glitter offer: the shop offers that item's video from then on.
    if (!candleImage) return;
    if (offerImage) offerImage->sprite = candleImage;
    if (unfilledOfferImage) {
        unfilledOfferImage->sprite = std::move(unfilledImage);
        unfilledOfferImage->fillAmount = 1.0f;
    }
    if (fillAmount < 0.0f) return;  // the offer starts after this level: nothing fills
    if (blocker) blocker->SetActive(true);
    _fillValue = lastFillAmount;
    if (offerImage) offerImage->fillAmount = lastFillAmount;
    const float duration = gameSettings ? gameSettings->levelEndOfferFillDuration : 0.0f;
    GetEngine()
        .Tweens()
        .To<float>([this] { return _fillValue; }, [this](const float& v) { _fillValue = v; }, fillAmount,
                   duration)
        .SetDelay(1.0)
        .OnUpdate([this] {
            if (SoundManager* sound = Sound()) sound->PlayCount(sounds::kCount, _fillValue);
            if (offerImage) offerImage->fillAmount = _fillValue;
            if (offerPercent)
                offerPercent->text = std::to_string(RoundHalfEven(_fillValue * 100.0)) + Texts().percentSign;
        })
        .OnComplete([this] { OnOfferFilled(); })
        .SetTarget(Object());
}

void WinCanvasController::OnOfferFilled() {
    if (blocker) blocker->SetActive(false);
    if (rewardedOfferImage) {
        if (_candleClaimable)
            rewardedOfferImage->sprite = _candleImage;
        else if (_glitterClaimable)
            rewardedOfferImage->sprite = _glitterImage;
    }
    if (!_candleClaimable && !_glitterClaimable) return;
    if (SoundManager* sound = Sound()) sound->Play(sounds::kUnlock);
    if (rewardedOfferCanvas) rewardedOfferCanvas->SetActive(true);
    StartRoutine(RewardedLoseItButtonRoutine());
}

Routine WinCanvasController::RewardedLoseItButtonRoutine() {
    co_await WaitForSeconds{gameSettings ? gameSettings->loseItButtonDelay : 0.0};
    if (rewardedLoseItButton) rewardedLoseItButton->SetActive(true);
}

void WinCanvasController::HideRewardedOfferUI() {
    if (rewardedOfferCanvas) rewardedOfferCanvas->SetActive(false);
}

}  // namespace wx
