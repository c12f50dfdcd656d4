/*
 * Blends between two ends that Capture fixes from the current rotation; Apply never reads the
 * rotation back, so Capture must run first.
 */
#include "engine/tween/TweenValue.h"

#include "engine/core/Transform.h"

namespace wx {

void ShortestRotationValue::Capture(bool relative, bool from) {
    const glm::quat current = _get();
    // Multiplying on the right turns the offset about the object's own axes.
    const glm::quat target = relative ? current * _end : _end;
    _a = from ? target : current;
    _b = from ? current : target;
}

void ShortestRotationValue::Apply(float t) {
    // glm's slerp flips one end when they are more than half a turn apart: the shortest way.
    _set(glm::normalize(glm::slerp(_a, _b, t)));
}

void EulerRotationValue::Capture(bool relative, bool from) {
    const glm::vec3 current = QuatToEuler(_get());
    const glm::vec3 target = relative ? current + _end : _end;
    _a = from ? target : current;
    _b = from ? current : target;
}

void EulerRotationValue::Apply(float t) {
    // Blending angles, not quaternions, keeps whole turns: 0 to 720 at t 0.25 gives 180.
    _set(EulerToQuat(_a + (_b - _a) * t));
}

void AxisSpinValue::Capture(bool /*relative*/, bool from) {
    _base = _get();
    // With from, a 90 degree spin starts 90 away and ends at _base.
    _a = from ? _degrees : 0.0f;
    _b = from ? 0.0f : _degrees;
}

void AxisSpinValue::Apply(float t) {
    _set(glm::normalize(_base * glm::angleAxis(glm::radians(_a + (_b - _a) * t), _axis)));
}

}  // namespace wx
