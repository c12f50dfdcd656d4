#pragma once

#include "engine/core/Component.h"

namespace wx {

/// Fades and locks a whole subtree of the UI: alpha multiplies the colours of everything below
/// (nested groups multiply), and interactable / blocksRaycasts switched off anywhere above an
/// element switch them off for it. A disabled group has no effect.
class UiCanvasGroup : public Component {
public:
    float alpha = 1.0f;          ///< 0…1
    bool interactable = true;    ///< buttons below take clicks
    bool blocksRaycasts = true;  ///< elements below are found by raycasts (and so can be pressed)
};

}  // namespace wx
