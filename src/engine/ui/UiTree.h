#pragma once
// Walks canvas trees in draw order: canvases by sort order, then each tree depth first in sibling
// order, a parent before its children. Inactive objects are skipped with their subtrees. Canvas
// groups are folded in on the way down.

#include "engine/ui/UiRect.h"

#include <vector>

namespace wx {

class Scene;
class SceneObject;
class UiCanvas;

/// One visited object of a canvas tree.
struct UiNode {
    SceneObject* object = nullptr;  ///< valid during the visit
    UiPlacement placement;
    float alpha = 1.0f;          ///< product of the canvas groups' alphas down to here
    bool interactable = true;    ///< no canvas group down to here switched it off
    bool blocksRaycasts = true;  ///< likewise
};

/// Running root canvases in draw order (ascending sort order, ties in creation order).
std::vector<const UiCanvas*> UiRootCanvases(const Scene& scene);
/// The same into `out` (cleared first), reusing its storage.
void UiRootCanvases(const Scene& scene, std::vector<const UiCanvas*>& out);

/// A borrowed callable: unlike std::function it never allocates, so a walk done every frame stays
/// off the heap. It must not outlive what it refers to.
class UiVisitor {
public:
    template <class F>
    UiVisitor(const F& f)
        : _target(&f), _call([](const void* t, const UiNode& n) { (*static_cast<const F*>(t))(n); }) {}
    void operator()(const UiNode& node) const { _call(_target, node); }

private:
    const void* _target;
    void (*_call)(const void*, const UiNode&);
};

/// Visits the canvas's tree in draw order on a surface of `surface` pixels.
void UiVisit(const UiCanvas& root, glm::vec2 surface, UiVisitor visit);

}  // namespace wx
