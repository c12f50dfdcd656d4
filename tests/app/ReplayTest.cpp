// Replays: a run recorded in the headless runner plays back to the same state at any drawing rate,
// and a file that does not fit this build (or is no replay) is refused before anything plays.

#include "app/GameVersion.h"
#include "app/Replay.h"
#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace wx {
namespace {

// Runs the headless game to record replays and play them back, comparing the state hashes its
// reports give, then drives Replay directly in the test process for parsing, the size cap and the
// size count. The hash comes out of a report as an empty string when the file is absent, is not
// JSON or holds no hash, so a caller has to check that the recorded hash is not empty before
// comparing with it. Runs that must not affect one another get their own data folders, since the
// save in a folder is part of what a run starts from.
std::string StateHashOf(const std::string& report) {
    const auto parsed = ParseJsonText(ReadTextFile(report).value_or(""));
    return parsed && parsed->contains("stateHash") ? (*parsed)["stateHash"].get<std::string>() : "";
}

// Records once, then replays the same file at two drawing rates. With the script, for example, the
// replay runs at 45 and then at 30 frames a second, and both reports must give the hash of the
// recording.
TEST(Replay, ARecordedRunPlaysBackToTheSameStateAtAnyRate) {
    struct Case {
        const char* what;
        std::string run;
        const char* replayFps;
    };
    const std::vector<Case> cases = {
        {"script", "--seconds 12 --input " + std::string(WX_SOURCE_DIR) + "/tests/data/steer_run.json", "30"},
        {"sloppy bot", "--bot sloppy --levels 2", "60"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string replay = dir.Str() + "/run.replay";
        const auto recorded = test::Waxline("--headless " + c.run + " --data-dir " + dir.Str() +
                                                "/a --report " + dir.Str() + "/a.json --record " + replay,
                                            true);
        ASSERT_EQ(recorded.ExitCode(), 0) << c.what << "\n" << recorded.out;
        const std::string hash = StateHashOf(dir.Str() + "/a.json");
        // Without this check, a recording and a playback that both reported no hash would compare
        // equal as empty strings.
        ASSERT_FALSE(hash.empty()) << c.what;
        // The replay file carries the hash too, and it must agree with the report. An unreadable
        // file becomes a JSON null here, whose "stateHash" is null again, so the comparison fails
        // instead of throwing.
        EXPECT_EQ(ParseJsonText(ReadTextFile(replay).value_or("")).value_or(nullptr)["stateHash"], hash)
            << c.what;
        for (const std::string fps : {"45", c.replayFps}) {
            // The data folder and the report are named after the rate, so the second playback
            // neither starts from the first one's save nor reads its report.
            const std::string data = dir.Str() + "/fps" + fps;
            const auto played = test::Waxline("--headless --fps " + fps + " --data-dir " + data +
                                                  " --report " + data + ".json --replay " + replay,
                                              true);
            EXPECT_EQ(played.ExitCode(), 0) << c.what << " at " << fps << "\n" << played.out;
            EXPECT_EQ(StateHashOf(data + ".json"), hash) << c.what << " at " << fps;
        }
    }
}

// A run whose language came from the locale records the language it played in, so that its replay
// plays in it on a machine with another locale.
TEST(Replay, ARunInTheLocalesLanguageRecordsThatLanguage) {
    test::TempDir dir;
    const std::string replay = dir.Str() + "/run.replay";
    // The settings in the last argument go in front of the command. LC_ALL and LC_MESSAGES take
    // precedence over LANG, so both are emptied; otherwise a value inherited from the machine
    // running the test could hide the Chinese locale.
    const auto recorded =
        test::Waxline("--headless --bot good --seconds 3 --data-dir " + dir.Str() + "/a --record " + replay,
                      true, "LC_ALL= LC_MESSAGES= LANG=zh_CN.UTF-8 ");
    ASSERT_EQ(recorded.ExitCode(), 0) << recorded.out;
    EXPECT_EQ(ParseJsonText(ReadTextFile(replay).value_or("")).value_or(nullptr)["lang"], "zh");
}

// Another version, other settings, a save at another level or a file that is no replay: exit 2
// with the reason, and nothing played (no report written).
TEST(Replay, AReplayThatDoesNotFitIsRefusedWithItsReason) {
    test::TempDir dir;
    const std::string good = dir.Str() + "/good.replay";
    ASSERT_EQ(
        test::Waxline("--headless --frames 60 --autoplay --data-dir " + dir.Str() + "/rec --record " + good)
            .status,
        0);
    const nlohmann::json recorded = ParseJsonText(ReadTextFile(good).value_or("")).value_or(nullptr);
    ASSERT_TRUE(recorded.is_object());
    struct Case {
        const char* what;
        // Edits a parsed copy of a good replay in place, so what differs from a replay that fits
        // is the edit alone.
        std::function<void(nlohmann::json&)> tamper;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"version", [](nlohmann::json& j) { j["version"] = "0.0.1"; },
         std::string("replay from version 0.0.1, this is ") + kGameVersion},
        {"settings", [](nlohmann::json& j) { j["settingsHash"] = "0123456789abcdef"; },
         "replay made with other settings"},
        {"remote settings",
         [&](nlohmann::json& j) {
             // The recorded settings hash stays as it was while the replay now names a remote file
             // with another player speed. The refusal therefore has to come from the settings that
             // file leads to, not from an edited hash.
             std::ofstream(dir.Path() / "remote.json") << R"({"playerSpeed": 13.5})";
             j["remoteConfigFile"] = dir.Str() + "/remote.json";
         },
         "replay made with other settings"},
        {"level", [](nlohmann::json& j) { j["levelNumber"] = 5; },
         "replay made at level 5, the save is at level 1"},
        {"no replay", [](nlohmann::json& j) { j = nlohmann::json::array(); },
         "replay: must be a JSON object"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's edit does not carry over and cause the
        // next one's refusal.
        nlohmann::json tampered = recorded;
        c.tamper(tampered);
        const std::string file = dir.Str() + "/tampered.replay";
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the game opens it.
        std::ofstream(file) << JsonToText(tampered);
        const std::string report = dir.Str() + "/r.json";
        // The cases share one report path. A report left by a case that wrongly played would make
        // the later cases fail as well.
        std::remove(report.c_str());
        const auto run = test::Waxline(
            "--headless --data-dir " + dir.Str() + "/play --replay " + file + " --report " + report, true);
        EXPECT_EQ(run.ExitCode(), 2) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_FALSE(std::ifstream(report).good()) << c.what << ": it played";
    }
    // One byte past the cap, 1048577 in all. The content is blank and so is not JSON either, yet
    // the message expected below is the one about size: the size has to be checked before the text
    // is parsed.
    std::ofstream(dir.Path() / "big.replay") << std::string(Replay::kMaxBytes + 1, ' ');
    const auto big = test::Waxline("--headless --replay " + dir.Str() + "/big.replay", true);
    EXPECT_EQ(big.ExitCode(), 2);
    EXPECT_NE(big.out.find("larger than 1048576 bytes"), std::string::npos) << big.out;
}

TEST(Replay, MalformedReplaysAreRefusedNamingTheField) {
    // An unfinished object: it ends in a comma, and the cases supply the rest from "ticks" on. Two
    // cases replace a field in it by position and length, 8 characters for the seed and 16 for the
    // ads delay, so changing those values here means changing those lengths too.
    const std::string head =
        R"({"version":"1","seed":1,"levelFile":"","levelHash":"","levelNumber":1,"settingsFile":"",)"
        R"("remoteConfigFile":"","settingsHash":"","lang":"","rewarded":"finished","interstitial":"ready",)"
        R"("adsInitDelay":1,"rewardedSeconds":-1,"player":"good","stateHash":"",)";
    const std::string touch = R"({"touches":[[0,1,2,0,0,0]],"mouse":[true,true,false,1,2,0,0]})";
    // A level run's start, with its active flags, random source and clock as given.
    auto run = [](const std::string& active, const std::string& random,
                  const std::string& clock = "[1,1,1,0,45]") {
        // The arguments are pasted in as raw JSON, so a string has to bring its own quotes. The
        // closing braces end both the run and the whole replay, which is why cases built with this
        // add none of their own.
        return R"({"save":"{}","random":)" + random + R"(,"clock":)" + clock +
               R"(,"ads":[true,0,true,0,false],)" +
               R"("persistentRoots":["PersistentManagerRoot"],"persistentActive":)" + active + "}}";
    };
    struct Case {
        std::string text;
        const char* expected;  // part of the message; empty: it parses
    };
    // Ticks in the lists are bounded and ordered: an input at tick 6 of a 5-tick replay is
    // refused, and so is a second input at tick 2, since equal ticks do not rise. The messages
    // count entries from 0, so that second input is "input 1".
    const std::vector<Case> cases = {
        {head + R"("ticks":10,"input":[[1,)" + touch + "]],\"presses\":[[3,\"play\"]]}", ""},
        {"{", "replay: not valid JSON"},
        {head + R"("ticks":0,"input":[],"presses":[]})", "\"ticks\" must be a whole number from 1"},
        {head + R"("ticks":1e300,"input":[],"presses":[]})", "\"ticks\" must be a whole number"},
        {head + R"("ticks":5,"input":{},"presses":[]})", "\"input\" and \"presses\" must be lists"},
        {head + R"("ticks":5,"input":[[6,)" + touch + "]],\"presses\":[]}", "input 0: must be [tick, input]"},
        {head + R"("ticks":5,"input":[[2,)" + touch + "],[2," + touch + "]],\"presses\":[]}",
         "input 1: must be [tick, input] with ticks rising"},
        {head + R"("ticks":5,"input":[[1,{"touches":[[0,1e9,2,0,0,0]],"mouse":[true,true,false,1,2,0,0]}]],)"
                R"("presses":[]})",
         "input 0: a touch must be"},
        {head + R"("ticks":5,"input":[[1,{"touches":[[0,1,2,0,0,7]],"mouse":[true,true,false,1,2,0,0]}]],)"
                R"("presses":[]})",
         "input 0: a touch must be"},
        {head + R"("ticks":5,"input":[[1,{"touches":[],"mouse":[1,true,false,1,2,0,0]}]],"presses":[]})",
         "input 0: the mouse must be"},
        {head + R"("ticks":5,"input":[[1,{"touches":[]}]],"presses":[]})", "input 0: must be {\"touches\""},
        {head + R"("ticks":5,"input":[],"presses":[[1,7]]})", "press 0: must be [tick, name]"},
        {head + R"("ticks":5,"input":[],"presses":[[3,"a"],[2,"b"]]})", "press 1: must be [tick, name]"},
        {R"({"version":3})", "\"version\" must be a string"},
        {R"({"version":")" + std::string(100, 'x') + "\"}", "\"version\" must be a string of at most 64"},
        {std::string(head).replace(head.find("\"seed\":1"), 8, "\"seed\":-1") +
             R"("ticks":5,"input":[],"presses":[]})",
         "\"seed\" must be a whole number"},
        {head + R"("ticks":5,"input":[],"presses":[],"surface":[0,1920]})",
         "\"surface\" must be [width, height]"},
        {head + R"("ticks":5,"input":[],"presses":[],"outcome":"lost","score":1,"uniqueLevel":1,"run":)" +
             run("\"12\"", "[1,0]"),
         "run \"persistentActive\" must be a string of 0s and 1s"},
        {head + R"("ticks":5,"input":[],"presses":[],"outcome":"lost","score":1,"uniqueLevel":1,"run":)" +
             run("\"1\"", "[1,-3]"),
         "run \"random\" must be [seed, draws]"},
        // Either would hold the game for minutes before the level's first tick.
        {head + R"("ticks":5,"input":[],"presses":[],"outcome":"lost","score":1,"uniqueLevel":1,"run":)" +
             run("\"1\"", "[1,1099511627776]"),
         "run \"random\" must be [seed, draws]"},
        {head + R"("ticks":5,"input":[],"presses":[],"outcome":"lost","score":1,"uniqueLevel":1,"run":)" +
             run("\"1\"", "[1,0]", "[1,1,1,1e300,45]"),
         "run \"clock\" must be"},
        {head + R"("ticks":5,"input":[],"presses":[],"run":)" + run("\"1\"", "[1,0]"),
         "\"outcome\" must be a string"},
        {std::string(head).replace(head.find("\"adsInitDelay\":1"), 16, "\"adsInitDelay\":\"1\"") +
             R"("ticks":5,"input":[],"presses":[]})",
         "\"adsInitDelay\" must be a number from 0 to 86400"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto replay = Replay::Parse(c.text, error);
        if (std::string(c.expected).empty()) {
            ASSERT_TRUE(replay) << error;
            ASSERT_EQ(replay->changes.size(), 1u);
            // The touch was written as [0,1,2,0,0,0], so its third number is y.
            EXPECT_EQ(replay->changes[0].input.touches[0].y, 2.0f);
            EXPECT_EQ(replay->presses[0].name, "play");
            continue;
        }
        EXPECT_FALSE(replay) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n" << error;
    }
}

// A recording that would pass the cap keeps nothing more; what it kept reads back as it was.
TEST(Replay, ARecordingStopsAtTheCapAndReadsBackAsRecorded) {
    Replay replay;
    replay.version = kGameVersion;
    InputState input;
    input.touches.push_back(Touch{3, 0.1f, 1919.0f, -0.25f, 7.0f, Touch::Phase::Moved});
    int64_t tick = 1;
    // Moving x by a third each tick keeps the inputs different and their numbers long, so the text
    // grows quickly. The limit of a million ticks only ends the loop if the cap never takes
    // effect, and the check on the tick below would then fail.
    for (; tick < 1000000 && replay.Record(tick, input); ++tick) input.touches[0].x += 1.0f / 3.0f;
    EXPECT_TRUE(replay.Full());
    EXPECT_LT(tick, 1000000);
    // A press is refused as well once the recording is full, not just further inputs.
    EXPECT_FALSE(replay.RecordPress(tick, "play"));
    // The loop stops on the tick that was refused, one past the last input kept. Taking it as the
    // length keeps every recorded tick in range, which parsing requires.
    replay.ticks = tick;
    const std::string text = replay.ToText();
    EXPECT_LE(text.size(), Replay::kMaxBytes);
    std::string error;
    const auto back = Replay::Parse(text, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->changes.size(), replay.changes.size());
    // Compared exactly: a coordinate rounded on its way through the text would make a playback
    // drift from its recording.
    EXPECT_EQ(back->changes.back().input.touches[0].x, replay.changes.back().input.touches[0].x);
    EXPECT_EQ(back->changes.back().input.touches[0].phase, Touch::Phase::Moved);
}

// The recording counts its size as it goes: each input's count is its text in the replay.
TEST(Replay, AnInputIsCountedAsLongAsItsText) {
    // Values whose texts differ in length and form: a long fraction, a negative zero, a tiny
    // number and a large one.
    InputState mouse;
    mouse.mouseDown = mouse.mouseReleased = true;
    mouse.mouseX = 1.0f / 3.0f;
    mouse.mouseY = -0.0f;
    mouse.mouseDeltaX = 1e-30f;
    mouse.mouseDeltaY = 123456789.0f;
    InputState touches;
    touches.touches = {Touch{0, 0.1f, 1919.0f, -0.25f, 7.0f, Touch::Phase::Moved},
                       Touch{-12, 99999.5f, 1e7f, 0.0f, -3.5e-5f, Touch::Phase::Ended},
                       Touch{1234567, 2.0f, 1.0f, 100.0f, -1.0f, Touch::Phase::Began}};
    // JSON has no number for NaN or infinity, yet the replay must still parse and the count must
    // match whatever is written in their place.
    InputState odd;
    odd.mouseX = std::numeric_limits<float>::quiet_NaN();
    odd.mouseY = std::numeric_limits<float>::infinity();
    for (const InputState& input : {InputState(), mouse, touches, odd}) {
        Replay replay;
        replay.changes.push_back({1, input});
        const auto text = ParseJsonText(replay.ToText());
        ASSERT_TRUE(text);
        // An entry is [tick, input], so index 1 picks the input alone; the tick and the brackets
        // around it are not part of this count.
        EXPECT_EQ(Replay::InputTextSize(input), JsonToText((*text)["input"][0][1]).size());
    }
}

}  // namespace
}  // namespace wx
