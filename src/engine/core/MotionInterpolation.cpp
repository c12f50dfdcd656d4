/*
 * Swaps the poses of tracked objects for drawn ones and back again. BeforeStep and AfterStep
 * bracket a fixed step and record each object's local pose at both ends. Apply blends the two by
 * _alpha into the live transforms and sets the real pose aside; Restore writes it back. A step run
 * between Apply and Restore would record drawn poses as real ones.
 */
#include "engine/core/MotionInterpolation.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace wx {

MotionInterpolation::Pose MotionInterpolation::PoseOf(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    return {t.localPosition, t.localRotation};
}

void MotionInterpolation::Put(SceneObject& object, const Pose& pose) {
    Transform& t = object.GetTransform();
    t.localPosition = pose.position;
    t.localRotation = pose.rotation;
}

void MotionInterpolation::Track(SceneObject& object) {
    if (!_tracking) return;
    for (const Entry& e : _entries)
        if (e.object == object.Handle()) return;
    const Pose now = PoseOf(object);
    // All three poses start equal, and stepped stays false until AfterStep, so Apply leaves a new
    // entry where it is.
    _entries.push_back({object.Handle(), now, now, now, false, &object});
}

void MotionInterpolation::SetTracking(bool on) {
    _tracking = on;
    if (!on) _entries.clear();
}

void MotionInterpolation::SetCameraAnchor(SceneObject* camera, SceneObject* anchor) {
    _camera = camera ? camera->Handle() : ObjectHandle{};
    _anchor = anchor ? anchor->Handle() : ObjectHandle{};
}

void MotionInterpolation::BeforeStep() {
    // Objects gone since the last step leave the list here, the one place it is walked in order.
    size_t kept = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        SceneObject* o = _scene.Resolve(_entries[i].object);
        if (!o) continue;
        if (kept != i) _entries[kept] = _entries[i];
        _entries[kept].found = o;
        _entries[kept++].before = PoseOf(*o);
    }
    _entries.resize(kept);
    _foundVersion = _scene.FreedObjectsVersion();
}

// While no object has been freed since BeforeStep, its cached pointers are reused; otherwise each
// handle is resolved again.
void MotionInterpolation::AfterStep() {
    // Objects are freed at the end of a frame, so the ones found before the step normally stand.
    const bool found = _scene.FreedObjectsVersion() == _foundVersion;
    for (Entry& e : _entries) {
        if (const SceneObject* o = found ? e.found : _scene.Resolve(e.object)) {
            e.after = PoseOf(*o);
            e.stepped = true;
        }
    }
}

void MotionInterpolation::Apply() {
    if (_applied) return;
    _applied = true;
    SceneObject* anchor = _scene.Resolve(_anchor);
    SceneObject* camera = _scene.Resolve(_camera);
    // Read before the loop moves the anchor, directly or through a parent; the difference
    // afterwards is the camera's shift.
    const glm::vec3 anchorWas = anchor ? anchor->GetTransform().Position() : glm::vec3(0);
    for (Entry& e : _entries) {
        SceneObject* o = _scene.Resolve(e.object);
        if (!o) continue;
        e.kept = PoseOf(*o);
        if (!e.stepped || !(e.kept == e.after)) continue;
        // With x going from 0 to 1 and _alpha 1.5, x is drawn at 1.5, while the rotation stops at
        // the step's end.
        Put(*o, {e.before.position + (e.after.position - e.before.position) * _alpha,
                 glm::slerp(e.before.rotation, e.after.rotation, _alpha < 1 ? _alpha : 1.0f)});
    }
    _cameraShifted = anchor && camera;
    if (_cameraShifted) {
        _cameraKept = PoseOf(*camera);
        Transform& t = camera->GetTransform();
        t.SetPosition(t.Position() + anchor->GetTransform().Position() - anchorWas);
    }
}

void MotionInterpolation::Restore() {
    if (!_applied) return;
    _applied = false;
    // The camera goes first: if it is tracked too, _cameraKept was taken after its drawn pose was
    // set, and the loop below then restores the real one.
    if (_cameraShifted)
        if (SceneObject* camera = _scene.Resolve(_camera)) Put(*camera, _cameraKept);
    for (const Entry& e : _entries)
        if (SceneObject* o = _scene.Resolve(e.object)) Put(*o, e.kept);
}

}  // namespace wx
