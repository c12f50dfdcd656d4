#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace wx {

namespace {
int HookIndex(unsigned char hook) { return hook == 1 ? 0 : hook == 2 ? 1 : 2; }
}  // namespace

Scene::Scene(Engine& engine) : _engine(engine) {}

Scene::~Scene() {
    // Tear down without hooks into systems that may already be gone: just drop everything.
    _components.clear();
    _byType.clear();
    _unstarted.clear();
    for (auto& list : _hookLists) list.clear();
    _roots.clear();
}

SceneObject& Scene::Create(std::string name, Transform* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    ref._handle = _objects.Add(std::move(obj));
    if (parent)
        ref._transform.SetParent(parent, false);
    else
        _roots.push_back(&ref);
    return ref;
}

SceneObject& Scene::Instantiate(const Template& factory, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent, std::string name) {
    ++_buildDepth;
    SceneObject& obj = Create(std::move(name), parent);
    obj._transform.SetPosition(position);
    obj._transform.SetRotation(rotation);
    if (factory) factory(obj);
    if (--_buildDepth == 0) {
        std::vector<Component*> pending;
        pending.swap(_pendingCreate);
        for (Component* c : pending) Created(*c);
    }
    return obj;
}

void Scene::Register(SceneObject& /*object*/, std::unique_ptr<Component>& component) {
    component->_handle = _componentSlots.Add(component.get());
    _components.push_back(component.get());
    _unstarted.push_back(component.get());
    for (unsigned char hook : {Component::kUpdateHook, Component::kFixedUpdateHook, Component::kLateUpdateHook})
        if (!(_hookListStale & hook)) _hookLists[HookIndex(hook)].push_back(component.get());
    AddToTypedLists(*component);
    ++_componentsVersion;
}

size_t Scene::NextTypeSlot() {
    static size_t next = 0;
    return next++;
}

void Scene::FillTypedList(TypedList& list) const {
    for (Component* c : _components)
        if (void* typed = list.cast(c)) list.entries.push_back({c, typed});
}

void Scene::AddToTypedLists(Component& c) {
    for (auto& list : _byType)
        if (list)
            if (void* typed = list->cast(&c)) list->entries.push_back({&c, typed});
}

void Scene::RemoveComponent(Component& c) {
    _components.erase(std::find(_components.begin(), _components.end(), &c));
    if (!c._started)
        if (const auto it = std::find(_unstarted.begin(), _unstarted.end(), &c); it != _unstarted.end())
            _unstarted.erase(it);
    _hookListStale = Component::kUpdateHook | Component::kFixedUpdateHook | Component::kLateUpdateHook;
    for (auto& list : _byType) {
        if (!list || !list->cast(&c)) continue;
        auto& e = list->entries;
        e.erase(std::find_if(e.begin(), e.end(), [&c](const TypedEntry& t) { return t.component == &c; }));
    }
    ++_componentsVersion;
}

void Scene::Created(Component& c) {
    if (_buildDepth > 0) {
        _pendingCreate.push_back(&c);
        return;
    }
    if (c._created || c._destroyed) return;
    c._created = true;
    c.OnCreate();
    UpdateRunning(c);
}

void Scene::UpdateRunning(Component& c) {
    const bool active = c._object->ActiveInHierarchy();
    const bool shouldRun = c._created && !c._destroyed && c._enabled && active;
    if (shouldRun == c._running) return;
    c._running = shouldRun;
    if (shouldRun) {
        c.OnEnable();
    } else {
        c.OnDisable();
        if (!active) c.StopAllRoutines();
    }
}

void Scene::Destroy(SceneObject& object) {
    if (object._destroyed) return;
    MarkDestroyed(object);
    _doomedObjects.push_back(object._handle);
}

void Scene::MarkDestroyed(SceneObject& object) {
    object._destroyed = true;
    for (auto& c : object._components) c->_destroyed = true;
    for (Transform* child : object._transform.Children()) MarkDestroyed(child->Owner());
}

void Scene::Destroy(Component& component) {
    if (component._destroyed) return;
    component._destroyed = true;
    _doomedComponents.push_back(component._handle);
}

SceneObject* Scene::Resolve(ObjectHandle handle) const {
    const auto* p = _objects.Get(handle);
    return p ? p->get() : nullptr;
}

Component* Scene::Resolve(ComponentHandle handle) const {
    const auto* p = _componentSlots.Get(handle);
    return p ? *p : nullptr;
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    const_cast<Scene*>(this)->_objects.ForEach([&](ObjectHandle, std::unique_ptr<SceneObject>& o) {
        if (!found && o->CompareTag(tag) && o->ActiveInHierarchy()) found = o.get();
    });
    return found;
}

