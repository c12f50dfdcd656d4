/*
 * Checks what the objects on the track do to candles: layers, prices, labels, membership of the
 * chain and the runner's speed. Many tests use StationRun, which collects a chain near the start
 * and keeps the station at z = 150, out of reach; the test then sends trigger events by hand or
 * moves a blade onto a candle. Others let the runner cross the track and read the state
 * afterwards, or step a single object and follow its motion. A candle has its own price and the
 * chain has a tally, and the tests compare both, since an object can change one without the other.
 * Listeners on EventManager are taken off by hand before they go out of scope.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextLabel.h"
#include "engine/math/Rounding.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/UiRect.h"
#include "game/core/AssetCatalog.h"
#include "game/core/EventManager.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/LossLabel.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "game/track/CandleDropper.h"
#include "game/track/GlitterDropper.h"
#include "game/track/GroundSaw.h"
#include "game/track/HazardZones.h"
#include "game/track/KnifeSliceableAsync.h"
#include "game/track/MeshChangingDoor.h"
#include "game/track/PackagingZone.h"
#include "game/track/ShapeMarks.h"
#include "game/track/SliceKnife.h"
#include "game/track/TargetCandlePictureTweener.h"
#include "support/RunTestContext.h"
#include "support/SceneTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace wx::test {
namespace {

// Row(3, 0.7f, 0.55f) gives candles at z = 0.7, 1.25 and 1.8, with no comma after the last.
std::string Row(int n, float z0, float step) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + CandleAt(0, z0 + step * static_cast<float>(i));
    return s;
}

// A level with `n` candles in a row and one station far ahead; collects them all standing still.
struct StationRun {
    RunTestContext c;
    // The settings are written before Load so that the level is built with them. The defaults make
    // a layer worth 2 × 1.25 = 2.5, a value that falls right on a rounding half.
    explicit StationRun(int n, const std::string& station, float multiplier = 1.25f, float perLayer = 2.0f) {
        c.settings.scoreMultiplier = multiplier;
        c.settings.priceAdditionPerLayer = perLayer;
        c.Load(TrackLevel(Row(n, 0.7f, 0.55f) + "," + station));
        c.PlaySeconds(0.5);
    }
    // The list is fetched anew on each call, so an index means the candle at that place now. A
    // test that follows one candle out of the chain has to keep its pointer from before.
    std::vector<Rigidbody*> Chain() { return c.rig.chain->Bodies(); }
    CollectableCandle& Candle(size_t i) { return *Chain()[i]->GetComponent<CollectableCandle>(); }
    Collider& ColliderOf(size_t i) { return *Chain()[i]->GetComponent<Collider>(); }
    // The level must hold a T, as the result is dereferenced at once. With several of one type,
    // search the scene for all of them, as the test with two doors does.
    template <class T>
    T& Station() {
        return *c.GetScene().FindObjectOfType<T>();
    }
    std::string Label(PriceAddingStation& s) { return s.textMeshPro->text; }
    float Price() { return c.rig.price->GetPrice(); }
};

TEST(WaxDropper, OneLayerPerCandleAndStationAndTheLabelRoundsHalvesToEven) {
    StationRun run(
        2, R"({"type": "waxDropper", "position": [0, 0, 150], "size": [5, 2, 3], "color": "#ff6fa5"})");
    ASSERT_EQ(run.Chain().size(), 2u);
    auto& dropper = run.Station<CandleDropper>();
    dropper.SendTriggerEnter(run.ColliderOf(0));
    run.c.Step(2);
    EXPECT_EQ(run.Candle(0).LayerCount(), 2);
    EXPECT_EQ(run.Label(dropper), "+2$");  // 2 × 1.25 = 2.5 shows 2
    EXPECT_EQ(run.c.rig.chain->DrownedCount(), 1);
    // One sunk candle is enough to slow the whole run.
    EXPECT_EQ(run.c.rig.movement->GetSpeed(), run.c.settings.playerPoolSpeed);

    // Leaving and coming back: it sinks again, but no second layer and no new value.
    dropper.SendTriggerExit(run.ColliderOf(0));
    EXPECT_EQ(run.c.rig.chain->DrownedCount(), 0);
    dropper.SendTriggerEnter(run.ColliderOf(0));
    run.c.Step(2);
    EXPECT_EQ(run.Candle(0).LayerCount(), 2);
    EXPECT_EQ(run.c.rig.chain->DrownedCount(), 1);
    EXPECT_EQ(run.Label(dropper), "+2$");

    dropper.SendTriggerEnter(run.ColliderOf(1));
    run.c.Step(2);
    // The station sums the unrounded values: 2.5 + 2.5 = 5. Adding up the rounded labels would
    // give 4.
    EXPECT_EQ(run.Label(dropper), "+5$");
    // Two candles at 1 each and two layers at 2.5 make 7, so the repeat visit has cost nothing and
    // paid nothing.
    EXPECT_FLOAT_EQ(run.Price(), 2 + 2 * 2.5f);
    // The grown candle keeps its wax in the material once it leaves the pool.
    dropper.SendTriggerExit(run.ColliderOf(1));
    const Material* m = run.Chain()[1]->GetComponent<MeshRenderer>()->MaterialFor(0);
    // The candle began with one layer, so the dropped wax is layer 2 and its colour goes in the
    // slot of that number.
    EXPECT_EQ(m->GetColor("Color_2"), dropper.color);
}

TEST(WaxDropper, LooseCandlesAndCandlesOutsideTheChainGetNothing) {
    StationRun run(1,
                   R"({"type": "waxDropper", "position": [0, 0, 150], "size": [5, 2, 3], "color": "#ff6fa5"},
                        {"type": "candle", "position": [2, 0, 60]})");
    auto& dropper = run.Station<CandleDropper>();
    CollectableCandle* loose = nullptr;
    // The level has one candle in the chain and one still lying on the track; the collectable flag
    // tells them apart.
    for (auto* k : run.c.GetScene().FindObjectsOfType<CollectableCandle>())
        if (k->collectable) loose = k;
    ASSERT_NE(loose, nullptr);
    // The event is the same as for a chain candle, so it is the dropper that has to turn the loose
    // one away, leaving both its layers and its pool state as they were.
    dropper.SendTriggerEnter(*loose->Object().GetComponent<Collider>());
    run.c.Step(2);
    EXPECT_EQ(loose->LayerCount(), 1);
    EXPECT_FALSE(loose->InPool());
}

// Two pools side by side, both entered in the same physics step, then a third one.
const char* kPoolsSideBySide = R"(,
    {"type": "waxDropper", "position": [0, 0, 20], "size": [5, 2, 3], "color": "#ff6fa5"},
    {"type": "waxDropper", "position": [0, 0, 20], "size": [5, 2, 3], "color": "#6fd0ff"},
    {"type": "waxDropper", "position": [0, 0, 30], "size": [5, 2, 3], "color": "#9dff6f"})";

TEST(WaxDropper, PoolsEnteredInOneStepNeverGiveANinthLayer) {
    RunTestContext c;
    // Seven colours give the candle seven layers on arrival, which leaves room for one more. Both
    // pools at z = 20 are entered in the same step, so the limit has to hold between two drops
    // that start together.
    c.Load(TrackLevel(CandleAt(0, 4, R"("colors": ["#fff3dc", "#ff6fa5", "#6fd0ff", "#ffd23f", "#9dff6f",
                                                   "#b57dff", "#ff8a3d"])") +
                      kPoolsSideBySide));
    c.rig.movement->StartMovement();
    c.rig.movement->SetSpeed(c.settings.initialPlayerSpeed);
    c.PlaySeconds(8);
    // The third pool ends at z = 31.5. Short of that, the checks below would say nothing about it.
    ASSERT_GT(c.rig.player->GetTransform().Position().z, 35.0f);
    ASSERT_EQ(c.rig.chain->stackable.size(), 1u);
    CollectableCandle& candle = *c.rig.chain->stackable[0]->GetComponent<CollectableCandle>();
    EXPECT_EQ(candle.LayerCount(), CollectableCandle::kMaxLayers);
    // Seven authored layers are priced as dropped ones, and one pool had room for its layer.
    const float perLayer = c.settings.priceAdditionPerLayer * c.settings.scoreMultiplier;
    // Six layers above the first and one dropped layer make seven paid ones. The pools that found
    // the candle full must add nothing, to its price or to the tally.
    EXPECT_FLOAT_EQ(candle.Price(), 1 + 7 * perLayer);
    EXPECT_FLOAT_EQ(c.rig.price->GetPrice(), 1 + 7 * perLayer);
    // Out of the pools the candle wears its own wax again, all eight layers of it.
    const Material* m = candle.Object().GetComponent<MeshRenderer>()->MaterialFor(0);
    ASSERT_NE(m, nullptr);
    // Layer numbers start at 1 in the material and in colors alike, so the same n serves both.
    for (int n = 1; n <= CollectableCandle::kMaxLayers; ++n)
        EXPECT_EQ(m->GetColor("Color_" + std::to_string(n)), candle.colors[static_cast<size_t>(n)]) << n;
    // Which of the two pools at z = 20 gets the free layer is left open. The colour of the third
    // pool would mean that a full candle had been changed.
    EXPECT_TRUE(candle.colors[8] == *ParseHexColor("#ff6fa5") ||
                candle.colors[8] == *ParseHexColor("#6fd0ff"));
    // Three pools were entered, two of them at once, and the count of sunk candles must still come
    // back to zero, or the runner would stay slow.
    EXPECT_EQ(c.rig.chain->DrownedCount(), 0);
    EXPECT_EQ(c.rig.movement->GetSpeed(), c.settings.initialPlayerSpeed);
}

// A crusher slams down on the chain while it wades through a pool.
const char* kCrusherOverPool = R"(,
    {"type": "waxDropper", "position": [0, 0, 40], "size": [5, 2, 8], "color": "#ff6fa5"},
    {"type": "crusher", "position": [0, 0, 40], "size": [5, 1, 1.5], "period": 1.0})";

TEST(WaxDropper, CandlesLeavingTheChainInAPoolRiseAndTheRunnerSpeedsUpAgain) {
    {
        RunTestContext c;
        // The candles lie at z = 4 to 12 and the pool spans 36 to 44, so the chain is complete
        // before it wades in.
        c.Load(TrackLevel(Row(5, 4, 2) + kCrusherOverPool));
        c.rig.movement->StartMovement();
        c.rig.movement->SetSpeed(c.settings.initialPlayerSpeed);
        bool broke = false;
        // The run ends beyond the pool. The limit of 30 s keeps a runner that got stuck from
        // looping for good.
        while (c.rig.player->GetTransform().Position().z < 50 && c.engine.GetTime().time < 30) {
            const size_t before = c.rig.chain->stackable.size();
            c.Play(1);
            // True only if at least two candles go in one step: from 5 to 3 gives 4 < 5, while
            // from 5 to 4 gives 5 < 5 and does not count.
            broke |= c.rig.chain->stackable.size() + 1 < before;
        }
        ASSERT_TRUE(broke) << "the crusher knocked candles off in the pool";
        // The time limit catches a runner that stayed at pool speed for long after the break; the
        // speed check below sees only the end state.
        EXPECT_LT(c.engine.GetTime().time, 14.0) << "the runner got through at its own speed";
        EXPECT_EQ(c.rig.chain->DrownedCount(), 0);
        EXPECT_EQ(c.rig.movement->GetSpeed(), c.settings.initialPlayerSpeed);
        // The search covers the scene, not the chain, so candles that were knocked off are checked
        // too.
        for (CollectableCandle* k : c.GetScene().FindObjectsOfType<CollectableCandle>())
            EXPECT_FALSE(k->InPool());
    }
    // Every way out of the chain counts a sunk candle out.
    const std::vector<std::pair<const char*, std::function<void(FrontStackMovementManager&)>>> ways = {
        {"broken off", [](FrontStackMovementManager& chain) { chain.BreakAfter(chain.stackable[1].Get()); }},
        {"lost",
         [](FrontStackMovementManager& chain) {
             // Candle 1 is the middle one of three, so losing it takes candle 2 out as well.
             chain.stackable[1]->GetComponent<CollectableCandle>()->LoseCandle();
         }},
        {"burnt away",
         [](FrontStackMovementManager& chain) {
             chain.stackable[1]->GetComponent<CollectableCandle>()->RemoveColorLayer();
         }},
    };
    for (const auto& [name, leave] : ways) {
        StationRun run(
            3, R"({"type": "waxDropper", "position": [0, 0, 150], "size": [5, 2, 3], "color": "#ff6fa5"})");
        auto& dropper = run.Station<CandleDropper>();
        // Candle 0 stays out of the pool. It is the one left in the chain afterwards, so the count
        // has to fall from 2 all the way to 0.
        dropper.SendTriggerEnter(run.ColliderOf(1));
        dropper.SendTriggerEnter(run.ColliderOf(2));
        run.c.Step(2);
        for (size_t i : {1u, 2u}) run.Candle(i).RemoveColorLayer();  // back to one layer, to burn away
        ASSERT_EQ(run.c.rig.chain->DrownedCount(), 2) << name;
        leave(*run.c.rig.chain);
        EXPECT_EQ(run.Chain().size(), 1u) << name;
        EXPECT_EQ(run.c.rig.chain->DrownedCount(), 0) << name;
        EXPECT_EQ(run.c.rig.movement->GetSpeed(), run.c.settings.initialPlayerSpeed) << name;
    }
}

TEST(GlitterStation, GivesGlitterOncePerCandleWithoutTheMembershipTest) {
    StationRun run(1, R"({"type": "glitterStation", "position": [0, 0, 150], "size": [5, 3, 2]})");
    auto& station = run.Station<GlitterDropper>();
    // A chain candle is taken out of the chain but keeps its tag: it still gets the glitter and
    // the value shows on the label and in its own price, not in the tally.
    Rigidbody* body = run.Chain()[0];
    run.c.rig.chain->ReachFinish();
    run.c.rig.chain->RemoveCandle(body);
    // Read after the removal, so that a later difference could come only from the glitter.
    const float tally = run.Price();
    station.SendTriggerEnter(*body->GetComponent<Collider>());
    // The second entry of the same candle must be ignored: one payment in the price below and one
    // entry in ProcessedCandles.
    station.SendTriggerEnter(*body->GetComponent<Collider>());
    auto* candle = body->GetComponent<CollectableCandle>();
    EXPECT_FLOAT_EQ(candle->Price(), 1 + run.c.settings.priceAdditionPerTexture * 1.25f);
    EXPECT_FLOAT_EQ(run.Price(), tally);
    EXPECT_NE(body->GetComponent<MeshRenderer>()->MaterialFor(0)->GetTexture("_GlitterTexture"), nullptr);
    EXPECT_EQ(station.ProcessedCandles().size(), 1u);
}

TEST(ShapeDoor, ASecondDoorChangesTheMeshButAddsNothing) {
    StationRun run(1, R"({"type": "shapeDoor", "position": [0, 0, 150], "size": [5, 3, 1], "newMesh": "star"},
                        {"type": "shapeDoor", "position": [0, 0, 170], "size": [5, 3, 1], "newMesh": "heart"})");
    auto doors = run.c.GetScene().FindObjectsOfType<MeshChangingDoor>();
    ASSERT_EQ(doors.size(), 2u);
    doors[0]->SendTriggerEnter(run.ColliderOf(0));
    // Only the change from this mesh is checked, so the test holds whichever door comes first in
    // the list.
    const auto star = run.Chain()[0]->GetComponent<MeshRenderer>()->mesh;
    doors[1]->SendTriggerEnter(run.ColliderOf(0));
    EXPECT_NE(run.Chain()[0]->GetComponent<MeshRenderer>()->mesh, star);
    EXPECT_EQ(doors[1]->textMeshPro->text, "+0$");
    EXPECT_TRUE(doors[1]->textMeshPro->Object().ActiveSelf()) << "the label pops even at +0$";
    // The tally has the candle's 1 and a single mesh payment, although both doors have changed the
    // shape.
    EXPECT_FLOAT_EQ(run.Price(), 1 + run.c.settings.priceAdditionPerMesh * 1.25f);
}

// How high the mesh reaches once rolled by `degrees` about its long axis.
float TopWhenRolled(const Mesh& mesh, float degrees) {
    // The long axis is x, so the roll leaves x alone and only trades height for depth.
    const glm::quat roll = glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
    // Starts far below the vertices, so the first one read replaces it.
    float top = -1e9f;
    for (const Vertex& v : mesh.Vertices()) top = std::max(top, (roll * v.position).y);
    return top;
}

TEST(ShapeDoor, TheNewShapeStandsOutOnTheBodyFromAboveHoweverTheCandleHasRolledUntilItIsCut) {
    StationRun run(1,
                   R"({"type": "shapeDoor", "position": [0, 0, 150], "size": [5, 3, 1], "newMesh": "star"})");
    run.c.GetScene().FindObjectOfType<MeshChangingDoor>()->SendTriggerEnter(run.ColliderOf(0));
    SceneObject& candle = run.Chain()[0]->Object();
    MeshRenderer& body = *candle.GetComponent<MeshRenderer>();
    // This compares pointers: the body has to hold the shared star mesh itself, not a copy with
    // the marks worked into it.
    EXPECT_EQ(body.mesh, CandleMesh("star")) << "the chain and the knife still work with the plain shape";
    ShapeMarks* marks = run.c.GetScene().FindObjectOfType<ShapeMarks>();
    ASSERT_TRUE(marks);
    // As a child of the candle, the marks move and roll along with it.
    EXPECT_TRUE(marks->GetTransform().IsChildOf(candle.GetTransform()));
    run.c.Step();
    const MeshRenderer& drawn = *marks->GetComponent<MeshRenderer>();
    ASSERT_TRUE(drawn.IsActiveAndEnabled() && drawn.mesh);
    // A quarter turn at a time brings a different side to the top. The marks must rise at least
    // 0.05 above the body in all four positions, or they would vanish from view as the candle
    // rolls.
    for (float roll : {0.0f, 90.0f, 180.0f, 270.0f})
        EXPECT_GT(TopWhenRolled(*drawn.mesh, roll), TopWhenRolled(*body.mesh, roll) + 0.05f)
            << "rolled " << roll;
    EXPECT_EQ(drawn.MaterialFor(0), body.MaterialFor(0)) << "in the candle's own wax";

    // Cut (its mesh replaced by a piece), the marks go.
    body.mesh = std::make_shared<Mesh>(*body.mesh);
    run.c.Step();
    EXPECT_FALSE(drawn.IsActiveAndEnabled());
}

TEST(PackagingZone, ALooseCandleIsWrappedOnTheTrackAndCreditedWhenCollected) {
    RunTestContext c;
    c.settings.scoreMultiplier = 1.25f;
    c.Load(TrackLevel(CandleAt(0, 4) +
                      R"(, {"type": "packagingZone", "position": [0, 0, 4], "size": [5, 3, 2]})"));
    // The zone reaches from z = 3 to 5 and so covers the candle at 4. The runner has not started,
    // which leaves the candle uncollected while the zone acts on it.
    c.Step(3);
    const float wrapped = 1 + c.settings.priceAdditionForPackaging * 1.25f;
    CollectableCandle* loose = c.GetScene().FindObjectOfType<CollectableCandle>();
    ASSERT_FLOAT_EQ(loose->Price(), wrapped) << "wrapped where it lies";
    // The candle is worth more already, but the tally counts only what the chain has collected.
    EXPECT_FLOAT_EQ(c.rig.price->GetPrice(), 0.0f);
    c.rig.movement->StartMovement();
    c.rig.movement->SetSpeed(c.settings.initialPlayerSpeed);
    c.PlaySeconds(1.0);
    ASSERT_EQ(c.rig.chain->stackable.size(), 1u);
    // Collecting pays the whole wrapped price at once. Meeting the zone again as part of the chain
    // must not add the packaging a second time.
    EXPECT_FLOAT_EQ(c.rig.price->GetPrice(), wrapped);
}

TEST(MeltingZone, MeltingAddsUpAcrossVisitsAndTakesALayerAtTheFullDuration) {
    StationRun run(2, R"({"type": "meltingZone", "position": [0, 0, 150], "size": [5, 2, 3]})");
    // Set after the level was loaded, so the zone has to read the duration while it melts, not
    // keep a copy from the start.
    run.c.settings.totalMeltDuration = 0.2f;  // ten physics steps
    CollectableCandle& candle = run.Candle(1);
    candle.SetLayerCount(2);
    auto& zone = run.Station<CandleMeltingZone>();
    Collider& col = run.ColliderOf(1);
    // One stay event stands for one physics step of 0.02 s, so six of them make 0.12 s.
    for (int i = 0; i < 6; ++i) zone.SendTriggerStay(col);
    zone.SendTriggerExit(col);
    // Leaving the zone must neither take the layer early nor clear the time gathered so far.
    EXPECT_EQ(candle.LayerCount(), 2);
    EXPECT_NEAR(candle.MeltedDuration(), 0.12f, 1e-5f);
    for (int i = 0; i < 3; ++i) zone.SendTriggerStay(col);
    EXPECT_EQ(candle.LayerCount(), 2) << "0.18 s of 0.2";
    // The tenth step in all brings the sum to 0.2 s. The layer goes and the time returns to zero,
    // so the next layer starts afresh.
    zone.SendTriggerStay(col);
    EXPECT_EQ(candle.LayerCount(), 1);
    EXPECT_EQ(candle.MeltedDuration(), 0.0f);
    const auto& log = run.c.platform.LogLines();
    // Ten stay events came in two visits with one exit between them, hence two lines.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Melt"), 2) << "one line per visit, not per step";
}

TEST(BurningZone, TheFrontCandleSurvivesUnlessTheLevelMayBeLostThatWay) {
    for (bool canFail : {false, true}) {
        StationRun run(2, R"({"type": "burningZone", "position": [0, 0, 150], "size": [5, 2, 2]})");
        // Changed after loading, so the rule has to be looked up when the candle enters the fire.
        run.c.settings.canFailGame = canFail;
        auto& zone = run.Station<CandleBurningZone>();
        Rigidbody* front = run.Chain()[0];
        // The front candle has a single layer, so this entry would burn it away if nothing held it
        // back.
        zone.SendTriggerEnter(*front->GetComponent<Collider>());
        run.c.Step(1);
        EXPECT_EQ(run.c.rig.chain->stackable.empty(), canFail) << "canFailGame " << canFail;
        // The warning is felt in both cases, also when the candle survives.
        EXPECT_EQ(run.c.platform.HapticsPlayed().back(), HapticKind::Warning);
    }
    // Any other chain candle on its last layer burns away, and those ahead break off.
    StationRun run(3, R"({"type": "burningZone", "position": [0, 0, 150], "size": [5, 2, 2]})");
    auto& zone = run.Station<CandleBurningZone>();
    // Candle 1 burns and candle 2 breaks off with it, which leaves candle 0 and its price of 1.
    zone.SendTriggerEnter(run.ColliderOf(1));
    EXPECT_EQ(run.Chain().size(), 1u);
    EXPECT_FLOAT_EQ(run.Price(), 1.0f);
}

TEST(LossLabel, EveryFinalLossFromTheChainShowsItsWorthInRedOverTheCandleAndFades) {
    const std::vector<std::pair<const char*, std::function<void(StationRun&)>>> ways = {
        {"a layer melts or burns", [](StationRun& r) { r.Candle(1).RemoveColorLayer(); }},
        {"the last layer burns away", [](StationRun& r) { r.Candle(2).RemoveColorLayer(); }},
        {"a candle is lost", [](StationRun& r) { r.Candle(2).LoseCandle(); }},
    };
    // Candle 2 is the last in the chain, so when it goes no other candle adds to the loss. Candle
    // 1 has a layer to spare and stays.
    for (const auto& [name, lose] : ways) {
        SCOPED_TRACE(name);
        StationRun run(
            3, R"({"type": "waxDropper", "position": [0, 0, 150], "size": [5, 2, 3], "color": "#ff6fa5"})");
        run.Station<CandleDropper>().SendTriggerEnter(run.ColliderOf(1));  // candle 1 has two layers
        run.c.Step(2);
        LossLabel* loss = run.c.rig.price->lossLabel.Get();
        ASSERT_NE(loss, nullptr);
        EXPECT_FALSE(loss->label->Object().ActiveSelf()) << "gains show no loss";
        // The expected label is worked out from the fall of the tally, so the three ways need no
        // amounts of their own. A lost layer worth 2.5 shows as -2$, since halves round to even.
        const float before = run.Price();
        lose(run);
        ASSERT_LT(run.Price(), before);
        EXPECT_TRUE(loss->label->Object().ActiveSelf());
        EXPECT_EQ(loss->label->text, "-" + std::to_string(RoundHalfEven(before - run.Price())) + "$");
        run.c.PlaySeconds(loss->showSeconds + 0.1);
        EXPECT_FALSE(loss->label->Object().ActiveSelf());
    }
}

TEST(GroundSaw, SweepsBetweenItsEndsAfterItsStartDelay) {
    RunTestContext c(0.02);
    c.settings.sawSwingSpeed = 5.0f;
    c.Load(TrackLevel(
        R"({"type": "groundSaw", "position": [1, 0, 30], "sawSwingAmount": 2, "sawSwingDirection": "left", "startDelay": 1})"));
    GroundSaw& saw = *c.GetScene().FindObjectOfType<GroundSaw>();
    // 49 frames of 0.02 s, one short of the delay of 1 s.
    c.PlaySeconds(0.98);
    EXPECT_FALSE(saw.Started());
    EXPECT_FLOAT_EQ(saw.GetTransform().Position().x, 1.0f);
    // Both extremes begin at the saw's starting place, x = 1, and widen as it moves.
    float lo = 1, hi = 1;
    // 200 frames are 4 s. At speed 5 a sweep of 2 takes about 0.4 s, so the saw reaches both ends
    // several times.
    for (int i = 0; i < 200; ++i) {
        c.Step(1);
        lo = std::min(lo, saw.GetTransform().Position().x);
        hi = std::max(hi, saw.GetTransform().Position().x);
        EXPECT_FLOAT_EQ(saw.GetTransform().Position().z, 30.0f);
    }
    EXPECT_TRUE(saw.Started());
    // Swinging left by 2 from x = 1 ends at -1. The tolerance is one frame's travel, 5 × 0.02 =
    // 0.1, with a little added for rounding.
    EXPECT_NEAR(lo, -1.0f, 0.1f + 1e-4f);  // overshoots by less than one frame's travel
    EXPECT_NEAR(hi, 1.0f, 0.1f + 1e-4f);
}

TEST(Crusher, DustPuffsEachTimeTheBlockLands) {
    RunTestContext c(0.02);
    c.Load(TrackLevel(R"({"type": "crusher", "position": [0, 0, 30], "size": [4, 1, 2], "period": 1.6})"));
    auto* dust = c.GetScene().FindByName("CrusherLanding")->GetComponent<ParticleSystem>();
    const Transform& block = c.GetScene().FindByName("Crusher")->GetTransform();
    int puffs = 0;
    // Remembers the last frame's state, so a puff that plays for many frames is counted once,
    // where it starts.
    bool was = false;
    float lowestWhenPuffing = 1e9f;
    for (int i = 0; i < 225; ++i) {  // 4.5 s: lands at 0.8, 2.4 and 4.0 s
        c.Step(1);
        if (dust->IsPlaying() && !was) {
            ++puffs;
            lowestWhenPuffing = std::min(lowestWhenPuffing, block.Position().y);
        }
        was = dust->IsPlaying();
    }
    // With a period of 1.6 s the fourth landing would come at 5.6 s, well after the loop ends, so
    // the count does not hang on the last few frames.
    EXPECT_EQ(puffs, 3);
    EXPECT_LT(lowestWhenPuffing, 1.0f) << "puffs only as the block reaches the ground";
}

// A blade placed by `station` far ahead, then moved (its placed object) next to chain candle 1 so
// that it stands `offset` from the candle's centre and touches only this candle.
struct KnifeCut {
    // Width along x of what is left of the candle, in world units; a whole one measures 1.6.
    double keptLength = 0;
    size_t chain = 0;
    float tally = 0;
    // True for exactly one shake, so a blade that cuts twice fails as well.
    bool shook = false;
};
constexpr const char* kKnife = R"({"type": "knife", "position": [0, 0, 150], "size": [0.1, 1.2, 0.3]})";
KnifeCut CutAt(float offset, const std::string& station = kKnife) {
    // Declared before the run, so the listener is still there while the run is torn down.
    struct Shakes {
        int n = 0;
        void On() { ++n; }
    } shakes;
    EventManager::SubscribeCameraShake(EventManager::Action::Of<&Shakes::On>(&shakes));
    StationRun run(3, station);
    // Only the scene name of the placed object depends on the station, so the level text is enough
    // to choose it.
    const bool saw = station.find("groundSaw") != std::string::npos;
    Transform& placed = run.c.GetScene().FindByName(saw ? "GroundSaw" : "Knife")->GetTransform();
    // Kept from before the cut, because the candle may be out of the chain by the time it is
    // measured.
    Rigidbody* body = run.Chain()[1];
    const glm::vec3 at = body->Position();
    // The blade takes the candle's own z, so offset alone decides where along the candle's length
    // it cuts.
    placed.SetPosition({at.x + offset, 0.0f, at.z});
    run.c.Step(5);
    KnifeCut out;
    out.chain = run.Chain().size();
    out.tally = run.Price();
    out.keptLength = body->GetComponent<MeshRenderer>()->WorldBounds().Size().x;
    out.shook = shakes.n == 1;
    // The bus holds the address of shakes, so it has to let go before this function returns.
    EventManager::UnsubscribeCameraShake(EventManager::Action::Of<&Shakes::On>(&shakes));
    return out;
}

TEST(Knife, ASmallPieceIsCutOffAndTheCandleStaysShorter) {
    // The same cut from either end: the longer part has to be the one kept, whichever side it is
    // on.
    for (float offset : {-0.5f, 0.5f}) {
        const KnifeCut cut = CutAt(offset);
        EXPECT_EQ(cut.chain, 3u) << offset;
        // Losing a small piece costs nothing: three candles at 1 each are still worth 3.
        EXPECT_FLOAT_EQ(cut.tally, 3.0f);
        // Half the candle is 0.8, and a cut 0.5 from the centre keeps 0.8 + 0.5 = 1.3 and drops
        // 0.3. The cut runs through the middle of the blade, so its thickness is not taken off.
        EXPECT_NEAR(cut.keptLength, 1.6 / 2 + 0.5, 0.02) << offset;
        EXPECT_TRUE(cut.shook);
    }
}

TEST(Knife, SimilarHalvesAreBothThrownAndThePriceLeavesTheTally) {
    // A cut 0.05 from the centre leaves pieces of 0.85 and 0.75, too alike for one of them to
    // count as the candle.
    const KnifeCut cut = CutAt(0.05f);
    EXPECT_EQ(cut.chain, 1u) << "the cut candle and the one ahead of it leave";
    // Only candle 0 remains, with its price of 1.
    EXPECT_FLOAT_EQ(cut.tally, 1.0f);
}

TEST(Knife, AHardCodedCollisionPointFixesTheCutWhereverTheCandleMeetsTheBlade) {
    // The blade meets the candle at its centre, but the fixed point lies 0.5 to the right.
    const std::string fixed = R"({"type": "knife", "position": [0, 0, 150], "size": [0.1, 1.2, 0.3],
                                  "collisionPointHardCoded": true, "collisionPoint": [0.5, 0.6, 0]})";
    const KnifeCut cut = CutAt(0.0f, fixed);
    EXPECT_EQ(cut.chain, 3u);
    // The same 1.3 as from a blade standing 0.5 off the centre, although this one stands right at
    // it.
    EXPECT_NEAR(cut.keptLength, 1.6 / 2 + 0.5, 0.02);
    // Without the flag the point is ignored and the blade halves the candle.
    std::string ignored = fixed;
    // The flag holds the only "true" in the text, so the first match is the right one.
    ignored.replace(ignored.find("true"), 4, "false");
    EXPECT_EQ(CutAt(0.0f, ignored).chain, 1u);
}

TEST(GroundSaw, ItsBladeCutsLikeAKnifeUnlessTheLevelTurnsThatOff) {
    struct Case {
        const char* field;
        bool cuts;
    };
    // With no field given the saw cuts, so a level has to turn slicing off in so many words.
    for (const Case k :
         {Case{"", true}, Case{R"(, "slices": true)", true}, Case{R"(, "slices": false)", false}}) {
        SCOPED_TRACE(k.field);
        // With its swing off, the saw stays where CutAt puts it. Otherwise the distance to the
        // candle would change between placing and cutting.
        const KnifeCut cut =
            CutAt(0.5f, std::string(R"({"type": "groundSaw", "position": [0, 0, 150], "swing": false)") +
                            k.field + "}");
        EXPECT_EQ(cut.chain, 3u);
        // An uncut candle keeps its full 1.6, which shows that the saw touched it and left the
        // mesh alone.
        EXPECT_NEAR(cut.keptLength, k.cuts ? 1.6 / 2 + 0.5 : 1.6, 0.02);
        EXPECT_EQ(cut.shook, k.cuts);
    }
}

TEST(Coin, RaisesCoinCollectedOnceAndGoes) {
    struct Listener {
        std::vector<int> coins;
        void On(int v) { coins.push_back(v); }
    } listener;
    // The listener lives outside the inner block, so it also hears anything raised while the level
    // is torn down.
    EventManager::SubscribeCoinCollected(EventManager::IntEvent::Of<&Listener::On>(&listener));
    {
        RunTestContext c;
        c.Load(TrackLevel(R"({"type": "coin", "position": [0, 0, 3], "coinValue": 5})"));
        c.rig.movement->StartMovement();
        c.rig.movement->SetSpeed(c.settings.initialPlayerSpeed);
        c.PlaySeconds(1.0);
        EXPECT_EQ(c.GetScene().FindByName("Coin"), nullptr);
    }
    EventManager::UnsubscribeCoinCollected(EventManager::IntEvent::Of<&Listener::On>(&listener));
    // One entry with the level's own coinValue: a second event for the same coin would make the
    // list longer.
    EXPECT_EQ(listener.coins, (std::vector<int>{5}));
}

}  // namespace
}  // namespace wx::test

namespace wx::test {
namespace {

TEST(OpeningShot, RunsOnlyWithAStagedStartAndEndsOnItsTargets) {
    // Both settings go through the same steps, and only the staged one may move anything.
    for (bool staged : {false, true}) {
        SceneTestContext ctx(0.02);
        GameSettings settings;
        settings.stagedGameStart = staged;
        Scene& s = ctx.GetScene();
        Transform& pivot = s.Create("Pivot").GetTransform();
        SceneObject& pictureObject = s.Create("Picture");
        auto& picture = pictureObject.AddComponent<UiRect>();
        picture.anchoredPosition = {100, 200};
        auto& shot = s.Create("Shot").AddComponent<TargetCandlePictureTweener>();
        // The fields are filled in before the first simulated frame, so the component has its
        // settings and targets when it starts to run.
        shot.gameSettings = &settings;
        shot.targetCameraRotator = &pivot;
        shot.targetRotation = {0, 90, 0};
        shot.renderTexture = &picture;
        shot.renderTexturePositionTarget = {-300, 700, 0};
        ctx.Simulate(4.9);
        // After 4.9 s the picture has not moved in either case, so a staged shot has to wait at
        // least that long.
        EXPECT_EQ(picture.anchoredPosition, glm::vec2(100, 200));
        ctx.Simulate(3.0);
        // By now 7.9 s have passed, enough for the staged shot to have reached its targets.
        if (staged) {
            // The target has three components, but the picture is placed in two, so its z plays no
            // part.
            EXPECT_NEAR(glm::distance(picture.anchoredPosition, glm::vec2(-300, 700)), 0.0f, 1e-3f);
            EXPECT_NEAR(glm::distance(pictureObject.GetTransform().localScale, glm::vec3(0.5f)), 0.0f, 1e-4f);
            // Undoing the target rotation must leave a turn of zero radians, which compares the
            // two as rotations and not number by number.
            EXPECT_NEAR(glm::angle(pivot.localRotation * glm::inverse(EulerToQuat({0, 90, 0}))), 0.0f, 1e-3f);
        } else {
            EXPECT_EQ(picture.anchoredPosition, glm::vec2(100, 200)) << "stays as placed";
        }
    }
}

}  // namespace
}  // namespace wx::test
