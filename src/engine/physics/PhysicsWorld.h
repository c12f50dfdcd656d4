#pragma once
// The physics world of a scene, stepped by the engine once per fixed step after every component's
// OnFixedUpdate. One step:
//   1. bodies take their pending MovePosition / MoveRotation; dynamic bodies move by velocity and
//      gravity (exact for constant acceleration) and turn by angular velocity;
//   2. every collider's world shape is refreshed and the sort-and-sweep broadphase finds the pairs
//      whose bounds overlap;
//   3. dynamic bodies are pushed out of solid colliders that are static or kinematic (least
//      penetration axis), losing the velocity into the surface and some sliding speed to friction;
//      two dynamic bodies push each other apart by half the overlap each and, when they close in,
//      share their speed along the contact as bodies of equal mass that stick would; contacts push
//      but never spin bodies, `contactFilter` may let chosen pairs pass through each other, and a
//      body fast enough to cross a collider within one step passes through it;
//   4. trigger notifications go out. Solid contacts notify nobody: ground the game must hear about
//      carries a trigger as well.
//
// Trigger rules. A pair of colliders notifies when at least one is a trigger, at least one has a
// rigid body (on its object or a parent), they do not share a body, and their shapes overlap.
// So two static triggers never meet: a trigger that is moved (by a tween or by hand) and must meet
// static triggers carries a kinematic body.
// Enter comes in the step the overlap begins, stay in every later step while it lasts, exit in the
// step it ends. Each notification goes to every running component of the collider's object (and of
// its body's object, when the body sits on a parent), handing over the other collider; the side with
// the lower collider serial hears first. Within a step: all exits, then enters, then stays, each in
// order of (lower serial, higher serial), so runs repeat bit for bit.
//
// A collider that stops taking part (disabled, its object deactivated, or destroyed) ends its pairs
// with an exit at once: from its OnDisable, or, if that happens inside this world's dispatch, later
// in the same dispatch. The stopped side's own components hear the exit only while they still run
// on an active, living object, so a deactivated or destroyed object gets no hooks, while the object
// whose collider alone was disabled does. A pair whose enter or stay is still queued when one side
// stops gets an exit instead of its stay (or nothing instead of its enter). Handlers may destroy,
// deactivate and create objects freely; colliders created during a dispatch join at the next step.

#include "engine/core/Handle.h"
#include "engine/physics/ColliderPose.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/SweepAndPrune.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wx {

class Scene;
class SceneObject;
class Component;
class Collider;
class BoxCollider;
class Rigidbody;

class PhysicsWorld {
public:
    /// The scene must outlive the world.
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances the world by dt seconds (the engine's fixed step).
    void Step(float dt);

    /// Acceleration of dynamic bodies that use gravity, world units per second squared.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Asked for every pair of solid colliders that would push each other (at least one on a
    /// dynamic body): false lets them pass through each other. Unset: every such pair pushes.
    std::function<bool(const Collider&, const Collider&)> contactFilter;
    /// Asked every step for every pair of a trigger and a collider whose bounds meet (with the
    /// bodies they belong to, or nullptr): false leaves the pair out of that step, as if they did
    /// not touch, for pairs whose hooks would do nothing. Unset: every such pair is tested.
    std::function<bool(const Collider&, const Rigidbody*, const Collider&, const Rigidbody*)> triggerFilter;

    /// Trigger pairs overlapping after the last step (lower serial first), sorted by serials.
    std::vector<std::pair<Collider*, Collider*>> TriggerPairs() const;

    /// The bounds the last step made of a registered collider while it has not moved since (so
    /// they equal those made afresh), or nullptr.
    const Bounds* CurrentBounds(const Collider& collider) const;

    /// The running rigid body on the object or its nearest parent, or nullptr.
    Rigidbody* FindBody(const SceneObject& object) const;

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // The world's own registry: a collider or body is in it exactly while it runs (OnEnable adds,
    // OnDisable removes, and every object stops before it is freed), so its pointers never dangle.
    struct Proxy {
        Collider* collider = nullptr;      // nullptr: free slot
        const BoxCollider* box = nullptr;  // the collider, when a box (its shape is made in place)
        Rigidbody* body = nullptr;         // found again whenever a body or the hierarchy changes
        WorldShape shape;
        Bounds bounds;                                                // empty: out of this step
        ColliderPose pose;                                            // what the shape was made from
        uint64_t bodiesVersion = ~uint64_t{0}, hierarchyVersion = 0;  // when `body` was found
        uint32_t serial = 0;
        bool trigger = false;
        bool dynamic = false;
    };
    struct Pair {
        uint32_t serialA, serialB;  // serialA < serialB
        ComponentHandle a, b;
        bool operator<(const Pair& o) const {
            return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
        }
    };
    enum class Event : uint8_t { Exit, Enter, Stay };
    struct Queued {
        Event event;
        Pair pair;
    };

    void MoveBodies(float dt);
    void RefreshProxies();
    void AddContact(uint32_t ia, uint32_t ib);
    void ResolveContacts();
    bool PushApart(const Proxy& a, const Proxy& b);
    void UpdateTriggerPairs();
    void Dispatch();
    void EndStoppedPairs();
    void Notify(Event event, Collider& a, Collider& b);
    Pair MakePair(const Proxy& a, const Proxy& b) const;

    Scene& _scene;
    std::vector<Proxy> _proxies;
    std::vector<uint32_t> _freeSlots;
    SweepAndPrune _broadphase;
    std::vector<Rigidbody*> _bodies;                             // in order of enabling
    uint64_t _bodiesVersion = 0;                                 // changes with every body added or removed
    std::unordered_map<const SceneObject*, Rigidbody*> _bodyOf;  // lookups only, never iterated
    std::vector<std::pair<uint32_t, uint32_t>> _triggerCandidates;  // proxy slots
    std::vector<std::pair<uint32_t, uint32_t>> _contacts;           // (dynamic, solid) proxy slots
    std::vector<std::pair<uint32_t, uint32_t>> _dynamicContacts;    // (dynamic, dynamic) proxy slots
    std::vector<Pair> _active;                                      // sorted
    std::vector<Pair> _current;
    std::vector<Queued> _queue;
    // One notification's listeners: nothing is freed before the frame ends, so they outlive it.
    std::vector<std::pair<Component*, Collider*>> _recipients;
    uint32_t _nextSerial = 1;
    bool _dispatching = false;
};

}  // namespace wx
