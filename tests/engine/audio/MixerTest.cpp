// The mixer as the platform hears it: voices with gain, pan and pitch, the oldest voice giving way
// beyond the limit, a sound's cap and merged starts, mute as silence, and the limiter that holds
// every pile-up under the ceiling.

#include "engine/audio/Loudness.h"
#include "engine/audio/Mixer.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace wx {
namespace {

std::vector<float> Mix(Mixer& m, size_t frames) {
    std::vector<float> out(frames * 2, 7.0f);  // Render must overwrite, not add
    m.Render(out.data(), frames);
    return out;
}

// The limiter delays the mix: the first frame of what is played comes out this many frames later.
constexpr size_t kDelay = Mixer::kLookahead - 1;

// The frame that shows the mixer's state now, once the limiter's delay has passed.
std::vector<float> MixThrough(Mixer& m) {
    const auto out = Mix(m, Mixer::kLookahead);
    return {out[2 * kDelay], out[2 * kDelay + 1]};
}

std::vector<float> Sine(float hz, float seconds, float gain = 1) {
    std::vector<float> s(static_cast<size_t>(seconds * Platform::kAudioRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = gain * std::sin(6.2831853f * hz * static_cast<float>(i) / Platform::kAudioRate);
    return s;
}

TEST(Mixer, PanGainAndPitchShapeAVoice) {
    Mixer m;
    m.AddSound("one", std::vector<float>(1000, 1.0f));
    m.Play("one", 0.5f, 1.0f, -1.0f);
    const auto left = MixThrough(m);
    EXPECT_NEAR(left[0], 0.5f, 1e-5);
    EXPECT_NEAR(left[1], 0.0f, 1e-5);

    Mixer centre;
    centre.AddSound("one", std::vector<float>(1000, 1.0f));
    centre.Play("one", 0.8f, 2.0f, 0.0f);
    const auto c = MixThrough(centre);
    EXPECT_NEAR(c[0], c[1], 1e-6);
    EXPECT_NEAR(c[0], 0.8f * std::sqrt(0.5f), 1e-5);
    // Twice the rate: 1000 samples are used up in 500 frames.
    Mix(centre, 499 - Mixer::kLookahead);
    EXPECT_EQ(centre.ActiveVoices(), 1u);
    Mix(centre, 2);
    EXPECT_EQ(centre.ActiveVoices(), 0u);
    EXPECT_EQ(MixThrough(centre)[0], 0.0f);
}

// A sound given by its maker is made once, when it is first played or read, and then plays as
// one given by its samples; a maker that replaces a made sound makes the new one at once.
TEST(Mixer, ASoundIsMadeWhenFirstUsed) {
    struct Case {
        const char* what;
        std::function<void(Mixer&)> use;
    };
    for (const Case& c : std::vector<Case>{
             {"played", [](Mixer& m) { m.Play("tone"); }},
             {"read", [](Mixer& m) { EXPECT_EQ(m.Samples("tone").size(), 1000u); }},
         }) {
        Mixer m;
        int made = 0;
        m.AddSound("tone", [&made] {
            ++made;
            return std::vector<float>(1000, 1.0f);
        });
        EXPECT_TRUE(m.HasSound("tone")) << c.what;
        EXPECT_EQ(made, 0) << c.what;
        c.use(m);
        c.use(m);
        EXPECT_EQ(made, 1) << c.what;
        EXPECT_NEAR(m.Samples("tone")[0], 1.0f, 1e-6) << c.what;

        m.AddSound("tone", [] { return std::vector<float>(10, 0.5f); });
        EXPECT_EQ(m.ActiveVoices(), 0u) << c.what;  // the old samples are gone
        EXPECT_EQ(m.Samples("tone").size(), 10u) << c.what;
    }
    Mixer m;
    m.AddSound("tone", [] { return std::vector<float>(100, 1.0f); });
    m.AddSound("tone", std::vector<float>(5, 0.25f));  // samples win over a maker not yet used
    EXPECT_EQ(m.Samples("tone").size(), 5u);
}

// The warm-up makes every sound still to be made on its own thread; one asked for meanwhile is
// made once, by whichever side comes to it first, and a mixer may go while it runs (the thread
// keeps what it needs).
TEST(Mixer, AWarmUpMakesEachSoundOnceOffTheCallingThread) {
    struct Made {
        std::mutex lock;
        std::vector<std::pair<std::string, std::thread::id>> by;
        size_t Count() {
            std::lock_guard hold(lock);
            return by.size();
        }
    };
    auto bank = [](Mixer& m, const std::shared_ptr<Made>& made) {
        for (const char* name : {"a", "b", "c"})
            m.AddSound(name, [made, name] {
                std::lock_guard hold(made->lock);
                made->by.emplace_back(name, std::this_thread::get_id());
                return std::vector<float>(100, 0.5f);
            });
    };
    {
        auto made = std::make_shared<Made>();
        Mixer m;
        bank(m, made);
        m.WarmUp();
        for (int i = 0; i < 10000 && made->Count() < 3; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (const char* name : {"a", "b", "c"}) EXPECT_EQ(m.Samples(name).size(), 100u) << name;
        m.Play("a");
        ASSERT_EQ(made->Count(), 3u);
        for (const auto& [name, thread] : made->by) EXPECT_NE(thread, std::this_thread::get_id()) << name;
    }
    {
        auto made = std::make_shared<Made>();
        Mixer m;
        bank(m, made);
        m.WarmUp();
        for (const char* name : {"b", "c", "a"}) EXPECT_EQ(m.Samples(name).size(), 100u) << name;
        EXPECT_EQ(made->Count(), 3u);
        m.WarmUp();  // once is all: nothing is left to make
        EXPECT_EQ(made->Count(), 3u);
    }
    Mixer gone;
    bank(gone, std::make_shared<Made>());
    gone.WarmUp();
}

// Without threads the warm-up makes a few sounds after each frame; one played before its turn is
// made then and not again.
TEST(Mixer, AFramesWarmUpMakesSoundsAFewAtATimeInItsOrder) {
    Mixer m;
    std::vector<std::string> made;
    for (const char* name : {"a", "b", "c", "d"})
        m.AddSound(name, [&made, name] {
            made.emplace_back(name);
            return std::vector<float>(100, 0.5f);
        });
    EXPECT_FALSE(m.WarmSome(1.0)) << "nothing is owed before the warm-up";
    m.WarmUp(Mixer::Warming::Frames);
    EXPECT_TRUE(made.empty()) << "the warm-up itself makes nothing";
    EXPECT_TRUE(m.WarmSome(0.0));
    EXPECT_EQ(made, (std::vector<std::string>{"a"})) << "at least one a frame, however short";
    m.Play("c");
    EXPECT_FALSE(m.WarmSome(1.0));
    EXPECT_EQ(made, (std::vector<std::string>{"a", "c", "b", "d"}));
    EXPECT_FALSE(m.WarmSome(1.0));
    for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(m.Samples(name).size(), 100u) << name;
    EXPECT_EQ(made.size(), 4u);
}

TEST(Mixer, BeyondTheVoiceLimitTheOldestGivesWay) {
    Mixer m;
    m.AddSound("loud", std::vector<float>(1000, 0.5f));
    m.AddSound("quiet", std::vector<float>(1000, 0.0f));
    m.SetLimits("quiet", {Mixer::kMaxVoices, 0, 0});
    m.Play("loud");
    for (size_t i = 1; i < Mixer::kMaxVoices; ++i) m.Play("quiet");
    EXPECT_NE(MixThrough(m)[0], 0.0f);
    m.Play("quiet");
    EXPECT_EQ(m.ActiveVoices(), Mixer::kMaxVoices);
    EXPECT_EQ(MixThrough(m)[0], 0.0f);
    EXPECT_EQ(m.PlayedSounds().size(), Mixer::kMaxVoices + 1);
}

// A sound has at most its cap of voices (its own oldest gives way, others' voices stay), and a
// start closer than its interval to the last one makes that one louder, as far as twice its gain.
TEST(Mixer, ASoundsCapAndIntervalMergeItsStarts) {
    struct Case {
        const char* what;
        int starts;
        size_t framesApart;
        size_t voices;  ///< of the sound, after the starts
        float level;    ///< the newest voice's level, at gain 0.2 each
        size_t heard;   ///< starts recorded: merged ones are heard as the one they join
    };
    const size_t interval = Platform::kAudioRate / 10;
    const Case cases[] = {
        {"one", 1, 0, 1, 0.2f, 1},
        {"two in one frame merge", 2, 0, 1, 0.2f * std::sqrt(2.0f), 1},
        {"a burst in one frame merges up to twice the gain", 14, 0, 1, 0.4f, 1},
        {"closer than the interval", 3, interval / 2, 1, 0.2f * std::sqrt(3.0f), 1},
        {"apart, up to the cap", 3, interval + 1, 3, 0.2f, 3},
        {"apart, beyond the cap", 7, interval + 1, 4, 0.2f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer m;
        m.AddSound("tick", std::vector<float>(Platform::kAudioRate * 2, 1.0f));
        m.AddSound("other", std::vector<float>(Platform::kAudioRate * 2, 0.0f));
        m.SetLimits("tick", {4, 0.1f, 0});
        m.Play("other");
        for (int i = 0; i < c.starts; ++i) {
            if (i > 0) Mix(m, c.framesApart);
            m.Play("tick", 0.2f, 1, -1);
        }
        EXPECT_EQ(m.ActiveVoices(), c.voices + 1);  // the other sound's voice stays
        EXPECT_EQ(m.PlayedSounds().size(), c.heard + 1);
        if (c.starts == 1 || c.framesApart < interval) {
            EXPECT_NEAR(MixThrough(m)[0], c.level, 1e-4);
        }
        Mix(m, 1);
        EXPECT_EQ(m.MostStartsInASecond(), c.heard + 1);  // all within a second
    }
}

// Repeats vary a little in pitch, gain and start, the same way for the same seed.
TEST(Mixer, RepeatsVaryAsTheSeedSays) {
    auto run = [](uint64_t seed) {
        Mixer m;
        m.Seed(seed);
        m.AddSound("blip", Sine(800, 0.02f, 0.3f));
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) {
            m.Play("blip");
            const auto part = Mix(m, Platform::kAudioRate / 20);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
    // Only a little: every repeat is within 1 dB of the first.
    const auto out = run(7);
    const size_t step = Platform::kAudioRate / 20 * 2;
    std::vector<float> first(out.begin(), out.begin() + static_cast<ptrdiff_t>(step));
    const double level = loudness::TruePeak(first);
    for (size_t i = 1; i < 8; ++i) {
        std::vector<float> repeat(out.begin() + static_cast<ptrdiff_t>(i * step),
                                  out.begin() + static_cast<ptrdiff_t>((i + 1) * step));
        EXPECT_NEAR(loudness::TruePeak(repeat), level, 1.0) << i;
    }
}

// Whatever piles up, the true peak stays under -1 dBFS; a mix under the ceiling passes untouched
// (only delayed), and a steady loud tone comes out steady rather than pumping.
TEST(Mixer, TheLimiterHoldsPileUpsUnderTheCeiling) {
    {
        Mixer m;
        for (int i = 0; i < 20; ++i) {
            const std::string name = "s" + std::to_string(i);
            m.AddSound(name, Sine(60.0f + 97.0f * static_cast<float>(i), 0.5f));
            m.Play(name, 1, 1, i % 2 ? 0.5f : -0.5f);
        }
        m.Stream().Play("bed", [](int64_t first, float* stereo, size_t frames) {
            for (size_t i = 0; i < frames; ++i) {
                const float x =
                    std::sin(6.2831853f * 110 * static_cast<float>(first + i) / Platform::kAudioRate);
                stereo[2 * i] += x;
                stereo[2 * i + 1] += x;
            }
        });
        const auto out = Mix(m, Platform::kAudioRate);
        EXPECT_LE(loudness::TruePeak(out), -1.0);
    }
    {
        Mixer m;
        m.AddSound("soft", Sine(440, 0.2f, 0.5f));
        m.Play("soft");
        const auto out = Mix(m, 2000);
        const auto& in = m.Samples("soft");
        for (size_t f = 0; f + kDelay < 2000; ++f)
            ASSERT_NEAR(out[2 * (f + kDelay)], in[f] * std::sqrt(0.5f), 1e-6) << f;
    }
    {
        Mixer m;
        m.AddSound("loud", Sine(220, 2, 1));
        m.Play("loud", 2);
        const auto out = Mix(m, Platform::kAudioRate);
        // After the first 10 ms every 10 ms holds the same peak, at the ceiling.
        const size_t window = Platform::kAudioRate / 100;
        for (size_t w = 1; w < 100; ++w) {
            float peak = 0;
            for (size_t f = w * window; f < (w + 1) * window; ++f)
                peak = std::max(peak, std::fabs(out[2 * f]));
            ASSERT_NEAR(peak, Mixer::kCeiling, 0.01f) << w;
        }
    }
}

TEST(Mixer, CountsTheMostStartsWithinASecond) {
    Mixer m;
    m.AddSound("tick", std::vector<float>(100, 0.5f));
    // Three, 0.6 s apart: any second holds two at most; then a fourth alone.
    for (int i = 0; i < 3; ++i) {
        m.Play("tick");
        Mix(m, Platform::kAudioRate * 6 / 10);
    }
    EXPECT_EQ(m.MostStartsInASecond(), 2u);
    Mix(m, Platform::kAudioRate * 2);
    m.Play("tick");
    m.Skip(10);
    EXPECT_EQ(m.MostStartsInASecond(), 2u);
}

TEST(Mixer, MuteSilencesAndKeepsNothingOfTheMutedMix) {
    Mixer m;
    m.AddSound("pop", std::vector<float>(1000, 0.5f));
    m.AddSound("tick", std::vector<float>(1000, 0.5f));
    m.Play("pop");
    Mix(m, 1);
    m.Play("tick");  // muted before it is mixed: never heard, so not recorded
    m.SetMuted(true);
    EXPECT_EQ(m.ActiveVoices(), 0u);
    for (float x : Mix(m, 300)) EXPECT_EQ(x, 0.0f);
    m.Play("pop");  // plays nothing and is not recorded while muted
    EXPECT_EQ(m.PlayedSounds().size(), 1u);
    m.SetMuted(false);
    for (float x : Mix(m, Mixer::kLookahead)) EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(m.ActiveVoices(), 0u);
}

TEST(Mixer, SkippingLeavesItWhereMixingWould) {
    auto make = [](Mixer& m) {
        std::vector<float> ramp(100);
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.001f * static_cast<float>(i + 1);
        m.AddSound("short", ramp);
        m.AddSound("long", std::vector<float>(1000, 0.25f));
        m.Play("short", 1.0f, 1.3f);
        m.Play("long", 1.0f, 0.7f, 0.5f);
        m.AddSound("even", std::vector<float>(300, 0.5f));
        m.Play("even");  // whole steps at pitch 1
        m.Stream().Play("piece", [](int64_t first, float* stereo, size_t frames) {
            for (size_t i = 0; i < frames; ++i) stereo[2 * i] += 1e-5f * static_cast<float>(first + i);
        });
        m.Stream().Duck(0.5f);  // goes down as it fades in, is held there, comes back up
    };
    for (size_t frames : {0u, 1u, 76u, 77u, 250u, 299u, 300u, 301u, 1500u, 40000u}) {
        SCOPED_TRACE(frames);
        Mixer mixed, skipped, discarded;
        make(mixed);
        make(skipped);
        make(discarded);
        Mix(mixed, frames);
        skipped.Skip(frames);
        discarded.Discard(frames);
        EXPECT_EQ(skipped.ActiveVoices(), mixed.ActiveVoices());
        EXPECT_EQ(skipped.Stream().Position(), mixed.Stream().Position());
        EXPECT_EQ(skipped.Stream().Level(), mixed.Stream().Level());
        // Discarding mixes nothing, so only what the voices and the music reach is the same.
        EXPECT_EQ(discarded.ActiveVoices(), mixed.ActiveVoices());
        EXPECT_EQ(discarded.Stream().Position(), mixed.Stream().Position());
        EXPECT_EQ(discarded.Stream().Level(), mixed.Stream().Level());
        EXPECT_EQ(Mix(skipped, 4), Mix(mixed, 4));
    }
}

// A voice discarded in one go ends on the frame it would end on when mixed frame by frame,
// whatever its pitch: one voice a mixer, so the count shows when it ends.
TEST(Mixer, DiscardedVoicesEndOnTheirMixedFrame) {
    struct Case {
        float pitch;
        size_t samples;
    };
    for (const Case c : {Case{1.0f, 300}, Case{1.3f, 100}, Case{0.7f, 1000}, Case{1.0f / 3.0f, 301},
                         Case{1.0123f, 977}, Case{0.01f, 7}, Case{2.9999f, 64}}) {
        SCOPED_TRACE(c.pitch);
        auto make = [&](Mixer& m) {
            m.AddSound("s", std::vector<float>(c.samples, 0.5f));
            m.Play("s", 1.0f, c.pitch);
        };
        Mixer mixed;
        make(mixed);
        size_t end = 0;
        while (mixed.ActiveVoices() > 0) {
            Mix(mixed, 1);
            ++end;
        }
        ASSERT_GT(end, 1u);
        Mixer sharp;
        make(sharp);
        sharp.Discard(end - 1);
        EXPECT_EQ(sharp.ActiveVoices(), 1u);
        sharp.Discard(1);
        EXPECT_EQ(sharp.ActiveVoices(), 0u);
        for (size_t chunk : {size_t{1}, size_t{7}, size_t{100000}}) {
            SCOPED_TRACE(chunk);
            Mixer discarded;
            make(discarded);
            size_t frames = 0;
            while (discarded.ActiveVoices() > 0) {
                discarded.Discard(chunk);
                frames += chunk;
            }
            EXPECT_EQ(frames, (end + chunk - 1) / chunk * chunk);
        }
    }
}

// A mixer nobody hears plays a sound of known length without making it: its voices, their cap
// and their ends follow the heard mixer's frame for frame; heard again, it makes the sound.
TEST(Mixer, UnheardMixerPlaysSoundsOfKnownLengthWithoutMakingThem) {
    int made = 0;
    auto fill = [](Mixer& m, int* count) {
        m.SetLimits("s", {2, 0.01f, 0});
        m.AddSound("s", 500, [count] {
            if (count) ++*count;
            return std::vector<float>(500, 0.5f);
        });
        m.AddSound("unsized", [] { return std::vector<float>(50, 0.5f); });
    };
    Mixer heard, unheard;
    fill(heard, nullptr);
    fill(unheard, &made);
    unheard.SetUnheard(true);
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE(step);
        for (Mixer* m : {&heard, &unheard}) {
            if (step < 4) m->Play("s", 1.0f, 1.0f + 0.25f * static_cast<float>(step));
            if (step == 1) m->Play("unsized");
            m->Discard(90);
        }
        EXPECT_EQ(unheard.ActiveVoices(), heard.ActiveVoices());
    }
    EXPECT_EQ(unheard.Length("s"), 500u);
    EXPECT_EQ(unheard.Length("unsized"), 50u);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(unheard.PlayedSounds().size(), heard.PlayedSounds().size());
    unheard.Play("s");
    unheard.SetUnheard(false);
    EXPECT_EQ(unheard.ActiveVoices(), 0u);
    unheard.Play("s");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(unheard.ActiveVoices(), 1u);
}

}  // namespace
}  // namespace wx
