// Level runs: every run the game plays is kept with how its level started, plays back alone to
// the state it ended in, and the kept runs stay within their bounds.

#include "app/GameVersion.h"
#include "app/Replay.h"
#include "app/RunStore.h"
#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace wx {
namespace {

nlohmann::json JsonFile(const fs::path& path) {
    return ParseJsonText(ReadTextFile(path.string()).value_or("")).value_or(nullptr);
}

std::string FolderText(const fs::path& folder) {
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().filename() != "analytics.jsonl")
            all += e.path().string() + "\n" + ReadTextFile(e.path().string()).value_or("") + "\n";
    return all;
}

// Later levels start with the save, the clocks, the ads and the screens an earlier level left:
// each of them plays back alone, at another rate too, and leaves the player's folder as it was.
// The bonus round after level 5 is among them, with a best of its own.
TEST(RunReplay, EveryLevelRunPlaysBackAloneToItsRecordedState) {
    test::TempDir dir;
    const fs::path data = dir.Path() / "player";
    ASSERT_EQ(
        test::Waxline("--headless --bot sloppy --seed 2 --levels 6 --data-dir " + data.string()).ExitCode(),
        0);
    const fs::path replays = data / "Replays";
    ASSERT_TRUE(fs::exists(replays / ("recent-" + std::to_string(RunStore::kRecentRuns) + ".json")));
    EXPECT_EQ(JsonFile(replays / "best-bonus-5.json")["bonusRound"], 5);
    const std::string before = FolderText(data);
    int played = 0;
    for (const auto& e : fs::directory_iterator(replays)) {
        const nlohmann::json run = JsonFile(e.path());
        ASSERT_TRUE(run.is_object() && run.contains("run")) << e.path();
        EXPECT_NE(run["outcome"], "running") << e.path();
        for (const std::string fps : {"45", "60"}) {
            // On the player's own folder: the run plays on a copy of its save and keeps no run.
            const auto replay =
                test::Waxline("--headless --fps " + fps + " --data-dir " + data.string() + " --report " +
                                  dir.Str() + "/r.json --replay " + e.path().string(),
                              true);
            EXPECT_EQ(replay.ExitCode(), 0) << e.path() << " at " << fps << "\n" << replay.out;
            const nlohmann::json report = JsonFile(dir.Path() / "r.json");
            EXPECT_EQ(report["stateHash"], run["stateHash"]) << e.path() << " at " << fps;
            EXPECT_EQ(report["outcome"], run["outcome"]) << e.path();
            EXPECT_EQ(report["score"], run["score"]) << e.path();
        }
        ++played;
    }
    EXPECT_EQ(played, RunStore::kRecentRuns + 6 + 1);  // the recent runs, a best per level and the bonus's
    EXPECT_EQ(FolderText(data), before) << "a replay wrote into the player's folder";
}

// A replay made elsewhere is refused before it plays when it does not fit this build, or its
// save copy is not one this game reads as it is.
TEST(RunReplay, ARunReplayThatDoesNotFitIsRefusedWithItsReason) {
    test::TempDir dir;
    ASSERT_EQ(test::Waxline("--headless --bot good --levels 1 --data-dir " + dir.Str() + "/rec").ExitCode(),
              0);
    const nlohmann::json recorded = JsonFile(dir.Path() / "rec/Replays/recent-1.json");
    ASSERT_TRUE(recorded.is_object());
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> tamper;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"version", [](nlohmann::json& j) { j["version"] = "0.0.1"; },
         std::string("replay from version 0.0.1, this is ") + kGameVersion},
        {"settings", [](nlohmann::json& j) { j["settingsHash"] = "0123456789abcdef"; },
         "replay made with other settings"},
        {"save not JSON", [](nlohmann::json& j) { j["run"]["save"] = "{\"coin\":"; },
         "the replay's save record is broken"},
        {"save of the wrong type", [](nlohmann::json& j) { j["run"]["save"] = R"({"levelNumber":"two"})"; },
         "the replay's save record is broken"},
        {"clock", [](nlohmann::json& j) { j["run"]["clock"][0] = -1; }, "run \"clock\" must be"},
    };
    for (const Case& c : cases) {
        nlohmann::json tampered = recorded;
        c.tamper(tampered);
        const std::string file = dir.Str() + "/tampered.replay";
        std::ofstream(file) << JsonToText(tampered);
        const auto run = test::Waxline("--headless --data-dir " + dir.Str() + "/play --replay " + file +
                                           " --report " + dir.Str() + "/r.json",
                                       true);
        EXPECT_EQ(run.ExitCode(), 2) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_FALSE(fs::exists(dir.Path() / "r.json")) << c.what << ": it played";
    }
}

