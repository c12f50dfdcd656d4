#include "game/startup/LevelLoader.h"

#include "game/ads/AdvertisementManager.h"
#include "game/core/GameSettings.h"
#include "game/persistence/LevelSequenceData.h"
#include "game/startup/PersistentManagerRoot.h"
#include "services/PublisherServices.h"
#include "services/ServicesUpdater.h"
#include "support/SceneTestContext.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

namespace wx {
namespace {

// Gives the sequence as JSON text, so one helper serves both the shipped value and the string held
// inside the remote configuration.
std::string Sequence(std::vector<int> entries) {
    return LevelSequenceData{std::move(entries)}.ToJson();
}

// A run of the app in miniature: a start-up scene with the root, a level scene that counts its loads.
class StartedGame {
public:
    struct Options {
        int uniqueLevels = 20;
        std::optional<std::string> shipped;
        std::string remote = "{}";
        int savedLevel = 1;
        int savedUnique = 1;
        int bonusRounds = 0;
        int savedBonus = -1;  ///< the save's lastBonusRound; below 0: a save without the key
    };

    // The scene goes first: its components unsubscribe from the services on their way out.
    ~StartedGame() { ctx.GetScene().DestroyAll(); }

    explicit StartedGame(const Options& o) : services(ctx.platform, Config(o.remote)) {
        std::filesystem::create_directories(ctx.dataDir.Path() / "Saves");
        std::ofstream(ctx.dataDir.Path() / "Saves" / "app_data.dat")
            << "{\"levelNumber\":" << o.savedLevel << ",\"lastPlayedUniqueLevel\":" << o.savedUnique
            << (o.savedBonus < 0 ? "" : ",\"lastBonusRound\":" + std::to_string(o.savedBonus)) << "}";
        ctx.engine.RegisterScene(0, [this, o](Scene& scene) {
            scene.Instantiate([this, o](SceneObject& obj) {
                root = &obj.AddComponent<PersistentManagerRoot>();
                loader = &obj.AddComponent<LevelLoader>();
                ads = &obj.AddComponent<AdvertisementManager>();
                obj.AddComponent<ServicesUpdater>(services);
                root->levelLoader = loader;
                loader->persistentManagerRoot = root;
                loader->numberOfNoneLevelScene = 1;
                loader->levelTemplates.assign(static_cast<size_t>(o.uniqueLevels), [](SceneObject&) {});
                loader->bonusTemplates.assign(static_cast<size_t>(o.bonusRounds), [](SceneObject&) {});
                loader->levelSequenceFile = o.shipped;
                loader->remoteConfig = &services.remoteConfig;
                loader->attribution = &services.attribution;
                loader->review = &services.review;
                loader->advertisementManager = ads;
                ads->levelLoader = loader;
                ads->gameSettings = &settings;
                ads->adService = &services.ads;
            });
        });
        ctx.engine.RegisterScene(1, [this](Scene&) { ++levelLoads; });
        ctx.engine.LoadSceneNow(0);
        ctx.Step(2);
    }

    // A reference into the live data, so a test can raise levelNumber in place just before it asks
    // for the next level.
    SaveData& Save() { return root->SaveSystem().Data(); }
    // Turns each recorded line into its event name, followed by a colon and the token if the
    // parameters have one. Events that share a name can thus be told apart in one list comparison.
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (const auto& line : services.analytics.Lines()) {
            const auto j = nlohmann::json::parse(line);
            names.push_back(
                j["name"].get<std::string>() +
                (j["parameters"].contains("token") ? ":" + j["parameters"]["token"].get<std::string>() : ""));
        }
        return names;
    }

