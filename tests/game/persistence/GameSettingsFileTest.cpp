/*
 * Runs the real shipped settings file through the loader, then through deliberate damage. The
 * first test shows that the record survives a load and a write unchanged. The second puts one
 * wrong value at a time into a fresh copy of the same JSON and expects a rejection that names the
 * field at fault. Both depend on the asset, so an edit to the shipped file can fail either test.
 */
#include "game/persistence/GameSettingsFile.h"

#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace wx {
namespace {

const std::string kShipped = std::string(WX_ASSETS_DIR) + "/settings/game_settings.json";

// A file that can't be read becomes an empty object here, so the parse doesn't throw and the
// expectations of the caller fail instead.
nlohmann::ordered_json ShippedJson() {
    return nlohmann::ordered_json::parse(ReadTextFile(kShipped).value_or("{}"));
}

TEST(GameSettingsFileTest, TheShippedRecordLoadsWithEveryFieldAuthored) {
    std::string error;
    const auto s = GameSettingsFile::Load(kShipped, &error);
    ASSERT_TRUE(s) << error;
    // Every field of the record is in the file, in declaration order, and written back the same.
    const auto json = ShippedJson();
    // Tied to the shipped record: adding or removing a top-level field means changing this number
    // too.
    EXPECT_EQ(json.size(), 57u);
    // An ordered_json object compares its members as a sequence, so a field written in a different
    // place fails here even when its value is right.
    EXPECT_EQ(nlohmann::ordered_json::parse(GameSettingsFile::ToJson(*s)), json);
    EXPECT_GE(s->longerStackTable.size(), 10u);
    EXPECT_GE(s->bonusTable.size(), 10u);
    // Costs must rise strictly, so two equal neighbours fail as well. The index starts at 1
    // because each cost is held against the one before it.
    for (const auto* table : {&s->longerStackTable, &s->bonusTable})
        for (size_t i = 1; i < table->size(); ++i) EXPECT_GT((*table)[i].cost, (*table)[i - 1].cost);
}

TEST(GameSettingsFileTest, ABrokenFieldRejectsTheFileAndNamesTheField) {
    struct Case {
        const char* pointer;  // JSON pointer into the shipped record
        nlohmann::ordered_json value;
        // The name expected in the error, written with indexes rather than as a pointer:
        // /bonusTable/1/cost is reported as bonusTable[1].cost. It can be another field than the
        // edited one, as when the first offer's endLevel of 77 is reported at
        // candleItems[1].levelLimit.
        const char* named;
    };
    const std::vector<Case> cases = {
        {"/minPlayerX", 5.0, "minPlayerX"},
        {"/minZSpeed", 100.0, "minZSpeed"},
        {"/playerHorizontalSpeed", 0.0, "playerHorizontalSpeed"},
        {"/heightPerScore", -1.0, "heightPerScore"},
        {"/totalMeltDuration", 0.0, "totalMeltDuration"},
        {"/longerStackTable", nlohmann::ordered_json::array(), "longerStackTable"},
        {"/bonusTable/1/cost", -4, "bonusTable[1].cost"},
        {"/bonusTable/2/settingsValue", -0.5, "bonusTable[2].settingsValue"},
        {"/priceAdditionPerLayer", -1.5, "priceAdditionPerLayer"},
        {"/initialPlayerSpeed", "fast", "initialPlayerSpeed"},
        {"/levelEndWallGenerationCount", 2.5, "levelEndWallGenerationCount"},
        {"/levelEndTitles/0", 3, "levelEndTitles[0]"},
        {"/chainBreakVelocity", {1.0, 2.0}, "chainBreakVelocity"},
        {"/hapticEnabled", 1, "hapticEnabled"},
        {"/itemOfferTable/0/unlockType", "Hat", "itemOfferTable[0].unlockType"},
        {"/itemOfferTable/0/unlockIndex", 40, "itemOfferTable[0].unlockIndex"},
        {"/itemOfferTable/0/endLevel", 77, "candleItems[1].levelLimit"},
        {"/candleItems/0/candleMesh", nullptr, "candleItems[0].candleMesh"},
        {"/ribbonItems", nlohmann::ordered_json::array(), "ribbonItems"},
        {"/typoField", 1, "typoField"},
    };
    for (const auto& c : cases) {
        // Read anew for each case, so the damage of one case can't cause the rejection of the
        // next.
        auto json = ShippedJson();
        // Indexing by pointer creates a key that is absent, which is how typoField gets into the
        // record.
        json[nlohmann::ordered_json::json_pointer(c.pointer)] = c.value;
        std::string error;
        EXPECT_FALSE(GameSettingsFile::Parse(json.dump(), &error)) << c.pointer;
        // The quotes are part of the search, so a longer name that merely contains this one
        // doesn't count.
        EXPECT_NE(error.find(std::string("\"") + c.named + "\""), std::string::npos)
            << c.pointer << ": " << error;
    }
    std::string error;
    // With no file there is no field to blame, so the error has to carry the path.
    EXPECT_FALSE(GameSettingsFile::Load("/nonexistent/game_settings.json", &error));
    EXPECT_NE(error.find("/nonexistent/game_settings.json"), std::string::npos);
    EXPECT_FALSE(GameSettingsFile::Parse("{\"minPlayerX\": ", &error));
}

}  // namespace
}  // namespace wx
