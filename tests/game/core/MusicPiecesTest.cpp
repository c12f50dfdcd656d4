// The game's music: how long each piece goes before its material comes round, the theme of each
// level, a piece that sounds the same whichever way its frames are reached, and one a phone
// speaker keeps.
#include "game/core/MusicPieces.h"

#include "engine/audio/Loudness.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wx {
namespace {

// The notes of bars [first, first + count), each from its own bar's start, so equal material
// compares equal wherever it stands.
std::vector<std::vector<float>> Passage(MusicTheme theme, MusicMood mood, int first, int count) {
    std::vector<std::vector<float>> out;
    const int64_t bar = MusicBarFrames(theme);
    for (int b = first; b < first + count; ++b)
        for (const score::Note& n : MusicBar(theme, mood, b))
            out.push_back({static_cast<float>(n.start - b * bar) + static_cast<float>(b - first) * 1e7f,
                           static_cast<float>(n.length), n.freq, n.gain, n.pan,
                           static_cast<float>(n.instrument)});
    return out;
}

TEST(MusicPieces, NoPieceRepeatsItsMaterialWithinAMinute) {
    constexpr int kPhrase = 4;  // bars compared at a time
    for (MusicTheme theme : kMusicThemes)
        for (MusicMood mood : {MusicMood::Run, MusicMood::Calm}) {
            const std::string name = MusicName(theme, mood);
            const double barSeconds = static_cast<double>(MusicBarFrames(theme)) / Platform::kAudioRate;
            EXPECT_GE(kMusicCycleBars * barSeconds, 60.0) << name;
            // Every phrase starting on a bar of the cycle differs from every other one.
            std::vector<std::vector<std::vector<float>>> phrases;
            for (int b = 0; b < kMusicCycleBars; ++b) phrases.push_back(Passage(theme, mood, b, kPhrase));
            for (int a = 0; a < kMusicCycleBars; ++a)
                for (int b = a + 1; b < kMusicCycleBars; ++b)
                    EXPECT_NE(phrases[a], phrases[b]) << name << ": bars " << a << " and " << b;
            // And then the cycle comes round.
            EXPECT_EQ(Passage(theme, mood, kMusicCycleBars, kPhrase), phrases[0]) << name;
        }
}

TEST(MusicPieces, PartsComeAndGoBetweenSections) {
    for (MusicTheme theme : kMusicThemes) {
        std::vector<size_t> notes;
        for (int b = 0; b < kMusicCycleBars; b += 4)
            notes.push_back(MusicBar(theme, MusicMood::Run, b).size());
        const auto [fewest, most] = std::minmax_element(notes.begin(), notes.end());
        EXPECT_GE(*most, *fewest * 2) << MusicName(theme, MusicMood::Run);
    }
}

TEST(MusicPieces, LevelsTakeTheThemeOfTheirBlock) {
    struct Case {
        int level;
        MusicTheme theme;
    };
    for (const Case c :
         {Case{1, MusicTheme::Candy}, Case{4, MusicTheme::Candy}, Case{5, MusicTheme::Meadow},
          Case{12, MusicTheme::Workshop}, Case{13, MusicTheme::Night}, Case{20, MusicTheme::Frost},
          Case{21, MusicTheme::Candy}, Case{24, MusicTheme::Candy}, Case{0, MusicTheme::Candy}})
        EXPECT_EQ(c.theme, MusicThemeOfLevel(c.level)) << "level " << c.level;
}

TEST(MusicPieces, APieceSoundsTheSameInAnyBlocksAndStaysUnderFullScale) {
    for (MusicTheme theme : kMusicThemes) {
        // From the end of the first pass into the second, across section and bar edges.
        const int64_t from = MusicBarFrames(theme) * 31 - 1000, frames = MusicBarFrames(theme) * 2;
        std::vector<float> whole(static_cast<size_t>(frames) * 2, 0.0f), pieces = whole;
        MakeMusicPiece(theme, MusicMood::Run)(from, whole.data(), static_cast<size_t>(frames));
        const MusicStream::Piece piece = MakeMusicPiece(theme, MusicMood::Run);
        for (int64_t f = 0, n = 1; f < frames; f += n, n = n * 3 % 1021 + 1)
            piece(from + f, pieces.data() + f * 2, static_cast<size_t>(std::min(n, frames - f)));
        EXPECT_EQ(whole, pieces) << MusicName(theme, MusicMood::Run);
        float peak = 0;
        for (float x : whole) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.05f) << MusicName(theme, MusicMood::Run);
        EXPECT_LT(peak, 0.7f) << MusicName(theme, MusicMood::Run);
    }
}

// Through a phone speaker (a 500 Hz high-pass) every piece, in both moods, loses at most 3 dB: the
// bass is heard by its harmonics. Measured on the first bar of every section of the cycle.
TEST(MusicPieces, EveryPieceCarriesOnAPhone) {
    for (MusicTheme theme : kMusicThemes)
        for (MusicMood mood : {MusicMood::Run, MusicMood::Calm}) {
            const int64_t bar = MusicBarFrames(theme);
            const MusicStream::Piece piece = MakeMusicPiece(theme, mood);
            std::vector<float> heard;
            for (int first = 0; first < kMusicCycleBars; first += 4) {
                std::vector<float> part(static_cast<size_t>(bar) * 2, 0.0f);
                piece(first * bar, part.data(), static_cast<size_t>(bar));
                heard.insert(heard.end(), part.begin(), part.end());
            }
            EXPECT_LE(loudness::Integrated(heard) - loudness::Integrated(loudness::PhoneSpeaker(heard)), 3.0)
                << MusicName(theme, mood);
        }
}

}  // namespace
}  // namespace wx
