#include "engine/core/Scene.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

namespace wx {

Scene::Scene(Engine& engine) : _engine(engine) {}

Scene::~Scene() {
    // Tear down without hooks into systems that may already be gone: just drop everything.
    _components.clear();
    _byType.clear();
    for (RunList* list : {&_unstarted, &_updates, &_fixedUpdates, &_lateUpdates}) list->items.clear();
    _roots.clear();
}

SceneObject& Scene::Create(std::string name, Transform* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    ref._handle = _objects.Add(std::move(obj));
    // SetParent also takes over an inactive parent's state. Without a parent it is not called, so
    // the root has to be listed here.
    if (parent)
        ref._transform.SetParent(parent, false);
    else
        _roots.push_back(&ref);
    return ref;
}

SceneObject& Scene::Instantiate(const Template& factory, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent, std::string name) {
    // Counts nested builds: a factory that calls Instantiate raises this to 2, and the inner
    // return to 1 leaves its components queued until the outermost build ends.
    ++_buildDepth;
    SceneObject& obj = Create(std::move(name), parent);
    obj._transform.SetPosition(position);
    obj._transform.SetRotation(rotation);
    if (factory) factory(obj);
    if (--_buildDepth == 0) {
        std::vector<Component*> pending;
        // Swapped out first, because an OnCreate may instantiate again and use _pendingCreate
        // while this loop runs.
        pending.swap(_pendingCreate);
        for (Component* c : pending) Created(*c);
    }
    return obj;
}

void Scene::Register(SceneObject& /*object*/, std::unique_ptr<Component>& component) {
    component->_handle = _componentSlots.Add(component.get());
    // Serials only grow and new components go at the end, so creation order is serial order; the
    // binary searches in the run and typed lists rest on this.
    component->_serial = _nextSerial++;
    component->_sceneIndex = _components.size();
    _components.push_back(component.get());
    AddToTypedLists(*component);
    ++_componentsVersion;
}

size_t Scene::NextTypeSlot() {
    static size_t next = 0;
    return next++;
}

namespace {
// Typed lists a component is in are kept as bits for the first 64 type slots, so removing it
// needs no cast for those.
constexpr size_t kMarkedSlots = 64;
// Where a typed list's type sits in a kind of component: not looked at yet, or not there at all.
constexpr ptrdiff_t kNotCastYet = PTRDIFF_MIN;
constexpr ptrdiff_t kNotOfTheType = PTRDIFF_MIN + 1;
}  // namespace

void* Scene::CastForList(size_t slot, Component& c, std::vector<ptrdiff_t>& offsets) const {
    // A base sits at the same place in every object of one most-derived type.
    if (offsets.size() <= slot) offsets.resize(_byType.size(), kNotCastYet);
    ptrdiff_t& offset = offsets[slot];
    // Zero is a real offset, so unknown and absent need values of their own. If the first cast
    // lands 16 bytes into the component, the next one of that type is found by adding 16, without
    // a dynamic_cast.
    if (offset == kNotCastYet) {
        void* typed = _byType[slot]->cast(&c);
        offset = typed ? static_cast<char*>(typed) - reinterpret_cast<char*>(&c) : kNotOfTheType;
    }
    return offset == kNotOfTheType ? nullptr : reinterpret_cast<char*>(&c) + offset;
}

// Catches up on components registered before the type was first asked for; later ones come in
// through AddToTypedLists.
void Scene::FillTypedList(size_t slot) const {
    TypedList& list = *_byType[slot];
    for (Component* c : _components)
        if (void* typed = c ? CastForList(slot, *c, CastOffsets(*c)) : nullptr) {
            list.entries.push_back({c, typed});
            if (slot < kMarkedSlots) c->_typedLists |= uint64_t{1} << slot;
        }
}

void Scene::AddToTypedLists(Component& c) {
    std::vector<ptrdiff_t>& offsets = CastOffsets(c);
    for (size_t slot = 0; slot < _byType.size(); ++slot)
        if (const auto& list = _byType[slot])
            if (void* typed = CastForList(slot, c, offsets)) {
                list->entries.push_back({&c, typed});
                if (slot < kMarkedSlots) c._typedLists |= uint64_t{1} << slot;
            }
}

void Scene::RemoveComponent(Component& c) {
    // A stale index would blank another component's place: it would drop out of every later search.
    WX_ASSERT(c._sceneIndex < _components.size() && _components[c._sceneIndex] == &c,
              "a component's recorded index points at it");
    _components[c._sceneIndex] = nullptr;
    if (++_componentGaps > 64 && _componentGaps * 2 > _components.size()) {
        size_t kept = 0;
        for (Component* k : _components)
            if (k) {
                k->_sceneIndex = kept;
                _components[kept++] = k;
            }
        WX_ASSERT(kept + _componentGaps == _components.size(), "the gap count is the number of gaps");
        _components.resize(kept);
        _componentGaps = 0;
    }
    for (RunList* list : {&_unstarted, &_updates, &_fixedUpdates, &_lateUpdates}) Leave(*list, c);
    for (size_t slot = 0; slot < _byType.size(); ++slot) {
        const auto& list = _byType[slot];
        if (!list) continue;
        if (slot < kMarkedSlots ? !(c._typedLists & (uint64_t{1} << slot))
                                : !CastForList(slot, c, CastOffsets(c)))
            continue;
        // Typed lists are in creation order too.
        auto& e = list->entries;
        const auto at = std::lower_bound(
            e.begin(), e.end(), c._serial,
            [](const TypedEntry& t, uint64_t serial) { return t.component->_serial < serial; });
        WX_ASSERT(at != e.end() && at->component == &c,
                  "a typed list holds each of its components in creation order");
        e.erase(at);
    }
    ++_componentsVersion;
}

void Scene::Created(Component& c) {
    if (_buildDepth > 0) {
        _pendingCreate.push_back(&c);
        return;
    }
    // One destroyed before its turn never gets OnCreate, and so no OnDestroy either.
    if (c._created || c._destroyed) return;
    c._created = true;
    c.OnCreate();
    UpdateRunning(c);
}

// Compares the wanted state with _running and acts only on a change, so repeated calls run no hook
// twice.
void Scene::UpdateRunning(Component& c) {
    const bool active = c._object->ActiveInHierarchy();
    const bool shouldRun = c._created && !c._destroyed && c._enabled && active;
    if (shouldRun == c._running) return;
    // Set before the hooks, so a hook that leads back here sees the new state.
    c._running = shouldRun;
    if (shouldRun) {
        for (RunList* list : {&_unstarted, &_updates, &_fixedUpdates, &_lateUpdates})
            if (Belongs(*list, c)) Join(*list, c);
        c.OnEnable();
    } else {
        // The run lists are left alone: each pass tests _running and drops the component at its
        // end. Disabling just the component does not stop its routines here.
        c.OnDisable();
        if (!active) c.StopAllRoutines();
    }
}

void Scene::UpdateHooks(Component& c) {
    for (RunList* list : {&_updates, &_fixedUpdates, &_lateUpdates})
        if (Belongs(*list, c)) Join(*list, c);
}

void Scene::Destroy(SceneObject& object) {
    if (object._destroyed) return;
    MarkDestroyed(object);
    // A handle is queued, not a pointer, because the object may already have gone with its parent
    // when the flush reaches it.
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

std::vector<Component*>::iterator Scene::PlaceOf(std::vector<Component*>& items, uint64_t serial) {
    return std::lower_bound(items.begin(), items.end(), serial,
                            [](const Component* a, uint64_t s) { return a->_serial < s; });
}

bool Scene::Belongs(const RunList& list, const Component& c) {
    if (!c._running || c._destroyed) return false;
    // With _unusedHooks at 1 a component no longer belongs on _updates, but still does on the
    // lists with bits 2 and 4.
    return list.bit == kStartList ? !c._started : !(c._unusedHooks & list.bit);
}

void Scene::Join(RunList& list, Component& c) {
    if (c._listed & list.bit) return;
    c._listed |= list.bit;
    const auto at = PlaceOf(list.items, c._serial);
    const auto pos = static_cast<size_t>(at - list.items.begin());
    list.items.insert(at, &c);
    // The passes find their items by serial: one out of order is skipped or run twice.
    WX_ASSERT((pos == 0 || list.items[pos - 1]->_serial < c._serial) &&
                  (pos + 1 == list.items.size() || c._serial < list.items[pos + 1]->_serial),
              "a run list stays in creation order");
    if (!list.inPass) return;
    if (pos <= list.cursor) {
        ++list.cursor;
        ++list.end;
    } else if (pos <= list.end && c._serial < list.passSerial) {
        ++list.end;  // one of this pass's components running again: it is run in its place
    }
}

void Scene::Leave(RunList& list, Component& c) {
    if (!(c._listed & list.bit)) return;
    c._listed &= static_cast<unsigned char>(~list.bit);
    const auto at = PlaceOf(list.items, c._serial);
    const auto pos = static_cast<size_t>(at - list.items.begin());
    WX_ASSERT(at != list.items.end() && *at == &c, "a component marked as listed is on the list");
    list.items.erase(at);
    if (!list.inPass) return;
    // The item being run may leave too: the next one then comes next (unsigned wrap at 0).
    if (pos <= list.cursor) --list.cursor;
    if (pos < list.end) --list.end;
}

// f may change the list, and Join and Leave then correct cursor and end. There is one such pair
// per list, so a pass must not be started inside itself.
template <class F>
void Scene::RunPass(RunList& list, F&& f) {
    // Components added during the pass wait for the next one (they have not started yet).
    list.inPass = true;
    // Lets Join tell an older component coming back at the end boundary from one created during
    // this pass.
    list.passSerial = _nextSerial;
    list.end = list.items.size();
    for (list.cursor = 0; list.cursor < list.end; ++list.cursor) f(*list.items[list.cursor]);
    list.inPass = false;
    // Let go of what no longer belongs; it joins again in its place when it does.
    const auto end = list.items.begin() + static_cast<std::ptrdiff_t>(list.end);
    // Items past end joined meanwhile and stay. The bit is cleared with the removal, or Join would
    // refuse the component later.
    const auto kept = std::remove_if(list.items.begin(), end, [&list](Component* c) {
        if (Belongs(list, *c)) return false;
        c->_listed &= static_cast<unsigned char>(~list.bit);
        return true;
    });
    list.items.erase(kept, end);
}

void Scene::RunStarts() {
    RunPass(_unstarted, [](Component& c) {
        // Tested again because an earlier hook in this pass may have disabled or destroyed a
        // component that is still listed.
        if (c._running && !c._started && !c._destroyed) {
            c._started = true;
            c.OnStart();
        }
    });
}

void Scene::RunFixedUpdate() {
    RunPass(_fixedUpdates, [](Component& c) {
        // A component is listed as soon as it is enabled, so _started holds its updates back until
        // its start pass.
        if (c._running && c._started && !c._destroyed) c.OnFixedUpdate();
    });
}

void Scene::RunUpdate() {
    RunPass(_updates, [](Component& c) {
        if (c._running && c._started && !c._destroyed) c.OnUpdate();
    });
}

void Scene::RunLateUpdate() {
    RunPass(_lateUpdates, [](Component& c) {
        if (c._running && c._started && !c._destroyed) c.OnLateUpdate();
    });
}

void Scene::DestroyNow(SceneObject& object) {
    // The whole tree stops before any of it goes, so the trigger exits its colliders end reach
    // the objects that stay while both sides are whole.
    MarkDestroyed(object);
    StopTree(object);
    FreeTree(object);
}

void Scene::StopTree(SceneObject& object) {
    const std::vector<Transform*> children = object._transform.Children();
    for (Transform* child : children) StopTree(child->Owner());
    StopComponents(object);
}

void Scene::StopComponents(SceneObject& object) {
    for (auto& c : object._components) {
        c->_destroyed = true;
        if (c->_running) {
            c->_running = false;
            c->OnDisable();
        }
    }
}

void Scene::FreeTree(SceneObject& object) {
    // Children first, so a parent's OnDestroy still sees a consistent (if emptier) hierarchy.
    const std::vector<Transform*> children = object._transform.Children();
    for (Transform* child : children) FreeTree(child->Owner());
    StopComponents(object);  // any added while the tree stopped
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
    else if (const auto it = std::find(_roots.begin(), _roots.end(), &object); it != _roots.end())
        _roots.erase(it);
    _objects.Free(object._handle);  // deletes the object
    ++_freedObjectsVersion;
}

size_t Scene::FlushDestroyed() {
    size_t destroyed = 0;
    // Hooks may destroy more: loop until nothing is left.
    while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
        std::vector<ComponentHandle> comps;
        // What a hook dooms from here on lands in the emptied queue and is handled in the next
        // round.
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
                // Counts queued objects, not what goes with them: a parent with three children
                // adds 1.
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
    // Marked first: nothing that goes hears a trigger hook, whatever order it goes in.
    for (SceneObject* root : _roots) MarkDestroyed(*root);
    while (!_roots.empty()) DestroyNow(*_roots.back());
}

void Scene::UnloadNonPersistent() {
    FlushDestroyed();
    const std::vector<SceneObject*> roots = _roots;
    for (SceneObject* root : roots)
        if (!root->_persistent) MarkDestroyed(*root);
    for (SceneObject* root : roots)
        if (!root->_persistent) DestroyNow(*root);
}

}  // namespace wx
