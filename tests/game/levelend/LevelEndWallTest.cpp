#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextLabel.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraRaiser.h"
#include "game/levelend/ConfettiHandler.h"
#include "game/levelend/LevelEndWall.h"
#include "game/levelend/LevelEndWallGenerator.h"
#include "game/levelend/LevelEndWallLayer.h"
#include "game/levelend/MoneyTower.h"
#include "game/session/SessionManager.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PriceManager.h"
#include "support/GameTestContext.h"
#include "support/RunTestContext.h"
#include "support/StackTestLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace wx::test {
namespace {

// A level scene whose wall has `layers` layers of 0.5 world units (heightPerScore 0.05, ten
// points per layer), the haptic cooldown of the shipped settings.
struct WallScene {
    RunTestContext c;
    explicit WallScene(int layers = 20) {
        c.settings.levelEndWallGenerationCount = layers;
        c.settings.heightPerScore = 0.05f;
        c.settings.hapticEnabled = true;
        c.settings.wallHapticCooldown = 0.08f;
    }
    void Load() { c.Load(TrackLevel()); }
    LevelEndWall& Wall() { return *c.rig.levelEnd.levelEndWall; }
    LevelEndWallLayer& Layer(int i) { return *Wall().wallLayers.at(static_cast<size_t>(i)); }
    /// Stands the wall just ahead of the character and frames it with the raising camera.
    void BringIntoView() {
        c.Step();  // the camera handler's first pass puts the running camera live
        Wall().MoveToZ(8.0f);
        c.rig.raiserCamera->SwitchToRaisingCamera();
        c.Simulate(1.5);
    }
    size_t LightImpacts() const {
        const auto& h = c.platform.HapticsPlayed();
        return static_cast<size_t>(std::count(h.begin(), h.end(), HapticKind::LightImpact));
    }
    const Material* Grey(int i) { return Layer(i).greyMaterial.get(); }
    const Material* Colored(int i) { return Layer(i).coloredMaterial.get(); }
    const Material* Gold(int i) { return Layer(i).goldMaterial.get(); }
};

// A level played to its end through the session with the shipped settings (layers of 0.5 world
// units, ten points each): the chain is worth `price` when it crosses the finish, and the save
// holds `highScore`. It waits until the win screen shows: the tower has risen.
struct LevelEnd {
    GameTestContext g;
    glm::vec3 towerBefore{0.0f};  ///< the tower before the rise

    explicit LevelEnd(float price, int highScore = 0)
        : g(R"({"objects": [{"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
                {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})",
            R"({"coin": 0, "playerHighScore": )" + std::to_string(highScore) + "}") {
        towerBefore = Tower().GetTransform().Position();
        g.TapTrack();
        auto& chain = *g.GetScene().FindObjectOfType<FrontStackMovementManager>();
        auto& tally = *g.GetScene().FindObjectOfType<PriceManager>();
        EXPECT_FALSE(chain.stackable.empty());
        tally.AddToPrice(price - tally.GetPrice(), chain.stackable.front().Get(), false);
        EXPECT_TRUE(
            g.Until([&] { return g.Session()->GetOutcome() != SessionManager::Outcome::Running; }, 20));
        EXPECT_EQ(g.Session()->GetOutcome(), SessionManager::Outcome::Completed);
    }
    LevelEndWall& Wall() { return *g.Session()->levelEndWall; }
    LevelEndWallLayer& Layer(int i) { return *Wall().wallLayers.at(static_cast<size_t>(i)); }
    MoneyTower& Tower() { return *g.GetScene().FindObjectOfType<MoneyTower>(); }
    const std::string& Count() { return g.Session()->moneyTowerMoneyCount->text; }
};

