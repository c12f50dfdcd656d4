/*
 * Feeds scripted finger events to the tracker and compares each frame's touches, written as text,
 * with the expected line. A Step applies its events and then takes one frame, so several events in
 * a step fall between the same two frames, and a null function stands for a frame without events.
 * Play carries one tracker through its steps, so later steps depend on earlier ones. The mouse
 * test has a loop of its own, because it also carries the mouse state from frame to frame.
 */
#include "platform/TouchTracker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace wx {
namespace {

// One frame's touches as text, e.g. "0 Began 10,20 +0,+0 | 1 Moved 5,5 +1,-2".
std::string Describe(const std::vector<Touch>& touches) {
    // The phase value is the index here, so the names must keep the order of Touch::Phase.
    static const char* phases[] = {"Began", "Moved", "Stationary", "Ended"};
    std::string out;
    for (const Touch& t : touches) {
        if (!out.empty()) out += " | ";
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%d %s %g,%g %+g,%+g", t.fingerId,
                      phases[static_cast<int>(t.phase)], t.x, t.y, t.deltaX, t.deltaY);
        out += buffer;
    }
    return out;
}

// Each step applies events, then takes a frame; the frame must read as expected.
struct Step {
    std::function<void(TouchTracker&)> events;
    std::string expected;
};

void Play(const std::vector<Step>& steps) {
    TouchTracker tracker;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Calling an empty std::function throws, so idle steps are skipped here.
        if (steps[i].events) steps[i].events(tracker);
        EXPECT_EQ(Describe(tracker.NextFrame()), steps[i].expected) << "frame " << i;
    }
    // An ended finger is dropped by the same NextFrame that reports it, so a script may stop on
    // its Ended frame.
    EXPECT_EQ(tracker.Count(), 0u);
}

// Lifting has a position of its own: going up at 18 after 20 makes the last delta -2.
TEST(TouchTracker, DragReportsBeganMovedStationaryEndedWithPerFrameDeltas) {
    Play({
        {[](TouchTracker& t) { t.Down(900, 10, 20); }, "0 Began 10,20 +0,+0"},
        {[](TouchTracker& t) {
             t.Move(900, 15, 22);  // two moves in one frame add up to one delta
             t.Move(900, 20, 25);
         },
         "0 Moved 20,25 +10,+5"},
        {nullptr, "0 Stationary 20,25 +0,+0"},
        {[](TouchTracker& t) { t.Up(900, 18, 25); }, "0 Ended 18,25 -2,+0"},
        {nullptr, ""},
    });
}

TEST(TouchTracker, TapBetweenTwoFramesIsStillSeen) {
    Play({
        {[](TouchTracker& t) {
             // All three events fall into one frame. The finger begins at 104, where it last was,
             // with no delta, and its end is held back until the next frame so that both phases
             // are seen.
             t.Down(5, 100, 200);
             t.Move(5, 104, 200);
             t.Up(5, 104, 200);
         },
         "0 Began 104,200 +0,+0"},
        {nullptr, "0 Ended 104,200 +0,+0"},
        {nullptr, ""},
    });
}

TEST(TouchTracker, FingerIdsAreSmallAndReusedInTouchDownOrder) {
    Play({
        {[](TouchTracker& t) {
             // The ids 77 and 78 become 0 and 1. Once 77 is gone, 79 takes the free 0, but it is
             // listed after finger 1 because the order is that of touching down.
             t.Down(77, 1, 1);
             t.Down(78, 2, 2);
         },
         "0 Began 1,1 +0,+0 | 1 Began 2,2 +0,+0"},
        {[](TouchTracker& t) { t.Up(77, 1, 1); }, "0 Ended 1,1 +0,+0 | 1 Stationary 2,2 +0,+0"},
        {[](TouchTracker& t) { t.Down(79, 3, 3); }, "1 Stationary 2,2 +0,+0 | 0 Began 3,3 +0,+0"},
        {[](TouchTracker& t) {
             t.Up(78, 2, 2);
             t.Up(79, 3, 3);
         },
         "1 Ended 2,2 +0,+0 | 0 Ended 3,3 +0,+0"},
    });
}

