// The output queue as a device drains it: the device takes a whole update at a time from the
// queue (OpenAL Soft mixes 1024 frames an update), frames of given lengths top it up the way
// OpenAlOutput does, and a sound started in a frame is heard when the device takes the first
// buffer rendered after it.
#include "platform/AudioQueueDepth.h"

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wx {

namespace {

constexpr int kBuffer = AudioQueueDepth::kBufferFrames;
constexpr int kUpdate = 1024;
constexpr double kRate = Platform::kAudioRate;

struct Frame {
    double latency = 0;    // seconds until a sound started in this frame is taken by the device
    double queued = 0;     // seconds of sound queued after the pump
    bool dropout = false;  // the device found too little queued during this frame
};

std::vector<Frame> Simulate(const std::vector<double>& frameTimes) {
    AudioQueueDepth depth(kUpdate);
    long queued = 0;   // frames
    long updates = 0;  // updates the device has taken since the first pump
    double now = 0, origin = -1;
    std::vector<size_t> waiting;  // frames whose sound is not rendered yet
    std::vector<double> requested(frameTimes.size());
    std::vector<Frame> frames(frameTimes.size());
    const double updateTime = kUpdate / kRate;
    for (size_t i = 0; i < frameTimes.size(); ++i) {
        now += frameTimes[i];
        for (; origin >= 0 && origin + (updates + 1) * updateTime <= now; ++updates) {
            frames[i].dropout = frames[i].dropout || queued < kUpdate;
            queued = std::max(queued - kUpdate, 0L);
        }
        requested[i] = now;
        waiting.push_back(i);
        const long wanted = static_cast<long>(depth.FrameTook(frameTimes[i], frames[i].dropout)) * kBuffer;
        if (queued < wanted) {
            if (origin < 0) origin = now;
            const double heard = origin + static_cast<double>(updates + 1 + queued / kUpdate) * updateTime;
            for (size_t w : waiting) frames[w].latency = heard - requested[w];
            waiting.clear();
            queued = wanted;
        }
        frames[i].queued = static_cast<double>(queued) / kRate;
    }
    return frames;
}

std::vector<double> Repeat(std::initializer_list<double> pattern, double seconds) {
    std::vector<double> out;
    for (double t = 0; t < seconds;)
        for (double dt : pattern) {
            out.push_back(dt);
            t += dt;
        }
    return out;
}

}  // namespace

TEST(AudioQueueDepth, SteadyFrameRatesKeepSoundWithin60msWithoutDropouts) {
    struct Case {
        const char* name;
        std::vector<double> frames;
    };
    const Case cases[] = {
        {"45 fps", Repeat({1.0 / 45}, 6)},
        {"60 fps", Repeat({1.0 / 60}, 6)},
        {"120 fps", Repeat({1.0 / 120}, 6)},
        {"45 fps, uneven", Repeat({0.017, 0.025, 0.019, 0.027, 0.022}, 6)},
        {"60 fps, uneven", Repeat({0.012, 0.021, 0.014, 0.02}, 6)},
    };
    for (const Case& c : cases) {
        const std::vector<Frame> run = Simulate(c.frames);
        double worst = 0;
        int dropouts = 0;
        // From half a second on: the first frames queue for 30 a second until frame times are known.
        double t = 0;
        for (size_t i = 0; i < run.size(); t += c.frames[i++]) {
            if (t < 0.5) continue;
            worst = std::max({worst, run[i].latency, run[i].queued});
            dropouts += run[i].dropout;
        }
        EXPECT_LE(worst, 0.060) << c.name;
        EXPECT_EQ(dropouts, 0) << c.name;
    }
}

TEST(AudioQueueDepth, ASlowFrameIsForgottenWithinAFewFrames) {
    for (double slow : {0.1, 0.25, 1.0 / 3}) {
        std::vector<double> frames = Repeat({1.0 / 45}, 2);
        const size_t hitch = frames.size();
        frames.push_back(slow);
        for (double dt : Repeat({1.0 / 45}, 3)) frames.push_back(dt);
        const std::vector<Frame> run = Simulate(frames);
        for (size_t i = hitch + 1; i < run.size(); ++i) {
            EXPECT_FALSE(run[i].dropout) << "slow frame " << slow << ", frame " << i - hitch << " after it";
            if (i >= hitch + 4) {
                EXPECT_LE(std::max(run[i].latency, run[i].queued), 0.060)
                    << "slow frame " << slow << ", frame " << i - hitch;
            }
        }
    }
}

// A frame of ordinary length now and then that is long enough to span two device updates: the
// queue may run dry once, then keeps enough for it, still within 60 ms.
TEST(AudioQueueDepth, AnOrdinaryFrameThatRanDryIsCoveredFromThenOn) {
    struct Case {
        double frame, longFrame;
        int every;  ///< one long frame in this many
    };
    for (const Case& c : {Case{0.017, 0.028, 16}, Case{0.017, 0.026, 20}, Case{0.014, 0.024, 12}}) {
        SCOPED_TRACE(testing::Message()
                     << c.frame << " s frames, one of " << c.longFrame << " s in " << c.every);
        std::vector<double> frames;
        while (frames.size() < static_cast<size_t>(20 / c.frame))
            frames.push_back(frames.size() % static_cast<size_t>(c.every) == 0 ? c.longFrame : c.frame);
        const std::vector<Frame> run = Simulate(frames);
        int dropouts = 0;
        double worst = 0, t = 0;
        for (size_t i = 0; i < run.size(); t += frames[i++]) {
            if (t < 0.5) continue;
            dropouts += run[i].dropout;
            worst = std::max({worst, run[i].latency, run[i].queued});
        }
        EXPECT_LE(dropouts, 1);
        EXPECT_LE(worst, 0.060);
    }
}

TEST(AudioQueueDepth, RepeatedSlowFramesQueueEnoughToCoverThem) {
    // A machine that draws at 20 fps cannot keep 60 ms, but must not drop out either.
    const std::vector<Frame> run = Simulate(Repeat({0.05}, 4));
    for (size_t i = 10; i < run.size(); ++i) EXPECT_FALSE(run[i].dropout) << "frame " << i;
}

}  // namespace wx
