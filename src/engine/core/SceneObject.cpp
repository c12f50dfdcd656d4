/*
 * Carries the active state down an object's subtree and ties components to their object, scene and
 * engine. A change of the active flag recomputes the cached flags of the subtree, then walks it
 * again so that the scene can bring each component's running state in line. Components change
 * their own flags here too and leave the scene to act on them.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace wx {

SceneObject::SceneObject(Scene& scene, std::string n)
    : name(std::move(n)), _scene(scene), _transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    // Reads the parent's cached flag, so a parent has to be refreshed before its children. An
    // object switched on under an inactive parent still gets false.
    _activeInHierarchy = _activeSelf && (!parent || parent->Owner()._activeInHierarchy);
    for (Transform* child : _transform.Children()) child->Owner().RefreshActiveInHierarchy();
}

bool SceneObject::IsPersistent() const {
    const Transform* t = &_transform;
    while (t->Parent()) t = t->Parent();
    // Only the root's flag counts: one set on a child has no effect while it has a parent.
    return t->Owner()._persistent;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // The whole subtree changes at once, before any of its hooks runs.
    RefreshActiveInHierarchy();
    RefreshRunning();
}

void SceneObject::RefreshRunning() {
    for (auto& c : _components) _scene.UpdateRunning(*c);
    // Copy: a hook may re-parent children while we walk them.
    const std::vector<Transform*> children = _transform.Children();
    for (Transform* child : children) child->Owner().RefreshRunning();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_object = this;
    _scene.Register(*this, component);
    Component& c = *component;
    _components.push_back(std::move(component));
    // Told last, once the object owns the component and GetComponent can find it.
    _scene.Created(c);
}

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}
Scene& Component::GetScene() const {
    return _object->GetScene();
}
Engine& Component::GetEngine() const {
    return _object->GetScene().GetEngine();
}

void Component::MarkHookUnused(unsigned char hook) {
    _unusedHooks |= hook;  // the hook's list lets it go after this pass
}

void Component::MarkHookUsed(unsigned char hook) {
    if (!(_unusedHooks & hook)) return;
    _unusedHooks &= static_cast<unsigned char>(~hook);
    GetScene().UpdateHooks(*this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GetScene().UpdateRunning(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _running;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Asks about the object, not _enabled: a disabled component on an active object can still
    // start one.
    if (_destroyed || !_object->ActiveInHierarchy()) return {};  // an inactive object runs no routines
    return GetEngine().Routines().Start(_handle, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopAll(_handle);
}

}  // namespace wx
