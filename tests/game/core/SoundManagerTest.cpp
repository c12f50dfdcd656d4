// The game's sound manager on the real engine: the bank it builds, the scale that streaks and the
// cash-in climb, and the sound switch.

#include "engine/audio/Loudness.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "platform/Platform.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace wx {
namespace {

struct SoundFixture {
    SoundFixture() {
        settings.soundEnabled = true;
        sound = &ctx.GetScene().Create("Managers").AddComponent<SoundManager>();
        sound->gameSettings = &settings;
        ctx.Step();
    }
    Mixer& mixer() { return ctx.engine.Audio(); }
    float Peak(size_t frames) {
        std::vector<float> out(frames * 2);
        mixer().Render(out.data(), frames);
        float peak = 0;
        for (float x : out) peak = std::max(peak, std::fabs(x));
        return peak;
    }
    /// Game time and the mix go on together, as the platform mixes after every frame.
    void Run(double seconds) {
        ctx.Simulate(seconds);
        Peak(static_cast<size_t>(seconds * Platform::kAudioRate));
    }

    test::SceneTestContext ctx;
    GameSettings settings;
    SoundManager* sound = nullptr;
};

// Every sound is heard, unclipped, and keeps its loudness through a phone speaker (a 500 Hz
// high-pass) within 3 dB.
TEST(SoundManager, EverySoundOfTheBankIsAudibleUnclippedAndCarriesOnAPhone) {
    SoundFixture f;
    for (const char* name : sounds::kAll) {
        const std::vector<float>& s = f.mixer().Samples(name);
        ASSERT_FALSE(s.empty()) << name;
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        const std::vector<float> stereo = loudness::Stereo(s);
        EXPECT_LE(loudness::MaxMomentary(stereo) - loudness::MaxMomentary(loudness::PhoneSpeaker(stereo)),
                  3.0)
            << name;
    }
    // The stings stand above everything played during the run.
    double quietestSting = 0, loudestRest = -100;
    for (const char* name : sounds::kAll) {
        const double lufs = loudness::MaxMomentary(loudness::Stereo(f.mixer().Samples(name)));
        const std::string n = name;
        if (n == sounds::kWin || n == sounds::kFail || n == sounds::kUpgrade || n == sounds::kUnlock ||
            n == sounds::kBest)
            quietestSting = std::min(quietestSting, lufs);
        else
            loudestRest = std::max(loudestRest, lufs);
    }
    EXPECT_GT(quietestSting, loudestRest + 3);
}

// Nothing is heard of the starting chain; from the run's start pick-ups climb the major scale of
// the music's key, one step per pick-up of a streak, start again from the root after an octave,
// and a pause starts a new streak.
TEST(SoundManager, PickUpsClimbTheScaleOfTheKeyFromTheRunsStart) {
    struct Case {
        int key;
        int shift;  ///< semitones the root moves (a key far up is taken from below)
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{7, -5}}) {
        SCOPED_TRACE(c.key);
        SoundFixture f;
        f.sound->musicKey = c.key;
        f.sound->PlayPickup();
        f.sound->PlayPickup();
        EXPECT_TRUE(f.mixer().PlayedSounds().empty());
        f.sound->StartRun();
        for (int i = 0; i < 10; ++i) {
            f.sound->PlayPickup(i % 2 ? 2.5f : -2.5f);
            f.Run(0.2);
        }
        f.Run(1.0);
        f.sound->PlayPickup();
        std::vector<float> semitones;
        for (const Mixer::Played& p : f.mixer().PlayedSounds())
            if (p.name == sounds::kPickup) semitones.push_back(std::round(12 * std::log2(p.pitch)) - c.shift);
        EXPECT_EQ(semitones, (std::vector<float>{0, 2, 4, 5, 7, 9, 11, 12, 0, 2, 0}));
    }
}

