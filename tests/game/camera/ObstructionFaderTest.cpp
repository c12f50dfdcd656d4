#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SceneRenderer.h"
#include "game/camera/ObstructionFader.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wx::test {
namespace {

// Two shape doors halfway between the camera (about 5 m behind and above the character) and the
// character: one on the track, one well beside it.
std::string DoorsBehindTheCharacter() {
    return TrackLevel(
        R"({"type": "shapeDoor", "position": [0, 0, -2.5], "size": [4, 3, 1], "newMesh": "star"},
        {"type": "shapeDoor", "position": [14, 0, -2.5], "size": [4, 3, 1], "newMesh": "star"})");
}

// The smallest and largest alpha the render list draws the machine's meshes with.
std::pair<float, float> DrawnAlpha(Scene& scene, const Obstruction& machine) {
    // Shared meshes draw many objects: an item is the machine's when its mesh and place are.
    std::vector<std::pair<const Mesh*, glm::mat4>> parts;
    scene.ForEachOfType<MeshRenderer>([&](const MeshRenderer& r) {
        if (r.Object().GetTransform().IsChildOf(machine.GetTransform()))
            parts.emplace_back(r.mesh.get(), r.GetTransform().LocalToWorld());
    });
    RenderList list;
    EXPECT_TRUE(SceneRenderer(nullptr).Build(scene, 540, 960, list));
    float low = 1.0f, high = 0.0f;
    for (const DrawItem& item : list.items)
        if (std::find(parts.begin(), parts.end(), std::make_pair(item.mesh, item.model)) != parts.end()) {
            low = std::min(low, item.tint.a);
            high = std::max(high, item.tint.a);
        }
    EXPECT_FALSE(parts.empty());
    return {low, high};
}

TEST(ObstructionFader, AMachineBetweenCameraAndCharacterIsDrawnFadedUntilItNoLongerCoversIt) {
    RunTestContext c;
    c.Load(DoorsBehindTheCharacter());
    auto machines = c.GetScene().FindObjectsOfType<Obstruction>();
    ASSERT_EQ(machines.size(), 2u);
    std::sort(machines.begin(), machines.end(), [](auto* a, auto* b) {
        return a->GetTransform().Position().x < b->GetTransform().Position().x;
    });
    Obstruction& inTheWay = *machines[0];
    Obstruction& beside = *machines[1];

    c.PlaySeconds(0.5);
    const auto [wayLow, wayHigh] = DrawnAlpha(c.GetScene(), inTheWay);
    EXPECT_LE(wayLow, 0.3f) << "the parts of the door in the way are see-through";
    EXPECT_GT(wayLow, 0.0f) << "but still show";
    EXPECT_EQ(wayHigh, 1.0f) << "the jambs beside the sight lines stay drawn";
    EXPECT_EQ(DrawnAlpha(c.GetScene(), beside), std::make_pair(1.0f, 1.0f));

    // Once the run has carried the camera past it, it comes back.
    c.Script(R"([{"t": 0.6, "touch": "down", "x": 540, "y": 600}, {"t": 0.7, "touch": "up"}])");
    c.PlaySeconds(2.5);
    ASSERT_GT(c.rig.player->GetTransform().Position().z, 8.0f);
    EXPECT_EQ(DrawnAlpha(c.GetScene(), inTheWay), std::make_pair(1.0f, 1.0f));
}

TEST(ObstructionFader, SightLinesMeetBoxesTheyCross) {
    const glm::vec3 lo{-1, -1, -1}, hi{1, 1, 1};
    struct Case {
        glm::vec3 a, b;
        bool hits;
    } cases[] = {
        {{-3, 0, 0}, {3, 0, 0}, true},         // straight through
        {{-3, 2, 0}, {3, 2, 0}, false},        // passes above
        {{-3, 0, 0}, {-2, 0, 0}, false},       // stops short of it
        {{0, 0, 0}, {0, 0, 5}, true},          // starts inside
        {{-3, -3, 0}, {3, 3, 0}, true},        // diagonal through the middle
        {{-3, 0.5f, 0}, {0.5f, 3, 0}, false},  // cuts past a corner
        {{2, 0, -3}, {2, 0, 3}, false},        // parallel to a face, outside it
    };
    for (const Case& k : cases)
        EXPECT_EQ(ObstructionFader::SegmentHitsBox(k.a, k.b, lo, hi), k.hits)
            << k.a.x << "," << k.a.y << " -> " << k.b.x << "," << k.b.y;
}

}  // namespace
}  // namespace wx::test
