/*
 * Fades whole screens in and out by tweening the alpha of a canvas group, which is added to the
 * screen on first use. Both public functions end in Fade, which replaces the running fade.
 */
#include "game/ui/ScreenFade.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiCanvasGroup.h"

namespace wx {

namespace {

UiCanvasGroup& GroupOf(SceneObject& screen) {
    if (auto* group = screen.GetComponent<UiCanvasGroup>()) return *group;
    return screen.AddComponent<UiCanvasGroup>();
}

void Fade(SceneObject& screen, float to, float seconds) {
    UiCanvasGroup* group = &GroupOf(screen);
    TweenManager& tweens = screen.GetScene().GetEngine().Tweens();
    // The earlier fade must end first, or two tweens would write the same alpha.
    tweens.KillTarget(screen.Handle());
    group->interactable = to > 0;
    tweens.Fade([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, to, seconds)
        .SetEase(to > 0 ? Ease::OutQuad : Ease::InQuad)
        .SetUpdate(true)
        .SetTarget(screen)
        .OnComplete([group, to] {
            if (to > 0) return;
            group->Object().SetActive(false);
            // Restored once the screen is inactive, so that code which simply activates it later
            // gets a visible screen that takes presses.
            group->alpha = 1.0f;
            group->interactable = true;
        });
}

}  // namespace

void FadeScreenIn(SceneObject& screen, float seconds) {
    UiCanvasGroup& group = GroupOf(screen);
    // Only an inactive screen starts from 0; one that is still fading out keeps its current alpha.
    if (!screen.ActiveSelf()) group.alpha = 0.0f;
    screen.SetActive(true);
    Fade(screen, 1.0f, seconds);
}

void FadeScreenOut(SceneObject& screen, float seconds) {
    if (!screen.ActiveSelf()) return;
    Fade(screen, 0.0f, seconds);
}

}  // namespace wx
