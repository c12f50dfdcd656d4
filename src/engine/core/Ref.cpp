/*
 * Connects the weak links to the scene while their header needs only forward declarations. The
 * small detail functions take the scene and handle from a target when a link is set, and resolve
 * that handle anew at each access. Following an empty link leads, in checked builds, to one report
 * that names the target type and the place the link was set.
 */
#include "engine/core/Ref.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

#include "engine/core/Assert.h"

namespace wx::detail {

Scene* SceneOf(const Component& component) {
    return &component.GetScene();
}
ComponentHandle HandleOf(const Component& component) {
    return component.Handle();
}
// A link that was never set has no scene, so it reads as nullptr here without a lookup.
Component* Resolve(const Scene* scene, ComponentHandle handle) {
    return scene ? scene->Resolve(handle) : nullptr;
}
Scene* SceneOf(const SceneObject& object) {
    return &object.GetScene();
}
ObjectHandle HandleOf(const SceneObject& object) {
    return object.Handle();
}
SceneObject* Resolve(const Scene* scene, ObjectHandle handle) {
    return scene ? scene->Resolve(handle) : nullptr;
}
Transform* TransformOf(SceneObject* object) {
    return object ? &object->GetTransform() : nullptr;
}
SceneObject* OwnerOf(Transform& transform) {
    return &transform.Owner();
}

void EmptyLinkFollowed(const std::type_info& type, const char* setFile, int setLine) {
    std::string name = type.name();
#if defined(__GNUC__)
    int status = 0;
    // The demangler returns a buffer from malloc, hence std::free as the deleter; if demangling
    // fails, the raw type name stays in the message.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled) name = demangled.get();
#endif
    const std::string message =
        setFile
            ? "a link to a " + name + " set at " + setFile + ":" + std::to_string(setLine) +
                  " was followed after its target was destroyed (the call stack below says where)"
            : "a link to a " + name + " that was never set was followed (the call stack below says where)";
    AssertFailed("link is empty", message.c_str(), __FILE__, __LINE__);
}

}  // namespace wx::detail

namespace wx {

// A null pointer leaves the link in its default state with no site recorded, so a report on it
// says it was never set.
ObjectRef::ObjectRef(SceneObject* object, const char* file, int line) {
    if (!object) return;
    _scene = detail::SceneOf(*object);
    _handle = detail::HandleOf(*object);
    _site.Set(file, line);
}

SceneObject* ObjectRef::operator->() const {
    SceneObject* o = Get();
#ifdef WX_ASSERTS
    if (!o) detail::EmptyLinkFollowed(typeid(SceneObject), _site.file, _site.line);
#endif
    return o;
}

// Holds the owning object, whose handle tells when the transform is gone. Passing file and line on
// keeps the caller's place instead of this one.
TransformRef::TransformRef(Transform* transform, const char* file, int line)
    : _object(transform ? detail::OwnerOf(*transform) : nullptr, file, line) {}

Transform* TransformRef::operator->() const {
    Transform* t = Get();
    // The report names SceneObject as the type, since the inner link is the one followed.
    if (!t) (void)_object.operator->();  // reports the empty link in checked builds
    return t;
}

}  // namespace wx
