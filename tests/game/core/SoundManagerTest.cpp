// The game's sound manager on the real engine: the bank it builds, pick-up pitches along a streak
// and the sound switch.

#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "platform/Platform.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

    test::SceneTestContext ctx;
    GameSettings settings;
    SoundManager* sound = nullptr;
};

TEST(SoundManager, EverySoundOfTheBankIsAudibleAndUnclipped) {
    SoundFixture f;
    for (const char* name : {sounds::kPickup, sounds::kPool, sounds::kGlitter, sounds::kPress, sounds::kWrap,
                             sounds::kMelt, sounds::kFlame, sounds::kCrusher, sounds::kKnife, sounds::kCoin,
                             sounds::kTally, sounds::kWin, sounds::kFail, sounds::kUpgrade, sounds::kTap}) {
        const std::vector<float>& s = f.mixer().Samples(name);
        ASSERT_FALSE(s.empty()) << name;
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
}

TEST(SoundManager, PickUpsOfAStreakRiseInPitchAndAPauseStartsAgain) {
    SoundFixture f;
    for (int i = 0; i < 15; ++i) {
        f.sound->PlayPickup();
        f.ctx.Simulate(0.2);
    }
    f.ctx.Simulate(1.0);
    f.sound->PlayPickup();
    std::vector<float> pitches;
    for (const Mixer::Played& p : f.mixer().PlayedSounds())
        if (p.name == sounds::kPickup) pitches.push_back(p.pitch);
    ASSERT_EQ(pitches.size(), 16u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    for (int i = 1; i <= 12; ++i) EXPECT_GT(pitches[i], pitches[i - 1]) << i;
    // An octave at most, then it holds.
    EXPECT_FLOAT_EQ(pitches[12], 2.0f);
    EXPECT_FLOAT_EQ(pitches[14], 2.0f);
    EXPECT_FLOAT_EQ(pitches[15], 1.0f);
}

TEST(SoundManager, TheSwitchSilencesEffectsAtOnceFadesTheMusicAndOnResumesIt) {
    SoundFixture f;
    EXPECT_EQ(f.mixer().Stream().Name(), MusicName(MusicTheme::Candy, MusicMood::Run));
    f.sound->Play(sounds::kWin);
    EXPECT_GT(f.Peak(2000), 0.05f);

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
    ASSERT_NEAR(f.mixer().Stream().Level(), 1.0f, 1e-3f);

    for (const char* sting : {sounds::kWin, sounds::kFail, sounds::kUpgrade}) {
        f.Peak(2 * 44100);
        f.sound->Play(sting);
        f.Peak(4410);
        EXPECT_NEAR(f.mixer().Stream().Level(), MusicStream::kDuckGain, 1e-3f) << sting;
    }
    f.Peak(3 * 44100);
    f.sound->Play(sounds::kCoin);
    f.Peak(4410);
    EXPECT_NEAR(f.mixer().Stream().Level(), 1.0f, 1e-3f) << "an effect does not duck it";
}

}  // namespace
}  // namespace wx
