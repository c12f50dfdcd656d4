/*
 * Runs the save system on real files in a temporary folder and checks what it leaves in three
 * places: the record in memory, the bytes on disk and the platform's log. Most tests write a save
 * by hand, construct a SaveSystem, which loads during construction, and compare all three. A start
 * without a file writes a new save, and a save that reads well is left untouched. Text that cannot
 * be used in full is kept in a numbered file beside the save. A replaceable reader and a hook in
 * the atomic writer let two tests act out a read error and a crash.
 */
#include "game/persistence/SaveSystem.h"

#include "engine/data/JsonText.h"
#include "game/persistence/AtomicFile.h"
#include "support/TestPlatform.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace wx {
namespace {

// Compared byte for byte, so key order and the lack of spaces are part of what it pins. The
// optional keys for language, introduced kinds and the daily streak are absent because they are
// written only once they hold something. A key that is written even at its default would have to
// be added here too.
const std::string kNewSave =
    R"({"coin":0,"levelNumber":1,"lastPlayedUniqueLevel":1,"playerHighScore":0,"isTutorialRequired":true,)"
    R"("firstStackLevel":0,"bonusLevel":0,"isVibrationEnabled":true,"isSoundEnabled":true,)"
    R"("glitterUpgradesPurchased":[0],"candleUpgradesPurchased":[0],"ribbonUpgradesPurchased":[0],)"
    R"("chosenCandleIndex":0,"chosenGlitterIndex":0,"chosenRibbonIndex":0})";

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and an
// empty log.
class SaveSystemTest : public ::testing::Test {
protected:
    fs::path SaveFile() const { return dir.Path() / "Saves" / "app_data.dat"; }
    // A missing file reads as the text "<missing>", so a comparison fails with a readable message
    // instead of stopping on an empty optional.
    std::string ReadSave() const { return ReadTextFile(SaveFile().string()).value_or("<missing>"); }
    // Creates the folder itself because a test may call it before any SaveSystem has run. Binary
    // mode keeps line ends as given, which the byte comparisons need. The unnamed stream closes at
    // the end of its statement, so the file is complete when this returns.
    void WriteSave(const std::string& text) {
        fs::create_directories(SaveFile().parent_path());
        std::ofstream(SaveFile(), std::ios::binary) << text;
    }
    /// Files in the Saves folder other than the save itself.
    std::vector<fs::path> KeptFiles() const {
        // The iterator throws when the folder does not exist, so call this only after WriteSave or
        // a SaveSystem has created it. A leftover temporary file counts as well. The order is
        // unspecified, which is why callers check for a single file before they use the first
        // entry.
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(SaveFile().parent_path()))
            if (e.path().filename() != "app_data.dat") out.push_back(e.path());
        return out;
    }

    // Must stay above platform, which is built from its path: members are constructed in the order
    // of declaration.
    test::TempDir dir;
    test::TestPlatform platform{dir.Str()};
};

TEST_F(SaveSystemTest, FirstStartWritesTheNewSaveLineAndASecondStartWritesNothing) {
    {
        SaveSystem first(platform);
        // The doubled slash is part of the expected string. File systems read it as a single one,
        // so SaveFile() still names the same file.
        EXPECT_EQ(first.SavePath(), dir.Str() + "/Saves//app_data.dat");
        EXPECT_EQ(first.Data(), SaveData{});
    }
    EXPECT_EQ(ReadSave(), kNewSave);
    // Setting the file's time back a full day makes any write by the second start visible, even on
    // a file system whose clock ticks coarsely.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(SaveFile(), old);

    SaveSystem second(platform);
    EXPECT_EQ(second.Data(), SaveData{});
    EXPECT_EQ(fs::last_write_time(SaveFile()), old);
    EXPECT_EQ(ReadSave(), kNewSave);
    EXPECT_TRUE(KeptFiles().empty());
    // Both starts share this platform, so this also shows that a first start without a file is not
    // reported as a problem.
    EXPECT_TRUE(platform.LogLines().empty());
}

// A platform that notes which files it was asked to make durable at once, and what they held then.
class KeepingPlatform : public test::TestPlatform {
public:
    using TestPlatform::TestPlatform;
    // Reads the file during the call. A request made before the new text was in place would
    // therefore record the old text or "<missing>" and show up in the comparison.
    void KeepFile(const std::string& path) override {
        kept.emplace_back(path, ReadTextFile(path).value_or("<missing>"));
    }
    // Pairs of path and content, in the order of the calls.
    std::vector<std::pair<std::string, std::string>> kept;
};

