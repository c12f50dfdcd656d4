#pragma once
// The scene: owns every scene object (stable addresses), hands out generational handles, runs the
// component hooks in order and destroys objects at the end of the frame.

#include "engine/core/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace wx {

class Engine;

/// A template: a factory that fills a freshly made object (components, children).
using Template = std::function<void(SceneObject&)>;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return _engine; }

    /// Makes an empty active object (a root, or a child of parent).
    SceneObject& Create(std::string name, Transform* parent = nullptr);
    /// Makes an object from a template at a world position and rotation; its components are
    /// created and enabled after the factory has run, in the order they were added.
    SceneObject& Instantiate(const Template& factory, const glm::vec3& position = glm::vec3(0),
                             const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr,
                             std::string name = "Object");
    /// Destroys the object and its children at the end of this frame.
    void Destroy(SceneObject& object);
    /// Destroys one component at the end of this frame.
    void Destroy(Component& component);

    SceneObject* Resolve(ObjectHandle handle) const;
    Component* Resolve(ComponentHandle handle) const;
    bool IsAlive(ObjectHandle handle) const { return Resolve(handle) != nullptr; }

    /// First active object with the tag, or nullptr.
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    SceneObject* FindByName(const std::string& name) const;
    /// First component of type T on an active object.
    template <class T>
    T* FindObjectOfType() const {
        for (const TypedEntry& e : ListOf<T>())
            if (e.component->Object().ActiveInHierarchy()) return static_cast<T*>(e.typed);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachOfType<T>([&](T& t) { out.push_back(&t); }, includeInactive);
        return out;
    }
    /// Calls f(T&) for every component of type T in creation order (on active objects unless
    /// includeInactive), without building a list; components added meanwhile wait for the next call.
    template <class T, class F>
    void ForEachOfType(F&& f, bool includeInactive = false) const {
        const std::vector<TypedEntry>& list = ListOf<T>();
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i)
            if (includeInactive || list[i].component->Object().ActiveInHierarchy())
                f(*static_cast<T*>(list[i].typed));
    }
    /// Root objects in creation order.
    const std::vector<SceneObject*>& Roots() const { return _roots; }
    size_t ObjectCount() const { return _objects.LiveCount(); }
    /// Changes whenever a component is added or removed: lists found by type stay valid until it does.
    uint64_t ComponentsVersion() const { return _componentsVersion; }
    /// Changes whenever an object is re-parented.
    uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    /// Changes whenever an object is freed: pointers to objects found since stay good until it does.
    uint64_t FreedObjectsVersion() const { return _freedObjectsVersion; }

    // Phases of the frame, called by the Engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Destroys what was marked; returns how many objects went.
    size_t FlushDestroyed();
    // A teardown marks all that goes before any of it goes: those objects get their own OnDisable
    // and OnDestroy but no trigger hooks, whatever order they go in; objects that stay hear their
    // trigger exits while both sides are whole.
    /// Destroys every object that is not persistent (a scene load), at once.
    void UnloadNonPersistent();
    /// Destroys every object, persistent ones too, with their OnDisable / OnDestroy hooks.
    void DestroyAll();

