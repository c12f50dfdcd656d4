#include "engine/math/Rounding.h"
#include "engine/math/Smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wx {
namespace {

// The expected state after one call.
struct Step {
    float value, velocity;
};

// Steps worked out by hand (in double precision) from the damped-smoothing formula.
TEST(Smoothing, MatchesHandComputedSteps) {
    struct Case {
        const char* name;
        float maxSpeed;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"unlimited",
         kUnlimitedSpeed,
         {{0.079571f, 7.780729f}, {0.294723f, 13.621441f}, {0.610415f, 17.884925f}, {0.998233f, 20.873662f}}},
        {"max speed 5", 5.0f, {{0.011936f, 1.167109f}, {0.044303f, 2.052503f}, {0.092172f, 2.724181f}}},
    };
    for (const Case& c : cases) {
        float value = 0, velocity = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            value = SmoothDamp(value, 10.0f, velocity, 0.3f, c.maxSpeed, 0.02f);
            EXPECT_NEAR(value, c.steps[i].value, 2e-5) << c.name << " step " << i;
            EXPECT_NEAR(velocity, c.steps[i].velocity, 2e-4) << c.name << " step " << i;
        }
    }
}

TEST(Smoothing, NeverOvershootsAndStopsDead) {
    float velocity = 50;  // fast enough to jump past the target in one step
    EXPECT_EQ(SmoothDamp(9.99f, 10.0f, velocity, 0.3f, kUnlimitedSpeed, 0.02f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -50;
    EXPECT_EQ(SmoothDamp(-9.99f, -10.0f, velocity, 0.3f, kUnlimitedSpeed, 0.02f), -10.0f);
    EXPECT_EQ(velocity, 0.0f);

    glm::vec2 v2(0, 60);
    EXPECT_EQ(SmoothDamp(glm::vec2(0, 9.9f), glm::vec2(0, 10), v2, 0.1f, kUnlimitedSpeed, 0.02f),
              glm::vec2(0, 10));
    EXPECT_EQ(v2, glm::vec2(0));

    // A long approach never passes the target in any component direction.
    glm::vec3 c(0), vel(0);
    const glm::vec3 target(3, -2, 8);
    for (int i = 0; i < 500; ++i) {
        c = SmoothDamp(c, target, vel, 0.2f, kUnlimitedSpeed, 0.02f);
        ASSERT_LE(glm::dot(target - glm::vec3(0), c - target), 1e-4f) << "step " << i;
    }
    EXPECT_NEAR(glm::length(c - target), 0.0f, 1e-3);
}

TEST(Smoothing, VectorFormLimitsTheChangeByLength) {
    // A diagonal change of length 10·√2 limited to M·T = 1: both components slowed alike.
    glm::vec2 v(0);
    const glm::vec2 r = SmoothDamp(glm::vec2(0), glm::vec2(10, 10), v, 0.5f, 2.0f, 0.02f);
    // One common factor scales the whole vector, so equal components going in must come out equal.
    EXPECT_NEAR(r.x, r.y, 1e-6);
    EXPECT_LT(glm::length(r), 0.1f);
}

TEST(Smoothing, ChangesJustPastTheLimitAreLimitedAndThoseJustWithinAreNot) {
    // Limit M·T = 1. A limited change moves as one of exactly the limit would; one within it moves
    // as if there were no limit at all.
    const SmoothDamper limited(0.5f, 2.0f, 0.02f), free(0.5f, kUnlimitedSpeed, 0.02f);
    const auto step = [](const SmoothDamper& d, float gap) {
        glm::vec2 v(0);
        return d.Step(glm::vec2(0), glm::vec2(gap, 0), v).x;
    };
    for (const float gap : {1.0005f, 1.002f, 1.5f, 40.0f})
        EXPECT_NEAR(step(limited, gap), step(limited, 1.0f), 1e-6f) << gap;
    for (const float gap : {0.25f, 0.998f, 0.9995f, 1.0f})
        EXPECT_EQ(step(limited, gap), step(free, gap)) << gap;
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{2.5, 2},   {3.5, 4},   {0.5, 0},   {1.5, 2},  {-2.5, -2},
                                            {-3.5, -4}, {10.5, 10}, {11.5, 12}, {2.49, 2}, {2.51, 3}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(Rounding, TruncationAndSaturation) {
    EXPECT_EQ(TruncateTowardZero(7.9), 7);
    EXPECT_EQ(TruncateTowardZero(-7.9), -7);
    // Converting an out-of-range or NaN double straight to int is undefined in C++. These
    // functions must return the nearest int limit for values too large, and 0 for NaN.
    EXPECT_EQ(TruncateTowardZero(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncateTowardZero(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(TruncateTowardZero(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

}  // namespace
}  // namespace wx
