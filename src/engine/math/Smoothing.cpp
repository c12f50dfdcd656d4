/*
 * Steps a damped spring in closed form; the vector overloads build a SmoothDamper for a single
 * step, and the scalar one repeats its formula with a clamp.
 */
#include "engine/math/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace wx {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    const float t = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / t;
    const float e = SmoothDamper::Decay(omega, dt);
    const float maxChange = maxSpeed * t;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    // From 0 to 10 at rest, with smoothTime 1 and dt 0.1: omega is 2, e about 0.819, temp -2, so
    // the result is 10 - 12 * 0.819, about 0.17, and velocity about 3.28.
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = limitedTarget + (change + temp) * e;
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec2 SmoothDamp(const glm::vec2& c, const glm::vec2& t, glm::vec2& v, float T, float M, float dt) {
    return SmoothDamper(T, M, dt).Step(c, t, v);
}

glm::vec3 SmoothDamp(const glm::vec3& c, const glm::vec3& t, glm::vec3& v, float T, float M, float dt) {
    return SmoothDamper(T, M, dt).Step(c, t, v);
}

}  // namespace wx
