#pragma once
// Critically damped smoothing toward a moving target: the glide of the character, the lag of every
// chain candle and the camera's follow. The caller keeps the velocity between steps.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace wx {

constexpr float kUnlimitedSpeed = std::numeric_limits<float>::infinity();

/// One step from current toward target; velocity is read and updated. Never passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
/// The same on both components at once; the change is limited by length and the overshoot test
/// uses the dot product.
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float dt);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt);

/// The vector SmoothDamp with its smooth time, top speed and step worked out once, for many
/// smoothings that share them (every candle of a chain): each Step gives what SmoothDamp would.
class SmoothDamper {
public:
    SmoothDamper(float smoothTime, float maxSpeed, float dt)
        : _t(std::max(0.0001f, smoothTime)),
          _omega(2.0f / _t),
          _decay(Decay(_omega, dt)),
          _maxChange(maxSpeed * _t),
          _limited(std::isfinite(_maxChange)),
          _surelyWithin(
              std::min(_maxChange * 0.999f * (_maxChange * 0.999f), std::numeric_limits<float>::max())),
          _dt(dt) {}

    template <class V>
    V Step(const V& current, const V& target, V& velocity) const {
        V change = current - target;
        // The square root sits in the chain's link-to-link dependency: a change clearly within the
        // limit (the margin dwarfs any rounding) skips it, and the rest take the exact test.
        if (_limited && !(glm::dot(change, change) <= _surelyWithin)) {
            const float len = glm::length(change);
            if (len > _maxChange && len > 0) change *= _maxChange / len;
        }
        const V limitedTarget = current - change;
        const V temp = (velocity + _omega * change) * _dt;
        velocity = (velocity - _omega * temp) * _decay;
        V result = limitedTarget + (change + temp) * _decay;
        if (glm::dot(target - current, result - target) > 0) {
            result = target;
            velocity = V(0.0f);
        }
        return result;
    }

    /// The share of the offset left after a step at rate omega (a rational fit of exp(-omega dt)).
    static float Decay(float omega, float dt) {
        const float x = omega * dt;
        return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }

private:
    float _t, _omega, _decay, _maxChange;
    bool _limited;
    float _surelyWithin;  // a squared length below which no change is limited
    float _dt;
};

}  // namespace wx
