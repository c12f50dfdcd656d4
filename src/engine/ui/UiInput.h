#pragma once
// Delivers the pointer to the UI each frame: the first touch, or the primary mouse button when no
// finger is down. A press goes to the button under it (see UiButtonUnder); releasing over the same
// button, while it is still interactable, clicks it. One UiInput per scene.

#include "engine/core/Component.h"
#include "engine/ui/UiButton.h"

#include <string>

#include <glm/glm.hpp>

namespace wx {

class Scene;

class UiInput : public Component {
public:
    /// The button held down now, or nullptr.
    UiButton* PressedButton() const { return _pressed.Get(); }

protected:
    void OnUpdate() override;
    void OnDisable() override { Cancel(); }

private:
    void Cancel();

    Ref<UiButton> _pressed;
    int _fingerId = -1;  // finger that pressed; -1 for the mouse
};

/// Clicks the button of the active UI element named `name` the way a tap on the element's centre
/// would: false (and nothing happens) when there is no such element, it has no button on it or
/// above it, the button is not interactable, or the tap would land on something else on top.
bool UiPressByName(Scene& scene, const std::string& name);

}  // namespace wx
