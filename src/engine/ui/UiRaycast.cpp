/*
 * Finds which elements lie under a surface pixel and which button a press there belongs to.
 * Canvases are taken from the top down and each one's hits are turned round, so the first hit is
 * the topmost, which the button search relies on.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"

#include <algorithm>

namespace wx {

namespace {

bool IsTarget(const SceneObject& o) {
    const auto* image = o.GetComponent<UiImage>();
    if (image && image->IsEnabled() && image->raycastTarget) return true;
    const auto* text = o.GetComponent<UiText>();
    return text && text->IsEnabled() && text->raycastTarget;
}

}  // namespace

std::vector<UiRect*> RaycastAll(const Scene& scene, glm::vec2 screenPoint) {
    const Platform& platform = scene.GetEngine().GetPlatform();
    const glm::vec2 surface(static_cast<float>(platform.Width()), static_cast<float>(platform.Height()));
    const std::vector<const UiCanvas*> canvases = UiRootCanvases(scene);
    std::vector<UiRect*> hits;
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        // Marks where this canvas's hits begin, so the reversal leaves those of higher canvases
        // alone: B, A already found and then C, D visited become B, A, D, C.
        const size_t first = hits.size();
        UiVisit(**c, surface, [&](const UiNode& node) {
            if (!node.blocksRaycasts) return;
            UiRect* rect = node.object->GetComponent<UiRect>();
            if (rect && IsTarget(*node.object) && node.placement.ContainsScreenPoint(screenPoint))
                hits.push_back(rect);
        });
        // Visited in draw order: the last drawn is on top.
        std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
    }
    return hits;
}

UiButton* UiButtonUnder(const std::vector<UiRect*>& hits) {
    if (hits.empty()) return nullptr;
    // Only the front hit is followed upwards, so an element with no button on or above it blocks
    // those drawn beneath.
    for (const Transform* t = &hits.front()->GetTransform(); t; t = t->Parent())
        for (UiButton* b : t->Owner().GetComponents<UiButton>())
            if (b->IsEnabled()) return b;
    return nullptr;
}

}  // namespace wx
