/*
 * Gathers root canvases and walks a canvas's objects, handing each to a visitor with its placement
 * and the group state gathered above it. UiRootCanvases leaves out disabled and nested canvases;
 * UiVisit makes no such check on the root it is given.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/InsertionSort.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"

#include <algorithm>

namespace wx {

namespace {

// The node comes by value, so groups met in one branch never affect its siblings.
void VisitNode(SceneObject& object, const UiPlacement& placement, UiNode node, UiVisitor visit) {
    node.object = &object;
    node.placement = placement;
    object.ForEachComponent<const UiCanvasGroup>([&](const UiCanvasGroup& g) {
        if (!g.IsEnabled()) return;
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The two flags, once off, stay off
        // further down.
        node.alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
        node.interactable = node.interactable && g.interactable;
        node.blocksRaycasts = node.blocksRaycasts && g.blocksRaycasts;
    });
    visit(node);
    for (Transform* child : object.GetTransform().Children()) {
        SceneObject& c = child->Owner();
        if (c.ActiveSelf() && !c.IsDestroyed()) VisitNode(c, UiPlaceChild(c, placement), node, visit);
    }
}

}  // namespace

std::vector<const UiCanvas*> UiRootCanvases(const Scene& scene) {
    std::vector<const UiCanvas*> roots;
    UiRootCanvases(scene, roots);
    return roots;
}

void UiRootCanvases(const Scene& scene, std::vector<const UiCanvas*>& out) {
    out.clear();
    scene.ForEachOfType<UiCanvas>([&](const UiCanvas& c) {
        if (c.IsEnabled() && c.IsRoot()) out.push_back(&c);
    });
    StableSortSmall(out, [](const UiCanvas* a, const UiCanvas* b) { return a->sortOrder < b->sortOrder; });
}

void UiVisit(const UiCanvas& root, glm::vec2 surface, UiVisitor visit) {
    VisitNode(root.Object(), UiPlaceRoot(&root, surface), UiNode{}, visit);
}

}  // namespace wx
