/*
 * Tests collision geometry at two levels. The first test builds WorldShape values directly and
 * asks ShapesOverlap for a yes or no, and in some cases for the depth and normal of the contact.
 * The second attaches collider components to scene objects and checks that their world bounds
 * follow position, rotation and scale.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/SphereCollider.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace wx {
namespace {

using test::SceneTestContext;

TEST(PhysicsShapes, OverlapExactlyNearEdgesAndCorners) {
    const glm::vec3 identity[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The sine and cosine of 45 degrees, about 0.7071, which keeps the turned axes at unit length.
    const float r = std::sqrt(0.5f);
    const glm::vec3 diamond[3] = {{r, 0, -r}, {0, 1, 0}, {r, 0, r}};  // turned 45 degrees about Y
    const glm::vec3 diagonal{r, 0, r};
    // The columns of a rotation matrix are the box's turned axes, copied out because the shape
    // takes them as an array.
    const glm::mat3 m = glm::mat3_cast(EulerToQuat({45, 45, 0}));
    const glm::vec3 tilted[3] = {m[0], m[1], m[2]};  // only edge-edge axes separate it near the box
    const WorldShape unitBox = WorldShape::Box({0, 0, 0}, identity, {0.5f, 0.5f, 0.5f});
    auto box = [&](glm::vec3 c, const glm::vec3(&axes)[3]) {
        return WorldShape::Box(c, axes, {0.5f, 0.5f, 0.5f});
    };
    // The axis runs from z = -2 to 2, well past the unit box on both sides, so only the distance
    // in the XY plane decides the result.
    auto capsuleZ = [](float x, float y, float radius) {
        return WorldShape::Capsule({x, y, -2}, {x, y, 2}, radius);
    };
    // Pairs of cases sit just either side of contact. Diamonds 0.75 apart in x and z have centres
    // 0.75 * 1.414 = 1.06 apart along the face normal, more than the two half sizes of 0.5
    // together; at 0.6 the distance is 0.85 and they overlap. A sphere at (0.9, 0.9) is 0.57 from
    // the box edge at (0.5, 0.5), beyond its radius of 0.5, while at (0.8, 0.8) it is 0.42 away.
    // Spheres that merely touch do not overlap, but a shape wholly inside another does.
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    };
    // Every separated case here has overlapping bounds: only the exact test tells them apart.
    const Case cases[] = {
        {"diamonds, face to face apart", box({0, 0, 0}, diamond), box({0.75f, 0, 0.75f}, diamond), false},
        {"diamonds, face to face into", box({0, 0, 0}, diamond), box({0.6f, 0, 0.6f}, diamond), true},
        {"box corner off a diamond face", unitBox, box(glm::vec3(0.5f, 0, 0.5f) + 0.55f * diagonal, diamond),
         false},
        {"box corner into a diamond face", unitBox, box(glm::vec3(0.5f, 0, 0.5f) + 0.45f * diagonal, diamond),
         true},
        {"tilted box off a box edge", unitBox, box(1.5f * glm::vec3(r, r, 0), tilted), false},
        {"tilted box into a box edge", unitBox, box(1.3f * glm::vec3(r, r, 0), tilted), true},
        {"sphere off a box corner", unitBox, WorldShape::Sphere({0.9f, 0.9f, 0}, 0.5f), false},
        {"sphere on a box corner", unitBox, WorldShape::Sphere({0.8f, 0.8f, 0}, 0.5f), true},
        {"sphere inside a box", WorldShape::Box({0, 0, 0}, identity, {5, 5, 5}),
         WorldShape::Sphere({1, 1, 1}, 0.1f), true},
        {"capsule off a box edge", unitBox, capsuleZ(0.9f, 0.9f, 0.5f), false},
        {"capsule on a box edge", unitBox, capsuleZ(0.8f, 0.8f, 0.5f), true},
        {"capsule through a box", unitBox, capsuleZ(0, 0, 0.1f), true},
        {"capsules crossing", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), capsuleZ(0, 0.9f, 0.5f),
         true},
        {"capsules passing", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), capsuleZ(0, 1.1f, 0.5f),
         false},
        {"capsule end near capsule", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.25f),
         capsuleZ(1.6f, 0, 0.25f), false},
        {"sphere at a capsule cap", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
         WorldShape::Sphere({0.6f, 1.6f, 0}, 0.5f), true},
        {"sphere off a capsule cap", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
         WorldShape::Sphere({0.8f, 1.8f, 0}, 0.5f), false},
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({1, 0, 0}, 0.5f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
        // The answer must not depend on the order of the arguments, even when the two shapes are
        // of different kinds.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }

    // Centred at y = -5 with a half height of 5, the ground has its top face at y = 0.
    const WorldShape ground = WorldShape::Box({0, -5, 0}, identity, {10, 5, 10});
    ShapeContact contact;
    // The box reaches down to 0.4 - 0.5 = -0.1, so the depth is 0.1. The normal points up, from
    // the ground, given second, towards the box, given first.
    ASSERT_TRUE(ShapesOverlap(WorldShape::Box({2, 0.4f, 1}, identity, {0.5f, 0.5f, 0.5f}), ground, &contact));
    EXPECT_NEAR(contact.depth, 0.1f, 1e-5f);
    EXPECT_NEAR(glm::distance(contact.normal, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    // The lowest point of the capsule is 0.3 - 0.5 = -0.2.
    ASSERT_TRUE(ShapesOverlap(capsuleZ(0, 0.3f, 0.5f), ground, &contact));
    EXPECT_NEAR(contact.depth, 0.2f, 1e-5f);
}

TEST(PhysicsShapes, ColliderWorldBoundsFollowTransformAndScale) {
    SceneTestContext ctx;
    Scene& s = ctx.GetScene();
    struct Case {
        const char* name;
        // Adds the collider to be tested. The lambdas spell out their reference return type
        // because a deduced one would return the collider by value.
        std::function<Collider&(SceneObject&)> make;
        glm::vec3 position, euler, scale;
        // The expected world bounds, with full sizes rather than half sizes.
        glm::vec3 center, size;
    };
    const Case cases[] = {
        {"box turned 90 about Y",
         [](SceneObject& o) -> Collider& {
             auto& b = o.AddComponent<BoxCollider>();
             // A quarter turn about Y swaps the X and Z extents, so 2 by 4 becomes 4 by 2.
             b.size = {2, 1, 4};
             return b;
         },
         {1, 2, 3},
         {0, 90, 0},
         {1, 1, 1},
         {1, 2, 3},
         {4, 1, 2}},
        {"scaled box with offset centre",
         [](SceneObject& o) -> Collider& {
             auto& b = o.AddComponent<BoxCollider>();
             // The offset is in local units and is scaled too: 0.5 * 2 puts the world centre at y
             // = 1.
             b.center = {0, 0.5f, 0};
             return b;
         },
         {0, 0, 0},
         {0, 0, 0},
         {2, 2, 2},
         {0, 1, 0},
         {2, 2, 2}},
        {"sphere takes the largest scale",
         [](SceneObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); },
         {0, 0, 5},
         {0, 0, 0},
         {1, 3, 1},
         {0, 0, 5},
         {3, 3, 3}},
        {"capsule along X",
         [](SceneObject& o) -> Collider& {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.direction = CapsuleCollider::Axis::X;
             // The height includes both round caps, so the bounds are 3 long and not 3 plus the
             // diameter.
             c.height = 3;
             return c;
         },
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {0, 0, 0},
         {3, 1, 1}},
        {"capsule turned upright (-90 about Z)",
         [](SceneObject& o) -> Collider& {
             auto& c = o.AddComponent<CapsuleCollider>();
             // Starting along X, the capsule is stood up by the object's rotation alone, so its
             // length must move to Y.
             c.direction = CapsuleCollider::Axis::X;
             c.height = 3;
             return c;
         },
         {0, 0, 0},
         {0, 0, -90},
         {1, 1, 1},
         {0, 0, 0},
         {1, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = s.Create("parent");
        // The parent holds only the position and the child only the rotation and scale, so the
        // bounds come out right only if both transforms are combined.
        parent.GetTransform().localPosition = c.position;
        SceneObject& o = s.Create("o", &parent.GetTransform());  // world pose through a parent
        o.GetTransform().SetEulerAngles(c.euler);
        o.GetTransform().localScale = c.scale;
        // No frame runs between setting the transforms and this call, so the bounds must reflect
        // the current pose at once.
        const Bounds b = c.make(o).WorldBounds();
        EXPECT_NEAR(glm::distance(b.Center(), c.center), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(b.Size(), c.size), 0.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace wx