private:
    // Components by type, kept in creation order as components come and go: a list is made the
    // first time its type is asked for and then follows every add and remove.
    struct TypedEntry {
        Component* component;
        void* typed;  // the same component as the list's type
    };
    struct TypedList {
        void* (*cast)(Component*);  // the component as the type, or nullptr
        std::vector<TypedEntry> entries;
    };
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    template <class T>
    const std::vector<TypedEntry>& ListOf() const {
        const size_t slot = TypeSlot<T>();
        if (slot >= _byType.size()) _byType.resize(slot + 1);
        if (!_byType[slot]) {
            _byType[slot] = std::make_unique<TypedList>(
                TypedList{[](Component* c) -> void* { return dynamic_cast<T*>(c); }, {}});
            FillTypedList(slot);
        }
        return _byType[slot]->entries;
    }
    void FillTypedList(size_t slot) const;
    /// `c` as the type of typed list `slot`, or nullptr: cast once per kind of component, then
    /// found from where the type sits in that kind.
    void* CastForList(size_t slot, Component& c, std::vector<ptrdiff_t>& offsets) const;
    std::vector<ptrdiff_t>& CastOffsets(const Component& c) const { return _castOffsets[&typeid(c)]; }
    void AddToTypedLists(Component& c);
    void RemoveComponent(Component& c);

    friend class SceneObject;
    friend class Component;
    friend class Transform;
    /// Keeps the root list in step with re-parenting.
    void RootChanged(SceneObject& object, bool isRoot);
    void Register(SceneObject& object, std::unique_ptr<Component>& component);
    void Created(Component& c);
    void UpdateRunning(Component& c);
    // A running component whose hook is used again joins that hook's list.
    void UpdateHooks(Component& c);
    void MarkDestroyed(SceneObject& object);
    void DestroyNow(SceneObject& object);
    /// OnDisable for every running component of the tree, children first.
    void StopTree(SceneObject& object);
    void StopComponents(SceneObject& object);
    /// OnDestroy for the tree's components and the objects freed, children first.
    void FreeTree(SceneObject& object);
    /// Running components in creation order for one pass (the start pass or a per-frame hook's).
    /// One that stops running, or has nothing more to do in the pass, drops out at the end of a
    /// pass and comes back in its place when it runs again, so the passes skip what is inactive.
    struct RunList {
        unsigned char bit = 0;  // Component::_listed bit: a hook bit, or kStartList
        std::vector<Component*> items;
        // While a pass runs: the item being run and the end of the pass's items; items joining
        // before the end shift them so every item of the pass is run once, in order.
        bool inPass = false;
        size_t cursor = 0, end = 0;
        uint64_t passSerial = 0;  // components created from here on wait for the next pass
    };
    static constexpr unsigned char kStartList = 8;
    /// Where the component with this serial is, or would go, in a list kept in creation order.
    static std::vector<Component*>::iterator PlaceOf(std::vector<Component*>& items, uint64_t serial);
    void Join(RunList& list, Component& c);
    void Leave(RunList& list, Component& c);
    /// Whether `c` belongs on the list now (running, and with something to do in its pass).
    static bool Belongs(const RunList& list, const Component& c);
    template <class F>
    void RunPass(RunList& list, F&& f);

    Engine& _engine;
    SlotTable<std::unique_ptr<SceneObject>, ObjectTag> _objects;
    SlotTable<Component*, ComponentTag> _componentSlots;
    // Every component in creation order; one removed leaves a gap (nullptr) until the list is
    // compacted, so a level's unload does not shift the list once per component.
    std::vector<Component*> _components;
    size_t _componentGaps = 0;
    mutable std::vector<std::unique_ptr<TypedList>> _byType;  // indexed by TypeSlot
    // For each kind of component met, by typed list slot: where that list's type sits in it. Keyed
    // by the address of its type's record, which is cheap to hash; were a type to have two, each
    // would only be cast for on its own.
    mutable std::unordered_map<const std::type_info*, std::vector<ptrdiff_t>> _castOffsets;
    RunList _unstarted{kStartList};                          // OnStart not yet run
    RunList _updates{1}, _fixedUpdates{2}, _lateUpdates{4};  // Component's hook bits
    uint64_t _nextSerial = 0;
    uint64_t _componentsVersion = 0;
    uint64_t _hierarchyVersion = 0;
    uint64_t _freedObjectsVersion = 0;
    std::vector<SceneObject*> _roots;
    std::vector<Component*> _pendingCreate;  // added while a template is being built
    std::vector<ObjectHandle> _doomedObjects;
    std::vector<ComponentHandle> _doomedComponents;
    int _buildDepth = 0;
};

// Links are followed many times a step: defined here so that they inline.

inline SceneObject* Scene::Resolve(ObjectHandle handle) const {
    const auto* p = _objects.Get(handle);
    return p ? p->get() : nullptr;
}

inline Component* Scene::Resolve(ComponentHandle handle) const {
    const auto* p = _componentSlots.Get(handle);
    return p ? *p : nullptr;
}

}  // namespace wx