// A run whose save fails, or whose level file breaks, leaves its replay beside the report. Played
// back on a good copy of the save, the game still shows the failed save where the run did and ends
// in the same state; the broken level breaks the replay the same way.
TEST(RunReplay, ARunThatEndsInAFailureLeavesAReplayThatPlaysItBack) {
    test::TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(WX_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "levels" / "level_02.json") << R"({"objects": [{"type": "candle", "colors": 7}]})";
    struct Case {
        const char* what;
        std::string args;
        int exitCode;  // of the run and of its replay
        int replayExitCode;
        const char* replayed;  // in the replay's output
    };
    const std::vector<Case> cases = {
        {"save fails", "--levels 1 --data-dir " + dir.Str() + "/full", 3, 0,
         "the replay ended in its recorded state"},
        {"level breaks", "--levels 2 --assets " + assets.string() + " --data-dir " + dir.Str() + "/broken", 1,
         1, "level not loaded: level_02.json"},
    };
    fs::create_directories(dir.Path() / "full");
    std::ofstream(dir.Path() / "full" / "Saves") << "not a folder";
    for (const Case& c : cases) {
        const std::string report = dir.Str() + "/run.json";
        const auto run = test::Waxline("--headless --bot good " + c.args + " --report " + report, true);
        ASSERT_EQ(run.ExitCode(), c.exitCode) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find("Bug report: the run's replay is written to " + report + ".replay"),
                  std::string::npos)
            << c.what << "\n"
            << run.out;
        const auto replay =
            test::Waxline("--headless --assets " + assets.string() + " --data-dir " + dir.Str() +
                              "/play --report " + dir.Str() + "/again.json --replay " + report + ".replay",
                          true);
        EXPECT_EQ(replay.ExitCode(), c.replayExitCode) << c.what << "\n" << replay.out;
        EXPECT_NE(replay.out.find(c.replayed), std::string::npos) << c.what << "\n" << replay.out;
        if (c.replayExitCode == 0) {
            EXPECT_EQ(JsonFile(dir.Path() / "again.json")["stateHash"], JsonFile(report)["stateHash"])
                << c.what;
            EXPECT_EQ(JsonFile(dir.Path() / "again.json")["saveFailed"], true) << c.what;
        }
    }
}

Replay StoredRun(int level, int64_t score, size_t padding = 0) {
    Replay run;
    run.version = kGameVersion;
    run.ticks = 10;
    run.uniqueLevel = level;
    run.score = score;
    run.outcome = "completed";
    run.start.emplace();
    run.start->save = std::string(padding, ' ') + "{}";
    return run;
}

// The newest five runs and each level's best by score (a tie keeps the older); a run too large
// is not kept, and the folder stays within its bytes, dropping the best runs written first.
TEST(RunReplay, KeptRunsStayWithinTheirCountAndBytes) {
    test::TempDir dir;
    RunStore store(dir.Str() + "/Replays");
    const std::vector<std::pair<int, int64_t>> runs = {{1, 10}, {1, 30}, {2, 5}, {1, 30},
                                                       {3, 7},  {2, 4},  {4, 1}};
    for (size_t i = 0; i < runs.size(); ++i) {
        Replay run = StoredRun(runs[i].first, runs[i].second);
        run.ticks = static_cast<int64_t>(i) + 1;
        ASSERT_TRUE(store.Keep(run));
    }
    auto ticksOf = [&](const std::string& name) {
        return JsonFile(dir.Path() / "Replays" / name).value("ticks", int64_t{0});
    };
    for (int n = 1; n <= RunStore::kRecentRuns; ++n)
        EXPECT_EQ(ticksOf("recent-" + std::to_string(n) + ".json"),
                  static_cast<int64_t>(runs.size()) + 1 - n);
    EXPECT_FALSE(fs::exists(dir.Path() / "Replays/recent-6.json"));
    EXPECT_EQ(ticksOf("best-1.json"), 2);  // 30 first reached in the second run
    EXPECT_EQ(ticksOf("best-2.json"), 3);
    EXPECT_EQ(ticksOf("best-4.json"), 7);
    // The newest run that is also its level's best is written once, under both names.
    EXPECT_TRUE(fs::equivalent(dir.Path() / "Replays/recent-1.json", dir.Path() / "Replays/best-4.json"));

    std::string error;
    EXPECT_FALSE(store.Keep(StoredRun(5, 1, RunStore::kMaxRunBytes), &error));
    EXPECT_NE(error.find("passed"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir.Path() / "Replays/best-5.json"));

    const size_t big = RunStore::kMaxRunBytes - 4096;
    const int levels = static_cast<int>(RunStore::kMaxFolderBytes / big) + 4;
    for (int level = 10; level < 10 + levels; ++level) ASSERT_TRUE(store.Keep(StoredRun(level, 1, big)));
    uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(dir.Path() / "Replays")) bytes += e.file_size();
    EXPECT_LE(bytes, RunStore::kMaxFolderBytes);
    EXPECT_TRUE(fs::exists(dir.Path() / ("Replays/best-" + std::to_string(9 + levels) + ".json")));
    EXPECT_FALSE(fs::exists(dir.Path() / "Replays/best-1.json")) << "the oldest best goes first";
    for (int n = 1; n <= RunStore::kRecentRuns; ++n)
        EXPECT_TRUE(fs::exists(dir.Path() / ("Replays/recent-" + std::to_string(n) + ".json")));
}

}  // namespace
}  // namespace wx
