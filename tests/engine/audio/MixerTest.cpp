// The mixer as the platform hears it: voices with gain, pan and pitch, the oldest voice giving way
// beyond the limit, a music loop that wraps, and mute as silence.

#include "engine/audio/Mixer.h"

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

TEST(Mixer, PanGainAndPitchShapeAVoice) {
    Mixer m;
    m.AddSound("one", std::vector<float>(1000, 1.0f));
    m.Play("one", 0.5f, 1.0f, -1.0f);
    const auto left = Mix(m, 1);
    EXPECT_NEAR(left[0], std::tanh(0.5f), 1e-5);
    EXPECT_NEAR(left[1], 0.0f, 1e-5);

    Mixer centre;
    centre.AddSound("one", std::vector<float>(1000, 1.0f));
    centre.Play("one", 1.0f, 2.0f, 0.0f);
    const auto c = Mix(centre, 1);
    EXPECT_NEAR(c[0], c[1], 1e-6);
    EXPECT_NEAR(c[0], std::tanh(std::sqrt(0.5f)), 1e-5);
    // Twice the rate: 1000 samples are used up in 500 frames.
    Mix(centre, 498);
    EXPECT_EQ(centre.ActiveVoices(), 1u);
    Mix(centre, 2);
    EXPECT_EQ(centre.ActiveVoices(), 0u);
    EXPECT_EQ(Mix(centre, 1)[0], 0.0f);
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
             {"looped", [](Mixer& m) { m.PlayMusic("tone"); }},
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

// The warm-up makes every sound still to be made on its own thread, those named first before the
// rest; one asked for meanwhile is made once, by whichever side comes to it first, and a mixer
// may go while it runs (the thread keeps what it needs).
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
        m.WarmUp({"c"});
        for (int i = 0; i < 10000 && made->Count() < 3; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (const char* name : {"a", "b", "c"}) EXPECT_EQ(m.Samples(name).size(), 100u) << name;
        m.Play("a");
        ASSERT_EQ(made->Count(), 3u);
        EXPECT_EQ(made->by[0].first, "c");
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

TEST(Mixer, BeyondTheVoiceLimitTheOldestGivesWay) {
    Mixer m;
    m.AddSound("loud", std::vector<float>(1000, 1.0f));
    m.AddSound("quiet", std::vector<float>(1000, 0.0f));
    m.Play("loud");
    for (size_t i = 1; i < Mixer::kMaxVoices; ++i) m.Play("quiet");
    EXPECT_NE(Mix(m, 1)[0], 0.0f);
    m.Play("quiet");
    EXPECT_EQ(m.ActiveVoices(), Mixer::kMaxVoices);
    EXPECT_EQ(Mix(m, 1)[0], 0.0f);
    EXPECT_EQ(m.PlayedSounds().size(), Mixer::kMaxVoices + 1);
}

TEST(Mixer, MusicLoopsAndMuteSilencesWithoutLosingItsPlace) {
    Mixer m;
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.001f * static_cast<float>(i + 1);
    m.AddSound("loop", ramp);
    m.AddSound("pop", std::vector<float>(1000, 1.0f));
    m.PlayMusic("loop");
    const auto a = Mix(m, 250);
    EXPECT_FLOAT_EQ(a[2 * 100], a[0]);
    EXPECT_FLOAT_EQ(a[2 * 249], a[2 * 49]);

    m.Play("pop");
    m.SetMuted(true);
    EXPECT_EQ(m.ActiveVoices(), 0u);
    for (float x : Mix(m, 300)) EXPECT_EQ(x, 0.0f);
    m.Play("pop");  // plays nothing and is not recorded while muted
    EXPECT_EQ(m.PlayedSounds().size(), 1u);
    m.SetMuted(false);
    // The music goes on at sample 50, where it was stopped.
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], a[2 * 50]);
    EXPECT_EQ(m.ActiveVoices(), 0u);
}

TEST(Mixer, SkippingLeavesItWhereMixingWould) {
    auto make = [](Mixer& m) {
        std::vector<float> ramp(100);
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.001f * static_cast<float>(i + 1);
        m.AddSound("loop", ramp);
        m.AddSound("short", ramp);
        m.AddSound("long", std::vector<float>(1000, 0.25f));
        m.PlayMusic("loop");
        m.Play("short", 1.0f, 1.3f);
        m.Play("long", 1.0f, 0.7f, 0.5f);
        m.AddSound("even", std::vector<float>(300, 0.5f));
        m.Play("even");  // whole steps at pitch 1
    };
    for (size_t frames : {0u, 1u, 76u, 77u, 250u, 299u, 300u, 301u, 1500u}) {
        SCOPED_TRACE(frames);
        Mixer mixed, skipped;
        make(mixed);
        make(skipped);
        Mix(mixed, frames);
        skipped.Skip(frames);
        EXPECT_EQ(skipped.ActiveVoices(), mixed.ActiveVoices());
        EXPECT_EQ(Mix(skipped, 4), Mix(mixed, 4));
    }
}

}  // namespace
}  // namespace wx