TEST_F(SaveSystemTest, EverySaveAsksThePlatformToKeepTheWrittenFileAtOnce) {
    // Uses the fixture's folder, so ReadSave() looks at the same file that this platform is asked
    // to keep.
    KeepingPlatform keeping(dir.Str());
    SaveSystem saves(keeping);
    ASSERT_EQ(keeping.kept.size(), 1u);  // the new save
    saves.Data().isVibrationEnabled = false;
    saves.SaveTheData(saves.Data());
    ASSERT_EQ(keeping.kept.size(), 2u);
    EXPECT_EQ(keeping.kept.back().first, saves.SavePath());
    // What the file held during the call equals what it holds now, so the request came after the
    // new text was in place.
    EXPECT_EQ(keeping.kept.back().second, ReadSave());
    EXPECT_NE(ReadSave().find("\"isVibrationEnabled\":false"), std::string::npos);
}

TEST_F(SaveSystemTest, ARecordSurvivesARoundTripThroughTheFile) {
    // Changes numbers, a flag, a list with a repeated entry and a chosen index. Comparing whole
    // records later also shows that the fields left alone come back at their defaults.
    SaveData changed;
    changed.coin = 1234;
    changed.levelNumber = 57;
    changed.isSoundEnabled = false;
    changed.candleUpgradesPurchased = {0, 2, 2};
    changed.chosenRibbonIndex = 3;
    {
        // This system is gone before the next one starts, so the values can only come back through
        // the file.
        SaveSystem saves(platform);
        saves.Data() = changed;
        saves.SaveTheData(saves.Data());
    }
    SaveSystem again(platform);
    EXPECT_EQ(again.Data(), changed);
    EXPECT_TRUE(KeptFiles().empty());  // no temporary file left behind
}

TEST_F(SaveSystemTest, TheChosenLanguageIsKeptAndAnythingButZhOrEnReadsAsNoChoice) {
    struct Case {
        const char* value;     // the "language" entry, or nullptr for a save from before the switch
        const char* language;  // read
        bool refused;          // logged and the file kept aside
    };
    // The value column is raw JSON, quotes included: "zh" gives {"coin":5,"language":"zh"}, while
    // 1 gives a number where a string belongs. An empty string counts as no choice and is not
    // reported. The match is case-sensitive, so "ZH" is refused like "fr". The coin of 5 shows
    // that a refused language does not spoil the rest of the record.
    for (const Case& c : std::vector<Case>{
             {nullptr, "", false},
             {R"("zh")", "zh", false},
             {R"("en")", "en", false},
             {R"("")", "", false},
             {R"("fr")", "", true},
             {R"("ZH")", "", true},
             {"1", "", true},
         }) {
        // Each case has its own folder and platform, so the log count starts from zero.
        test::TempDir caseDir;
        test::TestPlatform casePlatform{caseDir.Str()};
        const std::string text =
            std::string(R"({"coin":5)") + (c.value ? std::string(R"(,"language":)") + c.value : "") + "}";
        const fs::path file = caseDir.Path() / "Saves" / "app_data.dat";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        SaveSystem saves(casePlatform);
        EXPECT_EQ(saves.Data().coin, 5) << text;
        EXPECT_EQ(saves.Data().language, c.language) << text;
        EXPECT_EQ(casePlatform.LogLines().size(), c.refused ? 1u : 0u) << text;
    }
    // A choice is written and read back; no choice writes no key (the new-save line is unchanged).
    SaveData chosen;
    chosen.language = "en";
    // The closing brace in the searched text pins the place of the key: after the last fixed key,
    // with nothing behind it when the other optional keys are unset.
    EXPECT_NE(chosen.ToJson().find(R"("chosenRibbonIndex":0,"language":"en"})"), std::string::npos);
    EXPECT_EQ(SaveData{}.ToJson().find("language"), std::string::npos);
    {
        SaveSystem saves(platform);
        saves.Data() = chosen;
        saves.SaveTheData(saves.Data());
    }
    EXPECT_EQ(SaveSystem(platform).Data().language, "en");
}

