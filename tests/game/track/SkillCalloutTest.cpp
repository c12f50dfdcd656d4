/*
 * Plays short runs over generated levels and compares the call-outs raised on the event bus with
 * an exact list, then calls SkillCallouts directly to check text, language, spacing in time and
 * haptics. CallLog listens for as long as it lives, so it has to exist before the first call-out
 * it should record. Row builds the candles as level text, and RunDown loads that text, starts the
 * runner and hands back the log.
 */
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/ScreenLabel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EventManager.h"
#include "game/core/ScreenTexts.h"
#include "game/core/SkillCallouts.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wx::test {
namespace {

// Every call-out raised on the bus during a run.
struct CallLog {
    // Kept in the order raised, so comparing the whole vector checks order and count as well as
    // kind.
    std::vector<SkillCall> calls;
    void On(int kind) { calls.push_back(static_cast<SkillCall>(kind)); }
    // The bus is given this object's address, so the log must stay in place until its destructor
    // takes the same method and pointer off again.
    CallLog() { EventManager::SubscribeSkillCalled(EventManager::IntEvent::Of<&CallLog::On>(this)); }
    ~CallLog() { EventManager::UnsubscribeSkillCalled(EventManager::IntEvent::Of<&CallLog::On>(this)); }
};

// Commas go between the candles only, so a caller adds its own before the next object. Row(4, 4,
// 1.2f) puts candles at z = 4, 5.2, 6.4 and 7.6.
std::string Row(int n, float z0, float step, float x = 0) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + CandleAt(x, z0 + step * static_cast<float>(i));
    return s;
}

// Runs straight down the middle of the track for `seconds`.
std::vector<SkillCall> RunDown(RunTestContext& c, const std::string& objects, double seconds) {
    CallLog log;
    c.Load(TrackLevel(objects));
    c.rig.movement->StartMovement();
    c.rig.movement->SetSpeed(c.settings.initialPlayerSpeed);
    c.PlaySeconds(seconds);
    return log.calls;
}

// Each kind of call-out from a run down the middle of the track: the chain's candles are 1.6 wide
// (their colliders), the blade 0.1 thick, the wax station 1.7 wide.
TEST(SkillCallouts, ARunCallsOutOnlyWhatWasCloseOrComplete) {
    const std::string four = Row(4, 4, 1.2f);
    // The chain's edge lies at x = 0.8. A blade at 1.0 has its near face at 0.95, a gap of 0.15;
    // at 1.6 the gap is 0.75; at 0.4 the blade stands inside the candles.
    const auto knifeAt = [](float x) {
        return R"(, {"type": "knife", "position": [)" + std::to_string(x) +
               R"(, 0, 30], "size": [0.1, 1.2, 0.3]})";
    };
    // The two delays used, 0.4 and 1.2, differ by half the period of 1.6, so the chain meets the
    // crusher in opposite phases.
    const auto crusherWith = [](float delay) {
        return R"(, {"type": "crusher", "position": [0, 0, 30], "size": [4, 1, 2], "period": 1.6, "delay": )" +
               std::to_string(delay) + "}";
    };
    const auto waxAt = [](float x) {
        return R"(, {"type": "waxDropper", "position": [)" + std::to_string(x) +
               R"(, 0, 30], "size": [1.7, 2, 3], "color": "#ff6fa5"})";
    };
    // The list is complete: an empty one demands silence, and nine close pick-ups must give one
    // Streak, not two.
    const struct Case {
        const char* name;
        std::string objects;
        std::vector<SkillCall> calls;
    } cases[] = {
        {"a blade 0.15 m beside the chain", four + knifeAt(1.0f), {SkillCall::NearMiss}},
        {"a blade well clear", four + knifeAt(1.6f), {}},
        {"a blade that cuts", four + knifeAt(0.4f), {}},
        {"out from under a falling crusher", four + crusherWith(1.2f), {SkillCall::NearMiss}},
        {"under a crusher that is up", four + crusherWith(0.4f), {}},
        {"the whole chain through a station", four + waxAt(0), {SkillCall::PerfectPass}},
        {"a short chain through it", Row(2, 4, 1.2f) + waxAt(0), {}},
        {"part of the chain beside it", four + waxAt(1.9f), {}},
        {"eight pick-ups in a row", Row(9, 4, 0.6f), {SkillCall::Streak}},
        {"pick-ups too far apart", Row(9, 4, 9.0f), {}},
    };
    for (const Case& k : cases) {
        // A new context per case keeps one run's streak and quiet time out of the next.
        RunTestContext c;
        EXPECT_EQ(RunDown(c, k.objects, 9), k.calls) << k.name;
    }
}

TEST(SkillCallouts, EachIsFeltShownInTheLanguageAndRaisedButNeverTwoClose) {
    RunTestContext c;
    c.Load(TrackLevel());
    SkillCallouts& callouts = *c.rig.callouts;
    const ScreenLabel& label = *callouts.label;
    CallLog log;
    SetCurrentLanguage(Language::Chinese);
    ASSERT_TRUE(callouts.Call(SkillCall::Streak, 8));
    EXPECT_EQ(label.text, "连击 x8");
    // A refused call must also leave no trace: the log at the end holds only the three accepted
    // ones.
    EXPECT_FALSE(callouts.Call(SkillCall::NearMiss)) << "too soon after the last";
    c.PlaySeconds(callouts.showSeconds + 0.1);
    EXPECT_TRUE(label.text.empty()) << "gone once shown";
    // More than quietSeconds have now passed since the Streak, so only the longer rest of its own
    // kind can refuse the next one.
    c.PlaySeconds(callouts.quietSeconds);
    EXPECT_FALSE(callouts.Call(SkillCall::Streak, 8)) << "the same kind rests longer";
    SetCurrentLanguage(Language::English);
    // No time passes after the refusal above, so a refused call must not restart the quiet time.
    ASSERT_TRUE(callouts.Call(SkillCall::NearMiss));
    EXPECT_EQ(label.text, "CLOSE ONE!");
    c.PlaySeconds(callouts.quietSeconds + 0.1);
    ASSERT_TRUE(callouts.Call(SkillCall::PerfectPass));
    EXPECT_EQ(label.text, "PERFECT!");
    EXPECT_EQ(log.calls,
              (std::vector<SkillCall>{SkillCall::Streak, SkillCall::NearMiss, SkillCall::PerfectPass}));
    // Only the last three count, as other haptics may come before them. They follow the order of
    // the calls: Streak, NearMiss, PerfectPass.
    const std::vector<HapticKind> felt(c.platform.HapticsPlayed().end() - 3,
                                       c.platform.HapticsPlayed().end());
    EXPECT_EQ(felt, (std::vector<HapticKind>{HapticKind::MediumImpact, HapticKind::HeavyImpact,
                                             HapticKind::Success}));
}

}  // namespace
}  // namespace wx::test