TEST(LevelEndWall, TitlesGoToLayersAtLeastTheIntervalApartUntilTheyRunOut) {
    struct Case {
        int interval;
        std::vector<std::string> titles;
        std::vector<int> titledScores;
    };
    const Case cases[] = {
        {50, {"A", "B", "C"}, {10, 60, 110}},
        {50, {"A", "B", "C", "D", "E"}, {10, 60, 110}},  // more titles than qualifying layers
        {50, {"A", "B"}, {10, 60}},                      // fewer: the later layers stay untitled
        {15, {"A", "B", "C"}, {10, 30, 50}},
        {0, {"A", "B", "C"}, {10, 20, 30}},
    };
    for (const Case& k : cases) {
        WallScene s(15);
        s.c.settings.levelEndTitleChangeScoreInterval = k.interval;
        s.c.settings.levelEndTitles = k.titles;
        s.Load();
        std::vector<int> titled;
        std::vector<std::string> shown;
        for (LevelEndWallLayer* layer : s.Wall().wallLayers) {
            if (layer->TitleText().empty()) continue;
            titled.push_back(static_cast<int>(layer->GetScore()));
            shown.push_back(layer->TitleText());
        }
        EXPECT_EQ(titled, k.titledScores) << "interval " << k.interval;
        EXPECT_EQ(shown, std::vector<std::string>(k.titles.begin(), k.titles.begin() + titled.size()));
    }
}

// A layer's title keeps clear of the money tower standing before the wall's middle, as the
// raising camera sees them (the tower is nearer the camera, so it covers more of the wall than
// its own width).
TEST(LevelEndWall, TitlesStandClearOfTheTowerInView) {
    LevelEnd s(120.0f);
    s.g.Seconds(1.0);
    const Camera& camera = *Camera::Main(s.g.GetScene());
    const Transform& column = *s.Tower().column;
    const glm::vec3 centre = column.Position();
    const float halfWidth = 1.25f;  // the crown bundle is the tower's widest part
    const float frontZ = centre.z - column.LossyScale().z / 2;
    int checked = 0;
    for (LevelEndWallLayer* layer : s.Wall().wallLayers) {
        if (layer->TitleText().empty() || !layer->titleTextField) continue;
        const TextLabel& title = *layer->titleTextField;
        const glm::vec3 at = title.GetTransform().Position();
        // Capitals are about 0.6 em wide.
        const float textHalf = 0.3f * title.style.size * static_cast<float>(title.text.size());
        const float titleLeft = camera.WorldToScreen({at.x - textHalf, at.y, at.z}).x;
        const float towerRight = camera.WorldToScreen({centre.x + halfWidth, at.y, frontZ}).x;
        EXPECT_GT(titleLeft, towerRight) << title.text;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The layer that pops forward at the tower's top comes nearer the camera, which looks down on
// the wall: its score must still clear the score of the layer under it.
TEST(LevelEndWall, APoppedScoreClearsTheScoreBelowIt) {
    LevelEnd s(45.0f);
    s.g.Seconds(0.5);
    const Camera& camera = *Camera::Main(s.g.GetScene());
    int popped = -1;
    for (int i = 1; i < static_cast<int>(s.Wall().wallLayers.size()); ++i)
        if (s.Layer(i).GetTransform().localPosition.z < -0.1f) popped = i;
    ASSERT_GT(popped, 0);
    const auto screenY = [&](int i, float ems) {
        const TextLabel& label = *s.Layer(i).scoreTextField;
        const glm::vec3 at = label.GetTransform().Position();
        return camera.WorldToScreen(at + glm::vec3(0, ems * label.style.size, 0)).y;
    };
    // Digits stand about 0.72 em high about the label's centre, with the outline.
    EXPECT_GT(screenY(popped, -0.4f), screenY(popped - 1, 0.4f));
}

TEST(LevelEndWall, LayersAreStackedScoredAndGreyWithEvenWidthDigits) {
    WallScene s(12);
    s.Load();
    ASSERT_EQ(s.Wall().wallLayers.size(), 12u);
    EXPECT_FLOAT_EQ(s.Wall().GetYSplit(), 0.5f);
    const float baseY = s.Layer(0).GetTransform().Position().y;
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(s.Layer(i).GetScore(), 10.0f * (i + 1));
        EXPECT_NEAR(s.Layer(i).GetTransform().Position().y - baseY, 0.5f * i, 1e-4f);
        EXPECT_EQ(s.Layer(i).CurrentMaterial(), s.Grey(i));
    }
    EXPECT_EQ(s.Layer(3).ScoreText(), "<mspace=0.55>40</mspace>");
    EXPECT_EQ(s.Layer(3).scoreTextField, nullptr) << "out of view: no drawn parts";

    // In view, the lent parts show what the layer holds.
    s.BringIntoView();
    ASSERT_TRUE(s.Layer(3).InView());
    EXPECT_EQ(s.Layer(3).scoreTextField->text, "<mspace=0.55>40</mspace>");
    EXPECT_EQ(s.Layer(3).wallRenderer->SharedMaterials().front().get(), s.Grey(3));
}

// The tower's height picks the top layer; everything below is lit and passed; the top one stays
// forward while the passed ones drop back. The same end state whether the wall is on screen
// (tweened) or not (set directly).
TEST(LevelEndWall, ActivationLightsUpToTheTowerAndOnlyTheTopStaysForward) {
    for (bool inView : {true, false}) {
        WallScene s;
        s.Load();
        if (inView) s.BringIntoView();
        ASSERT_EQ(s.Layer(2).InView(), inView);
        s.Wall().ActivateLayerAtHeight(2.9f * s.Wall().GetYSplit());
        EXPECT_EQ(s.Wall().LastActivatedLayer(), &s.Layer(2));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(s.Layer(i).IsActivated(), i <= 2) << i;
            EXPECT_EQ(s.Layer(i).IsPassed(), i < 2) << i;
            EXPECT_EQ(s.Layer(i).CurrentMaterial(), i <= 2 ? s.Colored(i) : s.Grey(i)) << i;
        }
        s.c.Simulate(1.0);
        const float forward = s.Layer(2).tweenForwardAmount;
        EXPECT_NEAR(s.Layer(2).GetTransform().localPosition.z, forward, 1e-4f) << "in view " << inView;
        EXPECT_NEAR(s.Layer(1).GetTransform().localPosition.z, 0.0f, 1e-4f);
        EXPECT_NEAR(s.Layer(3).GetTransform().localPosition.z, 0.0f, 1e-4f);

        // The tower climbs on: the old top is passed and goes back too.
        s.Wall().ActivateLayerAtHeight(4.2f * s.Wall().GetYSplit());
        s.c.Simulate(1.0);
        EXPECT_NEAR(s.Layer(2).GetTransform().localPosition.z, 0.0f, 1e-4f);
        EXPECT_NEAR(s.Layer(4).GetTransform().localPosition.z, forward, 1e-4f);
    }
}

