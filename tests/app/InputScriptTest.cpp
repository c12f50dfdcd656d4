/*
 * Exercises input scripts in memory, from JSON text to the pointer state and button presses a game
 * step would see. Parse either gives a script or leaves a reason in the caller's error string. A
 * parsed script is then stepped by calling Apply with rising times, which fills one InputState
 * carried from step to step and hands the names of pressed buttons to a callback.
 */
#include "app/native/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wx {
namespace {

TEST(InputScript, RejectsBadScriptsNamingTheActionAndField) {
    struct Case {
        const char* text;
        // Only a fragment is matched, so the rest of the wording may change freely. Actions are
        // counted from 0: the second entry of a list is "action 1".
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"t": 1})", "list of actions"},
        {R"([{"t": 0, "touch": "down", "x": 1, "y": 2}, {"touch": "up"}])", "action 1: missing \"t\""},
        {R"([{"t": -1, "touch": "up"}])", "action 0: \"t\" must be a number from 0 to 86400"},
        {R"([{"t": 1e30, "touch": "up"}])", "action 0: \"t\" must be a number from 0 to 86400"},
        {R"([{"t": 0, "touch": "hover"}])", "\"touch\" must be"},
        {R"([{"t": 0, "touch": "down", "x": "a", "y": 2}])", "\"x\" must be a number"},
        {R"([{"t": 0, "touch": "down", "x": 1, "y": -1e30}])", "\"y\" must be a number from -10000 to 10000"},
        {R"([{"t": 0, "drag": {"from": [1, 1e300], "to": [2, 3], "duration": 1}}])",
         "\"from\" must be [x, y], each from"},
        {R"([{"t": 0, "drag": {"from": [1], "to": [2, 3], "duration": 1}}])", "\"from\" must be [x, y]"},
        {R"([{"t": 0, "drag": {"from": [1, 1], "to": [2, 3], "duration": -1}}])",
         "\"duration\" must be a number from 0"},
        {R"([{"t": 0, "press": ""}])", "\"press\" must name"},
        {R"([{"t": 0, "jump": true}])", "expected \"touch\", \"drag\" or \"press\""},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(InputScript, HugeScriptsAreRefusedBeforeTheirActionsAreRead) {
    // One action ahead of the loop makes 10001 in all, one over the limit. Each is valid by
    // itself, so only the count can refuse the list.
    std::string presses = R"({"t": 0, "press": "shopButton"})";
    for (size_t i = 0; i < InputScript::kMaxActions; ++i) presses += R"(, {"t": 0, "press": "shopButton"})";
    std::string error;
    EXPECT_FALSE(InputScript::Parse("[" + presses + "]", error));
    EXPECT_NE(error.find("holds more than 10000 actions"), std::string::npos) << error;

    // An empty list followed by spaces is still valid JSON, so only its size, two bytes over the
    // cap, can be the reason.
    EXPECT_FALSE(InputScript::Parse("[]" + std::string(InputScript::kMaxBytes, ' '), error));
    EXPECT_NE(error.find("larger than 1048576 bytes"), std::string::npos) << error;
}

TEST(InputScript, DragMovesInAStraightLineAndReleasesAtItsEnd) {
    std::string error;
    auto script = InputScript::Parse(
        R"([{"t": 1, "drag": {"from": [100, 200], "to": [300, 200], "duration": 0.5}}])", error);
    ASSERT_TRUE(script) << error;
    InputState in;
    // Script positions are multiplied by this: x 100 arrives as 50, and x 300 as 150.
    const float scale = 0.5f;  // a 540 px wide surface
    script->Apply(0.5, scale, in, {});
    EXPECT_FALSE(in.mouseDown);
    EXPECT_TRUE(in.touches.empty());

    // A step falling exactly on the action's time already starts it.
    script->Apply(1.0, scale, in, {});
    EXPECT_TRUE(in.mousePressed);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, Touch::Phase::Began);
    EXPECT_FLOAT_EQ(in.mouseX, 50.0f);

    // Half of the 0.5 seconds has passed: x is 200 in the script, 100 on the surface, 50 further
    // than at the last step.
    script->Apply(1.25, scale, in, {});
    EXPECT_TRUE(in.mouseDown);
    EXPECT_FLOAT_EQ(in.mouseX, 100.0f);  // half way, in surface pixels
    EXPECT_FLOAT_EQ(in.mouseDeltaX, 50.0f);
    EXPECT_EQ(in.touches[0].phase, Touch::Phase::Moved);

    // At the exact end the finger has arrived but is still down; the release comes with the next
    // step.
    script->Apply(1.5, scale, in, {});
    EXPECT_FLOAT_EQ(in.mouseX, 150.0f);
    EXPECT_TRUE(in.mouseDown);

    script->Apply(1.6, scale, in, {});
    EXPECT_TRUE(in.mouseReleased);
    EXPECT_FALSE(in.mouseDown);
    // The lifted touch stays listed for the step that ends it, so its Ended phase can be seen.
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, Touch::Phase::Ended);
    EXPECT_TRUE(script->Finished());
}

TEST(InputScript, ActionsPlayInTimeOrderAndPressesReachTheirHandler) {
    std::string error;
    auto script = InputScript::Parse(
        R"([{"t": 2, "press": "b"}, {"t": 1, "press": "a"}, {"t": 2, "press": "c"}])", error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> pressed;
    InputState in;
    // The jump from 1 to 3 makes "b" and "c" due in the same step; sharing a time, they keep the
    // order they have in the script.
    for (double t : {0.0, 1.0, 3.0})
        script->Apply(t, 1.0f, in, [&](const std::string& n) { pressed.push_back(n); });
    EXPECT_EQ(pressed, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace wx
