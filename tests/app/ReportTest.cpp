// The run report is written whatever the data folder holds: bytes that are not UTF-8 quoted into
// the log, or values nested far too deep for anything to walk.

#include "services/JsonText.h"
#include "support/TestPlatform.h"
#include "support/WaxlineRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace wx {
namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Report, IsWrittenWhateverTheSaveOrRemoteConfigurationHolds) {
    struct Case {
        const char* what;
        std::string file;  // under the data folder
        std::string text;
        const char* logged;  // part of a log line the report must hold
        bool quotesBadBytes;  // the log line quotes bytes that are not UTF-8: they come out as U+FFFD
    };
    const std::string replaced = "\xEF\xBF\xBD";  // U+FFFD
    const std::vector<Case> cases = {
        {"save with a bare UTF-8 letter", "Saves/app_data.dat", "[\xc3\xa9]", "Save file could not be read", true},
        {"remote value with a stray byte", "remote_config.json", "{\"bonus_config\": \"\xff\"}",
         "Remote config", true},
        {"remote value nested 100000 deep", "remote_config.json", "{\"bonus_config\": " + Nested(100000) + "}",
         "nest deeper than 64 levels", false},
        {"save nested 100000 deep", "Saves/app_data.dat", "{\"coin\": 5, \"x\": " + Nested(100000) + "}",
         "nest deeper than 64 levels", false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const auto file = dir.Path() / c.file;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << c.text;
        const std::string report = dir.Str() + "/r.json";
        const auto run = test::Waxline("--headless --frames 5 --data-dir " + dir.Str() + " --report " + report);
        EXPECT_EQ(run.ExitCode(), 0) << c.what;
        const auto parsed = ParseJsonText(ReadTextFile(report).value_or(""));
        ASSERT_TRUE(parsed) << c.what;
        bool found = false;
        for (const auto& line : (*parsed)["log"])
            found = found || line.get<std::string>().find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << (*parsed)["log"].dump();
        if (c.quotesBadBytes) {
            EXPECT_NE((*parsed)["log"].dump().find(replaced), std::string::npos) << c.what;
        }
    }
}

}  // namespace
}  // namespace wx
