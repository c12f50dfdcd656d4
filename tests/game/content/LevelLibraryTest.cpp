/*
 * Writes small level files into a temporary folder and checks when the library reads them from
 * disk. Find lists the files first, and Get then loads one by index. Since the tests rewrite files
 * between calls, the background that comes back tells whether a level was read again or kept.
 */
#include "game/content/LevelLibrary.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <fstream>

namespace wx::test {
namespace {

void WriteLevel(const TempDir& assets, int number, const std::string& background) {
    std::filesystem::create_directories(assets.Path() / "levels");
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.json", number);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the library reads it. Writing the same number again replaces the old content.
    std::ofstream(assets.Path() / "levels" / name)
        << R"({"background": ")" << background << R"(", "objects": []})";
}

// A long run visits every level: the library holds only the one in play, so a level played again
// after another is read again, and a retry of the same level is not.
TEST(LevelLibrary, KeepsOnlyTheLevelReadLast) {
    TempDir assets;
    WriteLevel(assets, 1, "sky");
    WriteLevel(assets, 2, "night");
    LevelLibrary library;
    std::string error;
    ASSERT_TRUE(library.Find(assets.Str(), "", error)) << error;
    ASSERT_EQ(library.Count(), 2u);

    const LevelData* first = library.Get(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->background, "sky");
    // The same pointer shows that the level was kept, not loaded anew.
    EXPECT_EQ(library.Get(0), first);

    WriteLevel(assets, 1, "night");
    ASSERT_TRUE(library.Get(1));
    EXPECT_EQ(library.Get(1)->background, "night");
    const LevelData* again = library.Get(0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->background, "night");
}

TEST(LevelLibrary, ABrokenFileIsReportedOnceAndNotReadAgain) {
    TempDir assets;
    WriteLevel(assets, 1, "sky");
    WriteLevel(assets, 2, "skyy");
    LevelLibrary library;
    std::vector<std::string> errors;
    library.onError = [&](const std::string& e) { errors.push_back(e); };
    std::string error;
    ASSERT_TRUE(library.Find(assets.Str(), "", error)) << error;

    EXPECT_FALSE(library.Get(1));
    ASSERT_TRUE(library.Get(0));
    // The file is now sound, so a second attempt would succeed; Get still failing shows that the
    // failure is remembered, even after another level was read.
    WriteLevel(assets, 2, "sky");
    EXPECT_FALSE(library.Get(1));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("level_02.json"), std::string::npos) << errors[0];
    EXPECT_EQ(library.Get(0)->background, "sky");
}

}  // namespace
}  // namespace wx::test
