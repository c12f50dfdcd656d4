/*
 * Keeps a layer's score, title, material and pop state apart from the parts that draw them, so the
 * layer can be reached while out of view. Setters store the value and pass it on if a part is
 * lent; Show applies the stored values to newly lent parts. In view, routines and tweens play the
 * pop and the drop back. Out of view, the z is set directly to where they would end.
 */
#include "game/levelend/LevelEndWallLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextLabel.h"
#include "engine/tween/TweenManager.h"
#include "game/core/FeedbackManager.h"
#include "game/core/ScreenTexts.h"
#include "game/core/SoundManager.h"
#include "game/levelend/LevelEndWallLayerVisual.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace wx {

namespace {
// The spacing as the tag writes it. A wall's thousand layers share theirs: it is written once.
const std::string& SpacingText(float spacing) {
    thread_local uint32_t last = 0;
    thread_local std::string text;
    uint32_t bits;
    std::memcpy(&bits, &spacing, sizeof bits);
    // The empty check covers the first call, when a spacing of 0 would match the initial bits. The
    // returned reference changes with the next different spacing, so callers copy it at once.
    if (text.empty() || bits != last) {
        char written[32];
        std::snprintf(written, sizeof written, "%.7g", static_cast<double>(spacing));
        text = written;
        last = bits;
    }
    return text;
}
}  // namespace

void LevelEndWallLayer::SetTitleText(const std::string& title) {
    // The settings text is kept untranslated, so RefreshTitle can translate it afresh after a
    // language change.
    _title = title;
    RefreshTitle();
}

void LevelEndWallLayer::RefreshTitle() {
    if (titleTextField) titleTextField->text = WallTitle(_title);
}

// The spacing is read here, so set textCharacterSpacing first; a later change shows after the next
// SetScore.
void LevelEndWallLayer::SetScore(int score) {
    _score = score;
    _scoreText.assign("<mspace=");
    _scoreText.append(SpacingText(textCharacterSpacing))
        .append(">")
        .append(std::to_string(score))
        .append("</mspace>");
    if (scoreTextField) scoreTextField->text = _scoreText;
}

void LevelEndWallLayer::SwitchToGreyMaterial() {
    SetMaterial(greyMaterial);
}
void LevelEndWallLayer::SwitchToColoredMaterial() {
    SetMaterial(coloredMaterial);
}
void LevelEndWallLayer::SwitchToGoldMaterial() {
    SetMaterial(goldMaterial);
}

void LevelEndWallLayer::SetMaterial(const std::shared_ptr<Material>& material) {
    // Stored even without a renderer, so a layer gilded out of view shows gold when it is next
    // drawn.
    _material = material;
    if (wallRenderer) wallRenderer->SetSharedMaterial(_material);
}

void LevelEndWallLayer::ActivateRoutine() {
    if (_activatedRoutine) return;
    if (InView()) {
        StartRoutine(ActivatedRoutine());
        return;
    }
    // Out of view: the same steps without the wait, ending where the pop would end.
    if (FeedbackManager* feedback = feedbackManager.Get()) feedback->PlayWallLayerFeedback();
    if (SoundManager* sound = soundManager.Get()) sound->PlayTally(tallyStep);
    SwitchToColoredMaterial();
    _activatedRoutine = true;
    SetLocalZ(_layerPassed ? 0.0f : tweenForwardAmount);
}

// In view, the waiting routine sees the flag and drops the layer. Out of view no routine is
// running, so a lit layer is put back here.
void LevelEndWallLayer::LayerPassed() {
    _layerPassed = true;
    if (!InView() && _activatedRoutine) SetLocalZ(0.0f);
}

Routine LevelEndWallLayer::ActivatedRoutine() {
    if (FeedbackManager* feedback = feedbackManager.Get()) feedback->PlayWallLayerFeedback();
    if (SoundManager* sound = soundManager.Get()) sound->PlayTally(tallyStep);
    SwitchToColoredMaterial();
    _zTween = GetEngine().Tweens().MoveAxis(GetTransform(), 2, tweenForwardAmount, tweenForwardDuration,
                                            Space::Local);
    // Set before the wait, so a Hide in the middle of the pop knows to settle the layer.
    _activatedRoutine = true;
    co_await WaitForSeconds{tweenForwardDuration};
    co_await DropBackWhenPassedRoutine();
}

// Checks about every 0.1 seconds; a layer passed during its pop starts back without a further
// wait.
Routine LevelEndWallLayer::DropBackWhenPassedRoutine() {
    while (!_layerPassed) co_await WaitForSeconds{0.1};
    _zTween = GetEngine().Tweens().MoveAxis(GetTransform(), 2, 0.0f, tweenBackDuration, Space::Local);
}

void LevelEndWallLayer::SetLocalZ(float z) {
    // The running tween goes first, or it would write over the new z.
    _zTween.Kill();
    GetTransform().localPosition.z = z;
}

void LevelEndWallLayer::Show(LevelEndWallLayerVisual& visual) {
    if (_visual) return;
    _visual = &visual;
    Transform& t = visual.GetTransform();
    t.SetParent(&GetTransform(), false);
    t.localPosition = glm::vec3(0.0f);
    t.localRotation = glm::quat(1, 0, 0, 0);
    wallRenderer = visual.block;
    scoreTextField = visual.scoreLabel;
    titleTextField = visual.titleLabel;
    ApplyLooks();
    visual.Object().SetActive(true);
    // The object must be active before the routine below starts, since going inactive ends
    // routines.
    Object().SetActive(true);
    // A layer reached while out of view still has to drop back when the tower passes it.
    if (_activatedRoutine && !_layerPassed) StartRoutine(DropBackWhenPassedRoutine());
}

// With the default pop, a lit layer settles at -0.4, or at 0 once passed. The caller must take
// back the returned visual, as the layer forgets it; null means it had none.
LevelEndWallLayerVisual* LevelEndWallLayer::Hide() {
    LevelEndWallLayerVisual* visual = _visual;
    // Going inactive ends the routines: settle where the pop would end.
    if (_activatedRoutine) SetLocalZ(_layerPassed ? 0.0f : tweenForwardAmount);
    Object().SetActive(false);
    _visual = nullptr;
    wallRenderer = nullptr;
    scoreTextField = nullptr;
    titleTextField = nullptr;
    return visual;
}

// A reused visual still carries the looks of the layer it last served, so material, score and
// title are all written again.
void LevelEndWallLayer::ApplyLooks() {
    if (wallRenderer) wallRenderer->SetSharedMaterial(_material);
    if (scoreTextField) scoreTextField->text = _scoreText;
    RefreshTitle();
}

}  // namespace wx