TEST_F(SaveSystemTest, LenientKeysAndWhitespaceReadWithoutAWrite) {
    // Missing keys take new-save values, unknown keys are ignored, whitespace is fine.
    const std::string text =
        "{\n  \"coin\" : 77,\n\t\"levelNumber\": 4, \"futureKey\": {\"x\": [1]},\n"
        "  \"candleUpgradesPurchased\": [ 0 , 3 ]\n}\n";
    WriteSave(text);
    SaveSystem saves(platform);
    // Starts from the new-save values, so each key that the text leaves out is checked against its
    // default by the comparison of whole records.
    SaveData expected;
    expected.coin = 77;
    expected.levelNumber = 4;
    expected.candleUpgradesPurchased = {0, 3};
    EXPECT_EQ(saves.Data(), expected);
    // The file keeps its odd spacing and its unknown key, because loading alone does not rewrite
    // it.
    EXPECT_EQ(ReadSave(), text);
    EXPECT_TRUE(platform.LogLines().empty());
}

TEST_F(SaveSystemTest, AWronglyTypedValueReadsAsMissingAndTheOriginalIsKept) {
    // One wrong type for each kind of field: text for a number, a fraction for a whole number, 0
    // for a flag, a list with one bad entry and a list for a number.
    const std::string text =
        R"({"coin":"lots","levelNumber":9,"bonusLevel":1.5,"isSoundEnabled":0,"glitterUpgradesPurchased":[0,"x"],)"
        R"("chosenCandleIndex":[2]})";
    WriteSave(text);
    SaveSystem saves(platform);
    SaveData expected;
    // Only this key survives. 1.5 is not cut to 1, 0 is not taken as false, and the single "x"
    // sends the whole glitter list back to its default.
    expected.levelNumber = 9;
    EXPECT_EQ(saves.Data(), expected);
    const auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadTextFile(kept[0].string()), text);
    // One line covers the whole load and names all five refused keys, rather than one line for
    // each key.
    ASSERT_EQ(platform.LogLines().size(), 1u);
    for (const char* key :
         {"coin", "bonusLevel", "isSoundEnabled", "glitterUpgradesPurchased", "chosenCandleIndex"})
        EXPECT_NE(platform.LogLines()[0].find(key), std::string::npos) << key;
}

TEST_F(SaveSystemTest, WholeNumbersReadAsIntegersAndValuesBeyondTheirRangeAreHeldToIt) {
    // 4.0 is 4 and changes nothing: no copy, no log line.
    WriteSave(R"({"levelNumber":4.0,"coin":1.2e3,"candleUpgradesPurchased":[0,2.0]})");
    {
        SaveSystem saves(platform);
        EXPECT_EQ(saves.Data().levelNumber, 4);
        // 1.2e3 is written as a floating-point number but its value is whole, so it reads as 1200
        // instead of being refused like the 1.5 in the test above.
        EXPECT_EQ(saves.Data().coin, 1200);
        EXPECT_EQ(saves.Data().candleUpgradesPurchased, (std::vector<int>{0, 2}));
        EXPECT_TRUE(KeptFiles().empty());
        EXPECT_TRUE(platform.LogLines().empty());
    }

    // Every value here is a whole number outside its field's range. Such a value is moved to the
    // nearer end of the range, whereas a wrong type falls back to the default.
    const std::string text =
        R"({"coin":99999999999,"levelNumber":-5,"lastPlayedUniqueLevel":0,"playerHighScore":-1e300,)"
        R"("bonusLevel":-2.0,"candleUpgradesPurchased":[0,1e12],"chosenGlitterIndex":-1})";
    WriteSave(text);
    SaveSystem saves(platform);
    SaveData expected;
    expected.coin = INT_MAX;
    // The two level fields have 1 as their lower end, so -5 and 0 both become 1. The coin, score,
    // bonus and chosen-index fields stop at 0.
    expected.levelNumber = 1;
    expected.lastPlayedUniqueLevel = 1;
    expected.playerHighScore = 0;
    expected.bonusLevel = 0;
    // Entries are held one by one: 1e12 becomes INT_MAX while the 0 beside it stays, and the list
    // as a whole is not refused.
    expected.candleUpgradesPurchased = {0, INT_MAX};
    expected.chosenGlitterIndex = 0;
    EXPECT_EQ(saves.Data(), expected);
    const auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadTextFile(kept[0].string()), text);
    EXPECT_EQ(ReadSave(), text);  // rewritten only by the next save
    ASSERT_EQ(platform.LogLines().size(), 1u);
    const std::string& line = platform.LogLines()[0];
    // The log line must give the name of the copy, or nobody reading the log could find the
    // original text.
    const std::string keptName = kept[0].filename().string();
    for (const char* held :
         {"coin 99999999999 → 2147483647", "levelNumber -5 → 1", "lastPlayedUniqueLevel 0 → 1",
          "bonusLevel -2.0 → 0", "candleUpgradesPurchased[1] 1000000000000.0 → 2147483647",
          "chosenGlitterIndex -1 → 0", keptName.c_str()})
        EXPECT_NE(line.find(held), std::string::npos) << held << " in " << line;
}

