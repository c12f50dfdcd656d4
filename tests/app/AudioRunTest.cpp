// The sound of a headless run as --audio-out writes it and the report lists it: a short level
// played to its end is heard, and with the sound switched off in the save it is silent.

#include "app/native/WavRead.h"
#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace wx {
namespace {

int Peak(const WavData& w) {
    int peak = 0;
    for (int16_t x : w.samples) peak = std::max(peak, std::abs(static_cast<int>(x)));
    return peak;
}

TEST(AudioRun, ALevelIsHeardAndTheSwitchOffIsSilentAcrossRuns) {
    struct Case {
        const char* name;
        const char* save;
        bool heard;
    };
    const Case cases[] = {
        {"on", R"({"coin": 0})", true},
        {"off", R"({"coin": 0, "isSoundEnabled": false})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        std::filesystem::create_directories(dir.Path() / "Saves");
        std::ofstream(dir.Path() / "Saves" / "app_data.dat") << c.save;
        std::ofstream(dir.Path() / "level.json") << R"({"objects": [
            {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
            {"type": "candle", "position": [0, 0, 4]}, {"type": "candle", "position": [0, 0, 5]},
            {"type": "candle", "position": [0, 0, 6]}, {"type": "candle", "position": [0, 0, 7]},
            {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})";
        const std::string wav = dir.Str() + "/run.wav", report = dir.Str() + "/run.json";
        const auto run = test::Waxline("--headless --data-dir " + dir.Str() + " --level " + dir.Str() +
                                       "/level.json --autoplay --until-end --seconds 40 --report " + report +
                                       " --audio-out " + wav);
        ASSERT_EQ(run.status, 0);
        const auto r = ParseJsonText(ReadTextFile(report).value_or(""));
        ASSERT_TRUE(r);
        ASSERT_EQ((*r)["outcome"], "completed");

        const auto read = ReadWav(wav);
        ASSERT_TRUE(read);
        const WavData& w = *read;
        EXPECT_EQ(w.rate, 44100u);
        EXPECT_EQ(w.channels, 2);
        EXPECT_EQ(w.bits, 16);
        // The whole run, to the frame: 44100 / 45 stereo frames a frame.
        EXPECT_EQ(w.samples.size(), static_cast<size_t>((*r)["frames"].get<int>()) * 980 * 2);

        std::vector<std::string> sounds = (*r)["sounds"];
        if (c.heard) {
            EXPECT_GT(Peak(w), 3000);
            // The four candles of the level and the first stack.
            EXPECT_GE(std::count(sounds.begin(), sounds.end(), "pickup"), 4);
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "win"), 1);
        } else {
            EXPECT_EQ(Peak(w), 0);
            EXPECT_TRUE(sounds.empty());
        }
    }
}

}  // namespace
}  // namespace wx
