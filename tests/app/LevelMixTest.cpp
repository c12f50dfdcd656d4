// The headless mix of every shipped level played to its end by the good bot, and of a stress level
// with a block of 160 candles: no true peak past -1 dBFS, and each level's integrated loudness
// at -16 LUFS give or take 2 (scripts/sound_report.sh prints the same figures).

#include "app/native/WavRead.h"
#include "engine/audio/Loudness.h"
#include "support/ShippedLevels.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wx {
namespace {

std::vector<std::string> MixedLevels() {
    std::vector<std::string> levels;
    for (const std::string& name : test::ShippedLevels())
        levels.push_back(std::string(WX_ASSETS_DIR) + "/levels/" + name + ".json");
    levels.push_back(std::string(WX_TESTDATA_DIR) + "/candle_block_level.json");
    return levels;
}

class LevelMix : public testing::TestWithParam<std::string> {};

TEST_P(LevelMix, StaysUnderTheCeilingAtAnEvenLoudness) {
    test::TempDir dir;
    const std::string wav = dir.Str() + "/run.wav";
    const auto run = test::Waxline("--headless --data-dir " + dir.Str() + " --level " + GetParam() +
                                   " --autoplay --until-end --seconds 120 --audio-out " + wav);
    ASSERT_EQ(run.status, 0);
    const auto read = ReadWav(wav);
    ASSERT_TRUE(read);
    const std::vector<float> mix = read->Floats();
    EXPECT_LE(loudness::TruePeak(mix), -1.0);
    EXPECT_NEAR(loudness::Integrated(mix), -16.0, 2.0);
    EXPECT_LT(loudness::Correlation(mix), 0.999);  // panned, not mono
}

std::string LevelName(const testing::TestParamInfo<std::string>& info) {
    const std::string& path = info.param;
    const size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
    return path.substr(slash + 1, dot - slash - 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMix, testing::ValuesIn(MixedLevels()), LevelName);

}  // namespace
}  // namespace wx
