#pragma once

#include "engine/core/Component.h"

namespace wx {

class Transform;

/// A gentle endless pulse of the element's scale while it is enabled.
class UIBreather : public Component {
public:
    float breathingMaxScale = 1.08f;  ///< uniform scale at the top of a breath
    float breathingPeriod = 0.6f;     ///< seconds for one half-breath

    void StartBreathing();
    void StopBreathing();

protected:
    void OnCreate() override;
    void OnEnable() override { StartBreathing(); }
    void OnDisable() override { StopBreathing(); }

private:
    Transform* _rectTransform = nullptr;  // this object's own
    TweenHandle _breathTween;
};

}  // namespace wx
