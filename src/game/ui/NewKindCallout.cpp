/*
 * Introduces track kinds the save has not met yet. Once the run has started, the scene's
 * PlacedKind objects are listed by z; every frame the ones within reach leave that list, and kinds
 * still unknown join a queue. Show takes one kind at a time from the queue and keeps its card up
 * until the timer runs out. The builder makes the card and its labels, while the player and the
 * callbacks are left for the caller to set.
 */
#include "game/ui/NewKindCallout.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiText.h"
#include "game/core/ScreenTexts.h"
#include "game/ui/UiBuild.h"

#include <algorithm>
#include <functional>

namespace wx {

void NewKindCallout::OnUpdate() {
    const Transform* character = player.Get();
    if (!character || !runStarted || !runStarted()) return;
    if (!_listed) {
        // The level is placed by the session after the screens are built: whatever stands in the
        // scene once the run starts is the level.
        for (const PlacedKind* placed : GetScene().FindObjectsOfType<PlacedKind>())
            _ahead.emplace_back(placed->GetTransform().Position().z, placed->kind);
        // Falling z puts the nearest machine at the back, where pop_back removes it without
        // shifting the others.
        std::sort(_ahead.begin(), _ahead.end(), std::greater<>());
        _listed = true;
    }
    const float reach = character->Position().z + lookAhead;
    // With the character at z 12 and lookAhead 30, reach is 42: machines at 35 and 42 are taken
    // this frame, one at 43 waits.
    while (!_ahead.empty() && _ahead.back().first <= reach) {
        const TrackKind kind = _ahead.back().second;
        _ahead.pop_back();
        const bool queued = std::find(_queue.begin(), _queue.end(), kind) != _queue.end() ||
                            std::find(_calledOut.begin(), _calledOut.end(), kind) != _calledOut.end();
        if (queued || (introduced && introduced(kind))) continue;
        // The kind is marked when it queues, not when its card appears, so a run that ends in
        // between still counts it as met.
        if (markIntroduced) markIntroduced(kind);
        _queue.push_back(kind);
    }
    // When the time runs out, the code falls through, so a waiting kind gets its card in the same
    // frame.
    if (_left > 0) {
        _left -= static_cast<float>(GetEngine().GetTime().deltaTime);
        if (_left > 0) return;
        if (card) card->SetActive(false);
    }
    if (!_queue.empty()) {
        Show(_queue.front());
        _queue.pop_front();
    }
}

void NewKindCallout::Show(TrackKind kind) {
    const ScreenTexts& texts = Texts();
    // The enum value indexes both text tables, so their entries must follow the order of
    // TrackKind.
    const auto i = static_cast<size_t>(kind);
    if (name) name->text = texts.kindNames[i];
    if (line) line->text = texts.kindLines[i];
    _calledOut.push_back(kind);
    _left = showSeconds;
    if (!card) return;
    card->SetActive(true);
    // A short pop so the card is noticed without covering the track for long.
    Transform& t = card->GetTransform();
    t.localScale = glm::vec3(0.7f);
    GetEngine().Tweens().Scale(t, glm::vec3(1.0f), 0.18f).SetEase(Ease::OutBack).SetTarget(*card);
}

// The component sits on the root and only the child card is switched off, so the callout's own
// object stays active while the card is hidden.
NewKindCallout& BuildNewKindCallout(Scene& scene, Transform& canvas) {
    SceneObject& root = ui::Element(scene, canvas, "NewKindCallout", {0.5f, 1.0f}, {860, 200}, {0, -370});
    auto& callout = root.AddComponent<NewKindCallout>();
    SceneObject& card = ui::Element(scene, root.GetTransform(), "NewKindCard", {0.5f, 0.5f}, {860, 200});
    ui::Panel(scene, card, 0xffffff, 44.0f);
    SceneObject& badge =
        ui::Element(scene, card.GetTransform(), "NewKindBadge", {0.0f, 0.5f}, {190, 110}, {125, 0});
    ui::Panel(scene, badge, ui::kPink, 55.0f, 8.0f);
    ui::FixedLabel(scene, badge, "NewKindBadgeText", &ScreenTexts::newKindBadge, 60.0f).shrinkToFit = true;
    callout.name = &ui::ChildLabel(scene, card, "NewKindName", "", 72.0f, {110, 40}, {560, 80});
    callout.name->color = Rgb(ui::kInk);
    callout.name->outlineWidth = 0.0f;
    callout.name->hAlign = HAlign::Left;
    callout.name->shrinkToFit = true;
    callout.line = &ui::ChildLabel(scene, card, "NewKindLine", "", 46.0f, {110, -42}, {560, 60});
    callout.line->color = Rgb(ui::kInk);
    callout.line->outlineWidth = 0.0f;
    callout.line->hAlign = HAlign::Left;
    callout.line->shrinkToFit = true;
    callout.card = &card;
    card.SetActive(false);
    return callout;
}

}  // namespace wx
