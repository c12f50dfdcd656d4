/*
 * Builds a character figure in a test scene, moves it by fixed amounts per frame and checks the
 * pose that its animator gives it. Runner holds the scene and the figure, and its Run sets the
 * motion by shifting the position before each step. The tests then read the result off the figure
 * itself, as the head's sideways offset and the arms' swing angles.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/content/CharacterLooks.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace wx::test {
namespace {

// Degrees in [0, 360) as a signed angle.
float Wrap(float degrees) {
    // A small backward swing reads as an angle near 360, so 350 becomes -10 and can be compared
    // with the other arm's 10.
    return degrees >= 180.0f ? degrees - 360.0f : degrees;
}
float ArmX(const Transform* t) {
    return Wrap(QuatToEuler(t->localRotation).x);
}

struct Runner {
    SceneTestContext c;
    SceneObject* character = nullptr;
    CharacterAnimator* animator = nullptr;
    Runner() {
        character = &c.GetScene().Create("Character");
        character->GetTransform().localScale = {1.0f, 1.0f, 0.45f};
        BuildCharacterFigure(c.GetScene(), *character);
        animator = character->GetComponent<CharacterAnimator>();
        c.Step();
    }
    /// Moves the character by `perFrame` each frame for `frames` frames.
    void Run(glm::vec3 perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            character->GetTransform().localPosition += perFrame;
            c.Step();
        }
    }
    Transform& Head() { return *animator->figure->Child(1); }
    // Measured against the character's own x, so the distance it has swerved cancels out and only
    // the tilt remains.
    float HeadOffsetX() { return Head().Position().x - character->GetTransform().Position().x; }
};

TEST(CharacterLooks, LeansIntoTheSwerveAndStandsUpAgain) {
    struct Case {
        float sideways;  // units per frame
        int sign;        // where the head tips
    };
    for (const Case& k : {Case{0.08f, 1}, Case{-0.08f, -1}, Case{0.0f, 0}}) {
        Runner r;
        r.Run({k.sideways, 0, 0.2f}, 20);
        const float offset = r.HeadOffsetX();
        if (k.sign == 0) {
            EXPECT_NEAR(offset, 0.0f, 1e-4f);
        } else {
            // Multiplying by the sign lets one bound serve both sides: an offset of -0.2 with sign
            // -1 gives 0.2.
            EXPECT_GT(offset * k.sign, 0.15f) << k.sideways;
            EXPECT_LE(std::abs(r.animator->Lean()), r.animator->maxLeanDegrees + 1e-3f);
        }
        r.Run({0, 0, 0.2f}, 45);  // straight on again: upright
        EXPECT_NEAR(r.HeadOffsetX(), 0.0f, 0.01f) << k.sideways;
    }
}

TEST(CharacterLooks, ArmsSwingAgainstEachOtherWhileRunningAndRestWhenStill) {
    Runner r;
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        // One frame per call, so the arms are compared in each pose and the widest swing is kept.
        r.Run({0, 0, 0.2f}, 1);
        const float left = ArmX(r.animator->leftArm);
        EXPECT_NEAR(left, -ArmX(r.animator->rightArm), 1e-3f);
        most = std::max(most, std::abs(left));
    }
    EXPECT_GT(most, 5.0f);
    r.Run({0, 0, 0}, 2);
    EXPECT_NEAR(ArmX(r.animator->leftArm), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace wx::test