    test::SceneTestContext ctx;
    PublisherServices services;
    GameSettings settings;
    PersistentManagerRoot* root = nullptr;
    LevelLoader* loader = nullptr;
    AdvertisementManager* ads = nullptr;
    int levelLoads = 0;

private:
    // Static, since it runs in the initialiser list before the services member exists. With no ad
    // delay the banner is up within the constructor's two frames.
    static ServicesConfig Config(const std::string& remote) {
        ServicesConfig c;
        c.remoteConfigText = remote;
        c.ads.initDelay = 0;
        return c;
    }
};

std::vector<int> Iota(int count, int first = 1) {
    std::vector<int> v(static_cast<size_t>(count));
    std::iota(v.begin(), v.end(), first);
    return v;
}

TEST(LevelLoaderTest, TheRootLoadsTheLevelSceneOnceAndTheBannerFollows) {
    StartedGame game({});
    EXPECT_EQ(game.levelLoads, 1);
    EXPECT_EQ(game.ctx.engine.ActiveSceneIndex(), 1);
    EXPECT_TRUE(game.root->Object().IsPersistent());
    EXPECT_TRUE(game.ads->IsInitialized());
    EXPECT_TRUE(game.services.ads.IsBannerShown());
    EXPECT_EQ(game.ctx.engine.GetScene().FindObjectOfType<PersistentManagerRoot>(), game.root);
}

TEST(LevelLoaderTest, LevelNumbersMapToUniqueLevels) {
    // 20 unique levels and a sequence whose entry i is 20 - (i % 20): easy to tell apart.
    std::vector<int> seq(1000);
    for (size_t i = 0; i < seq.size(); ++i) seq[i] = 20 - static_cast<int>(i % 20);
    struct Case {
        int uniqueLevels;
        std::optional<std::string> shipped;
        int level;
        int expected;
    };
    const std::vector<Case> cases = {
        {20, Sequence(seq), 1, 1},
        {20, Sequence(seq), 20, 20},
        {20, Sequence(seq), 21, seq[20]},
        {20, Sequence(seq), 1000, seq[0]},  // the wrap divides by the length minus one
        {20, Sequence(seq), 1001, seq[1]},
        {1, Sequence(Iota(3, 1)), 57, 1},  // one unique level plays everywhere
        {20, std::nullopt, 21, 1},         // the start value 1, 1
        {20, std::nullopt, 400, 1},
        {3, Sequence({1, 2, 3}), 4, 2},  // entry (4 - 1) mod 2: the last entry is never reached
        {3, Sequence({1, 2, 3}), 5, 1},
        {3, Sequence({1, 2, 3}), 6, 2},
        {20, Sequence(seq), -4, 1},  // a broken save: nothing below level 1
    };
    for (const auto& c : cases) {
        // The save's unique level is none of ours, so the sequence alone decides.
        StartedGame game({.uniqueLevels = c.uniqueLevels,
                          .shipped = c.shipped,
                          .savedLevel = c.level,
                          .savedUnique = 9999});
        EXPECT_EQ(game.Save().lastPlayedUniqueLevel, c.expected)
            << c.uniqueLevels << " levels, level " << c.level;
    }
}

// A save from a version with fewer levels: level 30 played unique level 18 then. It goes on with
// 18 for level 30, and the sequence of this version from the next level on; a saved unique level
// this version does not have follows the sequence at once.
TEST(LevelLoaderTest, ASaveKeepsItsUniqueLevelUntilItsNextLevel) {
    StartedGame game(
        {.uniqueLevels = 100, .shipped = Sequence(Iota(200)), .savedLevel = 30, .savedUnique = 18});
    EXPECT_EQ(game.Save().lastPlayedUniqueLevel, 18);
    game.loader->ReloadLevel();  // a retry plays it again
    game.ctx.Step(3);
    EXPECT_EQ(game.Save().lastPlayedUniqueLevel, 18);
    game.loader->LevelWon();  // the win screen's save already names the next level's
    EXPECT_EQ(game.Save().levelNumber, 31);
    EXPECT_EQ(game.Save().lastPlayedUniqueLevel, 31);
    game.loader->LoadNextLevel();
    game.ctx.Step(3);
    EXPECT_EQ(game.Save().lastPlayedUniqueLevel, 31);

    StartedGame beyond(
        {.uniqueLevels = 20, .shipped = Sequence(Iota(40)), .savedLevel = 12, .savedUnique = 57});
    EXPECT_EQ(beyond.Save().lastPlayedUniqueLevel, 12);
}

TEST(LevelLoaderTest, UnusableSequencesFallBack) {
    const std::string good = Sequence({3, 2, 1});
    struct Case {
        std::optional<std::string> shipped;
        std::string remote;
        std::vector<int> expected;
        const char* logged;
    };
    // With three unique levels an entry must lie in 1 to 3, and two entries are the minimum
    // because the wrap divides by the length minus one. A bad shipped sequence gives way to 1, 1,
    // a bad remote one to the shipped 3, 2, 1. The remote value is JSON held in a string, so
    // dump() does the inner escaping.
    const std::vector<Case> cases = {
        {std::nullopt, "{}", {1, 1}, "Level Sequence not found"},
        {Sequence({2}), "{}", {1, 1}, "fewer than two"},
        {Sequence({1, 4}), "{}", {1, 1}, "entry 1 is 4"},
        {Sequence({0, 1}), "{}", {1, 1}, "entry 0 is 0"},
        {std::string("{\"levelSequence\":[1,2"), "{}", {1, 1}, "Level Sequence could not be read"},
        {good, "{}", {3, 2, 1}, nullptr},
        {good, nlohmann::json{{"new_level_sequence", Sequence({2, 3})}}.dump(), {2, 3}, nullptr},
        {good,
         R"({"new_level_sequence": "{\"levelSequence\": [1, 2, "})",
         {3, 2, 1},
         "Remote level sequence ignored"},
        {good, nlohmann::json{{"new_level_sequence", Sequence({1, 9})}}.dump(), {3, 2, 1}, "entry 1 is 9"},
        {good, R"({"new_level_sequence": ""})", {3, 2, 1}, nullptr},
    };
    for (const auto& c : cases) {
        StartedGame game({.uniqueLevels = 3, .shipped = c.shipped, .remote = c.remote});
        EXPECT_EQ(game.loader->LevelNumbers(), c.expected)
            << c.shipped.value_or("<none>") << " / " << c.remote;
        const auto& log = game.ctx.platform.LogLines();
        // A null text stands for a silent start. Otherwise exactly one line is demanded, which
        // also keeps log[0] valid.
        if (c.logged) {
            ASSERT_EQ(log.size(), 1u) << c.remote;
            EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
        } else {
            // The message is evaluated only when the check fails, and then the log has a line for
            // front() to return.
            EXPECT_TRUE(log.empty()) << log.front();
        }
    }
}

