/*
 * Keeps the scene and the owner's handle rather than the transform pointer, and looks the object
 * up again on each Get.
 */
#include "engine/camera/TransformRef.h"

#include "engine/core/Scene.h"

namespace wx {

TransformRef::TransformRef(Transform* transform) {
    if (!transform) return;
    _scene = &transform->Owner().GetScene();
    _handle = transform->Owner().Handle();
}

Transform* TransformRef::Get() const {
    if (!_scene) return nullptr;
    SceneObject* o = _scene->Resolve(_handle);
    return o ? &o->GetTransform() : nullptr;
}

}  // namespace wx
