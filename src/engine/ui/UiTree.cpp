#include "engine/ui/UiTree.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"

#include <algorithm>

namespace wx {

namespace {

void VisitNode(SceneObject& object, const UiPlacement& placement, UiNode node,
               const std::function<void(const UiNode&)>& visit) {
    node.object = &object;
    node.placement = placement;
    for (const UiCanvasGroup* g : object.GetComponents<UiCanvasGroup>()) {
        if (!g->IsEnabled()) continue;
        node.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        node.interactable = node.interactable && g->interactable;
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    }
    visit(node);
    for (Transform* child : object.GetTransform().Children()) {
        SceneObject& c = child->Owner();
        if (c.ActiveSelf() && !c.IsDestroyed()) VisitNode(c, UiPlaceChild(c, placement), node, visit);
    }
}

}  // namespace

std::vector<const UiCanvas*> UiRootCanvases(const Scene& scene) {
    std::vector<const UiCanvas*> roots;
    scene.ForEachOfType<UiCanvas>([&](const UiCanvas& c) {
        if (c.IsActiveAndEnabled() && c.IsRoot()) roots.push_back(&c);
    });
    std::stable_sort(roots.begin(), roots.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

void UiVisit(const UiCanvas& root, glm::vec2 surface, const std::function<void(const UiNode&)>& visit) {
    VisitNode(root.Object(), UiPlaceRoot(&root, surface), UiNode{}, visit);
}

}  // namespace wx
