#include "platform/KeySteering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wx {
namespace {

constexpr float kWidth = 1080;

struct Held {
    float dx = 0;       // movement the frames reported
    int began = 0;      // frames the finger began in
    int ended = 0;      // frames it ended in
    float lowestY = 0;  // where it sat
};

// Runs `frames` frames of `dt`, adding up what the key finger reported.
void Frames(KeySteering& keys, TouchTracker& touches, int frames, double dt, Held& held) {
    for (int i = 0; i < frames; ++i) {
        keys.Frame(touches, 7, dt, kWidth);
        for (const Touch& t : touches.NextFrame()) {
            held.dx += t.deltaX;
            held.began += t.phase == Touch::Phase::Began;
            held.ended += t.phase == Touch::Phase::Ended;
            held.lowestY = std::min(held.lowestY, t.y);
        }
    }
}

TEST(KeySteering, AKeyHeldSteersTheSameDistanceAtAnyFrameRate) {
    const float oneSecond = KeySteering::kWidthsPerSecond * kWidth;
    for (const int fps : {20, 30, 60, 144, 240}) {
        SCOPED_TRACE(fps);
        KeySteering keys;
        TouchTracker touches;
        Held held;
        keys.Key(KeySteering::Side::Right, true);
        Frames(keys, touches, 2 * fps, 1.0 / fps, held);  // two seconds: the finger wraps on the way
        keys.Key(KeySteering::Side::Right, false);
        Frames(keys, touches, 2, 1.0 / fps, held);
        EXPECT_NEAR(held.dx, 2 * oneSecond, 0.01f * oneSecond);
        EXPECT_EQ(held.began, 1);
        EXPECT_EQ(held.ended, 1);
        EXPECT_LT(held.lowestY, 0) << "the finger sits below the surface, off every button";
        EXPECT_EQ(touches.Count(), 0u);
    }
}

TEST(KeySteering, LeftSteersBackBothHeldStandStillAndATapBetweenFramesIsSeen) {
    const double dt = 1.0 / 60;
    KeySteering keys;
    TouchTracker touches;
    Held held;
    keys.Key(KeySteering::Side::Right, true);
    keys.Key(KeySteering::Side::Right, false);  // down and up before the frame
    Frames(keys, touches, 3, dt, held);
    EXPECT_EQ(held.began, 1);
    EXPECT_EQ(held.ended, 1);
    EXPECT_NEAR(held.dx, 0, 1e-3f);

    held = {};
    keys.Key(KeySteering::Side::Left, true);
    Frames(keys, touches, 30, dt, held);
    EXPECT_NEAR(held.dx, -0.5f * KeySteering::kWidthsPerSecond * kWidth, 1.0f);
    keys.Key(KeySteering::Side::Right, true);
    const float before = held.dx;
    Frames(keys, touches, 30, dt, held);
    EXPECT_NEAR(held.dx, before, 1e-3f) << "both sides held";
    keys.ReleaseAll();  // the focus went elsewhere
    Frames(keys, touches, 2, dt, held);
    EXPECT_EQ(held.ended, 1);
    EXPECT_EQ(touches.Count(), 0u);
}

}  // namespace
}  // namespace wx
