#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraProjection.h"

namespace wx {

namespace {
glm::quat Aim(const glm::vec3& eye, const glm::vec3& target, const glm::quat& fallback) {
    const glm::vec3 d = target - eye;
    if (glm::dot(d, d) < 1e-10f) return fallback;
    CameraProjection look;
    look.LookAt(eye, target);
    return look.rotation;
}

template <class T>
T* Enabled(T* component) {
    return component && component->IsEnabled() ? component : nullptr;
}
}  // namespace

const CameraPose& VirtualCamera::UpdateState(float dt, float aspect) {
    const uint64_t frame = GetEngine().GetTime().frameCount;
    if (_hasState && frame == _stateFrame) return _state;
    // After frames without an update the damping would chase a stale pose: start over instead.
    const bool snap = !_hasState || frame != _stateFrame + 1;

    const Transform& own = GetTransform();
    CameraPose pose{own.Position(), own.Rotation(), fov};
    CameraFraming* framing = Enabled(GetComponent<CameraFraming>());
    const Transform* target = follow.Get();
    const bool framed = framing && target;

    if (const Transform* aim = lookAt.Get()) {
        // A framed camera aims from where it was placed last frame: its place depends on its aim.
        const glm::vec3 eye = framed && _hasState ? _framedPosition : pose.position;
        pose.rotation = Aim(eye, aim->Position(), pose.rotation);
    }
    if (framed) pose.position = framing->Place(target->Position(), pose.rotation, pose.fov, aspect, dt, snap);
    _framedPosition = pose.position;
    if (CameraNoise* noise = Enabled(GetComponent<CameraNoise>())) noise->Apply(pose, dt);

    _state = pose;
    _hasState = true;
    _stateFrame = frame;
    return _state;
}

}  // namespace wx
