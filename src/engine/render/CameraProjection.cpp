/*
 * Maps between world space, view and clip matrices, and pixels counted from the bottom left. The
 * pixel conversions share one model, where half the view height is tan(fovY / 2) per unit of
 * depth, so WorldToScreen and ScreenToWorld undo each other while the viewport has a size and the
 * depth isn't near zero. Everything is worked out from the public fields on each call, with
 * nothing cached.
 */
#include "engine/render/CameraProjection.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace wx {

glm::mat4 CameraProjection::View() const {
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

glm::mat4 CameraProjection::Projection() const {
    // perspectiveLH_NO: view +Z maps to GL depth −1 … 1 without mirroring x or y.
    return glm::perspectiveLH_NO(glm::radians(fovY), Aspect(), nearClip, farClip);
}

glm::vec3 CameraProjection::WorldToScreen(const glm::vec3& world) const {
    const glm::vec3 v = glm::vec3(View() * glm::vec4(world, 1.0f));
    const float t = std::tan(glm::radians(fovY) * 0.5f);
    // In the camera's own plane the divide would blow up, so the viewport centre stands in. Behind
    // the camera the negative z mirrors x and y.
    if (std::abs(v.z) < 1e-6f) return {viewportWidth * 0.5f, viewportHeight * 0.5f, v.z};
    const float ndcX = v.x / (v.z * t * Aspect());
    const float ndcY = v.y / (v.z * t);
    return {(ndcX * 0.5f + 0.5f) * viewportWidth, (ndcY * 0.5f + 0.5f) * viewportHeight, v.z};
}

glm::vec3 CameraProjection::ScreenToWorld(float x, float y, float depth) const {
    const float t = std::tan(glm::radians(fovY) * 0.5f);
    const float ndcX = viewportWidth > 0 ? x / viewportWidth * 2.0f - 1.0f : 0.0f;
    const float ndcY = viewportHeight > 0 ? y / viewportHeight * 2.0f - 1.0f : 0.0f;
    const glm::vec3 v{ndcX * depth * t * Aspect(), ndcY * depth * t, depth};
    return position + rotation * v;
}

glm::vec3 CameraProjection::ScreenMoveToWorld(const glm::vec3& world, float dx, float dy) const {
    if (viewportHeight <= 0) return glm::vec3(0.0f);
    const float depth = glm::dot(Forward(), world - position);
    // World height in view at that depth: 60 degrees at depth 10 gives about 11.55, so 192 of 1920
    // pixels move about 1.155.
    const float heightThere = 2.0f * depth * std::tan(glm::radians(fovY) * 0.5f);
    return rotation * glm::vec3(dx / viewportHeight * heightThere, dy / viewportHeight * heightThere, 0.0f);
}

void CameraProjection::LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
    position = eye;
    const glm::vec3 f = glm::normalize(target - eye);
    glm::vec3 r = glm::cross(up, f);  // left-handed: right = up × forward
    // Looking along `up` leaves no right vector; looking straight down, +Z in its place gives
    // right = +X.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    rotation = glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace wx