TEST_F(SaveSystemTest, NumbersTooLargeForAnyFloatAreHeldToTheNearerEndAndTheRestIsRead) {
    // A whole number of 400 digits, far beyond the largest double, which is about 1.8e308. A
    // parser that reports such numbers as errors would lose the entire record.
    const std::string digits(400, '9');
    // Mixes huge exponents and huge digit runs, with either sign, at the top level and inside a
    // list. The note holds 1e400 as a string, so handling of large numbers must tell strings from
    // numbers. The ordinary values after them show that reading goes on.
    const std::string text = R"({"coin":1e400,"levelNumber":)" + digits + R"(,"playerHighScore":-1E+400,)" +
                             R"("bonusLevel":2,"note":"1e400","candleUpgradesPurchased":[0,-)" + digits +
                             R"(,1.5e999],"isSoundEnabled":false})";
    WriteSave(text);
    SaveSystem saves(platform);
    SaveData expected;
    expected.coin = INT_MAX;
    expected.levelNumber = INT_MAX;
    expected.playerHighScore = 0;
    expected.bonusLevel = 2;
    // The middle entry goes to INT_MIN, not 0: list entries may use the whole int range, unlike
    // fields such as the high score, where -1E+400 becomes 0.
    expected.candleUpgradesPurchased = {0, INT_MIN, INT_MAX};
    expected.isSoundEnabled = false;
    EXPECT_EQ(saves.Data(), expected);
    ASSERT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(ReadTextFile(KeptFiles()[0].string()), text);
    EXPECT_EQ(ReadSave(), text);
    ASSERT_EQ(platform.LogLines().size(), 1u);
    EXPECT_NE(platform.LogLines()[0].find("1e400"), std::string::npos) << platform.LogLines()[0];
    // At the edge of the float range, and zeros or tiny numbers with huge exponents.
    for (const auto& [number, coin] :
         std::vector<std::pair<std::string, int>>{{"1.7976931348623157e308", INT_MAX},
                                                  {"1.8e308", INT_MAX},
                                                  {"-0.00001e400000", 0},
                                                  {"0e99999", 0},
                                                  {"0.0e-400", 0}}) {
        // ParseSave works on text alone, so no file is needed. The first number is the largest
        // finite double and 1.8e308 lies just past it. -0.00001e400000 is minus ten to the power
        // 399995, so it is held to the lower end, 0. 0e99999 is plain zero however large its
        // exponent, and must not be mistaken for a huge number.
        const auto data = SaveSystem::ParseSave(R"({"coin":)" + number + "}");
        ASSERT_TRUE(data) << number;
        EXPECT_EQ(data->coin, coin) << number;
    }
    // Text that is not JSON stays refused.
    EXPECT_FALSE(SaveSystem::ParseSave(R"({"coin":1e400)"));
    // A leading zero is not valid JSON. Tolerance for huge numbers must not let broken text around
    // them through, just as the missing brace above is still refused.
    EXPECT_FALSE(SaveSystem::ParseSave(R"({"coin":01e400})"));
}

