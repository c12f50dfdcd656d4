#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace wx {

/// Takes clicks: a press and a release both on the button (or on a child of it) while it and
/// every canvas group above it are interactable. Presses reach it through raycasts, so it needs a
/// raycast-target image (or text) on its object or below. Its own object's UiImage is tinted while
/// pressed or not interactable.
class UiButton : public Component {
public:
    using Handler = std::function<void()>;

    bool interactable = true;
    std::vector<Handler> onClick;                       ///< called in order on every click
    bool tint = true;                                   ///< tint the own image by state
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};   ///< multiplies the image while held down over it
    glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};  ///< multiplies the image when not interactable

    void AddListener(Handler h) { onClick.push_back(std::move(h)); }

    /// Interactable itself, running, and no canvas group above it says otherwise.
    bool IsInteractable() const;
    /// Held down by the pointer that pressed it, and the pointer is over it.
    bool IsPressed() const { return _pressed; }
    /// The tint its own image is drawn with now.
    glm::vec4 CurrentTint() const;

    /// Runs the click handlers (a copy of the list, so handlers may change it). Checks nothing.
    void Click();

private:
    friend class UiInput;
    bool _pressed = false;
};

}  // namespace wx
