/*
 * Runs the publisher services against a temporary data folder and checks the file they write as
 * well as the lines kept in memory. Analytics, attribution and tracking calls all end up in
 * analytics.jsonl, one JSON object per line, which FileLines parses back. Other tests damage the
 * file or limit its size, fill it until it rotates, and show that review callbacks wait for
 * Update.
 */
#include "services/PublisherServices.h"

#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace wx {
namespace {

// A file that cannot be read gives no lines, so the size checks fail. A line that is not whole
// JSON makes parse throw, which fails the test too.
std::vector<nlohmann::json> FileLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadTextFile(path).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(AnalyticsTest, EveryCallIsOneJsonLineInTheDataFolder) {
    // Declared first, the folder is destroyed last, after the platform and services that use it.
    test::TempDir dir;
    test::TestPlatform platform(dir.Str());
    PublisherServices services(platform);
    services.analytics.LevelStarted(3);
    services.analytics.LevelCompleted(3, AnalyticsParams::New().Set("score", 120));
    services.analytics.Event("rewarded_multiplier", 4,
                             AnalyticsParams::New().Set("kind", "x3").Set("value", 2.5));
    services.attribution.TrackEvent("k7m3qa");
    services.tracking.SetAdvertiserTrackingEnabled(true);

    const auto lines = FileLines(dir.Str() + "/analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    // Comparing parsed values leaves key order and spacing free. A call without parameters must
    // still write the key, as null.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"name":"LevelStarted","level":3,"parameters":null})"));
    EXPECT_EQ(lines[1],
              nlohmann::json::parse(R"({"name":"LevelCompleted","level":3,"parameters":{"score":120}})"));
    EXPECT_EQ(lines[2]["parameters"], nlohmann::json::parse(R"({"kind":"x3","value":2.5})"));
    EXPECT_EQ(lines[3]["parameters"]["token"], "k7m3qa");
    EXPECT_TRUE(lines[3]["level"].is_null());
    EXPECT_EQ(lines[4]["name"], "tracking.set_enabled");
    EXPECT_EQ(services.analytics.Lines().size(), 5u);
}

// Files may not grow past `bytes` while this lives, as on a disk that is full there.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write fails with an error instead.
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        // Only the soft limit is lowered. A process without privileges could not raise the hard
        // limit again, and the destructor could not restore it.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler, so the lowered limit is never in force with the
    // default signal action.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

TEST(AnalyticsTest, TheFileHoldsOnlyWholeLinesWhenTheDiskFillsOrAnEarlierWriteWasTorn) {
    test::TempDir dir;
    test::TestPlatform platform(dir.Str());
    const std::string path = dir.Str() + "/analytics.jsonl";
    // The last line has no newline, so the next record must first end it or both would run
    // together. The temporary stream closes at the end of the statement, which puts the bytes in
    // the file before Analytics starts.
    std::ofstream(path) << R"({"name":"whole"})"
                        << "\n"
                        << R"({"name":"torn by a cras)";
    Analytics analytics(platform);
    analytics.Record("after the crash");
    const auto size = std::filesystem::file_size(path);
    {
        FileSizeLimit full(size + 10);  // room for a part of the next line only
        analytics.Record("disk full", AnalyticsParams::New().Set("padding", std::string(200, 'x')));
        analytics.Record("still full");
    }
    // Ten bytes of the long line could fit, so an unchanged size means that no part of it stays
    // behind.
    EXPECT_EQ(std::filesystem::file_size(path), size);
    analytics.Record("room again");

    std::istringstream in(ReadTextFile(path).value_or(""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The four are the whole line, the torn one and the two records written with room; the two
    // made under the limit are not added later.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], R"({"name":"torn by a cras)") << "the torn line stays on its own";
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "after the crash");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["name"], "room again");
    size_t logged = 0;
    // Searching backwards from position 0 can match only at the start, so this counts the lines
    // with that prefix. Two records failed, but one message is expected.
    for (const auto& l : platform.LogLines()) logged += l.rfind("Analytics: cannot write", 0) == 0;
    EXPECT_EQ(logged, 1u) << "one line when writing starts to fail";
}

TEST(AnalyticsTest, TheFileRotatesAtItsLimitAndMemoryKeepsTheNewestLines) {
    test::TempDir dir;
    test::TestPlatform platform(dir.Str());
    PublisherServices services(platform);
    const std::string path = dir.Str() + "/analytics.jsonl";
    const auto padding = AnalyticsParams::New().Set("padding", std::string(1000, 'x'));
    // With 1000 bytes of padding each line is longer than 1000 bytes, so this many calls must pass
    // the limit.
    const size_t calls = Analytics::kFileLimit / 1000 + 100;
    for (size_t i = 0; i < calls; ++i) services.analytics.Event("e" + std::to_string(i), 1, padding);
    EXPECT_LE(std::filesystem::file_size(path), Analytics::kFileLimit);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), Analytics::kFileLimit);
    // A line here stays below 1100 bytes, so a file rotated only when the next line no longer fits
    // is at most that far from the limit.
    EXPECT_GT(std::filesystem::file_size(path + ".1"), Analytics::kFileLimit - 1100) << "rotated when full";
    const auto rotated = FileLines(path + ".1"), current = FileLines(path);
    EXPECT_EQ(rotated.size() + current.size(), calls) << "no line lost at the rotation";
    EXPECT_EQ(current.back()["name"], "e" + std::to_string(calls - 1));

    const auto& kept = services.analytics.Lines();
    ASSERT_EQ(kept.size(), Analytics::kKeptLines);
    EXPECT_EQ(services.analytics.LinesDropped(), calls - Analytics::kKeptLines);
    EXPECT_EQ(nlohmann::json::parse(kept.back())["name"], "e" + std::to_string(calls - 1));
}

TEST(AnalyticsTest, TheReviewFlowAnswersOnALaterUpdate) {
    test::TempDir dir;
    test::TestPlatform platform(dir.Str());
    PublisherServices services(platform);
    std::vector<std::string> steps;
    auto request = [&] {
        services.review.RequestReviewFlow([&](bool ok, ReviewInfo info) {
            steps.push_back(ok ? "ok" : "error");
            // The launch is requested from inside the answer to the first request, so callbacks
            // must be able to queue further work while Update runs.
            if (ok) services.review.LaunchReviewFlow(info, [&] { steps.push_back("launched"); });
        });
    };
    request();
    EXPECT_TRUE(steps.empty());
    services.Update(0.1);
    services.Update(0.1);
    EXPECT_EQ(steps, (std::vector<std::string>{"ok", "launched"}));

    services.review.failRequests = true;
    request();
    services.Update(0.1);
    services.Update(0.1);
    EXPECT_EQ(steps.back(), "error");
    // The count stays at one from the first round, as a failed request launches nothing.
    EXPECT_EQ(services.review.FlowsLaunched(), 1);
}

}  // namespace
}  // namespace wx
