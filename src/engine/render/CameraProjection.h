#pragma once
// Camera math that works headless. World: +X right, +Y up, +Z forward (left-handed); the camera
// looks down its local +Z with local +Y up. Screen: pixels from the bottom left, x right, y up.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wx {

struct CameraProjection {
    float fovY = 60.0f;  ///< vertical field of view, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float viewportWidth = 1080.0f;   ///< pixels
    float viewportHeight = 1920.0f;  ///< pixels

    float Aspect() const { return viewportHeight > 0 ? viewportWidth / viewportHeight : 1.0f; }
    /// World → view space (view space: +Z along the view direction).
    glm::mat4 View() const;
    /// View space → GL clip space (depth −1 … 1).
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }
    glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }

    /// (x, y) in pixels from the bottom left and z = distance along the view axis (world units;
    /// negative behind the camera).
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    /// The world point at pixel (x, y) lying `depth` world units along the view axis.
    glm::vec3 ScreenToWorld(float x, float y, float depth) const;
    /// The world move that shifts a point at `world` by (dx, dy) pixels on the screen, at its depth.
    /// It takes the pixels as a share of the viewport's height, so the same drag on a surface of
    /// twice the pixels gives the same move to the last bit, wherever the camera stands beside it.
    glm::vec3 ScreenMoveToWorld(const glm::vec3& world, float dx, float dy) const;

    /// Points the camera from `eye` at `target` with `up` as the rough up direction.
    void LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
};

}  // namespace wx