// The second Down for id 3 ends the old finger at its old place. The new one gets 1, as 0 is still
// taken in that frame.
TEST(TouchTracker, UnknownIdsAreIgnoredAndARepeatedDownEndsTheStaleFinger) {
    Play({
        {[](TouchTracker& t) {
             t.Move(1, 5, 5);
             t.Up(2, 5, 5);
         },
         ""},
        {[](TouchTracker& t) { t.Down(3, 10, 10); }, "0 Began 10,10 +0,+0"},
        {[](TouchTracker& t) { t.Down(3, 50, 50); }, "0 Ended 10,10 +0,+0 | 1 Began 50,50 +0,+0"},
        {[](TouchTracker& t) { t.Up(3, 50, 50); }, "1 Ended 50,50 +0,+0"},
    });
}

// Positions wrap within 0 to 100 while deltas keep the real movement: 90 + 25 = 115 becomes 15
// with +25, and 15 - 30 = -15 becomes 85 with -30.
TEST(TouchTracker, SlideWrapsItsXWithoutAJumpInTheMovement) {
    Play({
        {[](TouchTracker& t) { t.Down(4, 90, 5); }, "0 Began 90,5 +0,+0"},
        {[](TouchTracker& t) { t.Slide(4, 25, 0, 100); }, "0 Moved 15,5 +25,+0"},
        {[](TouchTracker& t) { t.Slide(4, -30, 0, 100); }, "0 Moved 85,5 -30,+0"},
        {[](TouchTracker& t) { t.Up(4); }, "0 Ended 85,5 +0,+0"},
    });
}

// A remap scales first and then shifts y: x goes from 110 to 165, and y from 40 to 60 - 20 = 40.
// The base for the next delta moves along, so 180 reports +15 and not +70.
TEST(TouchTracker, ARemapMovesFingersWithoutMovementAndLaterMovesCountInTheNewPixels) {
    Play({
        {[](TouchTracker& t) { t.Down(1, 100, 40); }, "0 Began 100,40 +0,+0"},
        {[](TouchTracker& t) { t.Move(1, 110, 40); }, "0 Moved 110,40 +10,+0"},
        // Pixels half as big again, y counted from a bottom edge 20 lower.
        {[](TouchTracker& t) { t.Remap(1.5f, 1.5f, -20); }, "0 Stationary 165,40 +0,+0"},
        {[](TouchTracker& t) { t.Move(1, 180, 40); }, "0 Moved 180,40 +15,+0"},
        {[](TouchTracker& t) { t.Up(1); }, "0 Ended 180,40 +0,+0"},
    });
}

// The mouse fields of each frame, as text: "down pressed released x dx".
std::string DescribeMouse(const InputState& in) {
    // The flags print as digits, so 110 means held down and pressed in this frame, but not
    // released.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%d%d%d %g %+g", in.mouseDown, in.mousePressed, in.mouseReleased,
                  in.mouseX, in.mouseDeltaX);
    return buffer;
}

// Lifting the first finger releases the mouse although the second is still down. The next frame
// reads as held without a new press.
TEST(MouseFromPrimaryTouch, FollowsTheFirstFingerAndHandsOverToTheNextWithoutAJump) {
    const std::vector<Step> steps = {
        {[](TouchTracker& t) { t.Down(1, 10, 0); }, "110 10 +0"},
        {[](TouchTracker& t) { t.Move(1, 14, 0); }, "100 14 +4"},
        {[](TouchTracker& t) { t.Down(2, 300, 0); }, "100 14 +0"},
        {[](TouchTracker& t) { t.Up(1, 14, 0); }, "001 14 +0"},
        // The second finger, 286 pixels away, moves the mouse by its own 5.
        {[](TouchTracker& t) { t.Move(2, 305, 0); }, "100 305 +5"},
        {[](TouchTracker& t) { t.Up(2, 305, 0); }, "001 305 +0"},
        {nullptr, "000 305 +0"},
    };
    // These live outside the loop because each frame builds on the one before; the idle frame at
    // the end still reads 305.
    TouchTracker tracker;
    InputState in;
    bool primaryDown = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].events) steps[i].events(tracker);
        in.touches = tracker.NextFrame();
        MouseFromPrimaryTouch(in, primaryDown);
        EXPECT_EQ(DescribeMouse(in), steps[i].expected) << "frame " << i;
    }
}

}  // namespace
}  // namespace wx
