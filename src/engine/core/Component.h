#pragma once
// Base of every behaviour attached to a scene object. The scene calls the hooks in a fixed order
// each frame: physics steps (OnFixedUpdate, then the physics world, then trigger hooks), OnUpdate,
// timed routines, tweens, OnLateUpdate, end-of-frame routines, deferred destruction.

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace wx {

class SceneObject;
class Scene;
class Engine;
class Transform;
class Collider;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;
    ComponentHandle Handle() const { return _handle; }

    bool IsEnabled() const { return _enabled; }
    /// Enables or disables this component; calls OnEnable / OnDisable when that changes whether it runs.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// Marked for destruction; it gets no more hooks and is gone when the frame ends.
    bool IsDestroyed() const { return _destroyed; }

    /// Another component on the same object (first of type T), or nullptr.
    template <class T>
    T* GetComponent() const;

    /// Starts a routine owned by this component; it runs until it returns, is stopped, or the
    /// component is disabled by deactivation or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    friend class Scene;
    friend class SceneObject;

    /// Right after the component is added (after a whole template is built).
    virtual void OnCreate() {}
    /// Each time the component starts running (enabled on an active object).
    virtual void OnEnable() {}
    /// Each time it stops running, and before OnDestroy.
    virtual void OnDisable() {}
    /// Once, before its first OnUpdate or OnFixedUpdate.
    virtual void OnStart() {}
    // The per-frame hooks: one left as it is here marks itself unused the first time it runs, and
    // the scene stops calling it. One that has nothing more to do for now may do the same: it is
    // not called again until it marks the hook used, and then runs in its place among the others.
    enum : unsigned char { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };
    void MarkHookUnused(unsigned char hook);
    void MarkHookUsed(unsigned char hook);
    virtual void OnUpdate() { MarkHookUnused(kUpdateHook); }
    virtual void OnFixedUpdate() { MarkHookUnused(kFixedUpdateHook); }
    virtual void OnLateUpdate() { MarkHookUnused(kLateUpdateHook); }
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // Left as it is here, it notes that there is nothing to tell: stays are then not delivered.
    virtual void OnTriggerStay(Collider& /*other*/) { _hearsTriggerStay = false; }
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// When the component or its object is destroyed, at the end of the frame.
    virtual void OnDestroy() {}

public:
    // Hook entry points for engine systems (physics dispatches triggers through these).
    void SendTriggerEnter(Collider& other) { OnTriggerEnter(other); }
    void SendTriggerStay(Collider& other) {
        if (_hearsTriggerStay) OnTriggerStay(other);
    }
    /// False once a stay has reached a component that does nothing with it.
    bool HearsTriggerStay() const { return _hearsTriggerStay; }
    void SendTriggerExit(Collider& other) { OnTriggerExit(other); }

private:
    SceneObject* _object = nullptr;  // the owner: a component is freed with its object, never after
    ComponentHandle _handle;
    bool _enabled = true;
    bool _running = false;  // OnEnable delivered and not yet OnDisable
    bool _created = false;
    bool _started = false;
    bool _destroyed = false;
    unsigned char _unusedHooks = 0;  // per-frame hooks that do nothing
    bool _hearsTriggerStay = true;
    unsigned char _listed = 0;  // the scene's run lists that hold it (Scene::RunList bits)
    uint64_t _serial = 0;       // creation order in the scene
    size_t _sceneIndex = 0;     // where the scene's list of all components holds it
    uint64_t _typedLists = 0;   // the scene's typed lists that hold it, by type slot (the first 64)
};

}  // namespace wx