std::vector<SceneObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    const_cast<Scene*>(this)->_objects.ForEach([&](ObjectHandle, std::unique_ptr<SceneObject>& o) {
        if (o->CompareTag(tag) && o->ActiveInHierarchy()) out.push_back(o.get());
    });
    return out;
}

SceneObject* Scene::FindByName(const std::string& name) const {
    SceneObject* found = nullptr;
    const_cast<Scene*>(this)->_objects.ForEach([&](ObjectHandle, std::unique_ptr<SceneObject>& o) {
        if (!found && o->name == name) found = o.get();
    });
    return found;
}

std::vector<Component*>& Scene::HookList(unsigned char hook) {
    std::vector<Component*>& list = _hookLists[HookIndex(hook)];
    if (_hookListStale & hook) {
        list.clear();
        for (Component* c : _components)
            if (!(c->_unusedHooks & hook)) list.push_back(c);
        _hookListStale &= static_cast<unsigned char>(~hook);
    }
    return list;
}

template <class F>
void Scene::ForEachRunning(unsigned char hook, F&& f) {
    // Components added during the pass wait for the next frame (they have not started yet).
    std::vector<Component*>& list = HookList(hook);
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->_running && c->_started && !c->_destroyed) f(*c);
    }
}

void Scene::RunStarts() {
    // Components added during the pass wait for the next frame, as in the other passes.
    const size_t count = _unstarted.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _unstarted[i];
        if (c->_running && !c->_started && !c->_destroyed) {
            c->_started = true;
            c->OnStart();
        }
    }
    const auto end = _unstarted.begin() + static_cast<std::ptrdiff_t>(count);
    _unstarted.erase(std::remove_if(_unstarted.begin(), end, [](const Component* c) { return c->_started; }), end);
}

void Scene::RunFixedUpdate() {
    ForEachRunning(Component::kFixedUpdateHook, [](Component& c) { c.OnFixedUpdate(); });
}

void Scene::RunUpdate() {
    ForEachRunning(Component::kUpdateHook, [](Component& c) { c.OnUpdate(); });
}

void Scene::RunLateUpdate() {
    ForEachRunning(Component::kLateUpdateHook, [](Component& c) { c.OnLateUpdate(); });
}

void Scene::DestroyNow(SceneObject& object) {
    // Children first, so a parent's OnDestroy still sees a consistent (if emptier) hierarchy.
    const std::vector<Transform*> children = object._transform.Children();
    for (Transform* child : children) DestroyNow(child->Owner());
    for (auto& c : object._components) {
        c->_destroyed = true;
        if (c->_running) {
            c->_running = false;
            c->OnDisable();
        }
    }
    for (auto& c : object._components) {
        if (c->_created) c->OnDestroy();
        c->StopAllRoutines();
    }
    for (auto& c : object._components) {
        _componentSlots.Free(c->_handle);
        RemoveComponent(*c);
    }
    object._components.clear();
    if (object._transform.Parent())
        object._transform.DetachFromParent();
    else
        _roots.erase(std::remove(_roots.begin(), _roots.end(), &object), _roots.end());
    _objects.Free(object._handle);  // deletes the object
}

size_t Scene::FlushDestroyed() {
    size_t destroyed = 0;
    // Hooks may destroy more: loop until nothing is left.
    while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
        std::vector<ComponentHandle> comps;
        comps.swap(_doomedComponents);
        for (ComponentHandle h : comps) {
            Component* c = Resolve(h);
            if (!c) continue;
            SceneObject& owner = *c->_object;
            if (owner._destroyed) continue;  // goes with its object below
            if (c->_running) {
                c->_running = false;
                c->OnDisable();
            }
            if (c->_created) c->OnDestroy();
            c->StopAllRoutines();
            _componentSlots.Free(c->_handle);
            RemoveComponent(*c);
            auto& list = owner._components;
            list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
        }
        std::vector<ObjectHandle> objs;
        objs.swap(_doomedObjects);
        for (ObjectHandle h : objs) {
            // Already gone with a destroyed parent?
            if (SceneObject* o = Resolve(h)) {
                DestroyNow(*o);
                ++destroyed;
            }
        }
    }
    return destroyed;
}

void Scene::RootChanged(SceneObject& object, bool isRoot) {
    const auto it = std::find(_roots.begin(), _roots.end(), &object);
    if (isRoot && it == _roots.end()) _roots.push_back(&object);
    if (!isRoot && it != _roots.end()) _roots.erase(it);
}

void Scene::DestroyAll() {
    FlushDestroyed();
    while (!_roots.empty()) DestroyNow(*_roots.back());
}

void Scene::UnloadNonPersistent() {
    FlushDestroyed();
    const std::vector<SceneObject*> roots = _roots;
    for (SceneObject* root : roots)
        if (!root->_persistent) DestroyNow(*root);
}

}  // namespace wx