TEST(LevelEndWall, HeightsOutsideTheWallClampToItsEnds) {
    struct Case {
        float height;
        int top;
    };
    for (const Case& k : {Case{-3.0f, 0}, Case{0.2f, 0}, Case{1e6f, 19}}) {
        WallScene s;
        s.Load();
        s.Wall().ActivateLayerAtHeight(k.height);
        EXPECT_EQ(s.Wall().LastActivatedLayer(), &s.Layer(k.top)) << k.height;
        EXPECT_TRUE(s.Layer(k.top).IsActivated());
    }
}

TEST(LevelEndWall, HapticsOfAClimbAreThinnedByTheCooldown) {
    WallScene s;
    s.Load();
    s.c.Simulate(0.2);  // the cooldown also counts from the start of the level
    const float split = s.Wall().GetYSplit();
    s.Wall().ActivateLayerAtHeight(10.0f * split);  // eleven layers in one update: one tap
    EXPECT_EQ(s.LightImpacts(), 1u);
    s.c.Step(2);  // 0.044 s: within the cooldown
    s.Wall().ActivateLayerAtHeight(12.0f * split);
    EXPECT_EQ(s.LightImpacts(), 1u);
    s.c.Step(3);
    s.Wall().ActivateLayerAtHeight(13.0f * split);
    EXPECT_EQ(s.LightImpacts(), 2u);
    s.Wall().ActivateLayerAtHeight(13.0f * split);  // nothing new reached: nothing played
    s.c.Simulate(0.5);
    s.Wall().ActivateLayerAtHeight(13.0f * split);
    EXPECT_EQ(s.LightImpacts(), 2u);
}

