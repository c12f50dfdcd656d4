/*
 * Each late pass picks a live camera, starts or drops a blend when the choice differs from the
 * last pass, and writes one pose to this object's transform and Camera. ChooseLive has to run
 * first, because the pass numbers and stamps it keeps on the cameras settle ties. StartBlend only
 * records where a blend begins; OnLateUpdate then advances it and hands the mix to Write, whose
 * saved _output is where an interrupted blend picks up.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"

#include <algorithm>

namespace wx {

float CameraBrain::BlendProgress() const {
    if (!_blending || _blendDuration <= 0.0f) return 1.0f;
    return std::min(1.0f, _blendElapsed / _blendDuration);
}

VirtualCamera* CameraBrain::ChooseLive() {
    ++_pass;
    VirtualCamera* best = nullptr;
    // Every virtual camera in the scene competes by priority, whoever made it.
    if (GetScene().ComponentsVersion() != _camerasVersion) {
        _cameras = GetScene().FindObjectsOfType<VirtualCamera>(true);
        _camerasVersion = GetScene().ComponentsVersion();
    }
    for (VirtualCamera* cam : _cameras) {
        if (cam->IsDestroyed() || !cam->IsActiveAndEnabled()) continue;
        // A camera skipped while inactive keeps its old _seenPass, so a gap marks a return: last
        // seen in pass 5, back in pass 8, 6 != 8. Zero is tested apart because 0 + 1 would match
        // the first pass.
        const bool activated = cam->_seenPass == 0 || cam->_seenPass + 1 != _pass;
        if (activated || cam->priority > cam->_seenPriority) cam->_raisedStamp = ++_raiseCounter;
        cam->_seenPass = _pass;
        cam->_seenPriority = cam->priority;
        if (!best || cam->priority > best->priority ||
            (cam->priority == best->priority && cam->_raisedStamp > best->_raisedStamp))
            best = cam;
    }
    return best;
}

void CameraBrain::StartBlend(VirtualCamera* previous) {
    _blendElapsed = 0.0f;
    _blendDuration = defaultBlendDuration;
    // An interrupted blend, or a camera that went away, continues from the view as it stands.
    if (!_blending && previous && previous->IsActiveAndEnabled()) {
        _blendFrom = previous;
        _fromPose = previous->State();
    } else {
        _blendFrom = Ref<VirtualCamera>();
        _fromPose = _output;
    }
    _blending = true;
}

void CameraBrain::OnLateUpdate() {
    const Engine& engine = GetEngine();
    const float dt = static_cast<float>(engine.GetTime().deltaTime);
    const Platform& platform = engine.GetPlatform();
    const float aspect = platform.Height() > 0
                             ? static_cast<float>(platform.Width()) / static_cast<float>(platform.Height())
                             : 1.0f;

    VirtualCamera* live = ChooseLive();
    VirtualCamera* previous = _live.Get();
    if (live != previous) {
        if (live && _hasOutput && defaultBlendDuration > 0.0f)
            StartBlend(previous);
        else
            _blending = false;
        // With no live camera this clears _live: the view stays put, and a later camera can blend
        // from _output.
        _live = live;
    }
    if (!live) return;

    const CameraPose& target = live->UpdateState(dt, aspect);
    if (_blending) {
        VirtualCamera* from = _blendFrom.Get();
        // If the old camera is switched off mid-blend, _fromPose keeps its last pose and the blend
        // carries on from there.
        if (from && from != live && from->IsActiveAndEnabled()) _fromPose = from->UpdateState(dt, aspect);
        _blendElapsed += dt;
        if (_blendElapsed >= _blendDuration) {
            _blending = false;
            _blendFrom = Ref<VirtualCamera>();
        }
    }
    Write(_blending ? BlendPoses(_fromPose, target, EaseValue(blendEase, BlendProgress())) : target);
}

void CameraBrain::Write(const CameraPose& pose) {
    _output = pose;
    _hasOutput = true;
    Transform& t = GetTransform();
    t.SetPosition(pose.position);
    t.SetRotation(pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->fovY = pose.fov;
}

}  // namespace wx
