/*
 * Runs the physics world inside small scenes and checks trigger events, contacts, free flight and
 * pending moves. TriggerLog components write the hooks they receive into one shared log, and most
 * trigger tests compare that log as a single string, so the order of delivery is checked along
 * with the events. A time step of 0.02 makes one frame equal one physics step, which lets a test
 * name the exact step of an event. Two larger tests use seeded random scenes, one to show that a
 * run repeats bit for bit, the other to compare the world's trigger pairs with a brute-force
 * search.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <set>

namespace wx {
namespace {

using test::EventLog;
using test::SceneTestContext;

// None means no Rigidbody at all, which makes the collider static unless an object above it
// carries a body.
enum class Body { None, Kinematic, Dynamic };

// Logs trigger hooks as "<frame> <object>.<hook> <other object>".
class TriggerLog : public Component {
public:
    // The log is held by reference and must outlive the component; the tests pass the one in their
    // own context.
    explicit TriggerLog(EventLog& log, bool withFrame = false) : _log(log), _withFrame(withFrame) {}

protected:
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerStay(Collider& other) override { Add("stay", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }

private:
    void Add(const char* hook, Collider& other) {
        // With frames on, an entry reads "8 zone.enter mover"; without, "zone.enter mover". A test
        // that leaves the frame out clears the log between steps or relies on the order alone.
        std::string prefix = _withFrame ? std::to_string(GetEngine().GetTime().frameCount) + " " : "";
        _log.Add(prefix + Object().name + "." + hook + " " + other.Object().name);
    }
    EventLog& _log;
    bool _withFrame;
};

// Returns null for None, so a caller may use the result unchecked only with the other two kinds.
// Gravity keeps its default, which makes dynamic bodies fall unless a test switches it off.
Rigidbody* AddBody(SceneObject& o, Body body) {
    if (body == Body::None) return nullptr;
    auto& rb = o.AddComponent<Rigidbody>();
    rb.isKinematic = body == Body::Kinematic;
    return &rb;
}

// Makes the object at the root, so the local position is also its place in the world until a test
// gives it a parent.
SceneObject& MakeBox(Scene& s, const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger,
                     Body body) {
    SceneObject& o = s.Create(name);
    o.GetTransform().localPosition = pos;
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    AddBody(o, body);
    return o;
}

// Moves its object +0.5 along Z every physics step.
class Mover : public Component {
public:
    // Selects between a move handed to the body and a direct write to the transform. The physics
    // step has to see both in the same way.
    bool useMovePosition = true;

protected:
    void OnFixedUpdate() override {
        glm::vec3 p = GetTransform().Position() + glm::vec3(0, 0, 0.5f);
        // Moving through the body needs a Rigidbody on this same object, as the result is used
        // unchecked. The other branch writes a world position into the local one, which agrees
        // only for an object at the root.
        if (useMovePosition)
            GetComponent<Rigidbody>()->MovePosition(p);
        else
            GetTransform().localPosition = p;
    }
};

TEST(Physics, BodyMovedThroughTriggerEntersStaysAndExitsOnce) {
    struct Case {
        bool useMovePosition;
        bool moverIsTrigger;
    };
    for (Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "movePosition " << c.useMovePosition << " trigger " << c.moverIsTrigger);
        // The frame number in the log is then also the number of steps taken, and the expected
        // text below relies on that.
        SceneTestContext ctx(0.02);  // one physics step per frame
        // Exactly one of the two is a trigger, and the rows try it on either side; both objects
        // must hear the same events whichever it is.
        SceneObject& zone =
            MakeBox(ctx.GetScene(), "zone", {0, 0, 5}, {2, 2, 2}, !c.moverIsTrigger, Body::None);
        zone.AddComponent<TriggerLog>(ctx.log, true);
        SceneObject& mover =
            MakeBox(ctx.GetScene(), "mover", {0, 0, 0}, {1, 1, 1}, c.moverIsTrigger, Body::Kinematic);
        mover.AddComponent<TriggerLog>(ctx.log, true);
        mover.AddComponent<Mover>().useMovePosition = c.useMovePosition;
        ctx.Step(20);

        // After step k the mover is at z = 0.5 k; it overlaps the zone for z in (3.5, 6.5).
        std::string expected;
        // Step 7 puts the mover at z = 3.5, where the boxes just touch, and touching is not
        // overlapping. Step 8 at z = 4 is the enter, steps 9 to 12 stay, and step 13 at z = 6.5
        // touches again and is the exit.
        auto add = [&](int frame, const char* hook) {
            // The zone was made first and hears of each event first.
            for (const char* who : {"zone", "mover"}) {
                // Wrapping the literal in a std::string compares the text; two char pointers would
                // be compared by address.
                const std::string other = who == std::string("zone") ? "mover" : "zone";
                expected += (expected.empty() ? "" : ", ") + std::to_string(frame) + " " + who + "." + hook +
                            " " + other;
            }
        };
        add(8, "enter");
        for (int f = 9; f <= 12; ++f) add(f, "stay");
        add(13, "exit");
        EXPECT_EQ(ctx.log.Joined(), expected);
    }
}

// A static collider keeps its shape from step to step only while nothing it is made from changes:
// each way of moving it (or the parent it hangs from) onto a resting body is seen on the next step.
TEST(Physics, AStaticColliderMovedAnyWayIsSeenWhereItIsNow) {
    // Each move must bring the zone onto the body at the origin. Normally the zone hangs 5 ahead
    // of a parent at z = 5, so it starts at z = 10. With root set it has no parent and sits at z =
    // 2.5 with its box another 2.5 ahead, so the box starts at z = 5.
    struct Case {
        const char* name;
        std::function<void(SceneObject& zone, SceneObject& parent, Scene& scene)> move;
        bool root = false;
    };
    // The numbers are chosen so that each change lands on z = 0. Turning the parent by 180 degrees
    // about Y gives 5 - 5, and scaling its Z by -1 does the same. The size row leaves the centre
    // at 10 but stretches the box from -1 to 21. Passing false to SetParent keeps the local
    // values, so a new parent at -5 gives -5 + 5.
    const Case cases[] = {
        {"own position",
         [](SceneObject& z, SceneObject&, Scene&) {
             z.GetTransform().localPosition = {0, 0, -5};
         }},
        {"parent position",
         [](SceneObject&, SceneObject& p, Scene&) {
             p.GetTransform().localPosition = {0, 0, -5};
         }},
        {"parent rotation",
         [](SceneObject&, SceneObject& p, Scene&) {
             p.GetTransform().SetLocalEulerAngles({0, 180, 0});
         }},
        {"parent scale",
         [](SceneObject&, SceneObject& p, Scene&) {
             p.GetTransform().localScale = {1, 1, -1};
         }},
        {"size",
         [](SceneObject& z, SceneObject&, Scene&) {
             z.GetComponent<BoxCollider>()->size = {2, 2, 22};
         }},
        {"re-parented",
         [](SceneObject& z, SceneObject&, Scene& s) {
             SceneObject& other = s.Create("other");
             other.GetTransform().localPosition = {0, 0, -5};
             z.GetTransform().SetParent(&other.GetTransform(), false);
         }},
        // A root zone, its box 2.5 ahead of its own position: only its own values place it.
        {"root: own position",
         [](SceneObject& z, SceneObject&, Scene&) {
             z.GetTransform().localPosition = {0, 0, -2.5f};
         },
         true},
        {"root: own rotation",
         [](SceneObject& z, SceneObject&, Scene&) {
             z.GetTransform().SetLocalEulerAngles({0, 180, 0});
         },
         true},
        {"root: own scale",
         [](SceneObject& z, SceneObject&, Scene&) {
             z.GetTransform().localScale = {1, 1, -1};
         },
         true},
        {"root: made a child",
         [](SceneObject& z, SceneObject& p, Scene&) {
             p.GetTransform().localPosition = {0, 0, -5};
             z.GetTransform().SetParent(&p.GetTransform(), false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTestContext ctx(0.02);
        Scene& scene = ctx.GetScene();
        SceneObject& body = MakeBox(scene, "body", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
        body.AddComponent<TriggerLog>(ctx.log);
        SceneObject& parent = scene.Create("parent");
        parent.GetTransform().localPosition = {0, 0, 5};
        // The position is set while the zone is still at the root. Re-parenting with false then
        // reads the same 5 as an offset from the parent.
        SceneObject& zone = MakeBox(scene, "zone", {0, 0, 5}, {2, 2, 2}, true, Body::None);
        if (c.root) {
            zone.GetTransform().localPosition = {0, 0, 2.5f};
            zone.GetComponent<BoxCollider>()->center = {0, 0, 2.5f};
        } else {
            zone.GetTransform().SetParent(&parent.GetTransform(), false);
        }
        // Several quiet steps give the world the chance to keep the zone's shape from one step to
        // the next, so a stale one would show after the move.
        ctx.Step(3);
        EXPECT_EQ(ctx.log.Joined(), "");
        // Its bounds, asked between steps, are where it is now too.
        const auto& box = *zone.GetComponent<BoxCollider>();
        // Asking for the bounds here matters: if they are kept, the query after the move must not
        // return the old ones.
        const Bounds before = box.WorldBounds();
        c.move(zone, parent, scene);
        // The second bounds are computed afresh from the current values and serve as the reference
        // for the first.
        const Bounds moved = box.WorldBounds(), made = box.ComputeWorldShape().Aabb();
        // Guards against a move that changes nothing, in which case the two checks after it would
        // pass without meaning.
        EXPECT_NE(moved.min, before.min);
        EXPECT_EQ(moved.min, made.min);
        EXPECT_EQ(moved.max, made.max);
        // One step is enough to notice the change. Only the body carries a log, so a single line
        // is expected.
        ctx.Step(1);
        EXPECT_EQ(ctx.log.Joined(), "body.enter zone");
    }
}

// Which body a collider moves with is found again whenever that can change: re-parenting under an
// object with a body or away from it, a body added to the collider's own object.
TEST(Physics, AColliderFollowsTheBodyItHangsFromAsTheHierarchyChanges) {
    // The zone and the thing overlap from start to finish. What changes is whether the thing has a
    // body, and with it whether the two form a pair.
    SceneTestContext ctx(0.02);
    Scene& s = ctx.GetScene();
    SceneObject& zone = MakeBox(s, "zone", {0, 0, 0}, {4, 4, 4}, true, Body::None);
    zone.AddComponent<TriggerLog>(ctx.log);
    // Stands 20 away, so its own box never reaches the zone and adds nothing to the log.
    SceneObject& carrier = MakeBox(s, "carrier", {0, 0, 20}, {1, 1, 1}, false, Body::Kinematic);
    SceneObject& thing = MakeBox(s, "thing", {0, 0, 0}, {1, 1, 1}, false, Body::None);
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* log;
    };
    // The rows build on one another: each starts from the hierarchy the one before it left. Going
    // under the carrier keeps the thing at its place in the world, inside the zone, so it enters
    // by gaining a body. Back at the root it has none and leaves, although it has not moved.
    const Step steps[] = {
        {"no body: no pair", [] {}, ""},
        {"under the carrier", [&] { thing.GetTransform().SetParent(&carrier.GetTransform()); },
         "zone.enter thing"},
        {"back at the root", [&] { thing.GetTransform().SetParent(nullptr); }, "zone.exit thing"},
        {"a body of its own", [&] { AddBody(thing, Body::Kinematic); }, "zone.enter thing"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared for each row, so that the log holds just what that change caused.
        ctx.log.Clear();
        step.change();
        ctx.Step(1);
        EXPECT_EQ(ctx.log.Joined(), step.log);
    }
}

// A pair the trigger filter leaves out counts as apart: it leaves, and enters again once let in.
TEST(Physics, TriggerFilterLeavesPairsOutStepByStep) {
    SceneTestContext ctx(0.02);
    SceneObject& zone = MakeBox(ctx.GetScene(), "zone", {0, 0, 5}, {2, 2, 2}, true, Body::None);
    zone.AddComponent<TriggerLog>(ctx.log, true);
    SceneObject& mover = MakeBox(ctx.GetScene(), "mover", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    mover.AddComponent<Mover>();
    bool letIn = true;
    // The filter captures letIn by reference, so flipping the flag between steps takes effect from
    // the next step on.
    ctx.engine.Physics().triggerFilter = [&](const Collider& a, const Rigidbody* bodyA, const Collider& b,
                                             const Rigidbody* bodyB) {
        // The bodies handed to the filter must be the ones the colliders themselves report, null
        // for a collider without one.
        EXPECT_EQ(bodyA, a.AttachedRigidbody());
        EXPECT_EQ(bodyB, b.AttachedRigidbody());
        return letIn;
    };
    // The enter falls on step 8 and a stay on step 9. Steps 10 and 11 are filtered, which gives
    // one exit and then silence. At step 12 the mover is at z = 6, still inside, so it enters
    // again, and step 13 takes it out.
    ctx.Step(9);
    letIn = false;
    ctx.Step(2);
    letIn = true;
    ctx.Step(3);
    EXPECT_EQ(
        ctx.log.Joined(),
        "8 zone.enter mover, 9 zone.stay mover, 10 zone.exit mover, 12 zone.enter mover, 13 zone.exit mover");
}

TEST(Physics, PairNotifiesOnlyWithATriggerAndARigidbody) {
    struct Side {
        bool trigger;
        Body body;
    };
    struct Case {
        const char* name;
        Side a, b;
        bool notifies;
    };
    // Two conditions have to hold together: at least one side is a trigger, and at least one side
    // has a body. The last three rows each lack one of them although the boxes overlap.
    const Case cases[] = {
        {"static trigger, kinematic solid", {true, Body::None}, {false, Body::Kinematic}, true},
        {"static trigger, dynamic solid", {true, Body::None}, {false, Body::Dynamic}, true},
        {"kinematic trigger, kinematic trigger", {true, Body::Kinematic}, {true, Body::Kinematic}, true},
        {"static trigger, static solid", {true, Body::None}, {false, Body::None}, false},
        {"static triggers", {true, Body::None}, {true, Body::None}, false},
        {"solids, one kinematic", {false, Body::None}, {false, Body::Kinematic}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTestContext ctx(0.02);
        SceneObject& a = MakeBox(ctx.GetScene(), "a", {0, 0, 0}, {2, 2, 2}, c.a.trigger, c.a.body);
        SceneObject& b = MakeBox(ctx.GetScene(), "b", {0.5f, 0, 0}, {1, 1, 1}, c.b.trigger, c.b.body);
        for (SceneObject* o : {&a, &b}) {
            o->AddComponent<TriggerLog>(ctx.log);
            // Keeps a dynamic body from falling, so that the overlap depends on the placement
            // alone.
            if (auto* rb = o->GetComponent<Rigidbody>()) rb->useGravity = false;
        }
        ctx.Step();
        // Both objects hear of the pair, and the one created first hears of it first.
        EXPECT_EQ(ctx.log.Joined(), c.notifies ? "a.enter b, b.enter a" : "");
    }
}

TEST(Physics, BodyOnParentMakesChildColliderNotifyBothObjects) {
    SceneTestContext ctx(0.02);
    Scene& s = ctx.GetScene();
    MakeBox(s, "zone", {0, 0, 0}, {4, 4, 4}, true, Body::None).AddComponent<TriggerLog>(ctx.log);
    SceneObject& parent = s.Create("parent");
    AddBody(parent, Body::Kinematic);
    parent.AddComponent<TriggerLog>(ctx.log);
    SceneObject& child = MakeBox(s, "child", {0, 0, 0}, {1, 1, 1}, false, Body::None);
    // The child has a collider and no body of its own, so it moves with the body of its parent.
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<TriggerLog>(ctx.log);
    child.AddComponent<TriggerLog>(ctx.log).SetEnabled(false);  // disabled components hear nothing
    ctx.Step();
    // The zone is told about the child, whose collider it met, and not about the parent. On the
    // other side the collider's own object hears first, then the object that carries the body. The
    // second log on the child is disabled and adds no line.
    EXPECT_EQ(ctx.log.Joined(), "zone.enter child, child.enter zone, parent.enter zone");
    EXPECT_EQ(child.GetComponent<Collider>()->AttachedRigidbody(), parent.GetComponent<Rigidbody>());
}

TEST(Physics, StoppingAColliderDuringOverlapSendsExitOnce) {
    struct Case {
        const char* name;
        // Ends the overlap in one particular way; the boxes themselves stay where they are.
        std::function<void(Scene&, SceneObject& zone, SceneObject& mover)> stop;
        const char* exitsBeforeStep;  // delivered at once
        const char* exitsInStep;      // delivered by the next physics step
        // Undoes the stop where that is possible. An empty function marks the rows whose object is
        // gone for good.
        std::function<void(SceneObject& mover)> restore;
    };
    // Who hears the exit, and when, depends on the way it ends. A destroyed object waits for the
    // flush or the next step, and then just the survivor is told. Deactivating the mover tells the
    // zone at once, while the inactive mover hears nothing. Disabling the collider tells both at
    // once. Disabling the body is noticed in the next step, when the pair no longer has a body,
    // and both are told.
    const Case cases[] = {
        {"destroy mover", [](Scene& s, SceneObject&, SceneObject& m) { s.Destroy(m); }, "", "zone.exit mover",
         nullptr},
        {"destroy mover, flushed before the step",
         [](Scene& s, SceneObject&, SceneObject& m) {
             s.Destroy(m);
             s.FlushDestroyed();
         },
         "zone.exit mover", "", nullptr},
        {"destroy zone", [](Scene& s, SceneObject& z, SceneObject&) { s.Destroy(z); }, "", "mover.exit zone",
         nullptr},
        {"deactivate mover", [](Scene&, SceneObject&, SceneObject& m) { m.SetActive(false); },
         "zone.exit mover", "", [](SceneObject& m) { m.SetActive(true); }},
        {"disable mover collider",
         [](Scene&, SceneObject&, SceneObject& m) { m.GetComponent<Collider>()->SetEnabled(false); },
         "zone.exit mover, mover.exit zone", "",
         [](SceneObject& m) { m.GetComponent<Collider>()->SetEnabled(true); }},
        {"disable mover body",
         [](Scene&, SceneObject&, SceneObject& m) { m.GetComponent<Rigidbody>()->SetEnabled(false); }, "",
         "zone.exit mover, mover.exit zone",
         [](SceneObject& m) { m.GetComponent<Rigidbody>()->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTestContext ctx(0.02);
        SceneObject& zone = MakeBox(ctx.GetScene(), "zone", {0, 0, 0}, {2, 2, 2}, true, Body::None);
        zone.AddComponent<TriggerLog>(ctx.log);
        SceneObject& mover = MakeBox(ctx.GetScene(), "mover", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
        mover.AddComponent<TriggerLog>(ctx.log);
        // Two steps bring the pair past its enter into its first stay, so it is well established
        // before it is broken.
        ctx.Step(2);
        EXPECT_EQ(ctx.log.Joined(), "zone.enter mover, mover.enter zone, zone.stay mover, mover.stay zone");
        ctx.log.Clear();
        c.stop(ctx.GetScene(), zone, mover);
        EXPECT_EQ(ctx.log.Joined(), c.exitsBeforeStep);
        ctx.log.Clear();
        // Three steps rather than one, because an exit sent twice or a late stay would then show
        // up in the log.
        ctx.Step(3);
        EXPECT_EQ(ctx.log.Joined(), c.exitsInStep);
        // The pair must also be gone from the world's own list, not merely silent.
        EXPECT_TRUE(ctx.engine.Physics().TriggerPairs().empty());
        if (c.restore) {
            ctx.log.Clear();
            c.restore(mover);
            ctx.Step();
            // After coming back the pair counts as new and starts with an enter rather than going
            // on with stays.
            EXPECT_EQ(ctx.log.Joined(), "zone.enter mover, mover.enter zone");
        }
    }
}

TEST(Physics, HandlersMayDestroyDeactivateAndCreateDuringDispatch) {
    SceneTestContext ctx(0.02);
    Scene& s = ctx.GetScene();
    // Changes the scene from inside a trigger hook, while other events of the same step are still
    // waiting to be delivered.
    struct Bouncer : Component {
        SceneObject* victim = nullptr;   // destroyed on entry
        SceneObject* sleeper = nullptr;  // deactivated on entry
        EventLog* log = nullptr;
        void OnTriggerEnter(Collider& other) override {
            // Leaves at once for other objects, so the newcomer's own enter does not set off a
            // second round.
            if (&other.Object() != victim) return;
            GetScene().Destroy(*victim);
            sleeper->SetActive(false);
            // Created in the middle of delivery, right inside the zone. It must not be paired in
            // the current step; its enter comes with the next one.
            MakeBox(GetScene(), "newcomer", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic)
                .AddComponent<TriggerLog>(*log);
        }
    };
    SceneObject& zone = MakeBox(s, "zone", {0, 0, 0}, {4, 4, 4}, true, Body::None);
    zone.AddComponent<TriggerLog>(ctx.log);
    auto& bouncer = zone.AddComponent<Bouncer>();
    // Created before the sleeper, so its pair is delivered first. The sleeper's enter is then
    // still in the queue when the hook deactivates it.
    SceneObject& victim = MakeBox(s, "victim", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    victim.AddComponent<TriggerLog>(ctx.log);
    SceneObject& sleeper = MakeBox(s, "sleeper", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    sleeper.AddComponent<TriggerLog>(ctx.log);
    // The targets can only be set now, as the zone with its hook had to be made before them. No
    // step has run yet, so the hook has not been called with null pointers.
    bouncer.victim = &victim;
    bouncer.sleeper = &sleeper;
    bouncer.log = &ctx.log;

    ctx.Step();
    // The victim dies before its own components hear the enter; the sleeper's queued enter is
    // dropped, so it never gets an exit either.
    EXPECT_EQ(ctx.log.Joined(), "zone.enter victim, zone.exit victim");
    ctx.log.Clear();
    // The first step enters the newcomer and the second gives the stay; nothing more is heard from
    // the victim or the sleeper.
    ctx.Step(2);
    EXPECT_EQ(ctx.log.Joined(),
              "zone.enter newcomer, newcomer.enter zone, zone.stay newcomer, newcomer.stay zone");
}

TEST(Physics, FallingBodiesComeToRestOnGround) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> shape;
        // Height of the body's centre at rest. The ground is centred at -0.5 and 1 thick, so its
        // top lies at 0 and this is half the shape's standing height.
        float restY;
        glm::vec3 groundEuler{0.0f};
        glm::vec3 startVelocity{0.0f};
        float restX = 0.0f;
    };
    // A capsule's height includes its round ends, so 1.5 upright rests at 0.75, while the lying
    // one rests on its radius. For the sliding box, v * v / (2 * friction * g) = 9 / (2 * 0.6 *
    // 9.81) is about 0.76, and the row expects 0.79 within 0.03.
    const Case cases[] = {
        {"box", [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f},
        {"box turned about Y on a turned ground",
         [](SceneObject& o) {
             o.GetTransform().SetEulerAngles({0, 45, 0});
             o.AddComponent<BoxCollider>().size = {2, 1, 0.5f};
         },
         0.5f,
         {0, 30, 0}},
        {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().radius = 0.5f; }, 0.5f},
        {"upright capsule",
         [](SceneObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.radius = 0.25f;
             c.height = 1.5f;
         },
         0.75f},
        {"lying capsule (a candle across the track)",
         [](SceneObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.direction = CapsuleCollider::Axis::X;
             c.height = 3.0f;
         },
         0.5f},
        // Friction (0.6 on both) stops a box sliding at 3 units/s after about 0.8 units.
        {"box sliding",
         [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
         0.5f,
         {0, 0, 0},
         {3, 0, 0},
         0.79f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTestContext ctx(0.02);
        SceneObject& ground =
            MakeBox(ctx.GetScene(), "ground", {0, -0.5f, 0}, {20, 1, 20}, false, Body::None);
        // Turned about the vertical axis, so the top stays level and a body at rest has no slope
        // to slide down.
        ground.GetTransform().SetEulerAngles(c.groundEuler);
        SceneObject& o = ctx.GetScene().Create("body");
        // A body without a start velocity is dropped from 3. The sliding one starts at its rest
        // height, so that no fall or bounce mixes with the friction.
        o.GetTransform().localPosition = {0, c.startVelocity == glm::vec3(0.0f) ? 3.0f : c.restY, 0};
        c.shape(o);
        auto* rb = AddBody(o, Body::Dynamic);
        rb->velocity = c.startVelocity;
        // Falling from 3 to 0.5 takes about 0.7 s, which leaves more than two seconds for the body
        // to settle.
        ctx.Simulate(3.0);
        const glm::vec3 p = o.GetTransform().Position();
        EXPECT_NEAR(p.y, c.restY, 1e-4f);
        // A dropped body must not creep sideways at all, so its tolerance is far tighter than the
        // one for the sliding distance.
        EXPECT_NEAR(p.x, c.restX, c.restX == 0.0f ? 1e-5f : 0.03f);
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);
        // The speed is checked as well as the place, since a body that still jitters could pass
        // through the right height.
        EXPECT_LT(glm::length(rb->velocity), 1e-4f);
    }
}

TEST(Physics, ThrownBodyFollowsBallisticPath) {
    struct Case {
        const char* name;
        bool useGravity;
        bool isKinematic;
    };
    // The kinematic row keeps its velocity and its gravity flag set, yet must not move: neither
    // acts on a kinematic body.
    for (Case c :
         {Case{"gravity", true, false}, Case{"no gravity", false, false}, Case{"kinematic", true, true}}) {
        SCOPED_TRACE(c.name);
        SceneTestContext ctx(0.02);
        SceneObject& o = ctx.GetScene().Create("thrown");
        o.GetTransform().localPosition = {1, 2, 3};
        o.AddComponent<SphereCollider>();
        auto* rb = AddBody(o, c.isKinematic ? Body::Kinematic : Body::Dynamic);
        rb->useGravity = c.useGravity;
        const glm::vec3 v0{-1.5f, 6.0f, 4.0f};
        rb->velocity = v0;
        // The path is compared after each step and not just at the end. A method that updates the
        // speed first and then moves with the new speed would be off by g * t * 0.02 / 2, about
        // 0.16 after 1.6 s, far beyond the tolerance of 0.0001.
        for (int step = 1; step <= 80; ++step) {
            ctx.Step();
            const float t = 0.02f * static_cast<float>(step);
            glm::vec3 expected{1, 2, 3};
            if (!c.isKinematic)
                expected +=
                    v0 * t + (c.useGravity ? glm::vec3(0, -9.81f, 0) : glm::vec3(0.0f)) * (0.5f * t * t);
            const glm::vec3 p = o.GetTransform().Position();
            ASSERT_NEAR(glm::length(p - expected), 0.0f, 1e-4f) << "step " << step;
        }
    }
}

// A small world with everything that moves: falling and spinning bodies on a ground, a chain of
// kinematic candles rolling through trigger zones. Returns the poses and the trigger log.
std::pair<std::vector<float>, std::vector<std::string>> RunMixedScene() {
    // The frame length does not divide evenly into physics steps, so the repeat also covers how
    // leftover time is carried between frames.
    SceneTestContext ctx;  // 1/45 s frames: one or two physics steps per frame
    Scene& s = ctx.GetScene();
    // A fixed seed gives both runs the same scene. Adding or reordering a draw changes everything
    // after it, which does no harm here because the runs are compared with each other and not with
    // stored numbers.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    MakeBox(s, "ground", {0, -0.5f, 20}, {40, 1, 60}, false, Body::None);
    std::vector<SceneObject*> objects;
    // The shapes take turns as box, sphere and capsule, eight of each. They start between 2 and 4
    // above the ground with random turns, speeds and spins, so contacts happen at many angles.
    for (int i = 0; i < 24; ++i) {
        SceneObject& o = s.Create("falling" + std::to_string(i));
        o.GetTransform().localPosition = {u(rng) * 5, 2 + u(rng) + 1, 10 + u(rng) * 10};
        o.GetTransform().SetEulerAngles({u(rng) * 180, u(rng) * 180, u(rng) * 180});
        if (i % 3 == 0) o.AddComponent<BoxCollider>().size = {1 + u(rng) * 0.5f, 0.5f, 1};
        if (i % 3 == 1) o.AddComponent<SphereCollider>().radius = 0.4f;
        if (i % 3 == 2) o.AddComponent<CapsuleCollider>().direction = CapsuleCollider::Axis::X;
        auto* rb = AddBody(o, Body::Dynamic);
        rb->velocity = {u(rng) * 3, u(rng) * 3, u(rng) * 3};
        rb->angularVelocity = {u(rng) * 4, u(rng) * 4, u(rng) * 4};
        objects.push_back(&o);
    }
    for (int i = 0; i < 6; ++i)
        MakeBox(s, "zone" + std::to_string(i), {0, 0.5f, 8.0f * i}, {6, 2, 3}, true, Body::None)
            .AddComponent<TriggerLog>(ctx.log, true);
    struct Roller : Component {
        void OnFixedUpdate() override {
            auto* rb = GetComponent<Rigidbody>();
            // Reads the current pose and asks for the next one, so the path builds on itself: 0.25
            // forward per step with a sideways sway that depends on z. A tiny difference early in
            // the run would therefore grow and be seen.
            rb->MovePosition(rb->Position() + glm::vec3(0.1f * std::sin(rb->Position().z), 0, 0.25f));
            // The turn is multiplied on the right, so it is taken about the candle's own X axis.
            rb->MoveRotation(rb->Rotation() * EulerToQuat({7.3f, 0, 0}));
        }
    };
    // The candles start one behind the other, 0.6 apart, and pass the zones in turn. Neighbours
    // share a zone for much of the way, which keeps several pairs active at a time.
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = MakeBox(s, "candle" + std::to_string(i), {0, 0.5f, -0.6f * i}, {2, 0.5f, 0.5f},
                                 false, Body::Kinematic);
        o.AddComponent<Roller>();
        objects.push_back(&o);
    }
    ctx.Simulate(4.0);
    std::vector<float> state;
    // Each object adds ten floats: position, rotation and velocity. The velocity is included
    // because two runs could agree in pose and still be about to part. All the objects in this
    // list have a Rigidbody.
    for (SceneObject* o : objects) {
        const glm::vec3 p = o->GetTransform().Position();
        const glm::quat q = o->GetTransform().Rotation();
        state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        const glm::vec3 v = o->GetComponent<Rigidbody>()->velocity;
        state.insert(state.end(), {v.x, v.y, v.z});
    }
    // The log entries are copied into the result, as the context that owns them ends with this
    // function.
    return {state, ctx.log.Entries()};
}

TEST(Physics, SameRunGivesBitIdenticalState) {
    // Each call builds a context of its own, so state left over from the first run would show up
    // as a difference in the second.
    const auto [first, firstLog] = RunMixedScene();
    const auto [second, secondLog] = RunMixedScene();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes and not values, so even a flipped sign on a zero counts as a change. The
    // assertion on the sizes comes first because it bounds the read.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_EQ(firstLog, secondLog);
    EXPECT_GT(firstLog.size(), 20u);  // the candles really went through the zones
}

TEST(Physics, BroadphaseFindsSamePairsAsBruteForce) {
    SceneTestContext ctx(0.02);
    Scene& s = ctx.GetScene();
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // Kept in creation order for the brute-force search; movers holds the objects that got a body
    // and may be pushed around between frames.
    std::vector<Collider*> colliders;
    std::vector<SceneObject*> movers;
    for (int i = 0; i < 150; ++i) {
        SceneObject& o = s.Create("c" + std::to_string(i));
        // Spread widely along Z and narrowly in X and Y, so many colliders are near each other
        // without all of them overlapping.
        o.GetTransform().localPosition = {u(rng) * 6 - 3, u(rng) * 4 - 2, u(rng) * 150};
        o.GetTransform().SetEulerAngles({u(rng) * 360, u(rng) * 360, u(rng) * 360});
        Collider* c = nullptr;
        switch (i % 3) {
            case 0: {
                auto& box = o.AddComponent<BoxCollider>();
                // When i is also a multiple of 10 the box may be up to 20.3 long. Long boxes
                // overlap partners whose centres lie far away, which a search that looks only at
                // close neighbours would miss.
                box.size = {0.3f + u(rng) * 3, 0.3f + u(rng) * 2, 0.3f + u(rng) * (i % 10 == 0 ? 20 : 3)};
                c = &box;
                break;
            }
            case 1: {
                auto& sphere = o.AddComponent<SphereCollider>();
                sphere.radius = 0.2f + u(rng) * 1.5f;
                c = &sphere;
                break;
            }
            default: {
                auto& capsule = o.AddComponent<CapsuleCollider>();
                capsule.radius = 0.2f + u(rng);
                capsule.height = 0.5f + u(rng) * 4;
                // i % 4 % 3 maps the remainders 0, 1, 2, 3 to 0, 1, 2, 0, so the capsules lie
                // along all three axes and the cast stays in range.
                capsule.direction = static_cast<CapsuleCollider::Axis>(i % 4 % 3);
                c = &capsule;
            }
        }
        c->isTrigger = u(rng) < 0.4f;
        // Around half the colliders get a body. The rest stay static, so the rule that a pair
        // needs a body is tested too.
        if (u(rng) < 0.5f) {
            AddBody(o, Body::Kinematic);
            movers.push_back(&o);
        }
        colliders.push_back(c);
    }
    size_t pairsSeen = 0;
    std::uniform_real_distribution<float> step(-2.0f, 2.0f);
    for (int frame = 0; frame < 16; ++frame) {
        // The step comes first, so that the world's pairs and the shapes computed below describe
        // the same positions.
        ctx.Step();
        std::set<std::pair<uint32_t, uint32_t>> brute, found;
        std::vector<WorldShape> shapes;
        std::vector<bool> hasBody;
        for (Collider* c : colliders) {
            shapes.push_back(c->ComputeWorldShape());
            hasBody.push_back(c->AttachedRigidbody() != nullptr);
        }
        for (size_t i = 0; i < colliders.size(); ++i)
            for (size_t j = i + 1; j < colliders.size(); ++j) {
                const Collider& a = *colliders[i];
                const Collider& b = *colliders[j];
                // Repeats the world's own rule for a pair: one side a trigger, one side with a
                // body. If that rule changes, this line has to change with it.
                if (!(a.isTrigger || b.isTrigger) || !(hasBody[i] || hasBody[j])) continue;
                // The serial numbers go in with the smaller first. The pairs from the world are
                // inserted as they come, so the match also requires the world to list them in that
                // order.
                if (ShapesOverlap(shapes[i], shapes[j]))
                    brute.emplace(std::min(a.Serial(), b.Serial()), std::max(a.Serial(), b.Serial()));
            }
        for (auto [a, b] : ctx.engine.Physics().TriggerPairs()) found.emplace(a->Serial(), b->Serial());
        // Compares whole sets, so both a missed pair and an invented one fail. The assertion stops
        // at the first bad frame.
        ASSERT_EQ(found, brute) << "frame " << frame;
        pairsSeen += brute.size();
        // Shifts the movers by up to 2 either way after the comparison, so pairs form and break
        // from frame to frame while the static colliders stay put.
        for (SceneObject* o : movers) o->GetTransform().localPosition.z += step(rng);
    }
    EXPECT_GT(pairsSeen, 100u);  // the scene really has overlaps to find
}

// Two boxes thrown at each other without gravity: they meet, stop overlapping and go on together
// at the mean of their speeds; a filter that says no lets them fly through each other.
TEST(Physics, DynamicBodiesPushEachOtherUnlessTheContactFilterSaysNo) {
    for (bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "filtered" : "pushing");
        SceneTestContext ctx(0.02);
        if (filtered)
            ctx.engine.Physics().contactFilter = [](const Collider&, const Collider&) { return false; };
        SceneObject& a = MakeBox(ctx.GetScene(), "a", {-2, 0, 0}, {1, 1, 1}, false, Body::Dynamic);
        SceneObject& b = MakeBox(ctx.GetScene(), "b", {2, 0, 0}, {1, 1, 1}, false, Body::Dynamic);
        auto& ra = *a.GetComponent<Rigidbody>();
        auto& rb = *b.GetComponent<Rigidbody>();
        // Without gravity the contact is the only thing that can change either velocity.
        ra.useGravity = rb.useGravity = false;
        ra.velocity = {4, 0, 1};
        rb.velocity = {-2, 0, 1};
        ctx.Simulate(1.5);
        // The gap starts at 4 and closes at 4 + 2 = 6 per second. The boxes are 1 wide and so meet
        // after 3 units, half a second in, which leaves a second for the contact to settle.
        const float gap = rb.Position().x - ra.Position().x;
        if (filtered) {
            // 4 - 6 * 1.5 is -5: the boxes have passed through each other and changed sides.
            EXPECT_NEAR(gap, 4 - 6 * 1.5f, 1e-3f);
            EXPECT_EQ(ra.velocity, glm::vec3(4, 0, 1));
        } else {
            EXPECT_NEAR(gap, 1.0f, 1e-3f) << "touching, not overlapping";
            // Both end at the mean of 4 and -2, which is 1. They have equal mass and stay together
            // instead of bouncing apart.
            EXPECT_NEAR(ra.velocity.x, 1.0f, 1e-4f);
            EXPECT_NEAR(rb.velocity.x, 1.0f, 1e-4f);
            EXPECT_NEAR(ra.velocity.z, 1.0f, 1e-4f) << "speed across the contact is kept";
        }
    }
}

TEST(Physics, MovesAreAppliedAtTheNextStepAndDirectWritesAtOnce) {
    SceneTestContext ctx(0.02);
    SceneObject& o = MakeBox(ctx.GetScene(), "body", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    auto& rb = *o.GetComponent<Rigidbody>();
    const glm::quat turned = EulerToQuat({0, 0, -90});
    rb.MovePosition({1, 0, 0});
    rb.MovePosition({2, 0, 0});  // the last call wins
    rb.MoveRotation(turned);
    // The moves are still pending, so position and rotation read as before until a step runs.
    EXPECT_EQ(rb.Position(), glm::vec3(0.0f));
    EXPECT_EQ(rb.Rotation(), glm::quat(1, 0, 0, 0));
    ctx.Step();
    // The whole move is made in a single step and lands exactly on the target, which is why no
    // tolerance is needed.
    EXPECT_EQ(rb.Position(), glm::vec3(2, 0, 0));
    EXPECT_EQ(rb.Rotation(), turned);

    rb.MovePosition({5, 0, 0});
    rb.SetPosition({3, 0, 0});  // a direct write drops the pending move
    EXPECT_EQ(rb.Position(), glm::vec3(3, 0, 0));
    // Without this step the test would miss a pending move that survived the direct write; it
    // would pull the body to x = 5 now.
    ctx.Step();
    EXPECT_EQ(rb.Position(), glm::vec3(3, 0, 0));
}

}  // namespace
}  // namespace wx
