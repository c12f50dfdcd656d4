// The headless runner's limits and exit status, driven through the real binary.

#include "app/native/HeadlessRunner.h"
#include "engine/data/JsonText.h"
#include "platform/FolderLock.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace wx {
namespace {

namespace fs = std::filesystem;

// --lang stands for the system language; the locale is the system's without it; a language
// chosen in the settings menu (the save) wins over both.
TEST(HeadlessRunner, TheLanguageComesFromTheSaveThenLangThenTheLocale) {
    struct Case {
        const char* env;
        const char* options;
        const char* save;  // the save file, or nullptr for a first start
        const char* language;
    };
    const char* clean = "unset LC_ALL LC_MESSAGES; LANG=C.UTF-8 ";
    for (const Case& c : std::vector<Case>{
             {clean, "--lang zh", nullptr, "zh"},
             {clean, "--lang en", nullptr, "en"},
             {clean, "", nullptr, "en"},
             {"unset LC_ALL LC_MESSAGES; LANG=zh_CN.UTF-8 ", "", nullptr, "zh"},
             {"LC_ALL=zh_TW.UTF-8 ", "--lang en", nullptr, "en"},
             {clean, "--lang en", R"({"language":"zh"})", "zh"},
             {clean, "--lang zh", R"({"language":"en"})", "en"},
         }) {
        test::TempDir dir;
        if (c.save) {
            fs::create_directories(dir.Path() / "Saves");
            std::ofstream(dir.Path() / "Saves" / "app_data.dat") << c.save;
        }
        const std::string report = dir.Str() + "/r.json";
        const auto run = test::Waxline("--headless --frames 2 " + std::string(c.options) + " --data-dir " +
                                           dir.Str() + " --report " + report,
                                       false, c.env);
        ASSERT_EQ(run.ExitCode(), 0) << c.env << c.options;
        const auto parsed = ParseJsonText(ReadTextFile(report).value_or(""));
        ASSERT_TRUE(parsed);
        EXPECT_EQ((*parsed)["language"], c.language) << c.env << c.options;
    }
    for (const char* bad : {"--lang fr", "--lang ZH", "--lang"}) {
        const auto run = test::Waxline("--headless --frames 2 " + std::string(bad), true);
        EXPECT_NE(run.ExitCode(), 0) << bad;
        EXPECT_NE(run.out.find("--lang"), std::string::npos) << bad << ": " << run.out;
        EXPECT_NE(run.out.find("Usage"), std::string::npos) << bad;
    }
}

TEST(HeadlessRunner, FrameLimitsHoldForEveryNumberTheOptionsAccept) {
    struct Case {
        const char* limits;
        int frames;  // played, as the report says; -1: the options are refused
    };
    for (const Case& c : std::vector<Case>{
             {"--seconds 1e18 --frames 100", 100},
             {"--frames 7 --seconds 1e300", 7},
             {"--seconds 1e-30", 1},
             {"--seconds 0.1 --fps 30", 3},
             {"--frames 3 --screenshot-size 99999999999x1", -1},
             {"--frames 3 --screenshot-size 100000x100000", -1},
             {"--frames 3 --screenshot-size 64x-5", -1},
             {"--seconds nan", -1},
             {"--frames 3 --fps nan", -1},
             {"--frames 3 --ads-init-delay nan", -1},
             {"--frames 3 --rewarded-seconds 2.5", 3},
             {"--frames 3 --rewarded-seconds nan", -1},
             {"--frames 3 --rewarded-seconds -2", -1},
         }) {
        test::TempDir dir;
        const std::string report = dir.Str() + "/r.json";
        const auto run = test::Waxline("--headless " + std::string(c.limits) + " --data-dir " + dir.Str() +
                                       " --report " + report);
        if (c.frames < 0) {
            EXPECT_NE(run.status, 0) << c.limits;
            continue;
        }
        ASSERT_EQ(run.ExitCode(), 0) << c.limits;
        const auto parsed = ParseJsonText(ReadTextFile(report).value_or(""));
        ASSERT_TRUE(parsed) << c.limits;
        EXPECT_EQ((*parsed)["frames"], c.frames) << c.limits;
    }
}

// A rewarded video plays a few seconds where someone watches it; headless scripts get the result
// at once unless they ask for a length.
TEST(HeadlessRunner, RewardedVideosLastSecondsInAWindowAndNoneHeadless) {
    struct Case {
        bool headless;
        double option;  // below 0: not given
        double seconds;
    };
    for (const Case& c : std::vector<Case>{
             {true, -1, 0.0}, {false, -1, kWatchedRewardedVideoSeconds}, {true, 4, 4.0}, {false, 0, 0.0}}) {
        RunOptions options;
        options.headless = c.headless;
        options.rewardedSeconds = c.option;
        EXPECT_DOUBLE_EQ(ServicesConfigFrom(options).ads.rewardedVideoSeconds, c.seconds)
            << c.headless << " " << c.option;
    }
    EXPECT_GE(kWatchedRewardedVideoSeconds, 2.0);
}

// A run that draws no frame leaves out what only shows (particles, fades), and ends in the very
// state a run drawing a picture at its end ends in: the hazards' flames, heat and sparks, the
// stations' dust, the faded machines, in a level that has all of them in the chain's path.
TEST(HeadlessRunner, ARunThatDrawsNothingEndsWhereADrawnRunEnds) {
    test::TempDir dir;
    const std::string common = "--headless --autoplay --seconds 14 --level " + std::string(WX_SOURCE_DIR) +
                               "/tests/data/looks/hazards.json";
    auto report = [&](const std::string& name, const std::string& extra) {
        const std::string data = dir.Str() + "/" + name;
        EXPECT_EQ(
            test::Waxline(common + " --data-dir " + data + " --report " + data + ".json " + extra).status, 0);
        return ParseJsonText(ReadTextFile(data + ".json").value_or("")).value_or(nlohmann::json());
    };
    const nlohmann::json drawn =
        report("drawn", "--screenshot " + dir.Str() + "/end.png");  // half the blind run's surface, each way
    const nlohmann::json blind = report("blind", "");
    ASSERT_TRUE(fs::exists(dir.Path() / "end.png"));
    ASSERT_TRUE(drawn.is_object() && blind.is_object());
    for (const char* key : {"stateHash", "frames", "score", "outcome", "sounds", "haptics"})
        EXPECT_EQ(drawn[key], blind[key]) << key;
}

// A data folder that cannot take the save: the run plays on, says so once, and exits with 3.
TEST(HeadlessRunner, ARunWhoseSavesFailExitsWithStatusThree) {
    struct Case {
        const char* what;
        std::function<std::string(const fs::path&)> dataDir;  // prepares the folder, returns --data-dir
        const char* shellPrefix;
    };
    const std::vector<Case> cases = {
        {"data folder is a file",
         [](const fs::path& tmp) {
             std::ofstream(tmp / "data") << "not a folder";
             return (tmp / "data").string();
         },
         ""},
        {"Saves is a file",
         [](const fs::path& tmp) {
             std::ofstream(tmp / "Saves") << "not a folder";
             return tmp.string();
         },
         ""},
        // No file may grow: every write fails as it would on a full disk.
        {"full disk", [](const fs::path& tmp) { return tmp.string(); }, "ulimit -f 0; "},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string data = c.dataDir(dir.Path());
        const auto run = test::Waxline("--headless --frames 20 --data-dir " + data, true, c.shellPrefix);
        EXPECT_EQ(run.ExitCode(), 3) << c.what << "\n" << run.out;
        size_t failures = 0;
        for (size_t at = run.out.find("Save failed"); at != std::string::npos;
             at = run.out.find("Save failed", at + 1))
            ++failures;
        EXPECT_EQ(failures, 1u) << c.what << "\n" << run.out;
    }

    test::TempDir dir;  // a folder that takes the save exits 0
    EXPECT_EQ(test::Waxline("--headless --frames 20 --data-dir " + dir.Str()).ExitCode(), 0);
}

// A script and a bot would both drive the finger: the pair is refused, whichever way the bot is named.
TEST(HeadlessRunner, AnInputScriptAndABotAreRefusedTogether) {
    const std::string script = std::string(WX_SOURCE_DIR) + "/tests/data/steer_run.json";
    for (const char* bot : {"--autoplay", "--bot idle", "--bot sloppy --autoplay"}) {
        const auto run = test::Waxline("--headless --frames 2 --input " + script + " " + bot, true);
        EXPECT_GE(run.ExitCode(), 100) << bot << "\n" << run.out;
        EXPECT_NE(run.out.find("--input"), std::string::npos) << bot << "\n" << run.out;
    }
}

// Without --headless a window opens for a person: an option only the headless runner reads is
// refused by name before any window, so a run never silently ignores it.
TEST(HeadlessRunner, HeadlessOnlyOptionsAreRefusedInAWindow) {
    const std::string script = std::string(WX_SOURCE_DIR) + "/tests/data/steer_run.json";
    for (const std::string& option :
         std::vector<std::string>{"--screenshot x.png", "--audio-out x.wav", "--at 1", "--record x.json",
                                  "--input " + script, "--autoplay", "--bot idle", "--levels 2",
                                  "--until-end", "--seconds 1", "--fps 30", "--report x.json"}) {
        // --frames ends a window that wrongly opens, rather than leaving it to play forever.
        const auto run = test::Waxline("--frames 2 " + option, true);
        EXPECT_EQ(run.ExitCode(), 2) << option << "\n" << run.out;
        const std::string name = option.substr(0, option.find(' '));
        EXPECT_NE(run.out.find(name + " needs --headless"), std::string::npos) << option << "\n" << run.out;
    }
}

// Under a limit on file sizes (ulimit -f, in 512-byte blocks here) an analytics line that would
// cross it fails and is taken back: the game plays on and the file keeps only whole lines.
TEST(HeadlessRunner, AFileSizeLimitFailsAnalyticsLinesWithoutEndingTheGame) {
    test::TempDir dir;
    const std::string analytics = dir.Str() + "/analytics.jsonl";
    const std::string old =
        R"({"name":"old","level":null,"parameters":{"pad":")" + std::string(890, 'x') + "\"}}\n";
    std::ofstream(analytics) << old;
    const auto run =
        test::Waxline("--headless --autoplay --levels 2 --data-dir " + dir.Str(), true, "ulimit -f 2; ");
    EXPECT_EQ(run.ExitCode(), 0) << run.out;  // the save fits under the limit
    const std::string text = ReadTextFile(analytics).value_or("");
    EXPECT_LE(text.size(), 1024u);
    EXPECT_GT(text.size(), old.size()) << "the lines that fit are written";
    EXPECT_EQ(text.back(), '\n');
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(ParseJsonText(line)) << line;
    EXPECT_NE(run.out.find("Analytics: cannot write"), std::string::npos) << run.out;
}