TEST_F(SaveSystemTest, ListsAndFilesBeyondTheirLimitsAreRefusedAtOnce) {
    // One entry too many: that list starts from its new-save value, the rest is read.
    std::string list = "[0";
    // The text already holds one entry, so adding kMaxListLength more makes exactly one too many.
    for (size_t i = 0; i < SaveData::kMaxListLength; ++i) list += ",1";
    const std::string longList = R"({"coin":5,"ribbonUpgradesPurchased":)" + list + "]}";
    WriteSave(longList);
    {
        SaveSystem saves(platform);
        EXPECT_EQ(saves.Data().coin, 5);
        // The list is not cut to its limit; it goes back to the default as a whole.
        EXPECT_EQ(saves.Data().ribbonUpgradesPurchased, std::vector<int>{0});
        ASSERT_EQ(KeptFiles().size(), 1u);
        EXPECT_EQ(ReadTextFile(KeptFiles()[0].string()), longList);
        ASSERT_EQ(platform.LogLines().size(), 1u);
        // The number is spelled out in the expected text, so changing kMaxListLength means
        // changing this line too.
        EXPECT_NE(platform.LogLines()[0].find("ribbonUpgradesPurchased (over 10000 entries)"),
                  std::string::npos);
    }

    // A file over the size limit is not parsed: it is moved aside whole and play starts anew.
    fs::remove(KeptFiles()[0]);
    // Valid JSON followed by a run of spaces. By its content it would load with 5 coins, so its
    // size is the only reason to refuse it.
    const std::string huge = R"({"coin":5})" + std::string(SaveSystem::kMaxFileSize, ' ');
    WriteSave(huge);
    SaveSystem saves(platform);
    EXPECT_EQ(saves.Data(), SaveData{});
    EXPECT_EQ(ReadSave(), kNewSave);
    // The copy can carry number 1 again only because the earlier copy was removed above.
    EXPECT_EQ(ReadTextFile(SaveFile().string() + ".unreadable-1"), huge);
    // The platform is shared with the first half of the test, so the message about the size is the
    // second line.
    ASSERT_EQ(platform.LogLines().size(), 2u);
    EXPECT_NE(platform.LogLines()[1].find("larger than 1048576 bytes"), std::string::npos)
        << platform.LogLines()[1];
}

TEST_F(SaveSystemTest, AnUnreadableSaveIsKeptAsideAndReplacedByANewSave) {
    // Covers an empty file, a cut-off object, plain words, valid JSON that is not an object, text
    // after the object, bytes that are not UTF-8 and a zero byte inside a key. The last entry
    // passes its length because a string built from the bare literal would end at that inner zero.
    const std::vector<std::string> broken = {
        "",   "{\"coin\":5",   "garbage",    "[1,2,3]",
        "42", "{\"coin\":5}{", "\xff\xfe{}", std::string("{\"c\0\":1}", 9),
    };
    for (const auto& text : broken) {
        // A new folder for each text, so every copy is expected under number 1 and one log line
        // belongs to one text.
        test::TempDir local;
        test::TestPlatform p(local.Str());
        const fs::path file = local.Path() / "Saves" / "app_data.dat";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;

        SaveSystem saves(p);
        EXPECT_EQ(saves.Data(), SaveData{});
        // The new save is on disk as soon as the constructor returns, without any call to
        // SaveTheData.
        EXPECT_EQ(ReadTextFile(file.string()), kNewSave);
        const fs::path kept = file.string() + ".unreadable-1";
        EXPECT_EQ(ReadTextFile(kept.string()), text) << "kept copy of: " << text;
        ASSERT_EQ(p.LogLines().size(), 1u);
        EXPECT_NE(p.LogLines()[0].find("app_data.dat.unreadable-1"), std::string::npos);
    }
}

// A file that cannot be read may still hold good progress, unlike one that was read and not
// understood. Replacing or moving it could lose that progress, so play starts from defaults in
// memory and saving is off for the run.
TEST_F(SaveSystemTest, ASaveThatCannotBeReadIsLeftAsItIsAndNothingIsSavedThatRun) {
    const std::string text = R"({"coin":5000,"levelNumber":12})";
    struct Case {
        const char* what;
        bool folder;  // the save's path is a folder rather than a file
        SaveSystem::TextReader read;
    };
    // The first row's reader returns no value, which stands for a read error on a good file. The
    // second passes an empty reader and puts a folder where the file should be.
    for (const Case& c : std::vector<Case>{
             {"a read error", false, [](const std::string&) { return std::optional<std::string>{}; }},
             {"a folder", true, {}},
         }) {
        test::TempDir local;
        test::TestPlatform p(local.Str());
        const fs::path file = local.Path() / "Saves" / "app_data.dat";
        fs::create_directories(c.folder ? file : file.parent_path());
        if (!c.folder) std::ofstream(file, std::ios::binary) << text;
        {
            SaveSystem saves(p, c.read);
            EXPECT_EQ(saves.Data(), SaveData{}) << c.what;
            EXPECT_FALSE(saves.ProgressKept()) << c.what;
            saves.Data().coin = 3;
            // Must change nothing on disk. If this save went through, 3 coins would replace the
            // 5000 that are still in the file.
            saves.SaveTheData(saves.Data());
        }
        EXPECT_EQ(c.folder, fs::is_directory(file)) << c.what;
        if (!c.folder) {
            EXPECT_EQ(ReadTextFile(file.string()), text) << c.what;
        }
        EXPECT_FALSE(fs::exists(file.string() + ".unreadable-1")) << c.what;
        // The load logs its one line and the ignored save adds no second one.
        ASSERT_EQ(p.LogLines().size(), 1u) << c.what;
        EXPECT_NE(p.LogLines()[0].find("nothing will be saved"), std::string::npos) << p.LogLines()[0];
    }
    // Once it reads again, the progress is all there.
    WriteSave(text);
    EXPECT_EQ(SaveSystem(platform).Data().coin, 5000);
}