// The wall's layers climb the scale two octaves and then hold; count-ups climb with their progress
// and tick no closer than their gap.
TEST(SoundManager, TheCashInClimbsTheScale) {
    SoundFixture f;
    for (int layer = 0; layer < 18; ++layer) {
        f.sound->PlayTally(layer);
        f.Run(0.1);
    }
    std::vector<float> semitones;
    for (const Mixer::Played& p : f.mixer().PlayedSounds())
        if (p.name == sounds::kTally) semitones.push_back(std::round(12 * std::log2(p.pitch)));
    EXPECT_EQ(semitones,
              (std::vector<float>{0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24, 24, 24, 24}));

    const size_t before = f.mixer().PlayedSounds().size();
    for (int i = 0; i <= 20; ++i) {
        f.sound->PlayCount(sounds::kCount, static_cast<float>(i) / 20);
        f.Run(0.035);
    }
    std::vector<float> counts;
    for (size_t i = before; i < f.mixer().PlayedSounds().size(); ++i)
        counts.push_back(f.mixer().PlayedSounds()[i].pitch);
    EXPECT_GE(counts.size(), 9u);
    EXPECT_LE(counts.size(), 11u);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_GT(counts.back(), 3.5f);  // about two octaves up
}

TEST(SoundManager, TheSwitchSilencesEffectsAtOnceFadesTheMusicAndOnResumesIt) {
    SoundFixture f;
    EXPECT_EQ(f.mixer().Stream().Name(), MusicName(MusicTheme::Candy, MusicMood::Run));
    f.sound->Play(sounds::kWin);
    EXPECT_GT(f.Peak(2000), 0.05f);

    // The switch's own tap is cut by the mute of the same frame: not heard, not in the record.
    f.sound->Play(sounds::kTap);
    f.settings.soundEnabled = false;
    f.ctx.Step();
    f.sound->Play(sounds::kCoin);
    f.sound->PlayPickup();
    ASSERT_EQ(f.mixer().PlayedSounds().size(), 1u);
    f.Peak(static_cast<size_t>(MusicStream::kFadeSeconds * Platform::kAudioRate));
    const int64_t paused = f.mixer().Stream().Position();
    EXPECT_EQ(f.Peak(44100), 0.0f);
    EXPECT_EQ(f.mixer().Stream().Position(), paused);

    f.settings.soundEnabled = true;
    f.ctx.Step();
    EXPECT_GT(f.Peak(44100), 0.02f);
    EXPECT_EQ(f.mixer().Stream().Position(), paused + 44100);
}

TEST(SoundManager, TheMusicIsTheLevelThemesCalmWhileAScreenWaitsAndDipsUnderStings) {
    SoundFixture f;
    bool calm = true;
    f.sound->musicTheme = MusicTheme::Night;
    f.sound->musicCalm = [&] { return calm; };
    f.ctx.Step();
    EXPECT_EQ(f.mixer().Stream().Name(), MusicName(MusicTheme::Night, MusicMood::Calm));
    calm = false;
    f.ctx.Step();
    EXPECT_EQ(f.mixer().Stream().Name(), MusicName(MusicTheme::Night, MusicMood::Run));
    f.Peak(44100);
    ASSERT_NEAR(f.mixer().Stream().Level(), SoundManager::kMusicGain, 1e-3f);

    for (const char* sting : {sounds::kWin, sounds::kFail, sounds::kUpgrade, sounds::kUnlock}) {
        f.Peak(2 * 44100);
        f.sound->Play(sting);
        f.Peak(4410);
        EXPECT_NEAR(f.mixer().Stream().Level(), SoundManager::kMusicGain * MusicStream::kDuckGain, 1e-3f)
            << sting;
    }
    f.Peak(3 * 44100);
    f.sound->Play(sounds::kCoin);
    f.Peak(4410);
    EXPECT_NEAR(f.mixer().Stream().Level(), SoundManager::kMusicGain, 1e-3f) << "an effect does not duck it";
}

// A skill call-out is heard as well as seen and felt: each kind its own step of the flourish.
TEST(SoundManager, EachSkillCallIsHeardAStepHigherThanTheLast) {
    SoundFixture f;
    f.ctx.Step();
    std::vector<float> pitches;
    for (int kind : {0, 1, 2}) {
        EventManager::OnSkillCalled(kind);
        f.Run(0.5);
        ASSERT_FALSE(f.mixer().PlayedSounds().empty());
        const Mixer::Played& last = f.mixer().PlayedSounds().back();
        EXPECT_EQ(last.name, sounds::kSkill) << kind;
        pitches.push_back(last.pitch);
    }
    EXPECT_LT(pitches[0], pitches[1]);
    EXPECT_LT(pitches[1], pitches[2]);
}

}  // namespace
}  // namespace wx
