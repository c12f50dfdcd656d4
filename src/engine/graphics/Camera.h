#pragma once

#include "engine/core/Component.h"
#include "engine/render/CameraProjection.h"

namespace wx {

class Scene;

/// A camera looking down its object's +Z. The main camera is the one tagged "MainCamera" (or the
/// first camera found). Projections use the platform's surface size, so they work headless too.
class Camera : public Component {
public:
    float fovY = 60.0f;  ///< vertical field of view, degrees
    float nearClip = 0.3f;
    float farClip = 500.0f;

    /// The projection for a viewport of w × h pixels.
    CameraProjection Projection(float width, float height) const;
    /// The projection for the platform's current surface.
    CameraProjection Projection() const;
    /// World → (pixels from bottom left, depth along the view axis in world units).
    glm::vec3 WorldToScreen(const glm::vec3& world) const { return Projection().WorldToScreen(world); }
    /// Pixel (x, y) at `depth` world units along the view axis → world.
    glm::vec3 ScreenToWorld(float x, float y, float depth) const {
        return Projection().ScreenToWorld(x, y, depth);
    }
    /// The world move that shifts `world` by (dx, dy) pixels on the screen (CameraProjection's).
    glm::vec3 ScreenMoveToWorld(const glm::vec3& world, float dx, float dy) const {
        return Projection().ScreenMoveToWorld(world, dx, dy);
    }

    static Camera* Main(const Scene& scene);
};

}  // namespace wx
