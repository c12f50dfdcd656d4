// The save's folder is the game's own: one game at a time writes it, and nothing planted in it
// sends a write elsewhere.
#include "game/persistence/SaveSystem.h"

#include "engine/data/JsonText.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace wx {
namespace {

TEST(SaveFolder, ASecondGameOnTheFolderReadsTheSaveAndNeverWritesIt) {
    test::TempDir dir;
    const std::string save = dir.Str() + "/Saves/app_data.dat";
    test::TestPlatform first(dir.Str());
    SaveSystem firstSaves(first);
    firstSaves.Data().levelNumber = 70;
    firstSaves.SaveTheData(firstSaves.Data());
    {
        test::TestPlatform second(dir.Str());
        SaveSystem secondSaves(second);
        EXPECT_EQ(secondSaves.Data().levelNumber, 70) << "it plays from the save";
        EXPECT_FALSE(secondSaves.ProgressKept()) << "so the level shows the notice";
        ASSERT_EQ(second.LogLines().size(), 1u);
        EXPECT_EQ(second.LogLines()[0],
                  "Another game is using the data folder " + dir.Str() + "; nothing will be saved this run");
        secondSaves.Data().levelNumber = 50;
        secondSaves.SaveTheData(secondSaves.Data());
        EXPECT_NE(ReadTextFile(save).value_or("").find("\"levelNumber\":70"), std::string::npos);

        firstSaves.Data().levelNumber = 71;  // the first game keeps saving
        firstSaves.SaveTheData(firstSaves.Data());
        EXPECT_TRUE(firstSaves.ProgressKept());
        EXPECT_TRUE(first.LogLines().empty());
    }
    EXPECT_NE(ReadTextFile(save).value_or("").find("\"levelNumber\":71"), std::string::npos);

    // An unreadable save in a held folder is not the second game's to move aside.
    std::ofstream(save) << "garbage";
    test::TestPlatform third(dir.Str());
    SaveSystem thirdSaves(third);
    EXPECT_FALSE(thirdSaves.ProgressKept());
    EXPECT_EQ(ReadTextFile(save).value_or(""), "garbage");
    EXPECT_FALSE(fs::exists(save + ".unreadable-1"));
}

// The browser's storage can refuse writes, or be taken by another tab, after a save went through.
TEST(SaveFolder, StorageThatStopsKeepingFilesMidRunTurnsTheNoticeOn) {
    test::TempDir dir;
    test::TestPlatform platform(dir.Str());
    SaveSystem saves(platform);
    saves.SaveTheData(saves.Data());
    EXPECT_TRUE(saves.ProgressKept());
    platform.dataKept = false;
    EXPECT_FALSE(saves.ProgressKept());
}

TEST(SaveFolder, ALinkPlantedAtTheTemporaryIsReplacedNotWrittenThrough) {
    test::TempDir dir, outside;
    const fs::path victim = outside.Path() / "victim.txt";
    std::ofstream(victim) << "not the game's";
    fs::create_directories(dir.Path() / "Saves");
    const fs::path temp = dir.Path() / "Saves" / "app_data.dat.tmp";
    fs::create_symlink(victim, temp);
    test::TestPlatform platform(dir.Str());
    SaveSystem saves(platform);  // the first start writes the new save through the temporary
    EXPECT_TRUE(saves.ProgressKept());
    EXPECT_EQ(ReadTextFile(victim.string()).value_or(""), "not the game's");
    EXPECT_EQ(ReadTextFile(dir.Str() + "/Saves/app_data.dat"), SaveData{}.ToJson());
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
}

// A link planted where a copy of a bad save would go is taken as a name in use, for a copy and a
// move alike: the copy goes to the next free name and nothing outside the folder is written.
TEST(SaveFolder, ALinkPlantedWhereABadSaveIsKeptAsideIsNeverWrittenThrough) {
    for (const char* text : {R"({"coin":-5})", "garbage"}) {
        test::TempDir dir, outside;
        const fs::path victim = outside.Path() / "victim.txt";  // not there: the link dangles
        fs::create_directories(dir.Path() / "Saves");
        const std::string save = dir.Str() + "/Saves/app_data.dat";
        std::ofstream(save) << text;
        fs::create_symlink(victim, save + ".unreadable-1");
        test::TestPlatform platform(dir.Str());
        SaveSystem saves(platform);
        EXPECT_FALSE(fs::exists(victim)) << text;
        EXPECT_EQ(ReadTextFile(save + ".unreadable-2").value_or(""), text);
    }
}

}  // namespace
}  // namespace wx