// One unique level plays at every level number: no sequence is read, so none is complained about.
TEST(LevelLoaderTest, ASingleLevelNeedsNoSequence) {
    for (const std::optional<std::string>& shipped :
         {std::optional<std::string>(Sequence(Iota(24))), std::optional<std::string>()}) {
        StartedGame game({.uniqueLevels = 1,
                          .shipped = shipped,
                          .remote = nlohmann::json{{"new_level_sequence", Sequence({1, 9})}}.dump(),
                          .savedLevel = 30});
        EXPECT_EQ(game.Save().lastPlayedUniqueLevel, 1);
        const auto& log = game.ctx.platform.LogLines();
        EXPECT_TRUE(log.empty()) << log.front();
    }
}

TEST(LevelLoaderTest, MilestonesAndTheReviewComeOnlyWithNext) {
    StartedGame game({.savedLevel = 2});
    // Level 2 won: the level number is raised before next, as the completion sequence does.
    for (int next = 3; next <= 51; ++next) {
        game.loader->ReloadLevel();  // a retry first: never a milestone or a review
        game.ctx.Step(2);
        game.Save().levelNumber = next;
        game.loader->LoadNextLevel();
        game.ctx.Step(3);
    }
    // The whole list is compared in order, so an event sent twice, or sent by one of the reloads,
    // would fail here too.
    EXPECT_EQ(game.AnalyticsNames(),
              (std::vector<std::string>{"review.request_flow", "review.launch_flow",
                                        "attribution.track_event:k7m3qa", "attribution.track_event:w9r4tz",
                                        "attribution.track_event:h6p8nd", "attribution.track_event:x3jfue",
                                        "attribution.track_event:b8yvlo"}));
    // One load at start-up, then 49 rounds (next from 3 to 51) of one reload and one next: 1 + 98
    // = 99.
    EXPECT_EQ(game.levelLoads, 1 + 2 * 49);
    EXPECT_EQ(game.services.review.FlowsLaunched(), 1);
}

TEST(LevelLoaderTest, ALoadAskedForWhileOneIsPendingIsRefused) {
    StartedGame game({.savedLevel = 10});
    game.loader->LoadNextLevel();
    EXPECT_TRUE(game.loader->IsLoading());
    game.loader->LoadNextLevel();
    game.loader->ReloadLevel();
    game.loader->LoadCurrentLevel();
    game.ctx.Step(3);
    EXPECT_FALSE(game.loader->IsLoading());
    EXPECT_EQ(game.levelLoads, 2) << "the start and one next";
    EXPECT_EQ(game.AnalyticsNames(), std::vector<std::string>{"attribution.track_event:k7m3qa"});
    game.loader->ReloadLevel();  // once the scene is in place, the next load goes ahead
    game.ctx.Step(3);
    EXPECT_EQ(game.levelLoads, 3);
}

TEST(LevelLoaderTest, TheReviewLevelComesFromTheRemoteStore) {
    StartedGame game({.remote = R"({"rate_us_level": 5})", .savedLevel = 3});
    // The number is already raised when the next level is asked for, so 6 means that level 5 was
    // just finished. That matches rate_us_level; 4 and 7 do not.
    for (int next : {4, 6, 7}) {
        game.Save().levelNumber = next;
        game.loader->LoadNextLevel();
        game.ctx.Step(2);
    }
    EXPECT_EQ(game.services.review.FlowsLaunched(), 1);  // only for level 6, after level 5
}