TEST_F(SaveSystemTest, IntroducedKindsAreKeptAndAnOlderFileReadsAsNoneIntroduced) {
    // One character over the limit, the shortest id that must be refused.
    const std::string tooLong(SaveData::kMaxKindIdLength + 1, 'k');
    struct Case {
        std::string value;  // the "introducedKinds" entry, or empty for a save from before it
        std::vector<std::string> kinds;
        bool refused;
    };
    // Ids are not checked against known kinds, so one from a later version is kept. A single bad
    // entry refuses the whole list: ["knife",3] reads as no kinds at all, not as just the knife.
    for (const Case& c : std::vector<Case>{
             {"", {}, false},
             {R"(["waxDropper","knife"])", {"waxDropper", "knife"}, false},
             {R"(["aKindFromALaterVersion"])", {"aKindFromALaterVersion"}, false},
             {"[]", {}, false},
             {R"(["knife",3])", {}, true},
             {R"("knife")", {}, true},
             {R"([")" + tooLong + R"("])", {}, true},
         }) {
        test::TempDir caseDir;
        test::TestPlatform casePlatform{caseDir.Str()};
        const std::string text =
            R"({"coin":5)" + (c.value.empty() ? "" : R"(,"introducedKinds":)" + c.value) + "}";
        const fs::path file = caseDir.Path() / "Saves" / "app_data.dat";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        SaveSystem saves(casePlatform);
        EXPECT_EQ(saves.Data().coin, 5) << text;
        EXPECT_EQ(saves.Data().introducedKinds, c.kinds) << text;
        EXPECT_EQ(casePlatform.LogLines().size(), c.refused ? 1u : 0u) << text;
    }
    // Written last, and not at all while empty: the new-save line is unchanged.
    SaveData met;
    met.introducedKinds = {"waxDropper"};
    // The closing brace in the searched text shows that nothing follows this key while no daily
    // claim is stored.
    EXPECT_NE(met.ToJson().find(R"("chosenRibbonIndex":0,"introducedKinds":["waxDropper"]})"),
              std::string::npos);
    EXPECT_EQ(SaveData{}.ToJson().find("introducedKinds"), std::string::npos);
    {
        SaveSystem saves(platform);
        saves.Data() = met;
        saves.SaveTheData(saves.Data());
    }
    EXPECT_EQ(SaveSystem(platform).Data().introducedKinds, met.introducedKinds);
}

// The daily streak's keys: an older file reads as never claimed, a streak beyond seven days is
// held to seven, and neither key is written before a first claim.
TEST_F(SaveSystemTest, TheDailyStreakIsKeptAndAnOlderFileReadsAsNeverClaimed) {
    struct Case {
        std::string keys;  // added to the file after "coin"
        int streak, lastClaim;
        size_t logLines;
    };
    // The log count is per load, not per fault: in the last row the streak is text and the claim
    // day is negative, yet one line covers both. A streak of 12 is held to 7 and its claim day is
    // kept.
    for (const Case& c : std::vector<Case>{
             {"", 0, 0, 0},
             {R"(,"dailyStreak":3,"dailyLastClaim":20516)", 3, 20516, 0},
             {R"(,"dailyStreak":12,"dailyLastClaim":20516)", 7, 20516, 1},
             {R"(,"dailyStreak":"3","dailyLastClaim":-4)", 0, 0, 1},
         }) {
        test::TempDir caseDir;
        test::TestPlatform casePlatform{caseDir.Str()};
        const std::string text = R"({"coin":5)" + c.keys + "}";
        const fs::path file = caseDir.Path() / "Saves" / "app_data.dat";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        SaveSystem saves(casePlatform);
        EXPECT_EQ(saves.Data().coin, 5) << text;
        EXPECT_EQ(saves.Data().dailyStreak, c.streak) << text;
        EXPECT_EQ(saves.Data().dailyLastClaim, c.lastClaim) << text;
        EXPECT_EQ(casePlatform.LogLines().size(), c.logLines) << text;
    }
    // Searching for the common beginning covers both daily keys at once.
    EXPECT_EQ(SaveData{}.ToJson().find("daily"), std::string::npos);
    SaveData claimed;
    claimed.introducedKinds = {"knife"};
    claimed.dailyStreak = 2;
    claimed.dailyLastClaim = 20516;
    // Pins the order of the optional keys: the kinds come before the two daily ones.
    EXPECT_NE(claimed.ToJson().find(R"("introducedKinds":["knife"],"dailyStreak":2,"dailyLastClaim":20516})"),
              std::string::npos);
    {
        SaveSystem saves(platform);
        saves.Data() = claimed;
        saves.SaveTheData(saves.Data());
    }
    EXPECT_EQ(SaveSystem(platform).Data(), claimed);
}

