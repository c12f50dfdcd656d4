#pragma once
// Weak links to what a scene may destroy: a component (Ref<T>), an object (ObjectRef) or an
// object's transform (TransformRef). Each holds its scene and a generational handle, so a link to
// something destroyed reads as empty instead of dangling. In builds with WX_ASSERTS a link keeps
// where it was set, and following an empty one with `->` reports that place and the call stack
// (where it was used) before stopping: test a link that may be empty before following it.

#include "engine/core/Handle.h"

#include <cstddef>
#include <typeinfo>

namespace wx {

class Component;
class Scene;
class SceneObject;
class Transform;

namespace detail {
Scene* SceneOf(const Component& component);
ComponentHandle HandleOf(const Component& component);
Component* Resolve(const Scene* scene, ComponentHandle handle);
Scene* SceneOf(const SceneObject& object);
ObjectHandle HandleOf(const SceneObject& object);
SceneObject* Resolve(const Scene* scene, ObjectHandle handle);
Transform* TransformOf(SceneObject* object);
SceneObject* OwnerOf(Transform& transform);
/// Reports a link followed while empty (`setFile` null: it was never set); never returns.
[[noreturn]] void EmptyLinkFollowed(const std::type_info& type, const char* setFile, int setLine);

/// Where a link was last set, kept only where the report can use it.
struct LinkSite {
#ifdef WX_ASSERTS
    const char* file = nullptr;
    int line = 0;
    void Set(const char* f, int l) {
        file = f, line = l;
    }
#else
    void Set(const char*, int) {}
#endif
};

}  // namespace detail

/// A weak link to a component: reads as nullptr once the component is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: `link = nullptr` clears it
    // NOLINTNEXTLINE: implicit from a pointer keeps call sites short
    Ref(T* component, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        if (!component) return;
        _scene = detail::SceneOf(*component);
        _handle = detail::HandleOf(*component);
        _site.Set(file, line);
    }
    /// The component, or nullptr when none was set or it is gone.
    T* Get() const { return static_cast<T*>(detail::Resolve(_scene, _handle)); }
    /// The component; following an empty link is a fault (reported in checked builds).
    T* operator->() const {
        T* c = Get();
        if (!c) Report();
        return c;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// Same target (two empty links are equal; a link to a destroyed target is not empty).
    bool operator==(const Ref& o) const { return _scene == o._scene && _handle == o._handle; }
    bool operator==(const T* c) const { return Get() == c; }

private:
    void Report() const {
#ifdef WX_ASSERTS
        detail::EmptyLinkFollowed(typeid(T), _site.file, _site.line);
#endif
    }
    Scene* _scene = nullptr;  // the engine's one scene, which lives as long as the engine
    ComponentHandle _handle;
    detail::LinkSite _site;
};

/// A weak link to a scene object: reads as nullptr once the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}  // NOLINT
    // NOLINTNEXTLINE: implicit from a pointer keeps call sites short
    ObjectRef(SceneObject* object, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    SceneObject* Get() const { return detail::Resolve(_scene, _handle); }
    SceneObject* operator->() const;
    SceneObject& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return _scene == o._scene && _handle == o._handle; }
    bool operator==(const SceneObject* o) const { return Get() == o; }

private:
    Scene* _scene = nullptr;
    ObjectHandle _handle;
    detail::LinkSite _site;
};

/// A weak link to an object's transform: reads as nullptr once the object is destroyed.
class TransformRef {
public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}  // NOLINT
    // NOLINTNEXTLINE: implicit so `cam.follow = &t` reads naturally
    TransformRef(Transform* transform, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    /// The transform, or nullptr when none was set or its object is gone.
    Transform* Get() const { return detail::TransformOf(_object.Get()); }
    Transform* operator->() const;
    Transform& operator*() const { return *operator->(); }
    explicit operator bool() const { return _object.Get() != nullptr; }
    bool operator==(const TransformRef& o) const { return _object == o._object; }

private:
    ObjectRef _object;
};

}  // namespace wx
