// The bot's lane planner: it heads for what is worth taking, around what costs, and only where
// the character can get in time.

#include "app/native/LanePlanner.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

TrackFeature At(float x, float z, float worth, float halfWidth = 0.3f, float length = 0.4f) {
    return {x - halfWidth, x + halfWidth, z, z + length, worth};
}

TEST(LanePlanner, ChoosesTheLaneWorthMostAheadWithinReach) {
    struct Case {
        const char* what;
        std::vector<TrackFeature> track;
        float sidewaysSpeed;
        float minX, maxX;  // where its lane lies when it reaches the first thing listed
    };
    const std::vector<Case> cases{
        {"a candle on the left", {At(-2.0f, 10, 1)}, 10, -2.35f, -1.65f},
        {"a hazard in the middle, the gap on the right", {{-2.5f, 1.0f, 10, 12, -5}}, 10, 1.35f, 2.5f},
        // A station worth three candles beats two candles on the other side.
        {"the station over two candles",
         {At(-2.0f, 9, 1), At(-2.0f, 10.5f, 1), {1.5f, 2.5f, 9, 12, 3}},
         10,
         1.15f,
         2.5f},
        // Taking the candle would mean running through the knife in front of it.
        {"no candle behind a blade", {At(2.0f, 10, 1), {1.0f, 2.6f, 8, 9.8f, -8}}, 10, -0.3f, 0.65f},
        // Too slow sideways to reach a candle 2 m across in 1 m of track: stay and keep out of the saw.
        {"out of reach", {At(2.0f, 1, 1), {-2.6f, -1.0f, 0.5f, 1.5f, -8}}, 1, -0.65f, 1.0f},
    };
    for (const Case& c : cases) {
        LanePlanner planner;
        LanePlanSetup setup;
        setup.forwardSpeed = 10;
        setup.sidewaysSpeed = c.sidewaysSpeed;
        planner.Plan(setup, c.track);
        const float x = planner.LaneAt(c.track.front().minZ / setup.forwardSpeed + 0.01f);
        EXPECT_GE(x, c.minX) << c.what;
        EXPECT_LE(x, c.maxX) << c.what;
    }
}

TEST(LanePlanner, WithNothingAheadItKeepsItsLane) {
    LanePlanner planner;
    LanePlanSetup setup;
    setup.x = 1.25f;
    planner.Plan(setup, {At(-2, -5, 10)});  // behind it: no longer of use
    EXPECT_NEAR(planner.LaneAt(0), 1.25f, 0.25f);
    EXPECT_NEAR(planner.LaneAt(2), 1.25f, 0.25f);
}

}  // namespace
}  // namespace wx
