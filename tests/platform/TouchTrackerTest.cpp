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
        if (steps[i].events) steps[i].events(tracker);
        EXPECT_EQ(Describe(tracker.NextFrame()), steps[i].expected) << "frame " << i;
    }
    EXPECT_EQ(tracker.Count(), 0u);
}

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

}  // namespace
}  // namespace wx
