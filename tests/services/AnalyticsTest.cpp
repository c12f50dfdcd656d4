#include "services/PublisherServices.h"

#include "services/JsonText.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <sstream>

namespace wx {
namespace {

std::vector<nlohmann::json> FileLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadTextFile(path).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(AnalyticsTest, EveryCallIsOneJsonLineInTheDataFolder) {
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
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"name":"LevelStarted","level":3,"parameters":null})"));
    EXPECT_EQ(lines[1],
              nlohmann::json::parse(R"({"name":"LevelCompleted","level":3,"parameters":{"score":120}})"));
    EXPECT_EQ(lines[2]["parameters"], nlohmann::json::parse(R"({"kind":"x3","value":2.5})"));
    EXPECT_EQ(lines[3]["parameters"]["token"], "k7m3qa");
    EXPECT_TRUE(lines[3]["level"].is_null());
    EXPECT_EQ(lines[4]["name"], "tracking.set_enabled");
    EXPECT_EQ(services.analytics.Lines().size(), 5u);
}

TEST(AnalyticsTest, TheReviewFlowAnswersOnALaterUpdate) {
    test::TempDir dir;
    test::TestPlatform platform(dir.Str());
    PublisherServices services(platform);
    std::vector<std::string> steps;
    auto request = [&] {
        services.review.RequestReviewFlow([&](bool ok, ReviewInfo info) {
            steps.push_back(ok ? "ok" : "error");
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
    EXPECT_EQ(services.review.FlowsLaunched(), 1);
}

}  // namespace
}  // namespace wx
