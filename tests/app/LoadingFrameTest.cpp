// The first frame a renderer draws of the level is its loading frame: at the start the level is
// under the start-up's cover there, so the player sees one colour while the renderer meets
// everything for the first time. It comes once a renderer (again for one made after the context
// was lost), and only where the app asks for it.

#include "app/App.h"
#include "app/GameVersion.h"
#include "engine/data/JsonText.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace wx {
namespace {

TEST(LoadingFrame, ComesOnceARendererFirstDrawsTheLevelAndShowsTheCover) {
    // One GL context for both games, as a device has.
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    constexpr int kW = 54, kH = 96;
    ASSERT_TRUE(platform.EnableOffscreen(kW, kH));
    platform.BindOffscreen();
    for (const bool asked : {true, false}) {
        AppConfig config;
        config.assetsDir = WX_ASSETS_DIR;
        config.runHeader.version = kGameVersion;
        config.loadingFrame = asked;
        App app(platform, config);
        app.Init();
        ASSERT_FALSE(app.Failed()) << app.Error();

        // Plays `frames` frames; returns those that were loading frames, checking that a covered
        // one shows the cover alone.
        auto play = [&](int frames, bool covered) {
            std::vector<int> loading;
            for (int i = 0; i < frames; ++i) {
                app.Frame(1.0 / 45);
                if (!app.WasLoadingFrame()) continue;
                loading.push_back(i);
                EXPECT_EQ(app.GetEngine().ActiveSceneIndex(), kLevelSceneIndex);
                if (!covered) continue;
                const std::vector<uint8_t> px = platform.ReadPixels();
                bool even = true;
                for (size_t p = 4; p < px.size(); p += 4)
                    even = even && std::equal(&px[p], &px[p + 4], &px[0]);
                EXPECT_TRUE(even) << "the loading frame shows the cover alone";
            }
            return loading;
        };
        const std::vector<int> first = play(20, true);
        const std::vector<int> later = play(20, false);
        app.GraphicsLost();
        const std::vector<int> remade = play(5, false);
        if (!asked) {
            EXPECT_TRUE(first.empty() && later.empty() && remade.empty());
            continue;
        }
        ASSERT_EQ(first.size(), 1u);
        EXPECT_TRUE(later.empty());
        EXPECT_EQ(remade, std::vector<int>{0}) << "a new renderer draws the level first in a loading frame";
    }
}

// A window's frame log (what bench/desktop_level_start.sh reads) marks the loading frame: the first
// frame after the level's load, and no other.
TEST(LoadingFrame, AWindowsFrameLogMarksIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    test::TempDir dir;
    const std::string log = dir.Str() + "/frames.txt";
    // A window's GL driver is unloaded before the sanitizers' leak check (WindowReplayTest).
    const auto run = test::Waxline("--frames 8 --data-dir " + dir.Str() + "/data --frame-log " + log, true,
                                   "export ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"; ");
    ASSERT_EQ(run.ExitCode(), 0) << run.out;
    std::istringstream lines(ReadTextFile(log).value_or(""));
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(header, "frame swap_s interval_ms work_ms level_loads loading");
    int frames = 0, firstLevelFrame = -1;
    std::vector<int> loading;
    for (std::string line; std::getline(lines, line); ++frames) {
        std::istringstream fields(line);
        int frame = 0, levelLoads = 0, isLoading = 0;
        double swap = 0, interval = 0, work = 0;
        ASSERT_TRUE(fields >> frame >> swap >> interval >> work >> levelLoads >> isLoading) << line;
        EXPECT_EQ(frame, frames);
        if (levelLoads > 0 && firstLevelFrame < 0) firstLevelFrame = frame;
        if (isLoading) loading.push_back(frame);
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(loading, std::vector<int>{firstLevelFrame});
}

}  // namespace
}  // namespace wx
