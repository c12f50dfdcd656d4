/*
 * Moves bodies, pushes them out of solid colliders and turns trigger overlaps into notifications.
 * Colliders sit in reusable proxy slots; the pair lists of one step hold slots, while pairs kept
 * between steps hold serials and handles. Step's order matters: bodies move, proxies pick up the
 * new poses, the broadphase sorts pairs into contacts and trigger candidates, contacts shift
 * bodies and proxy shapes alike, and only then are triggers tested and handlers run. Handlers can
 * disable or destroy colliders, so delivery looks up each handle again and _dispatching keeps a
 * nested Remove from starting its own round of exits.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace wx {

namespace {

// Upper limit on contact passes: a push out of one collider can press a body into another, so
// passes repeat until one pushes nothing or this count is reached.
constexpr int kContactIterations = 4;

// A proxy's role in the broadphase: which of trigger, body, dynamic body it is.
constexpr unsigned kTriggerRole = 1, kBodyRole = 2, kDynamicRole = 4;

// The roles that can make anything of a pair: a trigger and some body, or two solids of which one
// is dynamic. The rest (two static solids, a lone static trigger against a static solid, ...) would
// be dropped by the pair test anyway.
constexpr uint64_t RolesThatMeet() {
    uint64_t mask = 0;
    for (unsigned a = 0; a < 8; ++a)
        for (unsigned b = 0; b < 8; ++b) {
            // The roles of both sides are merged before testing. A kinematic trigger (1|2 = 3)
            // against a static solid (0) gives 3 and meets; a kinematic solid (2) against a static
            // solid gives 2, has no dynamic bit and does not.
            const unsigned both = a | b;
            if ((both & kTriggerRole) ? (both & kBodyRole) : (both & kDynamicRole))
                mask |= SweepAndPrune::MeetBit(a, b);
        }
    return mask;
}

// A factor of 0 or 1 per world axis: with only y frozen this is (1, 0, 1), and multiplying by it
// drops the y part.
glm::vec3 FreeAxes(const glm::bvec3& frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene) {
    // The per-step lists start with room for a busy level, so play does not grow them.
    constexpr size_t kPairs = 256;
    _triggerCandidates.reserve(kPairs);
    _contacts.reserve(kPairs);
    _dynamicContacts.reserve(kPairs);
    _active.reserve(kPairs);
    _current.reserve(kPairs);
    _queue.reserve(kPairs);
    _recipients.reserve(64);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& c) {
    if (c._slot >= 0) return;
    // Remove does not reset the serial, so a collider enabled again keeps its place in the pair
    // order even in a different slot. 0 means none given yet.
    if (c._serial == 0) c._serial = _nextSerial++;
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_proxies.size());
        _proxies.emplace_back();
    }
    // A fresh proxy carries a bodiesVersion of all ones, which differs from the world's counter,
    // so the next RefreshProxies looks up its body.
    _proxies[slot] = Proxy{};
    _proxies[slot].collider = &c;
    _proxies[slot].box = dynamic_cast<const BoxCollider*>(&c);
    _proxies[slot].serial = c._serial;
    c._slot = static_cast<int32_t>(slot);
    _broadphase.Insert(slot);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c._slot < 0) return;
    const auto slot = static_cast<uint32_t>(c._slot);
    _broadphase.Erase(slot);
    _proxies[slot] = Proxy{};
    _freeSlots.push_back(slot);
    c._slot = -1;
    // Inside a dispatch the dispatch itself ends the pairs; elsewhere they end now.
    if (!_dispatching) {
        // EndStoppedPairs keeps a pair while both sides report IsInWorld, so the collider must
        // already report false here. The flag makes a Remove called from an exit handler update
        // the registry only; the scan already running picks up its pairs.
        _dispatching = true;
        EndStoppedPairs();
        _dispatching = false;
    }
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body._registered) return;
    body._registered = true;
    _bodies.push_back(&body);
    // emplace leaves an existing entry alone, so with several bodies on one object the one enabled
    // first stays the one FindBody returns.
    _bodyOf.emplace(&body.Object(), &body);
    ++_bodiesVersion;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (!body._registered) return;
    body._registered = false;
    _bodies.erase(std::find(_bodies.begin(), _bodies.end(), &body));
    ++_bodiesVersion;
    auto it = _bodyOf.find(&body.Object());
    if (it != _bodyOf.end() && it->second == &body) {
        _bodyOf.erase(it);
        // Another body on the same object takes over the lookup. _bodies keeps enabling order, so
        // that is the earliest enabled of those left.
        for (Rigidbody* other : _bodies)
            if (&other->Object() == &body.Object()) {
                _bodyOf.emplace(&other->Object(), other);
                break;
            }
    }
}

Rigidbody* PhysicsWorld::FindBody(const SceneObject& object) const {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        auto it = _bodyOf.find(&t->Owner());
        if (it != _bodyOf.end() && !it->second->IsDestroyed()) return it->second;
    }
    return nullptr;
}

// The pointer leads into _proxies, so use it before the next Step or collider registration. After
// a contact push the pose is forgotten, and the answer is nullptr until a refresh remakes the
// shape.
const Bounds* PhysicsWorld::CurrentBounds(const Collider& c) const {
    if (c._slot < 0) return nullptr;
    const Proxy& p = _proxies[static_cast<uint32_t>(c._slot)];
    return p.collider == &c && p.pose.Matches(c.ShapeParameters(), c.GetTransform()) ? &p.bounds : nullptr;
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    MoveBodies(dt);
    RefreshProxies();
    _triggerCandidates.clear();
    _contacts.clear();
    _dynamicContacts.clear();
    _broadphase.FindPairs(
        [this](uint32_t id) -> const Bounds& { return _proxies[id].bounds; },
        [this](uint32_t id) {
            const Proxy& p = _proxies[id];
            return static_cast<uint8_t>((p.trigger ? kTriggerRole : 0) | (p.body ? kBodyRole : 0) |
                                        (p.dynamic ? kDynamicRole : 0));
        },
        RolesThatMeet(),
        [this](uint32_t ia, uint32_t ib) {
            const Proxy& a = _proxies[ia];
            const Proxy& b = _proxies[ib];
            // The null test matters: two colliders without a body would otherwise count as sharing
            // one.
            if (a.body && a.body == b.body) return;
            if (a.trigger || b.trigger) {
                // The filter is asked only once a body is known to be present, so at least one of
                // its two body arguments is not null.
                if ((a.body || b.body) &&
                    (!triggerFilter || triggerFilter(*a.collider, a.body, *b.collider, b.body)))
                    _triggerCandidates.emplace_back(ia, ib);
            } else if (a.dynamic || b.dynamic) {
                AddContact(ia, ib);
            }
        });
    ResolveContacts();
    UpdateTriggerPairs();
    Dispatch();
}

void PhysicsWorld::MoveBodies(float dt) {
    for (Rigidbody* b : _bodies) {
        if (b->IsDestroyed()) continue;
        Transform& t = b->Object().GetTransform();
        // Pending poses apply to kinematic bodies too, and come before the velocity move, which
        // then starts from the new position.
        if (b->_hasPendingPosition) t.SetPosition(b->_pendingPosition);
        if (b->_hasPendingRotation) t.SetRotation(b->_pendingRotation);
        b->_hasPendingPosition = b->_hasPendingRotation = false;
        if (b->isKinematic) continue;

        const glm::vec3 free = FreeAxes(b->freezePosition);
        const glm::vec3 accel = b->useGravity ? gravity * free : glm::vec3(0.0f);
        const glm::vec3 v0 = b->velocity * free;
        // From rest with gravity -9.81 and dt 0.02, the first step moves -0.001962 and leaves a
        // speed of -0.1962; the second moves -0.005886. The sum, -0.007848, equals half of g times
        // 0.04 squared.
        const glm::vec3 move = v0 * dt + accel * (0.5f * dt * dt);
        if (move != glm::vec3(0.0f)) t.SetPosition(t.Position() + move);
        // Dividing instead of subtracting means a positive drag can never reverse the velocity:
        // drag 10 at dt 0.02 turns 6 into 5. Speed along frozen axes is cleared here because v0
        // has lost it.
        b->velocity = (v0 + accel * dt) / (1.0f + b->drag * dt);

        if (b->freezeRotation) continue;
        const glm::vec3 w = b->angularVelocity;
        const float speed = glm::length(w);
        if (speed > 0.0f) {
            // The turn is multiplied on the left because angularVelocity is about world axes;
            // normalizing stops rounding errors from building up over many steps.
            t.SetRotation(glm::normalize(glm::angleAxis(speed * dt, w / speed) * t.Rotation()));
            b->angularVelocity = w / (1.0f + b->angularDrag * dt);
        }
    }
}

void PhysicsWorld::RefreshProxies() {
    for (Proxy& p : _proxies) {
        if (!p.collider) continue;
        const Collider& c = *p.collider;
        if (!c.IsInWorld()) {
            // Empty bounds mark the proxy as out of this step, and forgetting the pose forces a
            // new shape when the collider returns.
            p.bounds = Bounds{};
            p.pose.Forget();
            continue;
        }
        p.trigger = c.isTrigger;
        // The body found last step stands while no body came or went, nothing was re-parented and
        // it is not being destroyed.
        if (p.bodiesVersion != _bodiesVersion || p.hierarchyVersion != _scene.HierarchyVersion() ||
            (p.body && p.body->IsDestroyed())) {
            // The version test comes before IsDestroyed, so the stored pointer is read only while
            // no body has been removed since it was found.
            p.body = FindBody(c.Object());
            p.bodiesVersion = _bodiesVersion;
            p.hierarchyVersion = _scene.HierarchyVersion();
        }
        // A collider that has not moved since its shape was made keeps it: the static ones, and
        // bodies at rest.
        const Transform& t = c.Object().GetTransform();
        // The qualified call on a box skips virtual dispatch, as this runs for each collider in
        // the world every step.
        const std::array<float, 7> parameters =
            p.box ? p.box->BoxCollider::ShapeParameters() : c.ShapeParameters();
        if (!p.pose.Matches(parameters, t)) {
            if (p.box)
                p.box->WriteWorldShape(p.shape);
            else
                p.shape = c.ComputeWorldShape();
            p.bounds = p.shape.Aabb();
            p.pose.Take(parameters, t);
        }
        p.dynamic = p.body && !p.body->isKinematic;
    }
}

void PhysicsWorld::AddContact(uint32_t ia, uint32_t ib) {
    const Proxy& a = _proxies[ia];
    const Proxy& b = _proxies[ib];
    // The filter sees the colliders in broadphase order, so its answer must not depend on which
    // comes first.
    if (contactFilter && !contactFilter(*a.collider, *b.collider)) return;
    if (a.dynamic && b.dynamic)
        _dynamicContacts.push_back(a.serial < b.serial ? std::pair{ia, ib} : std::pair{ib, ia});
    else
        _contacts.push_back(a.dynamic ? std::pair{ia, ib} : std::pair{ib, ia});
}

// Two dynamic bodies of equal weight: each moves out by half the overlap, and when they close in
// along the contact both take the mean of their speeds along it.
bool PhysicsWorld::PushApart(const Proxy& a, const Proxy& b) {
    Rigidbody& ra = *a.body;
    Rigidbody& rb = *b.body;
    // Proxy shapes stay as refreshed until the passes are over, so the pushes gathered so far are
    // added to copies.
    WorldShape sa = a.shape, sb = b.shape;
    sa.Translate(ra._push);
    sb.Translate(rb._push);
    ShapeContact contact;
    if (!ShapesOverlap(sa, sb, &contact)) return false;
    const glm::vec3 n = contact.normal;  // from b towards a
    // A share that falls on a frozen axis is lost, not handed to the other body.
    ra._push += n * (0.5f * contact.depth) * FreeAxes(ra.freezePosition);
    rb._push -= n * (0.5f * contact.depth) * FreeAxes(rb.freezePosition);
    const float closing = glm::dot(ra.velocity - rb.velocity, n);
    // Negative means approaching. With speeds of -3 and 1 along n, closing is -4; a gains 2, b
    // loses 2, and both end at -1.
    if (closing < 0.0f) {
        ra.velocity -= n * (0.5f * closing);
        rb.velocity += n * (0.5f * closing);
    }
    return true;
}

void PhysicsWorld::ResolveContacts() {
    if (_contacts.empty() && _dynamicContacts.empty()) return;
    // Contacts are solved one after another, so their order affects the result. Serials are used
    // because slots get reused.
    auto bySerials = [this](const auto& x, const auto& y) {
        const uint32_t x0 = _proxies[x.first].serial, y0 = _proxies[y.first].serial;
        return x0 != y0 ? x0 < y0 : _proxies[x.second].serial < _proxies[y.second].serial;
    };
    std::sort(_contacts.begin(), _contacts.end(), bySerials);
    std::sort(_dynamicContacts.begin(), _dynamicContacts.end(), bySerials);
    for (int iteration = 0; iteration < kContactIterations; ++iteration) {
        bool pushed = false;
        for (const auto& [slotA, slotB] : _dynamicContacts)
            pushed |= PushApart(_proxies[slotA], _proxies[slotB]);
        // Solid contacts follow the dynamic ones so that in each pass static and kinematic
        // colliders have the last word on a body's place.
        for (const auto& [dynamicSlot, solidSlot] : _contacts) {
            const Proxy& d = _proxies[dynamicSlot];
            const Proxy& s = _proxies[solidSlot];
            Rigidbody& body = *d.body;
            WorldShape shape = d.shape;
            shape.Translate(body._push);
            ShapeContact contact;
            if (!ShapesOverlap(shape, s.shape, &contact)) continue;
            const glm::vec3 n = contact.normal;
            body._push += n * contact.depth * FreeAxes(body.freezePosition);
            pushed = true;
            const float into = glm::dot(body.velocity, n);
            if (into >= 0.0f) continue;
            body.velocity -= n * into;
            // Friction takes from the sliding speed in proportion to the speed lost into the surface.
            const glm::vec3 slide = body.velocity - n * glm::dot(body.velocity, n);
            const float slideSpeed = glm::length(slide);
            const float loss = 0.5f * (d.collider->friction + s.collider->friction) * -into;
            // With an into of -2 and frictions 0.4 and 0.6, loss is 1: a slide of 3 drops to 2,
            // one of 0.8 stops. At zero friction and zero slide the <= also avoids dividing by
            // zero.
            body.velocity -= slideSpeed <= loss ? slide : slide * (loss / slideSpeed);
        }
        if (!pushed) break;
    }
    for (Rigidbody* b : _bodies)
        if (b->_push != glm::vec3(0.0f)) b->GetTransform().SetPosition(b->Position() + b->_push);
    // Only dynamic bodies are pushed.
    for (Proxy& p : _proxies) {
        // The empty test must precede the read of p.body: a proxy that the refresh skipped still
        // has its old dynamic flag and body pointer.
        if (!p.dynamic || !p.collider || p.bounds.empty || p.body->_push == glm::vec3(0.0f)) continue;
        p.shape.Translate(p.body->_push);
        p.bounds.min += p.body->_push;
        p.bounds.max += p.body->_push;
        p.pose.Forget();  // the shape is no longer the one the pose made
    }
    // Cleared only after both loops above have read it; the next step's contacts must start from
    // zero.
    for (Rigidbody* b : _bodies) b->_push = glm::vec3(0.0f);
}

PhysicsWorld::Pair PhysicsWorld::MakePair(const Proxy& a, const Proxy& b) const {
    const Proxy& lo = a.serial < b.serial ? a : b;
    const Proxy& hi = a.serial < b.serial ? b : a;
    return {lo.serial, hi.serial, lo.collider->Handle(), hi.collider->Handle()};
}

void PhysicsWorld::UpdateTriggerPairs() {
    _current.clear();
    for (const auto& [ia, ib] : _triggerCandidates)
        if (ShapesOverlap(_proxies[ia].shape, _proxies[ib].shape))
            _current.push_back(MakePair(_proxies[ia], _proxies[ib]));
    std::sort(_current.begin(), _current.end());

    // Both lists are sorted: one merge gives exits, enters and stays, each in pair order.
    _queue.clear();
    // The merge queues exits only and counts the rest. With (1,2) and (1,5) active and (1,5) and
    // (3,4) current, the queue becomes exit (1,2), enter (3,4), stay (1,5).
    size_t enters = 0, stays = 0;
    for (size_t i = 0, j = 0; i < _active.size() || j < _current.size();) {
        if (j == _current.size() || (i < _active.size() && _active[i] < _current[j])) {
            _queue.push_back({Event::Exit, _active[i++]});
        } else if (i == _active.size() || _current[j] < _active[i]) {
            ++enters;
            ++j;
        } else {
            ++stays;
            ++i;
            ++j;
        }
    }
    _queue.reserve(_queue.size() + enters + stays);
    for (int pass = 0; pass < 2; ++pass) {
        const Event want = pass == 0 ? Event::Enter : Event::Stay;
        for (const Pair& p : _current) {
            const bool known = std::binary_search(_active.begin(), _active.end(), p);
            if (known == (want == Event::Stay)) _queue.push_back({want, p});
        }
    }
    // Swapped before Dispatch, so pairs whose exit is queued are already gone from _active and
    // EndStoppedPairs cannot end them twice.
    _active.swap(_current);
}

void PhysicsWorld::Dispatch() {
    _dispatching = true;
    for (size_t i = 0; i < _queue.size(); ++i) {
        const Queued q = _queue[i];
        auto* a = static_cast<Collider*>(_scene.Resolve(q.pair.a));
        auto* b = static_cast<Collider*>(_scene.Resolve(q.pair.b));
        if (!a || !b) continue;
        if (q.event != Event::Exit && !(a->IsInWorld() && b->IsInWorld())) {
            // One side stopped earlier in this dispatch.
            auto it = std::lower_bound(_active.begin(), _active.end(), q.pair);
            // Taken out here so that EndStoppedPairs does not send a second exit for the pair.
            if (it != _active.end() && !(q.pair < *it)) _active.erase(it);
            if (q.event == Event::Stay) Notify(Event::Exit, *a, *b);
            continue;
        }
        Notify(q.event, *a, *b);
    }
    _queue.clear();
    // Catches pairs whose enter or stay was delivered before one side stopped. The flag is still
    // set, so handlers run here cannot start a nested scan.
    EndStoppedPairs();
    _dispatching = false;
}

void PhysicsWorld::EndStoppedPairs() {
    // Handlers of an exit may stop more colliders anywhere in the list: rescan until quiet.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < _active.size();) {
            const Pair p = _active[i];
            auto* a = static_cast<Collider*>(_scene.Resolve(p.a));
            auto* b = static_cast<Collider*>(_scene.Resolve(p.b));
            if (a && b && a->IsInWorld() && b->IsInWorld()) {
                ++i;
                continue;
            }
            // Erased before its handlers run, so the pair exits once. The index stays put because
            // the next pair moves into this place. Nothing is added to _active here, so the
            // rescans come to an end.
            _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(i));
            if (a && b) {
                Notify(Event::Exit, *a, *b);
                again = true;
            }
        }
    }
}

void PhysicsWorld::Notify(Event event, Collider& a, Collider& b) {
    // Gather first: handlers may add components while we deliver.
    _recipients.clear();
    const bool stay = event == Event::Stay;
    auto gather = [this, stay](Collider& self, Collider& other) {
        const SceneObject& object = self.Object();
        for (const auto& c : object.Components())
            if (!stay || c->HearsTriggerStay()) _recipients.emplace_back(c.get(), &other);
        if (const Rigidbody* body = FindBody(object); body && &body->Object() != &object)
            for (const auto& c : body->Object().Components())
                if (!stay || c->HearsTriggerStay()) _recipients.emplace_back(c.get(), &other);
    };
    // Pairs store the lower serial as a, which is what lets that side hear first.
    gather(a, b);
    gather(b, a);
    for (size_t i = 0; i < _recipients.size(); ++i) {
        auto [component, other] = _recipients[i];
        // Checked at delivery, not while gathering, because an earlier recipient's handler may
        // have stopped this one.
        if (component->IsDestroyed() || !component->IsActiveAndEnabled() ||
            !component->Object().ActiveInHierarchy())
            continue;
        switch (event) {
            case Event::Enter:
                component->SendTriggerEnter(*other);
                break;
            case Event::Stay:
                component->SendTriggerStay(*other);
                break;
            case Event::Exit:
                component->SendTriggerExit(*other);
                break;
        }
    }
}

std::vector<std::pair<Collider*, Collider*>> PhysicsWorld::TriggerPairs() const {
    std::vector<std::pair<Collider*, Collider*>> out;
    out.reserve(_active.size());
    for (const Pair& p : _active) {
        auto* a = static_cast<Collider*>(_scene.Resolve(p.a));
        auto* b = static_cast<Collider*>(_scene.Resolve(p.b));
        // Pairs with a side that no longer resolves are left out; the order of the others is kept.
        if (a && b) out.emplace_back(a, b);
    }
    return out;
}

}  // namespace wx
