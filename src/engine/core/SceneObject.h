#pragma once

#include "engine/core/Component.h"
#include "engine/core/Tags.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace wx {

class Scene;

/// A named, tagged object with a transform and components. Owned by its Scene; address stable.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Scene& GetScene() const { return _scene; }
    ObjectHandle Handle() const { return _handle; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    std::string name;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    /// Own active flag.
    bool ActiveSelf() const { return _activeSelf; }
    /// Active and every parent active (kept up to date by SetActive and re-parenting).
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates; components of this object and its children get OnEnable / OnDisable.
    void SetActive(bool active);

    /// Adds a component; it is created (and enabled if the object is active) at once, or when the
    /// template being built finishes.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Calls f(T&) for each T on this object in the order they were added, without building a list.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
    }
    /// First T on this object or its descendants (depth first, active or not).
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (T* t = child->Owner().GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Keeps this root object (and its children) alive across scene loads.
    void MarkPersistent() { _persistent = true; }
    bool IsPersistent() const;
    /// Marked for destruction; the object stays reachable until the frame ends.
    bool IsDestroyed() const { return _destroyed; }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void RefreshRunning();
    /// Works out ActiveInHierarchy again for this object and everything below it.
    void RefreshActiveInHierarchy();

    Scene& _scene;
    ObjectHandle _handle;
    Transform _transform;
    std::string _tag = tags::kUntagged;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;
    bool _destroyed = false;
};

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

}  // namespace wx
