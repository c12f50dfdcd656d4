// Weak links read as empty once what they link to is gone, even when its slot is reused, and a
// checked build says where an empty link was set when it is followed.
#include "engine/core/Ref.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

struct Mark : Component {
    int value = 0;
};

TEST(Links, ReadEmptyOnceTheirTargetIsDestroyedAndNeverReachItsSuccessor) {
    test::SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    SceneObject& parent = s.Create("parent");
    SceneObject& child = s.Create("child", &parent.GetTransform());
    Mark& mark = child.AddComponent<Mark>();
    const Ref<Mark> component = &mark;
    const ObjectRef object = &child;
    const TransformRef transform = &child.GetTransform();
    EXPECT_EQ(component.Get(), &mark);
    EXPECT_EQ(object.Get(), &child);
    EXPECT_EQ(transform.Get(), &child.GetTransform());

    s.Destroy(parent);  // the child goes with it, at the end of the frame
    EXPECT_TRUE(component && object && transform) << "still there within the frame";
    ctx.Step();
    EXPECT_FALSE(component);
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);

    // New things may take the freed slots; the old links must not see them.
    SceneObject& next = s.Create("next");
    next.AddComponent<Mark>();
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(transform.Get(), nullptr);
    EXPECT_FALSE(Ref<Mark>() == component) << "a dead link is not an unset one";
    EXPECT_TRUE(Ref<Mark>() == nullptr);
}

#ifdef WX_ASSERTS
TEST(LinksDeathTest, FollowingAnEmptyLinkSaysWhereItWasSet) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            test::SceneTestContext ctx;
            SceneObject& o = ctx.GetScene().Create("o");
            const Ref<Mark> link = &o.AddComponent<Mark>();
            ctx.GetScene().Destroy(o);
            ctx.Step();
            link->value = 1;
        },
        "link to a wx::.*Mark set at .*RefTest.cpp:[0-9]+ was followed after its target was destroyed");
    EXPECT_DEATH((void)ObjectRef()->name, "never set was followed");
}
#endif

}  // namespace
}  // namespace wx
