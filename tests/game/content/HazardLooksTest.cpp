/*
 * Loads a level with one knife and checks that its drawn meshes all end below the character's
 * head, while the blade's collider keeps the full 1.4 height given in the level.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

TEST(HazardLooks, TheKnifeAndItsFrameStayUnderTheCharactersHeadWhileItStillCutsAsHigh) {
    RunTestContext c;
    c.Load(TrackLevel(R"({"type": "knife", "position": [0, 0, 6], "size": [0.1, 1.4, 1.4]})"));
    c.Step();
    SceneObject* knife = c.GetScene().FindByName("Knife");
    SceneObject* head = c.GetScene().FindByName("Head");
    ASSERT_TRUE(knife && head);
    const float headBottom = head->GetComponent<MeshRenderer>()->WorldBounds().min.y;

    int parts = 0;
    c.GetScene().ForEachOfType<MeshRenderer>([&](const MeshRenderer& r) {
        if (!r.GetTransform().IsChildOf(knife->GetTransform())) return;
        ++parts;
        EXPECT_LT(r.WorldBounds().max.y, headBottom) << r.Object().name;
    });
    // Without this the test would pass with nothing compared if no mesh were found under the
    // knife.
    EXPECT_GT(parts, 0);
    const BoxCollider* edge = c.GetScene().FindByName("Blade")->GetComponent<BoxCollider>();
    ASSERT_TRUE(edge);
    EXPECT_FLOAT_EQ(edge->size.y, 1.4f);
}

}  // namespace
}  // namespace wx::test
