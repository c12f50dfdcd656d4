#pragma once

#include "engine/ui/UiRect.h"

#include <vector>

#include <glm/glm.hpp>

namespace wx {

class Scene;
class UiButton;

/// The UI elements under a surface pixel (origin bottom left), topmost first: objects with a
/// UiRect and an enabled raycast-target UiImage or UiText, active, not under a canvas group that
/// lets raycasts through. Transparent elements are found too.
std::vector<UiRect*> RaycastAll(const Scene& scene, glm::vec2 screenPoint);
/// The button a press on these hits goes to: the nearest enabled UiButton on the topmost hit or
/// above it (whether interactable or not), or nullptr. Lower hits never get the press.
UiButton* UiButtonUnder(const std::vector<UiRect*>& hits);

}  // namespace wx
