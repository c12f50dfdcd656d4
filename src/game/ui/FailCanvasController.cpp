/*
 * Works the fail screen through its canvas group: Appear tweens the alpha up to 1, and a press on
 * retry closes the group to input and raises the event.
 */
#include "game/ui/FailCanvasController.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiCanvasGroup.h"
#include "game/core/EventManager.h"

namespace wx {

void FailCanvasController::SetAlpha(float alpha) {
    if (failCanvasGroup) failCanvasGroup->alpha = alpha;
}

void FailCanvasController::Appear() {
    if (!failCanvasGroup) return;
    UiCanvasGroup* group = failCanvasGroup;
    GetEngine()
        .Tweens()
        .Fade([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, 1.0f,
              fadeInDuration)
        .SetTarget(group->Object());
}

void FailCanvasController::OnRetryClicked() {
    // Done before the event, so its handlers already find the screen locked.
    if (failCanvasGroup) failCanvasGroup->interactable = false;
    EventManager::OnRetryClicked();
}

}  // namespace wx