TEST(LevelEndWall, HighScoreMarkerStandsAtTheScoreAndOnlyRises) {
    struct Case {
        int score;
        float markerY;
        int goldLayer;
    };
    // heightPerScore 0.05, layers of 0.5: the layer labelled with the score turns gold.
    for (const Case& k :
         {Case{0, -0.5f, 0}, Case{100, 4.5f, 9}, Case{-40, -2.5f, 0}, Case{100000, 4999.5f, 19}}) {
        WallScene s;
        s.Load();
        s.Wall().PlaceHighScoreIndicator(k.score);
        EXPECT_NEAR(s.Wall().highScoreIndicator->GetTransform().Position().y, k.markerY, 1e-3f) << k.score;
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(s.Layer(i).CurrentMaterial(), i == k.goldLayer ? s.Gold(i) : s.Grey(i))
                << k.score << " " << i;
    }
    WallScene s;
    s.Load();
    s.Wall().PlaceHighScoreIndicator(100);
    const glm::vec3 at = s.Wall().highScoreIndicator->GetTransform().Position();
    s.Wall().PlaceHighScoreIndicator(3.0f);
    EXPECT_EQ(s.Wall().highScoreIndicator->GetTransform().Position(), at);
    s.Wall().PlaceHighScoreIndicator(6.0f);
    EXPECT_EQ(s.Wall().highScoreIndicator->GetTransform().Position(), glm::vec3(at.x, 6.0f, at.z));
}

// A rise to exactly the high score reaches the gold layer, which lights like any other; with no
// new high score nothing turns gold. Beating it makes the top layer reached gold.
TEST(LevelEndWall, OnlyANewHighScoreLeavesAGoldLayer) {
    for (float price : {100.0f, 150.0f}) {
        LevelEnd s(price, 100);
        const bool isHighScore = static_cast<int>(price) > 100;
        const int top = static_cast<int>(price) / 10 - 1;
        EXPECT_EQ(s.Wall().LastActivatedLayer(), &s.Layer(top));
        EXPECT_EQ(s.Layer(9).CurrentMaterial(), s.Layer(9).coloredMaterial.get()) << price;
        EXPECT_EQ(s.Layer(top).CurrentMaterial(),
                  isHighScore ? s.Layer(top).goldMaterial.get() : s.Layer(top).coloredMaterial.get())
            << price;
        EXPECT_NEAR(s.Wall().highScoreIndicator->GetTransform().Position().y, price * 0.05f - 0.5f, 1e-3f);
        EXPECT_EQ(s.Count(), std::to_string(static_cast<int>(price)));
    }
}

// The tower rises by price × heightPerScore less a layer, counts to the nearest whole price
// (halves to even) and stands on the ground: its column reaches from the ground to its top, drawn
// as bundles that stand on it above the ground and reach down to it.
TEST(MoneyTower, RisesByThePriceCountsItAndStandsOnTheGround) {
    struct Case {
        float price;
        float risen;
        const char* count;
    };
    const Case cases[] = {
        {100.0f, 4.5f, "100"}, {70.0f, 3.0f, "70"}, {810.0f, 40.0f, "810"},
        {7.9f, -0.105f, "8"},  // the score truncates to 7, the counter shows the nearest
        {2.5f, -0.375f, "2"},  // halves to even
        {0.0f, -0.5f, "0"},    // the tower sinks one layer, the counter stays at 0
        {10.0f, 0.0f, "0"},    // no height to rise: 0
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.price);
        LevelEnd s(k.price);
        MoneyTower& tower = s.Tower();
        const glm::vec3 at = tower.GetTransform().Position();
        EXPECT_NEAR(at.y - s.towerBefore.y, k.risen, 1e-3f);
        EXPECT_EQ(s.Count(), k.count);

        const Transform& column = *tower.column;
        const float bottom = column.Position().y - column.LossyScale().y / 2;
        const float top = column.Position().y + column.LossyScale().y / 2;
        EXPECT_NEAR(top, at.y + tower.topOffset, 1e-3f);
        if (k.risen > 0) {
            EXPECT_NEAR(bottom, tower.groundY, 1e-3f);
        }
        float lowest = top;
        for (const Transform* bundle : tower.bundles) {
            const float y = bundle->Position().y;
            EXPECT_EQ(bundle->Owner().ActiveSelf(), y >= tower.groundY);
            EXPECT_LT(y, top);
            if (bundle->Owner().ActiveSelf()) lowest = std::min(lowest, y);
        }
        if (k.risen > 0) {
            EXPECT_LT(lowest - tower.groundY, 0.5f);
        }
    }
}