TEST(LevelLoaderTest, ContentOfTheCurrentUniqueLevel) {
    StartedGame game({.uniqueLevels = 2});
    // The function gets an index from 0 while the save counts from 1: unique level 2 asks for
    // index 1 and gets "b".
    game.loader->levelLook = [](int i) {
        return i == 0 ? LevelLook{"a", {1, 0, 0, 1}} : LevelLook{"b", {0, 1, 0, 1}};
    };
    game.Save().lastPlayedUniqueLevel = 2;
    EXPECT_EQ(game.loader->GetLevelTemplate(), &game.loader->levelTemplates[1]);
    EXPECT_EQ(game.loader->GetCurrentBackground(), "b");
    EXPECT_EQ(game.loader->GetCurrentFogColor(), glm::vec4(0, 1, 0, 1));
    game.Save().lastPlayedUniqueLevel = 9;  // not one of ours
    EXPECT_EQ(game.loader->GetLevelTemplate(), nullptr);
    EXPECT_EQ(game.loader->GetCurrentBackground(), "");
}

// A bonus round comes between a won fifth level and the next, in turn of the bonus files, once per
// save (a save from before bonus rounds has none played), and never moves a level number.
TEST(LevelLoaderTest, ABonusRoundFollowsEveryFifthWonLevelOnce) {
    struct Case {
        int savedLevel, savedBonus;
        int bonus, template_;  // the bonus round played (0: none) and which file
    };
    for (const Case& c : std::vector<Case>{
             {6, -1, 5, 0},  // level 5 won, a save without the key
             {11, 5, 10, 1},
             {16, 10, 15, 0},  // the files take turns
             {5, -1, 0, 0},    // level 5 not won yet (or lost)
             {6, 5, 0, 0},     // played already
             {11, 10, 0, 0},
             {7, -1, 0, 0},
             {1, -1, 0, 0},
         }) {
        StartedGame game({.shipped = Sequence(Iota(40)),
                          .savedLevel = c.savedLevel,
                          .savedUnique = 7,
                          .bonusRounds = 2,
                          .savedBonus = c.savedBonus});
        const std::string what =
            "level " + std::to_string(c.savedLevel) + ", bonus " + std::to_string(c.savedBonus);
        EXPECT_EQ(game.loader->PlayingBonusRound(), c.bonus) << what;
        EXPECT_EQ(game.Save().levelNumber, c.savedLevel) << what;
        EXPECT_EQ(game.Save().lastPlayedUniqueLevel, 7) << what;
        if (c.bonus > 0) {
            EXPECT_EQ(game.loader->GetLevelTemplate(),
                      &game.loader->bonusTemplates[static_cast<size_t>(c.template_)])
                << what;
        }
    }
    StartedGame none({.savedLevel = 6});  // no bonus files: no bonus rounds
    EXPECT_EQ(none.loader->PlayingBonusRound(), 0);
}

// Won level 5, its bonus round, then level 6: the review after level 5 comes once, a retry (or a
// reload) in the round plays it again, and once it is won the next load plays level 6.
TEST(LevelLoaderTest, AfterItsBonusRoundTheNextLevelIsTheOneTheSaveHolds) {
    StartedGame game({.shipped = Sequence(Iota(40)),
                      .remote = R"({"rate_us_level": 5})",
                      .savedLevel = 5,
                      .savedUnique = 5,
                      .bonusRounds = 2});
    game.loader->LevelWon();
    game.loader->LoadNextLevel();
    game.ctx.Step(3);
    EXPECT_EQ(game.loader->PlayingBonusRound(), 5);
    EXPECT_EQ(game.Save().lastPlayedUniqueLevel, 6);
    game.loader->ReloadLevel();
    game.ctx.Step(3);
    EXPECT_EQ(game.loader->PlayingBonusRound(), 5);
    game.loader->BonusRoundWon();
    EXPECT_EQ(game.Save().lastBonusRound, 5);
    game.loader->LoadNextLevel();
    game.ctx.Step(3);
    EXPECT_EQ(game.loader->PlayingBonusRound(), 0);
    EXPECT_EQ(game.Save().levelNumber, 6);
    EXPECT_EQ(game.Save().lastPlayedUniqueLevel, 6);
    EXPECT_EQ(game.loader->GetLevelTemplate(), &game.loader->levelTemplates[5]);
    EXPECT_EQ(game.services.review.FlowsLaunched(), 1);
    EXPECT_EQ(game.levelLoads, 4);
}

}  // namespace
}  // namespace wx
