// The music channel around a piece: fades on mute and hold that pause it where it is, ducking,
// a change of piece, a start over once the output is heard, and playing and skipping that reach
// the same place.
#include "engine/audio/MusicStream.h"

#include "engine/audio/Mixer.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace wx {
namespace {

constexpr auto kRate = static_cast<size_t>(Platform::kAudioRate);

// A piece whose samples say where it is: frame f plays (f + 1) / 1e6 on both sides.
MusicStream::Piece Ramp(float scale = 1) {
    return [scale](int64_t first, float* stereo, size_t frames) {
        for (size_t i = 0; i < frames; ++i) {
            const float x = static_cast<float>(first + static_cast<int64_t>(i) + 1) * 1e-6f * scale;
            stereo[2 * i] += x;
            stereo[2 * i + 1] += x;
        }
    };
}

std::vector<float> Mix(MusicStream& s, size_t frames, bool muted = false) {
    std::vector<float> out(frames * 2, 0.0f);
    s.Mix(out.data(), frames, muted);
    return out;
}

TEST(MusicStream, MuteAndHoldFadeOutPauseAndFadeBackInFromThere) {
    for (const bool hold : {false, true}) {
        MusicStream s;
        s.Play("a", Ramp());
        Mix(s, kRate);
        ASSERT_FLOAT_EQ(s.Level(), 1.0f);
        if (hold) s.SetHeld(true);
        const size_t fade = static_cast<size_t>(MusicStream::kFadeSeconds * kRate);
        const std::vector<float> out = Mix(s, fade + kRate, !hold);
        // Falling through the fade, not cut: half way the gain is about a half.
        const float half = out[fade] / (static_cast<float>(kRate + fade / 2 + 1) * 1e-6f);
        EXPECT_NEAR(half, 0.5f, 0.05f) << (hold ? "hold" : "mute");
        EXPECT_EQ(out[2 * (fade + 300)], 0.0f) << (hold ? "hold" : "mute");
        const int64_t paused = s.Position();
        EXPECT_LE(paused, static_cast<int64_t>(kRate + fade + 256));
        Mix(s, kRate, !hold);
        EXPECT_EQ(s.Position(), paused) << "nothing moves while silent";

        s.SetHeld(false);
        Mix(s, kRate);
        EXPECT_EQ(s.Position(), paused + static_cast<int64_t>(kRate));
        EXPECT_FLOAT_EQ(s.Level(), 1.0f);
    }
}

TEST(MusicStream, DucksForTheStingAndComesBackUp) {
    MusicStream s;
    s.Play("a", Ramp());
    Mix(s, kRate);
    s.Duck(0.5f);
    Mix(s, static_cast<size_t>(MusicStream::kDuckInSeconds * kRate));
    EXPECT_FLOAT_EQ(s.Level(), MusicStream::kDuckGain);
    Mix(s, kRate * 4 / 10);
    EXPECT_FLOAT_EQ(s.Level(), MusicStream::kDuckGain) << "held for the sting";
    Mix(s, kRate / 10 + static_cast<size_t>(MusicStream::kDuckOutSeconds * kRate * 0.5f));
    EXPECT_GT(s.Level(), MusicStream::kDuckGain);
    EXPECT_LT(s.Level(), 1.0f);
    Mix(s, static_cast<size_t>(MusicStream::kDuckOutSeconds * kRate));
    EXPECT_FLOAT_EQ(s.Level(), 1.0f);
}

TEST(MusicStream, AnotherPieceStartsFromItsBeginningAfterTheOldOneFades) {
    MusicStream s;
    s.Play("a", Ramp());
    Mix(s, kRate);
    s.Play("a", Ramp(-1));
    Mix(s, 1000);
    EXPECT_EQ(s.Position(), static_cast<int64_t>(kRate + 1000)) << "the same name goes on";
    s.Play("b", Ramp(-1));
    Mix(s, 1000);
    s.Play("a", Ramp(-1));
    Mix(s, kRate / 2);
    EXPECT_EQ(s.Position(), static_cast<int64_t>(kRate + 2000 + kRate / 2))
        << "back to it before the fade ends";
    EXPECT_EQ(s.Name(), "a");
    s.Play("b", Ramp(-1));
    EXPECT_EQ(s.Name(), "b");
    const std::vector<float> out = Mix(s, kRate);
    EXPECT_GT(out[0], 0.0f) << "the old piece fades out first";
    EXPECT_LT(out.back(), 0.0f);
    EXPECT_LT(s.Position(), static_cast<int64_t>(kRate));
}

TEST(MusicStream, OnceTheOutputIsHeardTheMusicStartsFromItsBeginning) {
    // A browser page skips the mix until its first gesture: the piece then waiting starts over.
    Mixer mixer;
    mixer.Stream().Play("a", Ramp());
    mixer.Skip(3 * kRate);
    mixer.Stream().Play("b", Ramp(-1));
    mixer.Skip(1000);
    mixer.OutputHeard();
    EXPECT_EQ(mixer.Stream().Name(), "b");
    EXPECT_EQ(mixer.Stream().Position(), 0);
    std::vector<float> out(512);
    mixer.Render(out.data(), 256);
    EXPECT_LT(out[510], 0.0f) << "b from its first frames";
    EXPECT_EQ(mixer.Stream().Position(), 256);
}

TEST(MusicStream, SkippingReachesWhatPlayingReaches) {
    // Any mix of skips, blocks, a duck and a mute ends in the same place with the same sound.
    MusicStream played, skipped;
    for (MusicStream* s : {&played, &skipped}) s->Play("a", Ramp());
    const size_t blocks[] = {1000, 37, 4410, 256, 9000, 1};
    for (size_t i = 0; i < std::size(blocks); ++i) {
        const bool muted = i == 3;
        if (i == 2) {
            played.Duck(0.1f);
            skipped.Duck(0.1f);
        }
        Mix(played, blocks[i], muted);
        skipped.Skip(blocks[i], muted);
    }
    EXPECT_EQ(played.Position(), skipped.Position());
    EXPECT_EQ(played.Level(), skipped.Level());
    EXPECT_EQ(Mix(played, 500), Mix(skipped, 500));
}

}  // namespace
}  // namespace wx