TEST_F(SaveSystemTest, AFileWithHeldOrRefusedValuesIsCopiedAsideOnce) {
    std::string list = "[0";
    for (size_t i = 0; i < SaveData::kMaxListLength; ++i) list += ",1";
    // One text for each way a value can fail: out of range, refused, and a list over its limit.
    const std::vector<std::string> texts = {R"({"coin":-5})", R"({"coin":5,"language":"fr"})",
                                            R"({"ribbonUpgradesPurchased":)" + list + "]}"};
    for (size_t i = 0; i < texts.size(); ++i) {
        WriteSave(texts[i]);
        // Loading leaves the file as it is, so every start meets the same faulty text. The first
        // start makes the copy; the next two must recognise it and not add another.
        for (int start = 0; start < 3; ++start) {
            SaveSystem saves(platform);
            // Saving stays on, because the original is preserved and the file could be read.
            EXPECT_TRUE(saves.ProgressKept());
        }
        const auto kept = KeptFiles();
        // Copies of earlier texts remain, so text i leaves i + 1 files. The message is cut to 40
        // characters because the last text holds over ten thousand entries.
        ASSERT_EQ(kept.size(), i + 1) << texts[i].substr(0, 40);
        const std::string name = "app_data.dat.unreadable-" + std::to_string(i + 1);
        EXPECT_EQ(ReadTextFile((SaveFile().parent_path() / name).string()), texts[i]);
        // Every start still says where the original is.
        EXPECT_NE(platform.LogLines().back().find(name), std::string::npos) << platform.LogLines().back();
    }
}

TEST_F(SaveSystemTest, KeysThisVersionDoesNotKnowAreKeptAsideOnceBeforeTheFirstRewrite) {
    const std::string text = R"({"coin":77,"futureKey":{"x":[1]},"levelNumber":4,"otherKey":true})";
    WriteSave(text);
    {
        SaveSystem saves(platform);
        EXPECT_EQ(saves.Data().coin, 77);
        EXPECT_TRUE(KeptFiles().empty());  // reading alone drops nothing
        // This save would drop futureKey and otherKey from the file, so the original is copied
        // aside first. The second save below finds a file without unknown keys and makes no
        // further copy.
        saves.SaveTheData(saves.Data());
        saves.Data().coin = 80;
        saves.SaveTheData(saves.Data());
    }
    ASSERT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(ReadTextFile(KeptFiles()[0].string()), text);
    EXPECT_EQ(SaveSystem(platform).Data().coin, 80);
    // Counted after another start, which reads the rewritten file and has nothing left to report.
    ASSERT_EQ(platform.LogLines().size(), 1u);
    for (const char* part : {"futureKey", "otherKey", "app_data.dat.unreadable-1"})
        EXPECT_NE(platform.LogLines()[0].find(part), std::string::npos) << platform.LogLines()[0];

    // A key given twice takes its last value, and says so.
    test::TempDir local;
    test::TestPlatform p(local.Str());
    const fs::path file = local.Path() / "Saves" / "app_data.dat";
    fs::create_directories(file.parent_path());
    // The coin appears as 5000 and then as 3, so 3 is read. The log names the repeated key and not
    // levelNumber, which appears once.
    std::ofstream(file, std::ios::binary) << R"({"coin":5000,"levelNumber":3,"coin":3})";
    EXPECT_EQ(SaveSystem(p).Data().coin, 3);
    ASSERT_EQ(p.LogLines().size(), 1u);
    EXPECT_NE(p.LogLines()[0].find("coin"), std::string::npos) << p.LogLines()[0];
    EXPECT_EQ(p.LogLines()[0].find("levelNumber"), std::string::npos) << p.LogLines()[0];
}

