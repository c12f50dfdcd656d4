#pragma once

#include "engine/core/Component.h"

namespace wx {

class UiCanvasGroup;

/// The fail screen: fades in, and its retry button reloads the level once.
class FailCanvasController : public Component {
public:
    float fadeInDuration = 0.6f;               ///< seconds
    UiCanvasGroup* failCanvasGroup = nullptr;  ///< the fail screen's own, built with it; set with the scene

    void SetAlpha(float alpha);
    void Appear();
    /// Locks the screen against a second press and raises RetryClicked.
    void OnRetryClicked();
};

}  // namespace wx
