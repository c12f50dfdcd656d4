/*
 * Checks the scene's rules by building small object trees, stepping frames and comparing what
 * happened with an exact expected order. Components write their hooks into the context's shared
 * event log, and a test usually clears that log after a settling step so that the next one shows a
 * single frame. Destruction is deferred, so a test has to step or flush before it asks whether
 * something is gone. The transform tests compare poses and matrices instead, and the last test
 * tears down touching colliders to see who hears about it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Tags.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace wx {
namespace {

using test::EventLog;
using test::SceneTestContext;

// Writes every hook it receives into the log as "<name>.<hook>".
class Recorder : public Component {
public:
    // The log is held by reference and written to as late as OnDestroy, so it has to outlive the
    // component. The name is a copy of its own.
    Recorder(EventLog& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnCreate() override { _log.Add(_name + ".create"); }
    void OnEnable() override { _log.Add(_name + ".enable"); }
    void OnDisable() override { _log.Add(_name + ".disable"); }
    void OnStart() override { _log.Add(_name + ".start"); }
    void OnFixedUpdate() override { _log.Add(_name + ".fixed"); }
    void OnUpdate() override { _log.Add(_name + ".update"); }
    void OnLateUpdate() override { _log.Add(_name + ".late"); }
    void OnDestroy() override { _log.Add(_name + ".destroy"); }

private:
    EventLog& _log;
    std::string _name;
};

TEST(Scene, HooksRunInEngineOrder) {
    SceneTestContext ctx(0.02);  // one physics step per frame
    ctx.GetScene().Create("a").AddComponent<Recorder>(ctx.log, "a");
    // Create and enable run inside AddComponent, before any frame; start waits for the first step
    // and does not come again in the second.
    EXPECT_EQ(ctx.log.Joined(), "a.create, a.enable");
    ctx.log.Clear();
    ctx.Step();
    EXPECT_EQ(ctx.log.Joined(), "a.start, a.fixed, a.update, a.late");
    ctx.log.Clear();
    ctx.Step();
    EXPECT_EQ(ctx.log.Joined(), "a.fixed, a.update, a.late");
}

// Per-frame hooks left as Component has them are dropped from the passes; the rest keep running
// in creation order through adds and removals around them.
TEST(Scene, HooksKeepCreationOrderAsIdleComponentsDropOut) {
    // Overrides no hook at all, so it has nothing to run in any pass and sits between the
    // recorders only to leave gaps.
    class Idle : public Component {};
    SceneTestContext ctx(0.02);
    Scene& s = ctx.GetScene();
    SceneObject& a = s.Create("a");
    a.AddComponent<Recorder>(ctx.log, "a");
    s.Create("idle1").AddComponent<Idle>();
    s.Create("b").AddComponent<Recorder>(ctx.log, "b");
    s.Create("idle2").AddComponent<Idle>();
    // This step takes up the one-time start entries, so that after the clear the log holds plain
    // per-frame hooks.
    ctx.Step();
    ctx.log.Clear();
    ctx.Step();
    EXPECT_EQ(ctx.log.Joined(), "a.fixed, b.fixed, a.update, b.update, a.late, b.late");
    // The object is only marked here and leaves at the end of the next step. That step also holds
    // c's start, which is why its log is thrown away and the one after it is compared.
    s.Destroy(a);
    s.Create("idle3").AddComponent<Idle>();
    s.Create("c").AddComponent<Recorder>(ctx.log, "c");
    ctx.Step();
    ctx.log.Clear();
    ctx.Step();
    EXPECT_EQ(ctx.log.Joined(), "b.fixed, c.fixed, b.update, c.update, b.late, c.late");
}

// A component may rest its update while it has nothing to do; woken, it runs in its place again.
TEST(Scene, ARestedHookRunsInItsPlaceWhenUsedAgain) {
    // Takes itself out of the update pass from inside its own OnUpdate. Once out, nothing calls
    // OnUpdate any more, so clearing the flag cannot bring it back; Wake has to be called from
    // outside.
    class Resting : public Recorder {
    public:
        using Recorder::Recorder;
        bool resting = false;
        void Wake() { MarkHookUsed(kUpdateHook); }
        void OnUpdate() override {
            if (resting) return MarkHookUnused(kUpdateHook);
            Recorder::OnUpdate();
        }
    };
    SceneTestContext ctx(0.02);
    Scene& s = ctx.GetScene();
    s.Create("a").AddComponent<Recorder>(ctx.log, "a");
    auto& b = s.Create("b").AddComponent<Resting>(ctx.log, "b");
    s.Create("c").AddComponent<Recorder>(ctx.log, "c");
    ctx.Step();
    b.resting = true;
    // In the first of these steps OnUpdate still runs, sees the flag and drops the hook without
    // logging; from the second on the pass leaves it out.
    ctx.Step(2);
    ctx.log.Clear();
    ctx.Step();
    EXPECT_EQ(ctx.log.Joined(), "a.fixed, b.fixed, c.fixed, a.update, c.update, a.late, b.late, c.late");
    // Clearing the flag alone changes nothing, as the unchanged log below shows: the fixed and
    // late hooks go on, the update stays out until Wake.
    b.resting = false;
    ctx.log.Clear();
    ctx.Step();
    EXPECT_EQ(ctx.log.Joined(), "a.fixed, b.fixed, c.fixed, a.update, c.update, a.late, b.late, c.late");
    // The hook returns between a and c, where b was created, and not at the end of the pass.
    b.Wake();
    ctx.log.Clear();
    ctx.Step();
    EXPECT_EQ(ctx.log.Joined(),
              "a.fixed, b.fixed, c.fixed, a.update, b.update, c.update, a.late, b.late, c.late");
}

// Objects switched on during a pass: one created after the component that switched it runs in
// that pass in its place, one created before waits for the next pass; one switched off is not run.
TEST(Scene, ComponentsSwitchedOnDuringAPassKeepCreationOrder) {
    // Runs a piece of test code in the middle of an update pass, at a known place in the creation
    // order.
    class Switcher : public Component {
    public:
        explicit Switcher(EventLog& log) : _log(log) {}
        std::function<void()> once;
        void OnUpdate() override {
            _log.Add("switch");
            // The exchange empties the member before the call, so the change happens in a single
            // frame, and the function being run lives in a temporary rather than in the member.
            if (once) std::exchange(once, nullptr)();
        }

    private:
        EventLog& _log;
    };
    SceneTestContext ctx(0.02);
    Scene& s = ctx.GetScene();
    SceneObject& p = s.Create("p");
    p.AddComponent<Recorder>(ctx.log, "p");
    SceneObject& a = s.Create("a");
    a.AddComponent<Recorder>(ctx.log, "a");
    auto& switcher = a.AddComponent<Switcher>(ctx.log);
    SceneObject& b = s.Create("b");
    b.AddComponent<Recorder>(ctx.log, "b");
    SceneObject& c = s.Create("c");
    c.AddComponent<Recorder>(ctx.log, "c");
    ctx.Step();
    // With p and b off for a whole step, neither is in the passes when the switch comes. That
    // leaves p with a place before the switcher and b with one after it.
    p.SetActive(false);
    b.SetActive(false);
    ctx.Step();
    ctx.log.Clear();
    switcher.once = [&] {
        p.SetActive(true);
        b.SetActive(true);
        c.SetActive(false);
    };
    ctx.Step();
    // The fixed pass was over before the switch, so c still has its entry there. In the update
    // pass p's place has gone by while b's is still ahead, and c is dropped before its turn. The
    // late pass begins afterwards and so has p and b in it.
    EXPECT_EQ(ctx.log.Joined(),
              "a.fixed, c.fixed, a.update, switch, p.enable, b.enable, c.disable, b.update, p.late, a.late, "
              "b.late");
    ctx.log.Clear();
    ctx.Step();
    // One frame later p is back at the front, by its creation and not by when it was switched on;
    // c stays out.
    EXPECT_EQ(ctx.log.Joined(),
              "p.fixed, a.fixed, b.fixed, p.update, a.update, switch, b.update, p.late, a.late, b.late");
}

TEST(Scene, TemplateComponentsAreCreatedAfterTheFactoryRan) {
    SceneTestContext ctx;
    struct Needy : Component {
        EventLog* log = nullptr;
        // The log pointer is set after AddComponent has returned, so a create hook run inside
        // AddComponent would go through a null pointer here.
        void OnCreate() override { log->Add(GetComponent<Recorder>() ? "sees sibling" : "alone"); }
    };
    ctx.GetScene().Instantiate(
        [&](SceneObject& o) {
            // Needy is added before the Recorder it looks for. It can find it only because the
            // create hooks wait until the factory has returned; they then run in the order of
            // adding.
            o.AddComponent<Needy>().log = &ctx.log;
            o.AddComponent<Recorder>(ctx.log, "r");
            ctx.log.Add("factory done");
        },
        {1, 2, 3});
    EXPECT_EQ(ctx.log.Joined(), "factory done, sees sibling, r.create, r.enable");
}

// Whether an object is active in the hierarchy follows every parent, through each way the
// hierarchy changes: switching an ancestor, moving under another parent, a child made later.
TEST(Scene, ActiveInHierarchyFollowsAncestorsAndReparenting) {
    SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    SceneObject& top = s.Create("top");
    SceneObject& mid = s.Create("mid", &top.GetTransform());
    SceneObject& leaf = s.Create("leaf", &mid.GetTransform());
    SceneObject& other = s.Create("other");
    // One change and the state expected of mid and leaf after it. The rows build on each other, so
    // their order matters and a new row has to allow for all those above it.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool mid, leaf;
    };
    // An object's own switch is kept apart from what its parents do to it: leaf is switched off
    // while top is off, so it stays inactive when top comes on. Likewise leaf remains active at
    // the root while mid goes under the inactive other.
    const Step steps[] = {
        {"top off", [&] { top.SetActive(false); }, false, false},
        {"leaf off under an inactive top", [&] { leaf.SetActive(false); }, false, false},
        {"top on", [&] { top.SetActive(true); }, true, false},
        {"leaf on", [&] { leaf.SetActive(true); }, true, true},
        {"other off", [&] { other.SetActive(false); }, true, true},
        {"leaf under the inactive other", [&] { leaf.GetTransform().SetParent(&other.GetTransform()); }, true,
         false},
        {"leaf back to the root", [&] { leaf.GetTransform().SetParent(nullptr); }, true, true},
        {"mid under the inactive other", [&] { mid.GetTransform().SetParent(&other.GetTransform()); }, false,
         true},
        {"leaf under mid", [&] { leaf.GetTransform().SetParent(&mid.GetTransform()); }, false, false},
        {"other on", [&] { other.SetActive(true); }, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(mid.ActiveInHierarchy(), step.mid);
        EXPECT_EQ(leaf.ActiveInHierarchy(), step.leaf);
    }
    // The chain is now other, mid, leaf, so the new object has its inactive ancestor three levels
    // up and must be inactive from its creation.
    other.SetActive(false);
    EXPECT_FALSE(s.Create("late", &leaf.GetTransform()).ActiveInHierarchy());
}

TEST(Scene, ActivationOfObjectAndParentEnablesAndDisables) {
    SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    SceneObject& parent = s.Create("p");
    SceneObject& child = s.Create("c", &parent.GetTransform());
    child.AddComponent<Recorder>(ctx.log, "c");
    ctx.log.Clear();

    parent.SetActive(false);
    child.SetActive(false);  // already off through the parent: no second disable
    child.SetActive(true);   // still off through the parent
    EXPECT_EQ(ctx.log.Joined(), "c.disable");
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(ctx.log.Joined(), "c.disable, c.enable");

    // Disabling the component gives the third log entry and enabling it the fourth. Switching the
    // parent in between must add none, since the component was not enabled when that happened.
    auto* rec = child.GetComponent<Recorder>();
    rec->SetEnabled(false);
    parent.SetActive(false);
    parent.SetActive(true);  // the component itself is disabled: nothing
    rec->SetEnabled(true);
    EXPECT_EQ(ctx.log.Joined(), "c.disable, c.enable, c.disable, c.enable");
}

TEST(Scene, StartWaitsForFirstActiveFrame) {
    SceneTestContext ctx;
    SceneObject& o = ctx.GetScene().Create("o");
    o.SetActive(false);
    o.AddComponent<Recorder>(ctx.log, "o");
    // The object was inactive when the component was added, so create runs but enable does not,
    // and two whole frames bring neither start nor update.
    ctx.Step(2);
    EXPECT_EQ(ctx.log.Joined(), "o.create");
    o.SetActive(true);
    ctx.Step();
    // Start and the first update fall into the same frame once the object is on, and each comes
    // once.
    EXPECT_EQ(ctx.log.Count("o.start"), 1u);
    EXPECT_EQ(ctx.log.Count("o.update"), 1u);
}

TEST(Scene, DestructionIsDeferredToTheEndOfTheFrame) {
    SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    SceneObject& victim = s.Create("victim");
    SceneObject& child = s.Create("child", &victim.GetTransform());
    auto& rec = child.AddComponent<Recorder>(ctx.log, "child");
    // The handles are copied while the objects exist. After the step the references to victim and
    // child point at nothing valid, so the later checks may use only handles and the weak
    // reference.
    const ObjectHandle victimHandle = victim.Handle();
    const ObjectHandle childHandle = child.Handle();
    Ref<Recorder> ref(&rec);

    // Destroys its target from inside the update pass and asks at once whether it is still alive.
    // The target is cleared afterwards, so the next frame does not reach through a pointer to an
    // object that is gone.
    struct Killer : Component {
        SceneObject* target = nullptr;
        bool seenAfterDestroy = false;
        void OnUpdate() override {
            if (!target) return;
            GetScene().Destroy(*target);
            seenAfterDestroy = GetScene().IsAlive(target->Handle());
            target = nullptr;
        }
    };
    auto& killer = s.Create("killer").AddComponent<Killer>();
    killer.target = &victim;
    ctx.Step();
    EXPECT_TRUE(killer.seenAfterDestroy) << "still reachable within the frame";
    EXPECT_FALSE(s.IsAlive(victimHandle));
    EXPECT_FALSE(s.IsAlive(childHandle)) << "children go with their parent";
    EXPECT_FALSE(ref) << "a weak reference reads as missing afterwards";
    EXPECT_TRUE(ctx.log.Contains("child.disable"));
    EXPECT_TRUE(ctx.log.Contains("child.destroy"));
    ctx.Step();
    EXPECT_EQ(ctx.log.Count("child.update"), 1u) << "updated once, before the killer ran; then gone";

    // The slot is reused with a new generation: the old handle stays dead.
    SceneObject& fresh = s.Create("fresh");
    EXPECT_FALSE(s.IsAlive(victimHandle));
    EXPECT_TRUE(s.IsAlive(fresh.Handle()));
}

TEST(Scene, DestroyingOneComponentKeepsTheObject) {
    SceneTestContext ctx;
    SceneObject& o = ctx.GetScene().Create("o");
    auto& rec = o.AddComponent<Recorder>(ctx.log, "r");
    // Destroying the component rather than its object is deferred in the same way, hence the step
    // before the checks.
    ctx.GetScene().Destroy(rec);
    ctx.Step();
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(ctx.GetScene().IsAlive(o.Handle()));
    EXPECT_TRUE(ctx.log.Contains("r.destroy"));
}

TEST(Scene, FindByTagAndTypeSeesOnlyActiveObjects) {
    SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    SceneObject& a = s.Create("a");
    a.SetTag("Player");
    a.AddComponent<Recorder>(ctx.log, "a");
    SceneObject& b = s.Create("b");
    b.SetTag("Player");
    // Both objects carry the tag, and the single lookup gives the one created first; when a is
    // switched off the lookup moves on to b.
    EXPECT_EQ(s.FindWithTag("Player"), &a);
    EXPECT_EQ(s.FindAllWithTag("Player").size(), 2u);
    a.SetActive(false);
    EXPECT_EQ(s.FindWithTag("Player"), &b);
    // The only Recorder sits on the inactive a, so the plain lookups miss it; passing true takes
    // inactive objects in as well.
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(s.FindObjectsOfType<Recorder>(true).size(), 1u);
}

// An interface a component implements beside Component, as the game's chain and catchers do.
struct Tagged {
    // The virtual function makes the type polymorphic, which the dynamic_cast from Tagged to
    // Component further down needs in order to compile.
    virtual ~Tagged() = default;
    int mark = 0;
};
// Tagged is the second base, so a pointer to it is in general not the same address as the
// Component's. A lookup that merely reinterpreted the pointer would read a wrong mark.
class TaggedPart : public Component, public Tagged {};

TEST(Scene, LookupsByTypeFollowAddsAndRemovesInCreationOrder) {
    SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    // Joins the names of the owning objects in the order found, so that one short string checks
    // both membership and order. The cast goes across from the interface to the component beside
    // it.
    auto names = [&](auto found) {
        std::string out;
        for (auto* t : found) out += dynamic_cast<Component*>(t)->Object().name;
        return out;
    };
    SceneObject& a = s.Create("a");
    a.AddComponent<TaggedPart>().mark = 1;
    EXPECT_EQ(names(s.FindObjectsOfType<Tagged>()), "a");  // the list is made here
    SceneObject& b = s.Create("b");
    b.AddComponent<Recorder>(ctx.log, "b");
    SceneObject& c = s.Create("c");
    c.AddComponent<TaggedPart>().mark = 3;
    SceneObject& d = s.Create("d");
    d.AddComponent<TaggedPart>().mark = 4;
    EXPECT_EQ(names(s.FindObjectsOfType<Tagged>()), "acd");
    // The interface found is the object's own, not the component's address taken for it.
    int marks = 0;
    // Each mark is appended as a decimal digit: 1, then 13, then 134. A wrong order or a misread
    // mark would change the number.
    s.ForEachOfType<Tagged>([&](Tagged& t) { marks = marks * 10 + t.mark; });
    EXPECT_EQ(marks, 134);

    s.Destroy(c);
    EXPECT_EQ(names(s.FindObjectsOfType<Tagged>()), "acd");  // until the frame ends
    // Does the removal that otherwise comes at the end of a frame, without running any hooks of a
    // frame in between.
    s.FlushDestroyed();
    EXPECT_EQ(names(s.FindObjectsOfType<Tagged>()), "ad");
    // The object a keeps its age but gets a new component. The expected order turns to "da", so
    // the list goes by when the component was made and not by when its object was.
    s.Destroy(*a.GetComponent<TaggedPart>());
    s.FlushDestroyed();
    a.AddComponent<TaggedPart>();
    EXPECT_EQ(names(s.FindObjectsOfType<Tagged>()), "da");
    // An inactive object is hidden from the plain lookup but keeps its place in the list, as the
    // call with true shows.
    d.SetActive(false);
    EXPECT_EQ(names(s.FindObjectsOfType<Tagged>()), "a");
    EXPECT_EQ(names(s.FindObjectsOfType<Tagged>(true)), "da");
    EXPECT_EQ(s.FindObjectOfType<TaggedPart>(), a.GetComponent<TaggedPart>());
    EXPECT_EQ(names(s.FindObjectsOfType<Recorder>()), "b");
}

// A level's unload removes thousands of components; the lists by type, the update passes and a
// list first asked for after the removals (made from what is left) keep the survivors in creation
// order, whether the removals came one object at a time or a whole tree at once.
TEST(Scene, ManyRemovalsLeaveEveryListInCreationOrder) {
    SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    SceneObject& tree = s.Create("tree");
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 300; ++i) {
        // Odd numbers go under the tree and even ones to the root, which lets the two ways of
        // removal be mixed in one flush.
        SceneObject& o = s.Create(std::to_string(i), i % 2 ? &tree.GetTransform() : nullptr);
        o.AddComponent<TaggedPart>().mark = i;
        o.AddComponent<Recorder>(ctx.log, o.name);
        objects.push_back(&o);
    }
    ASSERT_EQ(s.FindObjectsOfType<TaggedPart>().size(), 300u);  // made before the removals
    // Of the 150 even objects this leaves the multiples of 6: 0, 6, 12 and so on to 294, which is
    // 50. With the tree's 150 odd ones, 250 of the 300 numbered objects go in the same flush.
    for (int i = 0; i < 300; i += 2)
        if (i % 6 != 0) s.Destroy(*objects[i]);
    s.Destroy(tree);  // every odd one
    s.FlushDestroyed();
    std::vector<int> expected, tagged, recorded;
    for (int i = 0; i < 300; i += 6) expected.push_back(i);
    s.ForEachOfType<TaggedPart>([&](TaggedPart& t) { tagged.push_back(t.mark); });
    // This is the first lookup of Recorder, so it covers the list made after the removals, while
    // the TaggedPart list above was made before them.
    for (Recorder* r : s.FindObjectsOfType<Recorder>()) recorded.push_back(std::stoi(r->Object().name));
    EXPECT_EQ(tagged, expected);
    EXPECT_EQ(recorded, expected);
    ctx.log.Clear();
    ctx.Step();
    std::vector<std::string> updates;
    // Only update entries are compared; other hooks also write to the log. The size check comes
    // first because the loop below indexes by the expected count.
    for (const std::string& line : ctx.log.Entries())
        if (line.ends_with(".update")) updates.push_back(line);
    ASSERT_EQ(updates.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(updates[k], std::to_string(expected[k]) + ".update");
}

TEST(Scene, SceneLoadKeepsPersistentObjects) {
    SceneTestContext ctx;
    int builds = 0;
    // The builder runs once per load, and the counter tells whether the second load built the
    // level again or kept the old one.
    ctx.engine.RegisterScene(1, [&](Scene& s) {
        ++builds;
        s.Create("level").AddComponent<Recorder>(ctx.log, "level");
    });
    SceneObject& keeper = ctx.GetScene().Create("keeper");
    keeper.MarkPersistent();
    // The child is never marked itself; it has to survive because its parent is persistent.
    SceneObject& keeperChild = ctx.GetScene().Create("keeperChild", &keeper.GetTransform());
    ctx.GetScene().Create("temp");

    // The call only asks for the load. It is carried out during the next step, so isDone is still
    // false here.
    auto load = ctx.engine.LoadSceneAsync(1);
    EXPECT_FALSE(load->isDone);
    ctx.Step();
    EXPECT_TRUE(load->isDone);
    ctx.log.Clear();
    // Loading the same scene again must replace it: the log was just cleared, so the level.destroy
    // found below belongs to the level built by the first load.
    auto load2 = ctx.engine.LoadSceneAsync(1);
    ctx.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(ctx.log.Contains("level.destroy"));
    EXPECT_TRUE(ctx.GetScene().IsAlive(keeper.Handle()));
    EXPECT_TRUE(ctx.GetScene().IsAlive(keeperChild.Handle()));
    EXPECT_EQ(ctx.GetScene().FindByName("temp"), nullptr);
    EXPECT_EQ(ctx.GetScene().FindAllWithTag(tags::kUntagged).size(), 3u);  // keeper, its child, the new level
}

TEST(Transform, ParentsAndSiblingOrder) {
    SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    SceneObject& p = s.Create("p");
    p.GetTransform().localPosition = {10, 0, 0};
    p.GetTransform().SetEulerAngles({0, 90, 0});
    SceneObject& c1 = s.Create("c1");
    // Five units along +Z from the parent in the world. Undoing the parent's 90° turn about Y
    // makes that offset (-5, 0, 0) in local space.
    c1.GetTransform().SetPosition({10, 0, 5});
    c1.GetTransform().SetParent(&p.GetTransform());  // keeps its world pose
    const glm::vec3 w = c1.GetTransform().Position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.z, 5, 1e-5);
    EXPECT_NEAR(c1.GetTransform().localPosition.x, -5, 1e-5)
        << "+Z of the world is -X of a parent turned 90° about Y";

    SceneObject& c2 = s.Create("c2", &p.GetTransform());
    SceneObject& c3 = s.Create("c3", &p.GetTransform());
    // The children stand as c1, c2, c3 before this; moving c3 to the front pushes the others back
    // by one without changing their order.
    c3.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(c3.GetTransform().SiblingIndex(), 0);
    EXPECT_EQ(c1.GetTransform().SiblingIndex(), 1);
    EXPECT_EQ(c2.GetTransform().SiblingIndex(), 2);
    // An index past the end is cut to the last place, which is 2 with three children.
    c3.GetTransform().SetSiblingIndex(99);
    EXPECT_EQ(p.GetTransform().Child(2), &c3.GetTransform());
    // Here c1 is a child of p, so taking it as a parent would close a circle in which walking up
    // the parents has no end. The call leaves p at the root.
    p.GetTransform().SetParent(&c1.GetTransform());  // would make a loop: refused
    EXPECT_EQ(p.GetTransform().Parent(), nullptr);
}

// The world matrix is kept between asks: every change to the object's own fields, to a parent's
// or a grandparent's, a re-parenting and a parent destroyed and replaced must show at the next ask,
// bit for bit what the product of the local matrices gives.
TEST(Transform, WorldValuesFollowEveryChangeToTheObjectOrItsParents) {
    SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    Transform& top = s.Create("top").GetTransform();
    Transform& mid = s.Create("mid", &top).GetTransform();
    Transform& leaf = s.Create("leaf", &mid).GetTransform();
    Transform& other = s.Create("other").GetTransform();
    other.localPosition = {0, 5, 0};
    leaf.localPosition = {1, 2, 3};
    // Works out the world values afresh from the local matrices and compares them exactly. Float
    // products depend on how they are grouped, so (top * mid) * leaf is formed in that grouping;
    // another one could differ in the last bits and fail.
    auto expect = [&](const char* what) {
        std::vector<const Transform*> chain;  // the root first: products taken from the root down
        for (const Transform* t = &leaf; t; t = t->Parent()) chain.insert(chain.begin(), t);
        glm::mat4 parent(1.0f);
        // Multiplies everything above the leaf. The first matrix is taken as it is, not multiplied
        // by the identity; a leaf at the root has no turns of this loop and keeps the identity as
        // its parent.
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            parent = i == 0 ? chain[0]->LocalMatrix() : parent * chain[i]->LocalMatrix();
        const glm::mat4 m = chain.size() > 1 ? parent * leaf.LocalMatrix() : leaf.LocalMatrix();
        EXPECT_EQ(leaf.LocalToWorld(), m) << what;
        EXPECT_EQ(leaf.WorldToLocal(), glm::inverse(m)) << what;
        // The position is compared with the parent matrix applied to the local position, w being 1
        // so that the parent's translation counts.
        EXPECT_EQ(leaf.Position(), glm::vec3(parent * glm::vec4(leaf.localPosition, 1.0f))) << what;
    };
    expect("first ask");
    // The changes pile up from row to row, and the values are asked for after each, so every row
    // starts from a matrix already kept and must make it out of date.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"own position", [&] { leaf.localPosition.x = 4; }},
        {"own rotation",
         [&] {
             leaf.SetLocalEulerAngles({0, 30, 0});
         }},
        {"own scale",
         [&] {
             leaf.localScale = {2, 1, 1};
         }},
        {"parent's position", [&] { mid.localPosition.z = -3; }},
        {"grandparent's rotation",
         [&] {
             top.SetLocalEulerAngles({10, 0, 45});
         }},
        {"grandparent's scale", [&] { top.localScale.y = 0.5f; }},
        {"a value put back", [&] { top.localScale.y = 1; }},
        {"world position set",
         [&] {
             leaf.SetPosition({7, 8, 9});
         }},
        {"re-parented", [&] { mid.SetParent(&other, false); }},
        {"back to the root", [&] { mid.SetParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        expect(what);
    }
    // A new parent made where a destroyed one was (the leaf not asked for in between) still counts
    // as new.
    Transform* replaced = &s.Create("first", nullptr).GetTransform();
    leaf.SetParent(replaced, false);
    expect("first parent");
    // No ask follows this, so whatever the leaf remembers still comes from the first parent when
    // the second one is attached.
    leaf.SetParent(nullptr, false);
    s.Destroy(replaced->Owner());
    // The flush really frees the old parent before the next object is made, which gives the new
    // one the chance to take its place.
    s.FlushDestroyed();
    Transform& second = s.Create("second").GetTransform();
    // The first parent stood at the origin. An offset of 100 makes a matrix left over from it
    // plainly different from the right one.
    second.localPosition = {100, 0, 0};
    leaf.SetParent(&second, false);
    expect("second parent");
}

TEST(Transform, EulerAnglesRoundTripInZXYOrder) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 120, 275}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = QuatToEuler(EulerToQuat(e));
        const glm::quat a = EulerToQuat(e), b = EulerToQuat(back);
        // The rotations are compared, not the angles, since different angles can mean the same
        // rotation, such as 350° and -10°. The absolute value is there because q and -q are the
        // same rotation too.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
    // z applies first: a 90° roll then a 90° yaw sends +X to -Z... check the composition directly.
    const glm::vec3 v = EulerToQuat({0, 90, 90}) * glm::vec3(1, 0, 0);
    // Roll first takes +X to +Y, and the yaw about Y then leaves it there: (0, 1, 0). In the other
    // order the yaw would give -Z, which the roll leaves alone: (0, 0, -1).
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, 1, 1e-5);
    EXPECT_NEAR(v.z, 0, 1e-5);
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

TEST(Scene, RootsFollowReparentingAndTeardownIsClean) {
    test::SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    SceneObject& a = s.Create("a");
    SceneObject& b = s.Create("b");
    // An object given a parent has to leave the root list, and one taken from its parent has to
    // join it, as c does at the end.
    b.GetTransform().SetParent(&a.GetTransform());
    EXPECT_EQ(s.Roots(), (std::vector<SceneObject*>{&a}));
    SceneObject& c = s.Create("c", &b.GetTransform());
    c.GetTransform().SetParent(nullptr);
    EXPECT_EQ(s.Roots(), (std::vector<SceneObject*>{&a, &c}));
    s.DestroyAll();  // once with b under a; a stale root entry would be freed twice
    EXPECT_TRUE(s.Roots().empty());
    EXPECT_EQ(s.ObjectCount(), 0u);
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

// A trigger pair torn down with the scene, in either order: what goes gets its own OnDisable and
// OnDestroy but no trigger exit; an object that stays hears the exit while the other side is whole.
TEST(Scene, TeardownSendsNoTriggerExitIntoWhatGoesWithIt) {
    // Stands for a candle's drips: a child the other side's exit handler reaches by plain pointer.
    struct Drip : Component {
        // Stays at 0; the exit handler adds it up simply to have a reason to read the child's
        // memory.
        int stops = 0;
    };
    // Holds its child twice: by pointer, as the exit handler reads it, and by handle, which can
    // still be asked after the child is gone.
    struct Melter : Component {
        EventLog* log = nullptr;
        Drip* drip = nullptr;
        ObjectHandle dripObject;
        int stopsSeen = 0;
        void OnDisable() override { log->Add(Object().name + ".disable"); }
        void OnDestroy() override { log->Add(Object().name + ".destroy"); }
        void OnTriggerExit(Collider& other) override {
            const Melter* peer = other.Object().GetComponent<Melter>();
            // Asked before the pointer is used, so that the log entry can say whether the other
            // side's child was still there.
            const bool whole = GetScene().IsAlive(peer->dripObject);
            stopsSeen += peer->drip->stops;  // ASan reports the read of a freed child
            log->Add(Object().name + ".exit " + other.Object().name + (whole ? "" : " after its child went"));
        }
    };
    // One way of taking the scene down, with the trigger exits it should leave in the log. The
    // order of making is varied so that both orders of teardown are covered, as the case names
    // tell.
    struct Case {
        const char* name;
        bool sceneLoad;  // UnloadNonPersistent rather than DestroyAll
        bool zoneMadeFirst;
        bool zoneKept, moverKept;  // persistent
        const char* exits;
    };
    const Case cases[] = {
        {"destroy all, the mover first", false, true, false, false, ""},
        {"destroy all, the zone first", false, false, false, false, ""},
        {"scene load, the zone first", true, true, false, false, ""},
        {"scene load, the mover first", true, false, false, false, ""},
        {"scene load keeps the zone", true, true, true, false, "zone.exit mover"},
        {"scene load keeps the mover", true, false, false, true, "mover.exit zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTestContext ctx(0.02);
        Scene& s = ctx.GetScene();
        // Both sides are made at the same default place, so their boxes overlap. Only the side
        // that is no trigger gets a body, a kinematic one. The drips are a child object and
        // therefore share the fate of their owner, persistent or not.
        auto make = [&](const std::string& name, bool trigger, bool kept) {
            SceneObject& o = s.Create(name);
            auto& box = o.AddComponent<BoxCollider>();
            box.isTrigger = trigger;
            if (!trigger) o.AddComponent<Rigidbody>().isKinematic = true;
            auto& melter = o.AddComponent<Melter>();
            melter.log = &ctx.log;
            SceneObject& drips = s.Create(name + " drips", &o.GetTransform());
            melter.drip = &drips.AddComponent<Drip>();
            melter.dripObject = drips.Handle();
            if (kept) o.MarkPersistent();
        };
        if (c.zoneMadeFirst) make("zone", true, c.zoneKept);
        make("mover", false, c.moverKept);
        if (!c.zoneMadeFirst) make("zone", true, c.zoneKept);
        ctx.Step(2);
        // Most cases expect no exit at all, which would also hold if the two had never touched;
        // this makes sure there is a pair to be ended.
        ASSERT_EQ(ctx.engine.Physics().TriggerPairs().size(), 1u);

        if (c.sceneLoad)
            s.UnloadNonPersistent();
        else
            s.DestroyAll();
        std::string exits;
        // Joins the exit entries alone. The expected text also lacks the note about a lost child,
        // so an exit sent too late fails here even if it names the right objects.
        for (const std::string& e : ctx.log.Entries())
            if (e.find(".exit") != std::string::npos) exits += (exits.empty() ? "" : ", ") + e;
        EXPECT_EQ(exits, c.exits);
        // What goes must have both its own hooks, and what is kept must have neither: staying
        // behind counts as no disable.
        for (const char* name : {"zone", "mover"}) {
            const bool kept = std::string(name) == "zone" ? c.zoneKept : c.moverKept;
            EXPECT_EQ(ctx.log.Contains(std::string(name) + ".disable"), !kept) << name;
            EXPECT_EQ(ctx.log.Contains(std::string(name) + ".destroy"), !kept) << name;
        }
        // The pair has to be dropped even when one side stays, or the kept object would go on
        // holding a partner that is gone.
        EXPECT_TRUE(ctx.engine.Physics().TriggerPairs().empty());
    }
}

}  // namespace
}  // namespace wx