TEST_F(SaveSystemTest, ASecondBrokenSaveDoesNotOverwriteTheFirstKeptOne) {
    WriteSave("first broken");
    { SaveSystem saves(platform); }
    // The first start moved the broken text aside and wrote a new save. Overwriting that save with
    // new broken text makes the next start find number 1 taken and go on to 2.
    WriteSave("second broken");
    { SaveSystem saves(platform); }
    EXPECT_EQ(ReadTextFile(SaveFile().string() + ".unreadable-1"), "first broken");
    EXPECT_EQ(ReadTextFile(SaveFile().string() + ".unreadable-2"), "second broken");
}

TEST_F(SaveSystemTest, ACrashBeforeTheRenameLeavesTheOldRecordReadable) {
    SaveData old;
    old.coin = 10;
    {
        SaveSystem saves(platform);
        saves.SaveTheData(old);
    }
    SaveData next = old;
    next.coin = 20;
    std::string error;
    // The callback returns false after the temporary file is written and before it is renamed,
    // which stops the writer where a crash would. The call reports failure and the save still
    // holds 10 coins.
    EXPECT_FALSE(WriteFileAtomically(SaveFile().string(), next.ToJson(), &error, [] { return false; }));
    EXPECT_TRUE(fs::exists(SaveFile().string() + ".tmp"));

    SaveSystem restarted(platform);
    // The leftover temporary file is not read at a start: the record has 10 coins, not the 20 that
    // were never renamed into place.
    EXPECT_EQ(restarted.Data(), old);
    restarted.Data().coin = 30;
    restarted.SaveTheData(restarted.Data());  // a later save replaces the stale temporary file
    EXPECT_EQ(SaveSystem(platform).Data().coin, 30);
    EXPECT_FALSE(fs::exists(SaveFile().string() + ".tmp"));
}

TEST_F(SaveSystemTest, EveryJsonTestSuiteCaseLoadsOrIsKeptAside) {
    const fs::path suite = fs::path(WX_TESTDATA_DIR) / "JSONTestSuite" / "test_parsing";
    ASSERT_TRUE(fs::exists(suite)) << suite;
    int cases = 0;
    for (const auto& entry : fs::directory_iterator(suite)) {
        const auto original = ReadTextFile(entry.path().string());
        ASSERT_TRUE(original);
        test::TempDir local;
        test::TestPlatform p(local.Str());
        const fs::path file = local.Path() / "Saves" / "app_data.dat";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << *original;

        SaveSystem saves(p);
        // The parser decides which outcome to expect. Valid JSON alone is not enough, because an
        // array or a bare number parses but is no record, so it is kept aside like broken text.
        const auto parsed = ParseJsonText(*original);
        const std::string name = entry.path().filename().string();
        if (parsed && parsed->is_object()) {
            EXPECT_EQ(ReadTextFile(file.string()), original) << name;  // read in place, not rewritten
        } else {
            EXPECT_EQ(saves.Data(), SaveData{}) << name;
            EXPECT_EQ(ReadTextFile(file.string()), kNewSave) << name;
            EXPECT_EQ(ReadTextFile(file.string() + ".unreadable-1"), original) << name;
        }
        // In this suite a name starting with n marks text that a parser must reject and y text
        // that it must accept. Other names leave the choice to the parser, so for them only the
        // matching file outcome is checked.
        if (name[0] == 'n') {
            EXPECT_FALSE(parsed) << name;
        } else if (name[0] == 'y') {
            EXPECT_TRUE(parsed) << name;
        }
        ++cases;
    }
    // Without this, an empty or partly copied test folder would pass with few or no cases run.
    EXPECT_GT(cases, 300);
}

TEST_F(SaveSystemTest, AMissingLevelSequenceIsLogged) {
    SaveSystem saves(platform);
    EXPECT_FALSE(saves.LoadLevelSequence(std::nullopt));
    // A single entry of the wrong type refuses the whole sequence and logs a second line. The good
    // text below keeps its order 2, 1, 3 and logs nothing.
    EXPECT_FALSE(saves.LoadLevelSequence(std::string("{\"levelSequence\":[1,\"2\"]}")));
    const auto good = saves.LoadLevelSequence(std::string(" {\"levelSequence\" : [2, 1, 3]} "));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->levelSequence, (std::vector<int>{2, 1, 3}));
    ASSERT_EQ(platform.LogLines().size(), 2u);
    EXPECT_EQ(platform.LogLines()[0], "Level Sequence not found");
}

}  // namespace
}  // namespace wx
