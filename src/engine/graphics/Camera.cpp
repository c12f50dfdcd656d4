#include "engine/graphics/Camera.h"

#include "engine/core/Engine.h"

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

CameraProjection Camera::Projection() const {
    const Platform& platform = GetEngine().GetPlatform();
    return Projection(static_cast<float>(platform.Width()), static_cast<float>(platform.Height()));
}

Camera* Camera::Main(const Scene& scene) {
    for (SceneObject* o : scene.FindAllWithTag("MainCamera"))
        if (auto* c = o->GetComponent<Camera>(); c && c->IsActiveAndEnabled()) return c;
    Camera* found = nullptr;
    scene.ForEachOfType<Camera>([&](Camera& c) {
        if (!found && c.IsActiveAndEnabled()) found = &c;
    });
    return found;
}

}  // namespace wx