TEST(LevelEndWall, MovesWithEverythingOnItToTheFinish) {
    WallScene s;
    s.Load();
    const glm::vec3 tower = s.c.rig.levelEnd.moneyTower->GetTransform().Position();
    const glm::vec3 layer = s.Layer(0).GetTransform().Position();
    s.Wall().MoveToZ(120.0f);
    const float dz = s.Wall().GetTransform().Position().z - kLevelEndParkedZ;
    EXPECT_FLOAT_EQ(s.Wall().GetTransform().Position().z, 120.0f);
    const glm::vec3 movedTower = s.c.rig.levelEnd.moneyTower->GetTransform().Position() - tower;
    const glm::vec3 movedLayer = s.Layer(0).GetTransform().Position() - layer;
    for (const glm::vec3& moved : {movedTower, movedLayer}) {
        EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
        EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
        EXPECT_NEAR(moved.z, dz, 1e-3f);
    }
}

// A thousand layers, a few dozen drawn: the band follows the camera up the wall.
TEST(LevelEndWall, DrawsOnlyTheLayersTheCameraCanSee) {
    WallScene s(1000);
    s.Load();
    s.c.Step();
    EXPECT_LT(s.Wall().LastLayerInView(), s.Wall().FirstLayerInView()) << "parked behind the start";

    s.BringIntoView();
    auto drawn = [&] {
        int n = 0;
        for (LevelEndWallLayer* layer : s.Wall().wallLayers) n += layer->InView() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(s.Wall().FirstLayerInView(), 0);
    EXPECT_GT(drawn(), 10);
    EXPECT_LT(drawn(), 80);
    EXPECT_EQ(drawn(), s.Wall().LastLayerInView() - s.Wall().FirstLayerInView() + 1);
}

// A level end of 5000 climbs 500 of the shipped thousand layers: the band of drawn layers goes
// up with the camera, and the layers it passed are back in place.
TEST(LevelEndWall, TheDrawnBandFollowsTheRiseUpTheWall) {
    LevelEnd s(5000.0f);
    s.g.Seconds(2.0);  // the raising camera catches up with the tower
    LevelEndWall& wall = s.Wall();
    int drawn = 0;
    for (LevelEndWallLayer* layer : wall.wallLayers) drawn += layer->InView() ? 1 : 0;
    const int top = static_cast<int>(wall.LastActivatedLayer()->GetScore()) / 10 - 1;
    EXPECT_EQ(top, 499);
    EXPECT_LE(wall.FirstLayerInView(), top);
    EXPECT_GE(wall.LastLayerInView(), top);
    EXPECT_GT(drawn, 10);
    EXPECT_LT(drawn, 80);
    EXPECT_LT(wall.VisualsMade(), 100u);
    EXPECT_FALSE(s.Layer(0).InView());
    EXPECT_NEAR(s.Layer(250).GetTransform().localPosition.z, 0.0f, 1e-4f);
}

TEST(ConfettiHandler, StaysStillUntilPopped) {
    WallScene s;
    s.Load();
    s.c.Step();
    ConfettiHandler& confetti = *s.c.rig.levelEnd.confettiHandler;
    ASSERT_TRUE(confetti.leftConfetti && confetti.rightConfetti);
    EXPECT_FALSE(confetti.leftConfetti->IsAlive());
    EXPECT_FALSE(confetti.rightConfetti->IsAlive());
    confetti.PopConfetti();
    s.c.Step();
    EXPECT_GT(confetti.leftConfetti->ParticleCount(), 0u);
    EXPECT_GT(confetti.rightConfetti->ParticleCount(), 0u);
}

}  // namespace
}  // namespace wx::test
