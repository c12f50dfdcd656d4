/*
 * Drives the windowless backend through its loop and checks what the callbacks saw. Recording
 * builds callbacks that write into a Trace, Run calls them until the frame limit or a quit
 * request, and the test then compares the trace. The clock advances by a fixed step and input is
 * scripted, so steps and positions are known beforehand. The remaining tests cover how long the
 * data folder lives and the optional offscreen GL surface, which is cleared and read back.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace wx {
namespace {

namespace fs = std::filesystem;

// Records what the loop did, so a test reads "run, then check the trace".
struct Trace {
    int inits = 0, shutdowns = 0;
    std::vector<double> dts;
    std::vector<float> mouseXs;  // input the frame callback saw
};

// The callbacks refer to trace and platform, so both must outlive the Run call. onFrame is copied
// instead, because the parameter is gone once this function returns. It receives the frame number
// counted from 1, since the step is pushed before it is called.
AppCallbacks Recording(Trace& trace, HeadlessPlatform& platform, std::function<void(int)> onFrame = {}) {
    return {[&] { ++trace.inits; },
            [&, onFrame](double dt) {
                trace.dts.push_back(dt);
                trace.mouseXs.push_back(platform.Input().mouseX);
                if (onFrame) onFrame(static_cast<int>(trace.dts.size()));
            },
            [&] { ++trace.shutdowns; }};
}

TEST(HeadlessClock, RunsFrameLimitWithFixedStepAtClockRate) {
    struct Case {
        double fps;
        int frames;
    };
    for (const Case& c : {Case{0, 10}, Case{45, 90}, Case{60, 7}, Case{30, 1}}) {
        HeadlessPlatform platform;
        platform.SetClockRate(c.fps);     // 0 is ignored: the default 45 stays
        platform.SetTargetFrameRate(10);  // pacing only; must not change the clock
        platform.SetFrameLimit(c.frames);
        Trace trace;
        platform.Run(Recording(trace, platform));

        // The zero case expects the default rate: ten frames at 45 a second end at 10/45, about
        // 0.222 seconds.
        const double fps = c.fps > 0 ? c.fps : 45.0;
        EXPECT_EQ(trace.inits, 1);
        EXPECT_EQ(trace.shutdowns, 1);
        ASSERT_EQ(trace.dts.size(), static_cast<size_t>(c.frames)) << "fps " << fps;
        for (double dt : trace.dts) EXPECT_DOUBLE_EQ(dt, 1.0 / fps);
        EXPECT_EQ(platform.FrameCount(), c.frames);
        EXPECT_NEAR(platform.Time(), c.frames / fps, 1e-12);
    }
}

TEST(HeadlessClock, RequestQuitEndsAfterCurrentFrame) {
    HeadlessPlatform platform;
    // The limit is a backstop: if the quit were ignored, the size check would fail after 100
    // frames instead of the test hanging.
    platform.SetFrameLimit(100);
    Trace trace;
    platform.Run(Recording(trace, platform, [&](int frame) {
        if (frame == 3) platform.RequestQuit();
    }));
    EXPECT_EQ(trace.dts.size(), 3u);
    EXPECT_EQ(trace.shutdowns, 1);
}

TEST(HeadlessClock, QuitDuringInitRunsNoFrameButStillShutsDown) {
    HeadlessPlatform platform;
    Trace trace;
    auto callbacks = Recording(trace, platform);
    // Replacing init drops the recorder's own version, so the count has to be kept here as well.
    callbacks.init = [&] {
        ++trace.inits;
        platform.RequestQuit();
    };
    platform.Run(callbacks);
    EXPECT_EQ(trace.inits, 1);
    EXPECT_TRUE(trace.dts.empty());
    EXPECT_EQ(trace.shutdowns, 1);
}

TEST(HeadlessInput, ProviderScriptsEachFrameBeforeTheCallback) {
    HeadlessPlatform platform;
    platform.SetClockRate(50);
    platform.SetFrameLimit(4);
    std::vector<std::pair<int64_t, double>> calls;
    // The provider receives a frame index counted from 0 and the time at which that frame starts.
    // At 50 frames a second the calls are 0 at 0, 1 at 0.02, 2 at 0.04 and 3 at 0.06.
    platform.SetInputProvider([&](InputState& input, int64_t frame, double time) {
        calls.emplace_back(frame, time);
        input.mouseX = 100.0f + static_cast<float>(frame);
    });
    Trace trace;
    platform.Run(Recording(trace, platform));

    // The first frame already sees 100, which holds only if the provider ran before the callback.
    EXPECT_EQ(trace.mouseXs, (std::vector<float>{100, 101, 102, 103}));
    ASSERT_EQ(calls.size(), 4u);
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].first, static_cast<int64_t>(i));
        EXPECT_NEAR(calls[i].second, static_cast<double>(i) / 50.0, 1e-12);
    }
}

TEST(HeadlessInput, MutableInputPersistsUntilChanged) {
    HeadlessPlatform platform;
    platform.MutableInput().touches.push_back(Touch{3, 10, 20});
    platform.SetFrameLimit(6);
    std::vector<size_t> touchCounts;
    // Init and shutdown may be left empty; Run has to skip them.
    platform.Run({nullptr,
                  [&](double) {
                      touchCounts.push_back(platform.Input().touches.size());
                      // The touch is cleared in the second frame after that frame was counted, so
                      // the change shows from the third frame on.
                      if (touchCounts.size() == 2) platform.MutableInput().touches.clear();
                  },
                  nullptr});
    EXPECT_EQ(touchCounts, (std::vector<size_t>{1, 1, 0, 0, 0, 0}));
}

TEST(HeadlessData, GivenFolderIsCreatedOnFirstUseAndKept) {
    // The process id keeps test runs side by side apart, and the removal clears what an earlier
    // run with the same id left behind.
    const fs::path root = fs::temp_directory_path() / ("wx-data-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path nested = root / "a" / "b";
    {
        // The inner scope destroys the platform before the file is looked for again.
        HeadlessPlatform platform(nested.string() + "//");
        EXPECT_FALSE(fs::exists(nested));                 // nothing is created before it is asked for
        EXPECT_EQ(platform.DataPath(), nested.string());  // trailing slashes dropped
        EXPECT_TRUE(fs::is_directory(nested));
        std::ofstream(nested / "save.json") << "{}";
    }
    EXPECT_TRUE(fs::exists(nested / "save.json"));  // the caller's folder outlives the platform
    fs::remove_all(root);
}

TEST(HeadlessData, DefaultFolderIsPrivateTemporaryAndRemovedAfterwards) {
    std::string first, second;
    {
        // Both platforms live at the same time, so sharing one temporary folder would show up as
        // equal paths.
        HeadlessPlatform a, b;
        first = a.DataPath();
        second = b.DataPath();
        EXPECT_NE(first, second);
        EXPECT_TRUE(fs::is_directory(first));
        // With a file inside, the folder can only go if its content is removed along with it.
        std::ofstream(fs::path(first) / "analytics.jsonl") << "{}\n";
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

TEST(HeadlessSurface, ReferenceSizeWithoutGlAndResizable) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.Width(), 1080);
    EXPECT_EQ(platform.Height(), 1920);
    EXPECT_EQ(platform.GlLoader(), nullptr);
    EXPECT_FALSE(platform.HasOffscreen());
    EXPECT_TRUE(platform.ReadPixels().empty());
    platform.SetSize(360, 640);
    EXPECT_EQ(platform.Width(), 360);
    EXPECT_EQ(platform.Height(), 640);
    platform.SetSize(0, 100);  // nonsense is ignored
    EXPECT_EQ(platform.Width(), 360);
}

TEST(HeadlessSurface, OffscreenContextDrawsThroughItsLoaderAndReadsBack) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's driver keeps allocations after it is unloaded, where no suppression can name it.
    __lsan::ScopedDisabler driverLeaks;
#endif
    using ClearColorFn = void (*)(float, float, float, float);
    using ClearFn = void (*)(unsigned);
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    ASSERT_TRUE(platform.EnableOffscreen(64, 32)) << platform.LogLines().back();
    EXPECT_EQ(platform.Width(), 64);
    EXPECT_EQ(platform.Height(), 32);
    platform.SetSize(10, 10);  // the context's size wins
    EXPECT_EQ(platform.Width(), 64);
    ASSERT_NE(platform.GlLoader(), nullptr);
    auto clearColor = reinterpret_cast<ClearColorFn>(platform.GlLoader()("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(platform.GlLoader()("glClear"));
    ASSERT_TRUE(clearColor && clear);

    // A clear goes to whichever framebuffer is bound, so the offscreen one is bound before
    // drawing.
    platform.BindOffscreen();
    clearColor(0.0f, 1.0f, 0.0f, 1.0f);
    clear(0x4000);  // GL_COLOR_BUFFER_BIT
    const std::vector<uint8_t> pixels = platform.ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    // The offsets 0, 4096 and 8188 of the 8192 bytes are multiples of four, so each starts a
    // pixel: the first, one halfway and the last.
    for (size_t i : {size_t{0}, pixels.size() / 2, pixels.size() - 4}) {
        EXPECT_EQ(pixels[i + 0], 0) << i;
        EXPECT_EQ(pixels[i + 1], 255) << i;
        EXPECT_EQ(pixels[i + 3], 255) << i;
    }
}

}  // namespace
}  // namespace wx
