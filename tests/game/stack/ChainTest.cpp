/*
 * Builds small tracks in code, lets the character run into candles for a set time, then checks the
 * chain, the price and the finish on the live scene objects. A test loads its track, starts the
 * run, plays until the expected candles have joined and, where it goes on to index into the chain,
 * asserts the chain's size first. It then calls the chain's methods or raises an event directly,
 * plays on and compares. Expected prices rest on a plain candle adding 1 to the total when it
 * joins. Body pointers are copied out of the chain beforehand, so a candle can still be followed
 * after it has left.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextLabel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "game/levelend/FinishLine.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/LossLabel.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wx::test {
namespace {

// Counts the events the chain and the finish raise while it lives.
struct EventCounter {
    int lost = 0, completed = 0;
    void OnLost() { ++lost; }
    void OnCompleted() { ++completed; }
    // The subscriptions are bound to this object's address, so a counter must stay where it was
    // built until its destructor runs.
    EventCounter() {
        EventManager::SubscribeSessionLost(EventManager::Action::Of<&EventCounter::OnLost>(this));
        EventManager::SubscribeLevelCompleted(EventManager::Action::Of<&EventCounter::OnCompleted>(this));
    }
    // Unsubscribing builds the same method and object pair again, which is what identifies the
    // handlers. Without it the static event manager would keep calling into a dead counter in
    // later tests.
    ~EventCounter() {
        EventManager::UnsubscribeSessionLost(EventManager::Action::Of<&EventCounter::OnLost>(this));
        EventManager::UnsubscribeLevelCompleted(EventManager::Action::Of<&EventCounter::OnCompleted>(this));
    }
};

// Returns held and loose candles alike, so callers tell them apart by the collectable flag or by
// looking up their slot in the chain.
std::vector<CollectableCandle*> Candles(RunTestContext& c) {
    return c.GetScene().FindObjectsOfType<CollectableCandle>();
}

// Comes after Load in each test. The speed is set explicitly to the initial one from the settings,
// which the pool and slow checks later compare against.
void StartRun(RunTestContext& c) {
    c.rig.movement->StartMovement();
    c.rig.movement->SetSpeed(c.settings.initialPlayerSpeed);
}

// Joins the entries with commas between them only, so the result can be placed in a longer object
// list. Row(3, 4, 3) puts candles at z 4, 7 and 10; a count of zero gives an empty string.
std::string Row(int n, float z0, float step) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + CandleAt(0, z0 + step * static_cast<float>(i));
    return s;
}

TEST(Chain, CandlesJoinOnceAndFollowAPlusBAheadWithinTheSidewaysGap) {
    RunTestContext c;
    // The candles lie at z 4, 7, 10, 13 and 16, and 2.5 seconds are enough to collect all five.
    // One haptic and one unit of price are expected for each.
    c.Load(TrackLevel(Row(5, 4, 3)));
    StartRun(c);
    c.PlaySeconds(2.5);
    FrontStackMovementManager& chain = *c.rig.chain;
    ASSERT_EQ(chain.stackable.size(), 5u);
    EXPECT_FLOAT_EQ(c.rig.price->GetPrice(), 5.0f);
    EXPECT_EQ(c.rig.priceTag->GetComponent<TextLabel>()->text, "5 $");
    EXPECT_EQ(c.platform.HapticsPlayed().size(), 5u);
    for (Rigidbody* b : chain.Bodies()) EXPECT_EQ(b->Object().Tag(), tags::kCollectedCandle);

    // A quick swerve: every frame, each candle sits exactly a + b ahead of the body it follows
    // and no further than the allowed gap sideways.
    c.Script(R"([{"t": 2.6, "drag": {"from": [300, 600], "to": [900, 600], "duration": 0.15}}])");
    // Tracks how far the last candle strays sideways from the character. A chain that stayed
    // straight would pass the per-frame checks without testing them, so the swerve must be shown
    // to have bent it.
    float widestBend = 0;
    for (int frame = 0; frame < 40; ++frame) {
        c.Play(1);
        for (size_t i = 0; i < chain.stackable.size(); ++i) {
            const Rigidbody& body = *chain.stackable[i].Get();
            const Rigidbody& followed = i == 0 ? *chain.playerRigidbody : *chain.stackable[i - 1].Get();
            // The expected distance is the sum of the two z scales, taken from the bodies each
            // frame. The first candle follows the character's body, and later ones follow the
            // candle one slot nearer to the character.
            const float ab = body.GetTransform().localScale.z + followed.GetTransform().localScale.z;
            EXPECT_NEAR(body.Position().z, followed.Position().z + ab, 1e-4f)
                << "frame " << frame << " candle " << i;
            EXPECT_LE(std::abs(body.Position().x - followed.Position().x),
                      c.settings.frontStackMaxXDistance + 1e-5f);
        }
        widestBend = std::max(
            widestBend, std::abs(chain.stackable.back()->Position().x - chain.playerRigidbody->Position().x));
    }
    EXPECT_GT(widestBend, 0.5f) << "the chain should visibly bend on a swerve";
}

TEST(Chain, ACandleTouchedByTheCharacterAndAChainCandleInOneStepJoinsOnce) {
    RunTestContext c;
    // The second candle lies far ahead and to the side, so it is still loose after 0.6 seconds and
    // can be handed its contacts by hand.
    c.Load(TrackLevel(CandleAt(0, 3) + "," + CandleAt(1.5f, 30)));
    StartRun(c);
    c.PlaySeconds(0.6);
    ASSERT_EQ(c.rig.chain->stackable.size(), 1u);
    CollectableCandle* loose = nullptr;
    for (CollectableCandle* k : Candles(c))
        if (k->collectable) loose = k;
    ASSERT_NE(loose, nullptr);
    Collider& playerCollider = *c.rig.player->GetComponent<Collider>();
    Collider& chainCollider = *c.rig.chain->stackable[0]->GetComponent<Collider>();
    // Both contacts are delivered directly with no step in between. The second one arrives when
    // the first has already put the candle in the chain, and must neither add it again nor count
    // its price twice: 2 candles, price 2.
    loose->SendTriggerEnter(playerCollider);
    loose->SendTriggerEnter(chainCollider);
    EXPECT_EQ(c.rig.chain->stackable.size(), 2u);
    EXPECT_FLOAT_EQ(c.rig.price->GetPrice(), 2.0f);
}

TEST(Chain, AddAfterSegmentInsertsBehindItsCandleOrAtTheFarEnd) {
    RunTestContext c;
    // The two far candles opt out of joining at the end and stay out of reach during the run, so
    // the test can insert them itself.
    c.Load(TrackLevel(Row(3, 4, 3) + "," + CandleAt(0, 60, R"("addToEnd": false)") + "," +
                      CandleAt(0, 80, R"("addToEnd": false)")));
    StartRun(c);
    c.PlaySeconds(1.5);
    FrontStackMovementManager& chain = *c.rig.chain;
    ASSERT_EQ(chain.stackable.size(), 3u);
    std::vector<Rigidbody*> before = chain.Bodies();
    Rigidbody* middle = nullptr;
    Rigidbody* other = nullptr;
    // The first loose candle found becomes the middle one and the second the other. Which is which
    // does not matter, as both are set up alike.
    for (CollectableCandle* k : Candles(c)) {
        if (!k->collectable) continue;
        (middle ? other : middle) = k->Object().GetComponent<Rigidbody>();
    }
    ASSERT_TRUE(middle && other);
    // Inserting after slot 0 puts the new body in slot 1 and moves the old slots 1 and 2 up by
    // one.
    chain.AddAfterSegment(middle, before[0]);
    EXPECT_EQ(chain.Bodies(), (std::vector<Rigidbody*>{before[0], middle, before[1], before[2]}));
    // Touched by the character itself: there is no chain candle to follow, so it goes to the end.
    chain.AddAfterSegment(other, chain.playerRigidbody);
    EXPECT_EQ(chain.stackable.back().Get(), other);
    // Velocities are kept in a list parallel to the candles, so both ways of inserting must grow
    // the two lists together.
    EXPECT_EQ(chain.stackableVelocity.size(), chain.stackable.size());
}

TEST(Chain, ACandleDestroyedWhileHeldLeavesTheChainAndTheRestFollowOn) {
    RunTestContext c;
    c.Load(TrackLevel(Row(3, 4, 3)));
    StartRun(c);
    c.PlaySeconds(1.5);
    FrontStackMovementManager& chain = *c.rig.chain;
    ASSERT_EQ(chain.stackable.size(), 3u);
    const std::vector<Rigidbody*> before = chain.Bodies();
    // From here on the middle pointer must not be dereferenced. The checks below use only the
    // first and last bodies.
    c.GetScene().Destroy(before[1]->Object());
    c.PlaySeconds(0.5);  // steps that would read the destroyed body if the chain still held it
    EXPECT_EQ(chain.stackable.size(), 2u) << "no entry is left for the destroyed candle";
    EXPECT_EQ(chain.Bodies(), (std::vector<Rigidbody*>{before[0], before[2]}));
    EXPECT_EQ(chain.stackableVelocity.size(), 2u);
    // The last candle now follows the first directly, so after half a second on a straight run the
    // two should be nearly in line.
    EXPECT_NEAR(before[2]->Position().x, before[0]->Position().x, 0.2f) << "the rest still follows";
}

TEST(Chain, EntriesSwappedFromOutsideArePlacedAsTheCandlesTheyNowHold) {
    RunTestContext c;
    c.Load(TrackLevel(Row(2, 4, 3)));
    StartRun(c);
    c.PlaySeconds(1.5);
    FrontStackMovementManager& chain = *c.rig.chain;
    ASSERT_EQ(chain.stackable.size(), 2u);
    Rigidbody* lying = nullptr;
    Rigidbody* upright = nullptr;
    // With just two candles, both held, slot 0 gives the one that stays lying and the other slot
    // the one to be stood up.
    for (CollectableCandle* k : Candles(c)) {
        const int slot = chain.FindStackable(k->Body());
        (slot == 0 ? lying : upright) = k->Body();
    }
    ASSERT_TRUE(lying && upright);
    upright->GetComponent<CollectableCandle>()->StandUpright();
    // Standing up takes time, so the pose is confirmed before the swap. Otherwise a half-turned
    // candle could blur the result.
    c.PlaySeconds(1.5);
    ASSERT_TRUE(upright->GetComponent<CollectableCandle>()->IsUpright());
    // Same size, other candles in the slots: each must be placed by its own pose.
    std::swap(chain.stackable[0], chain.stackable[1]);
    c.PlaySeconds(1);
    // The two poses are measured differently: the upright candle's bounds must touch height 0,
    // while the lying one's centre must sit at its z scale. A pose remembered by slot instead of
    // by candle would get both wrong after the swap.
    EXPECT_NEAR(upright->GetComponent<MeshRenderer>()->WorldBounds().min.y, 0.0f, 0.02f)
        << "stands on its end";
    EXPECT_NEAR(lying->Position().y, lying->GetTransform().localScale.z, 0.02f) << "lies on its side";
}

#ifdef WX_ASSERTS
// Built only with asserts on, since the tests expect an assert to end the process. The threadsafe
// style starts the test binary afresh for each death check, so the whole setup sits inside the
// dying statement and the parent's state is untouched.
TEST(ChainDeathTest, ASlotOutsideTheChainOrAListOutOfStepStopsTheGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto chainOf = [](RunTestContext& c) -> FrontStackMovementManager& {
        c.Load(TrackLevel(Row(2, 4, 3)));
        StartRun(c);
        c.PlaySeconds(1.5);
        return *c.rig.chain;
    };
    // The size is one past the last valid slot: with two candles, index 2. The text is matched
    // against what the dying process prints, so it has to stay in step with the assert's message.
    EXPECT_DEATH(
        {
            RunTestContext c;
            FrontStackMovementManager& chain = chainOf(c);
            chain.RemoveAt(chain.stackable.size());
        },
        "erased together");
    // Dropping one velocity leaves two candles with one velocity. Nothing is noticed at that
    // moment; the step that follows has to catch it.
    EXPECT_DEATH(
        {
            RunTestContext c;
            FrontStackMovementManager& chain = chainOf(c);
            chain.stackableVelocity.pop_back();
            c.Step(1);
        },
        "one per candle");
}
#endif

TEST(Chain, RemovingCandleZeroLosesTheLevelUnlessACandleReachedTheFinish) {
    for (bool finished : {false, true}) {
        // Declared before the context, so it is destroyed after it and its handlers stay valid
        // while the context is torn down.
        EventCounter events;
        RunTestContext c;
        c.Load(TrackLevel(Row(3, 4, 3)));
        StartRun(c);
        c.PlaySeconds(1.5);
        FrontStackMovementManager& chain = *c.rig.chain;
        ASSERT_EQ(chain.stackable.size(), 3u);
        std::vector<Rigidbody*> bodies = chain.Bodies();
        // The same removal must not count as a loss once a candle has reached the finish, so this
        // call is the only difference between the two rounds.
        if (finished) chain.ReachFinish();
        chain.RemoveCandle(bodies[0]);
        EXPECT_TRUE(chain.stackable.empty());
        EXPECT_EQ(events.lost, finished ? 0 : 1) << "finished " << finished;
        // The candles ahead broke off: their price left the total, they fly.
        EXPECT_FLOAT_EQ(c.rig.price->GetPrice(), 1.0f);
        // Starts at 1 because slot 0 is the removed candle itself. The price went from 3 to 1: the
        // two candles that broke off took 1 each, while the removed one's share stayed in the
        // total.
        for (size_t i = 1; i < bodies.size(); ++i) {
            EXPECT_EQ(bodies[i]->Object().Tag(), tags::kCollectableCandle);
            EXPECT_FALSE(bodies[i]->isKinematic);
            EXPECT_EQ(bodies[i]->velocity, c.settings.chainBreakVelocity);
        }
    }
}

// The hit candle normally breaks off together with those ahead of it: a hit on slot 2 of four
// leaves slots 0 and 1. A hit on slot 0 spares that candle, so 1 is left instead of 0 and the
// level is not lost.
TEST(Chain, TheCrusherBreaksFromTheHitCandleButNeverCandleZero) {
    struct Case {
        int hit;
        size_t left;
    };
    for (const Case k : {Case{0, 1}, Case{2, 2}}) {
        EventCounter events;
        RunTestContext c;
        c.Load(TrackLevel(Row(4, 4, 3)));
        StartRun(c);
        c.PlaySeconds(2);
        ASSERT_EQ(c.rig.chain->stackable.size(), 4u);
        c.rig.chain->BreakAfter(c.rig.chain->stackable[static_cast<size_t>(k.hit)].Get());
        EXPECT_EQ(c.rig.chain->stackable.size(), k.left) << "hit " << k.hit;
        EXPECT_FLOAT_EQ(c.rig.price->GetPrice(), static_cast<float>(k.left));
        EXPECT_EQ(events.lost, 0);
        EXPECT_EQ(c.platform.HapticsPlayed().back(), HapticKind::Warning);
    }
}

TEST(Chain, BrokenOffCandlesFlyLandAndCanBePickedUpAgain) {
    RunTestContext c;
    c.Load(TrackLevel(Row(3, 4, 3)));
    StartRun(c);
    c.PlaySeconds(1.5);
    Rigidbody* flying = c.rig.chain->stackable[2].Get();
    // Slots 1 and 2 both break off here. The test follows the farther one, whose pointer was taken
    // while it was still in the chain.
    c.rig.chain->BreakAfter(c.rig.chain->stackable[1].Get());
    c.rig.movement->StopSplineFollow();  // stand still, so it lands ahead untouched
    c.PlaySeconds(0.3);
    EXPECT_GT(flying->Position().y, 0.6f) << "thrown up";
    c.PlaySeconds(2.5);
    auto* candle = flying->GetComponent<CollectableCandle>();
    // Landing makes the candle collectable again and holds it in place, at a height equal to its y
    // scale. A body left dynamic would keep being simulated.
    EXPECT_TRUE(candle->collectable);
    EXPECT_TRUE(flying->isKinematic);
    EXPECT_NEAR(flying->Position().y, flying->GetTransform().localScale.y, 1e-4f);
    EXPECT_EQ(flying->Object().Tag(), tags::kCollectableCandle);
}

// Only a candle that can land is paired with the platform: the chain's candles and the character
// are held in place and never tested against it.
TEST(Chain, OnlyLooseCandlesArePairedWithThePlatform) {
    RunTestContext c;
    c.Load(TrackLevel(Row(3, 4, 3)));
    StartRun(c);
    c.PlaySeconds(1.5);
    ASSERT_EQ(c.rig.chain->stackable.size(), 3u);
    // Counts the trigger pairs that involve the platform and, on each call, also checks that the
    // other collider has a body free to move. The platform may be on either side of a pair, so
    // both sides are looked at.
    auto platformPairs = [&] {
        int n = 0;
        for (const auto& [a, b] : c.engine.Physics().TriggerPairs())
            for (const Collider* side : {static_cast<const Collider*>(a), static_cast<const Collider*>(b)})
                if (side->Object().CompareTag(tags::kPlatform)) {
                    const Collider* other = side == a ? b : a;
                    const Rigidbody* body = other->AttachedRigidbody();
                    EXPECT_TRUE(body && !body->isKinematic) << other->Object().name;
                    ++n;
                }
        return n;
    };
    EXPECT_EQ(platformPairs(), 0);
    c.rig.chain->BreakAfter(c.rig.chain->stackable[1].Get());
    c.rig.movement->StopSplineFollow();
    int loose = 0;
    // The highest count is kept across 120 steps, about 2.7 seconds, because a pair lasts only
    // while the candle is loose. Once it has landed it is held again, and a single check at the
    // end could find none.
    for (int i = 0; i < 120; ++i) {
        c.PlaySeconds(1.0 / 45.0);
        loose = std::max(loose, platformPairs());
    }
    EXPECT_GT(loose, 0) << "the broken-off candle meets the platform on its way down";
}

// The character runs faster (9) than broken-off candles fly forward (6): it catches them. They
// must not pile up on the chain; they bump into each other, land ahead of it and join again.
TEST(Chain, CandlesBrokenOffAheadOfTheRunningCharacterLandAndJoinAgain) {
    RunTestContext c;
    c.Load(TrackLevel(Row(5, 4, 2)));
    StartRun(c);
    c.PlaySeconds(2);
    ASSERT_EQ(c.rig.chain->stackable.size(), 5u);
    const std::vector<Rigidbody*> bodies = c.rig.chain->Bodies();
    c.rig.chain->BreakAfter(bodies[1]);
    ASSERT_EQ(c.rig.chain->stackable.size(), 1u);
    // The deepest overlap seen between two flying candles. Brief contact is normal when they bump,
    // so a small depth is allowed instead of none.
    float deepest = 0;
    // Ends early once the chain is whole again, and otherwise gives up after 45 frames. The inner
    // loops start at 1 because the first candle never left the chain.
    for (int frame = 0; frame < 45 && c.rig.chain->stackable.size() < bodies.size(); ++frame) {
        c.Play(1);
        for (size_t i = 1; i < bodies.size(); ++i)
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                // Skips a pair as soon as either candle has landed or rejoined, since only two
                // candles in flight are under test here.
                if (bodies[i]->isKinematic || bodies[j]->isKinematic) continue;
                ShapeContact contact;
                // The contact is filled by the overlap test, so its depth is read only when that
                // test reports an overlap.
                if (ShapesOverlap(bodies[i]->GetComponent<Collider>()->ComputeWorldShape(),
                                  bodies[j]->GetComponent<Collider>()->ComputeWorldShape(), &contact))
                    deepest = std::max(deepest, contact.depth);
            }
    }
    EXPECT_EQ(c.rig.chain->stackable.size(), bodies.size()) << "all picked up again within a second";
    EXPECT_LT(deepest, 0.05f) << "flying candles do not pass through each other";
    for (Rigidbody* b : bodies) EXPECT_NEAR(b->Position().y, b->GetTransform().localScale.y, 0.02f);
}

// What the loss label shows when the chain breaks: nothing while the pieces can still be picked
// up; a gain for each one picked up again; a loss only for a piece the character has passed.
TEST(Chain, BrokenOffCandlesAreLostOnlyOnceLeftBehindAndComeBackAsAGain) {
    for (bool leaveOneBehind : {false, true}) {
        SCOPED_TRACE(leaveOneBehind ? "one left behind" : "all picked up again");
        RunTestContext c;
        c.Load(TrackLevel(Row(5, 4, 2)));
        StartRun(c);
        c.PlaySeconds(2);
        const std::vector<Rigidbody*> bodies = c.rig.chain->Bodies();
        ASSERT_EQ(bodies.size(), 5u);
        const TextLabel* label = c.rig.price->lossLabel->label;
        const float whole = c.rig.price->GetPrice();
        c.rig.chain->BreakAfter(bodies[1]);
        EXPECT_LT(c.rig.price->GetPrice(), whole) << "the tally counts the break at once";
        EXPECT_FALSE(label->Object().ActiveSelf()) << "no loss while the pieces lie ahead";
        // Moves the farthest candle 4 units behind the character, so that it counts as passed and
        // cannot be picked up again.
        if (leaveOneBehind) {
            const glm::vec3 p = bodies[4]->Position();
            bodies[4]->SetPosition({p.x, p.y, c.rig.player->GetTransform().Position().z - 4});
        }
        std::vector<std::string> shown;
        for (int frame = 0; frame < 90; ++frame) {
            c.Play(1);
            // Records a text only when it differs from the last one recorded, so a label that
            // stays up for many frames counts once. The same text shown twice in a row, even with
            // the label hidden in between, also counts once.
            if (label->Object().ActiveSelf() && (shown.empty() || shown.back() != label->text))
                shown.push_back(label->text);
        }
        // The first candle stays throughout. Of the four that broke off, either all return, making
        // 5, or the one moved back is missing, making 4.
        const size_t back = leaveOneBehind ? 4 : 5;
        EXPECT_EQ(c.rig.chain->stackable.size(), back);
        // The leading sign alone tells losses from gains, so the amounts may vary with how the
        // pick-ups are grouped.
        const auto losses =
            std::count_if(shown.begin(), shown.end(), [](const std::string& t) { return t[0] == '-'; });
        const auto gains =
            std::count_if(shown.begin(), shown.end(), [](const std::string& t) { return t[0] == '+'; });
        EXPECT_EQ(losses, leaveOneBehind ? 1 : 0) << "only the piece left behind is lost";
        EXPECT_GT(gains, 0) << "a re-collect reads as a gain";
        if (leaveOneBehind) {
            EXPECT_EQ(
                *std::find_if(shown.begin(), shown.end(), [](const std::string& t) { return t[0] == '-'; }),
                "-1$");
        }
    }
}

TEST(Finish, CandlesLeaveFromTheFarEndIntoTheSpotsAndKeepTheirPrice) {
    EventCounter events;
    RunTestContext c;
    c.Load(
        TrackLevel(Row(3, 4, 3) + R"(, {"type": "finishLine", "position": [0, 0, 40], "size": [6, 3, 1]})"));
    StartRun(c);
    c.PlaySeconds(1.5);
    std::vector<Rigidbody*> bodies = c.rig.chain->Bodies();
    ASSERT_EQ(bodies.size(), 3u);
    FinishLine* line = c.GetScene().FindObjectOfType<FinishLine>();
    c.PlaySeconds(5);
    EXPECT_TRUE(c.rig.chain->stackable.empty());
    EXPECT_EQ(events.lost, 0);
    EXPECT_EQ(events.completed, 1);
    // Candles that leave the chain at the finish keep their share of the price, unlike those that
    // break off: the chain is empty, yet the total is still 3.
    EXPECT_FLOAT_EQ(c.rig.price->GetPrice(), 3.0f);
    EXPECT_EQ(line->candleCount, 3);
    // The far-end candle arrived first and took the first spot.
    for (size_t spot = 0; spot < 3; ++spot) {
        // Reverses the order: spot 0 takes the body from slot 2, the candle farthest ahead, and
        // spot 2 takes the one from slot 0.
        const Rigidbody* b = bodies[2 - spot];
        EXPECT_NEAR(glm::distance(b->Position(), line->candleLocations[spot]->Position()), 0.0f, 1e-3f)
            << spot;
        EXPECT_EQ(b->Object().Tag(), tags::kCollectedCandle);
    }
    // Spots beyond the last go on in a further row.
    const size_t n = line->candleLocations.size();
    // Pretends that all the prepared spots are filled, so the next point asked for is the first of
    // the extra row: the z of spot 0 plus one row spacing.
    line->candleCount = static_cast<int>(n);
    const glm::vec3 extra = line->GetTweenPoint();
    EXPECT_NEAR(extra.z, line->candleLocations[0]->Position().z + line->extraRowSpacing, 1e-4f);
}

TEST(PriceTally, CountsOnlyChainMembersAndShowsHalvesToEven) {
    RunTestContext c;
    c.Load(TrackLevel(CandleAt(0, 3) + "," + CandleAt(0, 90)));
    StartRun(c);
    c.PlaySeconds(0.8);
    ASSERT_EQ(c.rig.chain->stackable.size(), 1u);
    PriceManager& price = *c.rig.price;
    // A reference to the label's own text, so each check below sees the latest value without
    // fetching it again.
    const auto& text = c.rig.priceTag->GetComponent<TextLabel>()->text;
    Rigidbody* member = c.rig.chain->stackable[0].Get();
    Rigidbody* loose = nullptr;
    for (CollectableCandle* k : Candles(c))
        if (k->collectable) loose = k->Object().GetComponent<Rigidbody>();
    price.AddToPrice(100, loose);  // a loose candle's report waits until it is collected
    EXPECT_FLOAT_EQ(price.GetPrice(), 1.0f);
    // 1 + 9.5 makes 10.5, which shows as 10, and one more makes 11.5, which shows as 12. It takes
    // both to pin down rounding to even: rounding halves up would show 11 and 12, rounding them
    // down 10 and 11.
    price.AddToPrice(9.5f, member);
    EXPECT_EQ(text, "10 $");  // 10.5
    price.AddToPrice(1.0f, member);
    EXPECT_EQ(text, "12 $");  // 11.5
    // Only the shown text is rounded; the total keeps its half. That is why taking 20 off gives
    // -8.5, shown as -8.
    EXPECT_FLOAT_EQ(price.GetPrice(), 11.5f);
    price.AddToPrice(-20.0f, member);
    EXPECT_EQ(text, "-8 $");  // -8.5
}

TEST(PriceTag, FollowsTheCharacterUntilTheLevelIsLost) {
    RunTestContext c;
    c.Load(TrackLevel());
    StartRun(c);
    c.PlaySeconds(0.5);
    // The offset is measured once the run is under way and compared half a second later, so any
    // constant offset passes and only drift fails.
    const glm::vec3 offset =
        c.rig.priceTag->GetTransform().Position() - c.rig.player->GetTransform().Position();
    c.PlaySeconds(0.5);
    EXPECT_NEAR(
        glm::distance(c.rig.priceTag->GetTransform().Position() - c.rig.player->GetTransform().Position(),
                      offset),
        0.0f, 1e-4f);
    // The event is raised directly, as this track has no candles to lose. The tag must then stay
    // exactly where it was, hence the comparison without a tolerance.
    EventManager::OnSessionLost();
    const glm::vec3 stayed = c.rig.priceTag->GetTransform().Position();
    c.PlaySeconds(0.5);
    EXPECT_EQ(c.rig.priceTag->GetTransform().Position(), stayed);
}

TEST(Chain, PoolsAndSlowPeriodsSetTheSpeedOnTheirEdges) {
    RunTestContext c;
    c.Load(TrackLevel(Row(2, 4, 3)));
    StartRun(c);
    c.PlaySeconds(1.2);
    FrontStackMovementManager& chain = *c.rig.chain;
    PlayerMovementController& m = *c.rig.movement;
    ASSERT_EQ(chain.stackable.size(), 2u);
    // The pool speed applies while at least one candle is in a pool. Lifting the first of two
    // changes nothing; only the last one out brings the initial speed back.
    chain.DrownCandle(chain.stackable[0].Get(), -0.3f, 0.2f);
    chain.DrownCandle(chain.stackable[1].Get(), -0.3f, 0.2f);
    EXPECT_EQ(m.GetSpeed(), c.settings.playerPoolSpeed);
    chain.LiftCandle(chain.stackable[0].Get(), 0.2f);
    EXPECT_EQ(m.GetSpeed(), c.settings.playerPoolSpeed);
    chain.LiftCandle(chain.stackable[1].Get(), 0.2f);
    EXPECT_EQ(m.GetSpeed(), c.settings.initialPlayerSpeed);

    // A long knife slow replaced by a melting call leaves 0.2 s; a slow that ends while candles
    // sit in a pool gives the initial speed back, not the pool speed.
    chain.SlowForDuration(3.0f);
    c.Step(1);
    EXPECT_EQ(m.GetSpeed(), c.settings.playerSlowSpeed);
    chain.DrownCandle(chain.stackable[0].Get(), -0.3f, 0.2f);
    // The newer slow replaces the 3 seconds still running instead of adding to them or losing to
    // the longer one. That is why 0.35 seconds are enough for it to run out, with nothing left of
    // the slow.
    chain.SlowForDuration(0.2f);
    c.PlaySeconds(0.35);
    EXPECT_EQ(chain.SlowDuration(), 0.0f);
    EXPECT_EQ(m.GetSpeed(), c.settings.initialPlayerSpeed);
}

}  // namespace
}  // namespace wx::test