// A second game on a data folder another game holds plays from its save but never writes it,
// says so, and exits with 3 like any run whose progress is not kept.
TEST(HeadlessRunner, ASecondGameOnOneDataFolderPlaysWithoutSaving) {
    test::TempDir dir;
    ASSERT_EQ(test::Waxline("--headless --autoplay --levels 1 --data-dir " + dir.Str()).ExitCode(), 0);
    const std::string save = dir.Str() + "/Saves/app_data.dat";
    const std::string before = ReadTextFile(save).value_or("");
    ASSERT_NE(before.find("\"levelNumber\":2"), std::string::npos) << before;
    {
        FolderLock first(dir.Str());  // the first game, still running
        ASSERT_TRUE(first.Held());
        const auto run = test::Waxline("--headless --autoplay --levels 2 --data-dir " + dir.Str(), true);
        EXPECT_EQ(run.ExitCode(), 3) << run.out;
        EXPECT_NE(run.out.find("Another game is using the data folder"), std::string::npos) << run.out;
        EXPECT_EQ(ReadTextFile(save).value_or(""), before);
    }
    EXPECT_EQ(test::Waxline("--headless --autoplay --levels 1 --data-dir " + dir.Str()).ExitCode(), 0)
        << "the folder is free once the first game is gone";
    EXPECT_NE(ReadTextFile(save).value_or("").find("\"levelNumber\":3"), std::string::npos);
}

// Level files are read when first played: a broken one stops the run only once it is reached,
// with a message naming the file.
TEST(HeadlessRunner, ABrokenLevelFileStopsTheRunWhenItIsReached) {
    test::TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(WX_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "levels" / "level_02.json") << R"({"objects": [{"type": "candle", "colors": 7}]})";
    struct Case {
        const char* save;  // the save file, or nullptr for a first start (level 1)
        int exitCode;
    };
    for (const Case& c :
         std::vector<Case>{{nullptr, 0}, {R"({"levelNumber":2,"lastPlayedUniqueLevel":2})", 1}}) {
        test::TempDir data;
        if (c.save) {
            fs::create_directories(data.Path() / "Saves");
            std::ofstream(data.Path() / "Saves" / "app_data.dat") << c.save;
        }
        const auto run = test::Waxline(
            "--headless --frames 30 --assets " + assets.string() + " --data-dir " + data.Str(), true);
        EXPECT_EQ(run.ExitCode(), c.exitCode) << run.out;
        EXPECT_EQ(run.out.find("level_02.json") != std::string::npos, c.exitCode != 0) << run.out;
    }
}

}  // namespace
}  // namespace wx
