// The sound of a headless run as --audio-out writes it and the report lists it: a short level
// played to its end is heard, and with the sound switched off in the save it is silent.

#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace wx {
namespace {

struct Wav {
    bool valid = false;
    uint32_t rate = 0;
    uint16_t channels = 0, bits = 0;
    std::vector<int16_t> samples;
    int Peak() const {
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
};

Wav ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return w;
    std::memcpy(&w.channels, bytes.data() + 22, 2);
    std::memcpy(&w.rate, bytes.data() + 24, 4);
    std::memcpy(&w.bits, bytes.data() + 34, 2);
    uint32_t dataBytes = 0;
    std::memcpy(&dataBytes, bytes.data() + 40, 4);
    if (std::memcmp(bytes.data() + 36, "data", 4) != 0 || dataBytes != bytes.size() - 44) return w;
    w.samples.resize(dataBytes / 2);
    std::memcpy(w.samples.data(), bytes.data() + 44, dataBytes);
    w.valid = true;
    return w;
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

        const Wav w = ReadWav(wav);
        ASSERT_TRUE(w.valid);
        EXPECT_EQ(w.rate, 44100u);
        EXPECT_EQ(w.channels, 2);
        EXPECT_EQ(w.bits, 16);
        // The whole run, to the frame: 44100 / 45 stereo frames a frame.
        EXPECT_EQ(w.samples.size(), static_cast<size_t>((*r)["frames"].get<int>()) * 980 * 2);

        std::vector<std::string> sounds = (*r)["sounds"];
        if (c.heard) {
            EXPECT_GT(w.Peak(), 3000);
            // The four candles of the level and the first stack.
            EXPECT_GE(std::count(sounds.begin(), sounds.end(), "pickup"), 4);
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "win"), 1);
        } else {
            EXPECT_EQ(w.Peak(), 0);
            EXPECT_TRUE(sounds.empty());
        }
    }
}

}  // namespace
}  // namespace wx
