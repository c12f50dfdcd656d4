/*
 * Gathers a camera's lens settings, its object's pose and a viewport size into a CameraProjection,
 * and picks a scene's main camera.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Tags.h"

namespace wx {

CameraProjection Camera::Projection(float width, float height) const {
    CameraProjection p;
    p.fovY = fovY;
    p.nearClip = nearClip;
    p.farClip = farClip;
    p.position = GetTransform().Position();
    p.rotation = GetTransform().Rotation();
    p.viewportWidth = width;
    p.viewportHeight = height;
    return p;
}

// The surface size is read on each call, so a projection kept across a resize goes stale.
CameraProjection Camera::Projection() const {
    const Platform& platform = GetEngine().GetPlatform();
    return Projection(static_cast<float>(platform.Width()), static_cast<float>(platform.Height()));
}

Camera* Camera::Main(const Scene& scene) {
    // The first running camera on an object tagged "MainCamera" (that object's first camera), else
    // the first running camera.
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    scene.ForEachOfType<Camera>([&](Camera& c) {
        if (!c.IsActiveAndEnabled()) return;
        if (!any) any = &c;
        // If a tagged object's first camera is disabled, its second one can still win, but only as
        // `any`.
        if (!tagged && c.Object().CompareTag(tags::kMainCamera) && c.Object().GetComponent<Camera>() == &c)
            tagged = &c;
    });
    // Null when no camera is running.
    return tagged ? tagged : any;
}

}  // namespace wx
