// Window tests need an X display (scripts/test.sh provides one through Xvfb); without one they skip.
#include "platform/glfw/GlfwPlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace wx {
namespace {

// Both values come in as arguments, so the process environment stays untouched. An empty string
// counts as unset: with "" and /home/p the result is built from the home folder.
TEST(GlfwDataPath, FollowsXdgThenHomeThenWorkingFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/waxline"},
        {nullptr, "/home/p", "/home/p/.local/share/waxline"},
        {"", "/home/p", "/home/p/.local/share/waxline"},
        {"relative/data", "/home/p", "/home/p/.local/share/waxline"},  // XDG: relative is invalid
        {nullptr, nullptr, "waxline-data"},
        {nullptr, "", "waxline-data"},
    };
    for (const Case& c : cases) {
        // Streaming a null char pointer is undefined, so unset values are replaced by a word.
        EXPECT_EQ(GlfwPlatform::DefaultDataPath(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(GlfwDataPath, GivenPathWins) {
    GlfwPlatform platform("/tmp/wx-given/");
    // The trailing slash is dropped, so a file name can be joined with one slash.
    EXPECT_EQ(platform.DataPath(), "/tmp/wx-given");
}

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);
using ReadPixelsFn = void (*)(int, int, int, int, unsigned, unsigned, void*);

TEST(GlfwWindow, RunsFramesWithGlContextUntilQuit) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's driver keeps allocations after it is unloaded, where no suppression can name it.
    __lsan::ScopedDisabler driverLeaks;
#endif
    GlfwPlatform platform("/tmp/wx-glfw-test");
    platform.SetEchoLog(false);
    platform.SetWindowSize(120, 200);
    // The last log line serves as the failure text; back() on an empty log would be undefined.
    ASSERT_TRUE(platform.OpenWindow()) << (platform.LogLines().empty() ? "" : platform.LogLines().back());
    EXPECT_GT(platform.Width(), 0);
    EXPECT_GT(platform.Height(), 0);
    ASSERT_NE(platform.GlLoader(), nullptr);
    // The compiler cannot check functions looked up by name, so each cast has to match the real GL
    // signature.
    auto clearColor = reinterpret_cast<ClearColorFn>(platform.GlLoader()("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(platform.GlLoader()("glClear"));
    auto readPixels = reinterpret_cast<ReadPixelsFn>(platform.GlLoader()("glReadPixels"));
    ASSERT_TRUE(clearColor && clear && readPixels);

    int inits = 0, shutdowns = 0;
    std::vector<double> dts;
    std::vector<uint8_t> pixel(4);
    platform.SetTargetFrameRate(0);  // no pacing: the test need not wait
    platform.Run({[&] { ++inits; },
                  [&](double dt) {
                      dts.push_back(dt);
                      clearColor(1.0f, 0.5f, 0.0f, 1.0f);
                      clear(0x4000);                                         // GL_COLOR_BUFFER_BIT
                      // The pixel is read inside the frame callback, because a buffer swap leaves
                      // the back buffer's content undefined. One RGBA pixel takes the four bytes
                      // that the vector holds.
                      readPixels(0, 0, 1, 1, 0x1908, 0x1401, pixel.data());  // GL_RGBA, GL_UNSIGNED_BYTE
                      // This request ends the loop, and the fourth frame still counts.
                      if (dts.size() == 4) platform.RequestQuit();
                  },
                  [&] { ++shutdowns; }});
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(shutdowns, 1);
    ASSERT_EQ(dts.size(), 4u);
    for (double dt : dts) {
        EXPECT_GE(dt, 0.0);
        // However long a frame really took, the step handed to the callback may not exceed a third
        // of a second.
        EXPECT_LE(dt, 1.0 / 3.0);
    }
    EXPECT_EQ(pixel[0], 255);
    // Half of 255 is 127.5, which a driver may store as 127 or 128, hence the tolerance of one.
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
}

}  // namespace
}  // namespace wx
