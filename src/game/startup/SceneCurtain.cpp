/*
 * Covers and uncovers the screen by driving one canvas group's alpha and switching its object on
 * and off around the fades. Close activates the object before fading to 1, Open deactivates it
 * once its fade reaches 0, and Cover jumps straight to 1. Each kills the tweens on that object
 * before it changes the alpha, so two fades never compete.
 */
#include "game/startup/SceneCurtain.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace wx {

namespace {
constexpr int kCurtainSortOrder = 90;  // above every screen, under the advertisements (100)
constexpr glm::vec4 kCurtainColor{0.07f, 0.04f, 0.12f, 1.0f};
}  // namespace

float SceneCurtain::Alpha() const {
    return group ? group->alpha : 0.0f;
}

void SceneCurtain::Cover() {
    if (!group) return;
    // An Open fade left running would lower the alpha again and hide the object at its end.
    GetEngine().Tweens().KillTarget(group->Object().Handle());
    group->alpha = 1.0f;
    group->Object().SetActive(true);
}

TweenHandle SceneCurtain::Close() {
    if (group) group->Object().SetActive(true);
    return Fade(1.0f, closeSeconds);
}

TweenHandle SceneCurtain::Open() {
    return Fade(0.0f, openSeconds);
}

TweenHandle SceneCurtain::Fade(float to, float seconds) {
    if (!group) return {};
    UiCanvasGroup* g = group;
    GetEngine().Tweens().KillTarget(g->Object().Handle());
    return GetEngine()
        .Tweens()
        .Fade([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, to, seconds)
        .SetEase(to > 0 ? Ease::OutQuad : Ease::InOutQuad)
        .SetUpdate(true)
        .SetTarget(g->Object())
        .OnComplete([g, to] {
            // After a fade to 1 the object stays active, since it has to cover the load.
            if (to <= 0) g->Object().SetActive(false);
        });
}

SceneCurtain& BuildSceneCurtain(Scene& scene) {
    SceneObject& root = scene.Create("SceneCurtain");
    root.MarkPersistent();
    root.AddComponent<UiCanvas>().sortOrder = kCurtainSortOrder;
    auto& curtain = root.AddComponent<SceneCurtain>();
    SceneObject& cover = scene.Create("Curtain", &root.GetTransform());
    cover.AddComponent<UiRect>().Stretch();
    auto& image = cover.AddComponent<UiImage>();
    image.color = kCurtainColor;
    image.raycastTarget = false;  // a press while it fades still reaches the screen it covers
    curtain.group = &cover.AddComponent<UiCanvasGroup>();
    // Has to follow the group assignment, because Cover does nothing without a group.
    curtain.Cover();
    return curtain;
}

}  // namespace wx
