/*
 * Derives a button's clickability and tint afresh on each call from its own flags, its pressed
 * state and the groups found up the parent chain.
 */
#include "engine/ui/UiButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvasGroup.h"

namespace wx {

bool UiButton::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // Starts at the button's own object, so a group placed there locks it too.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (const UiCanvasGroup* g : t->Owner().GetComponents<UiCanvasGroup>())
            if (g->IsEnabled() && !g->interactable) return false;
    return true;
}

glm::vec4 UiButton::CurrentTint() const {
    if (!tint) return glm::vec4(1.0f);
    if (!IsInteractable()) return disabledTint;
    return _pressed ? pressedTint : glm::vec4(1.0f);
}

void UiButton::Click() {
    const std::vector<Handler> handlers = onClick;
    for (const Handler& h : handlers)
        if (h) h();
}

}  // namespace wx
