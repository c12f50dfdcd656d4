/*
 * ShowWonCard builds the card's objects and attaches the component last. From OnStart one
 * coroutine runs the whole life of the card: it scales it up, waits, fades the group's alpha and
 * destroys the object.
 */
#include "game/ui/WonCard.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/UiBuild.h"

namespace wx {

void WonCard::OnStart() {
    StartRoutine(ShowRoutine());
}

Routine WonCard::ShowRoutine() {
    TweenManager& tweens = GetEngine().Tweens();
    // Starting below full size gives the tween a range to grow through; OutBack swings a little
    // past 1 before settling.
    GetTransform().localScale = glm::vec3(0.6f);
    tweens.Scale(GetTransform(), 1.0f, popSeconds).SetEase(Ease::OutBack);
    // The pop is not awaited, so this wait covers it too: 0.2 + 1.1 = 1.3 s by default before the
    // fade.
    co_await WaitForSeconds{popSeconds + holdSeconds};
    if (UiCanvasGroup* g = group) {
        const TweenHandle fade =
            tweens.Fade([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, 0.0f, fadeSeconds)
                .SetTarget(Object());
        co_await WaitForTween{fade};
    }
    GetScene().Destroy(Object());
}

WonCard& ShowWonCard(Transform& canvas, std::shared_ptr<Texture> picture, const std::string& caption) {
    using namespace ui;
    Scene& scene = canvas.Owner().GetScene();
    SceneObject& card = Element(scene, canvas, "WonCard", {0.5f, 0.5f}, {560, 620}, {0, 120});
    auto& group = card.AddComponent<UiCanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    Panel(scene, card, 0xffffff, 64, 20, 0xb9a6ff).raycastTarget = false;
    if (UiImage* lip = card.GetComponent<UiImage>()) lip->raycastTarget = false;
    Icon(scene, card, "WonPicture", std::move(picture), {380, 380}, {0, 60}).preserveAspect = true;
    UiText& text = ChildLabel(scene, card, "WonCaption", caption, 72, {0, -220}, {520, 110});
    text.color = Rgb(kGold);
    text.outlineColor = Rgb(0xb34700);
    auto& won = card.AddComponent<WonCard>();
    // Setting this after AddComponent is early enough, since the routine reads group only after
    // its first wait; left null, the card would vanish without a fade.
    won.group = &group;
    return won;
}

}  // namespace wx
