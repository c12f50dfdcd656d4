/*
 * Lays remote values over the authored settings and checks which fields move. Most tests pass a
 * store as JSON text to the local Apply, which parses it, applies it to freshly loaded settings
 * and gathers the log lines. A key that is absent leaves its field as authored, except for six
 * fields that take a fixed default instead. A refused value ends the same way as an absent one but
 * adds a log line, and the other keys of the store still apply.
 */
#include "game/persistence/RemoteConfigManager.h"

#include "game/persistence/GameSettingsFile.h"
#include "services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace wx {
namespace {

// A failed load is recorded as a test failure and the default record is returned. ASSERT_TRUE
// can't be used here because it returns nothing, and this function returns a value.
GameSettings Authored() {
    std::string error;
    auto settings =
        GameSettingsFile::Load(std::string(WX_ASSETS_DIR) + "/settings/game_settings.json", &error);
    EXPECT_TRUE(settings) << error;
    return settings.value_or(GameSettings{});
}

struct Applied {
    GameSettings settings;
    // Gets one line for each refused key, so an empty log means that nothing in the store was
    // turned down.
    std::vector<std::string> log;
};

// The text must be a store that FromText accepts. Bad values belong inside it, under their keys.
Applied Apply(const std::string& storeText) {
    Applied out{Authored(), {}};
    std::string error;
    const auto store = RemoteConfig::FromText(storeText, &error);
    EXPECT_TRUE(store) << error;
    // The authored settings are changed in place, and the callback adds to the same result through
    // a reference.
    RemoteConfigManager::Apply(out.settings, *store,
                               [&out](const std::string& line) { out.log.push_back(line); });
    return out;
}

TEST(RemoteConfigManagerTest, AnEmptyStoreKeepsAuthoredFloatsAndSetsTheFixedDefaults) {
    GameSettings authored = Authored();
    authored.cameraScreenY = 0.5f;  // differs from the fixed default on purpose
    // Like the camera value, each of these differs from its fixed default (9 against 2, 99 against
    // 30), so a default that isn't applied shows up.
    authored.firstInterstitialLevel = 9;
    authored.interstitialTriggerOnLevelEnd = false;
    authored.interstitialInterval = 99;
    authored.levelEndWallGenerationCount = 7;
    authored.levelEndTitleChangeScoreInterval = 3;
    // Works on a copy, since the untouched record is needed for the comparison at the end.
    GameSettings s = authored;
    RemoteConfigManager::Apply(s, RemoteConfig());

    EXPECT_FLOAT_EQ(s.cameraScreenY, 0.71f);
    EXPECT_EQ(s.firstInterstitialLevel, 2);
    EXPECT_TRUE(s.interstitialTriggerOnLevelEnd);
    EXPECT_EQ(s.interstitialInterval, 30);
    EXPECT_EQ(s.levelEndWallGenerationCount, 1000);
    EXPECT_EQ(s.levelEndTitleChangeScoreInterval, 500);
    // Everything else is untouched: put the fixed ones back and compare whole records.
    s.cameraScreenY = authored.cameraScreenY;
    s.firstInterstitialLevel = authored.firstInterstitialLevel;
    s.interstitialTriggerOnLevelEnd = authored.interstitialTriggerOnLevelEnd;
    s.interstitialInterval = authored.interstitialInterval;
    s.levelEndWallGenerationCount = authored.levelEndWallGenerationCount;
    s.levelEndTitleChangeScoreInterval = authored.levelEndTitleChangeScoreInterval;
    // Comparing the written text covers each field that ToJson writes, without listing them here.
    EXPECT_EQ(GameSettingsFile::ToJson(s), GameSettingsFile::ToJson(authored));
}

TEST(RemoteConfigManagerTest, StoredValuesReachTheirFields) {
    const auto a = Apply(R"({"playerSpeed": 12.5, "leftRightSensitivity": 0.8, "layer_melt_duration": 2,
        "camera_screen_y": 0.6, "first_interstitial_level": 5, "interstitial_trigger_on_level_end": false,
        "interstitial_interval": 45, "level_end_offer_fill_duration": 0.3,
        "bonus_config": "{\"count\":3,\"costs\":[10,20,30,40],\"values\":[1.0,1.5,2.0,2.5]}"})");
    // Keys and fields don't share names: playerSpeed sets initialPlayerSpeed, leftRightSensitivity
    // sets controllerSensitivity and layer_melt_duration sets totalMeltDuration. Renaming a field
    // must leave its key alone.
    EXPECT_FLOAT_EQ(a.settings.initialPlayerSpeed, 12.5f);
    EXPECT_FLOAT_EQ(a.settings.controllerSensitivity, 0.8f);
    EXPECT_FLOAT_EQ(a.settings.totalMeltDuration, 2.0f);
    EXPECT_FLOAT_EQ(a.settings.cameraScreenY, 0.6f);
    EXPECT_EQ(a.settings.firstInterstitialLevel, 5);
    EXPECT_FALSE(a.settings.interstitialTriggerOnLevelEnd);
    EXPECT_EQ(a.settings.interstitialInterval, 45);
    EXPECT_FLOAT_EQ(a.settings.levelEndOfferFillDuration, 0.3f);
    ASSERT_EQ(a.settings.bonusTable.size(), 3u);  // count wins over the longer arrays
    // Row i pairs costs[i] with values[i], so row 2 is 30 and 2.0. The fourth pair, 40 and 2.5,
    // lies past the count of 3 and is dropped.
    EXPECT_EQ(a.settings.bonusTable[2].cost, 30);
    EXPECT_FLOAT_EQ(a.settings.bonusTable[2].settingsValue, 2.0f);
    // The other upgrade table has its own key, which this store doesn't hold.
    EXPECT_EQ(a.settings.longerStackTable.size(), Authored().longerStackTable.size());
    EXPECT_TRUE(a.log.empty());
}

TEST(RemoteConfigManagerTest, AnUnusableUpgradeTableKeepsTheAuthoredOne) {
    // Apart from the first two, which aren't JSON objects, these fail on the count (zero, a
    // string, missing, 1001), on an array shorter than the count, or on an entry that is negative,
    // fractional or far too large. One bad entry refuses the whole table, so costs and values
    // never mix remote and authored rows.
    const std::vector<std::string> bad = {
        "not json",
        "[1,2]",
        R"({"count":0,"costs":[],"values":[]})",
        R"({"count":3,"costs":[1,2],"values":[1,2,3]})",
        R"({"count":2,"costs":[1,2],"values":[1]})",
        R"({"count":1,"costs":[-5],"values":[1]})",
        R"({"count":"2","costs":[1,2],"values":[1,2]})",
        R"({"count":1,"costs":[1.5],"values":[1]})",
        R"({"costs":[1],"values":[1]})",
        R"({"count":2,"costs":[1,2],"values":[1,-1e30]})",
        R"({"count":1,"costs":[1],"values":[1e30]})",
        R"({"count":1001,"costs":[],"values":[]})",
    };
    const GameSettings authored = Authored();
    for (const auto& table : bad) {
        // The table travels as a string inside the store, and dump escapes its quotes. Even the
        // text that isn't JSON therefore arrives in a well-formed store.
        const auto a = Apply(nlohmann::json{{"longer_stack_config", table}}.dump());
        ASSERT_EQ(a.settings.longerStackTable.size(), authored.longerStackTable.size()) << table;
        EXPECT_EQ(a.settings.longerStackTable[0].cost, authored.longerStackTable[0].cost) << table;
        ASSERT_EQ(a.log.size(), 1u) << table;
        EXPECT_NE(a.log[0].find("longer_stack_config"), std::string::npos);
    }
    // A table sent as an object, with a number beyond any double: the table alone is refused.
    const auto a =
        Apply(R"({"longer_stack_config": {"count":1,"costs":[1],"values":[1e400]}, "player_slow_speed": 7})");
    EXPECT_EQ(a.settings.longerStackTable.size(), authored.longerStackTable.size());
    // The neighbouring key still takes effect, so the refusal stays with the one key.
    EXPECT_FLOAT_EQ(a.settings.playerSlowSpeed, 7.0f);
    ASSERT_EQ(a.log.size(), 1u);
    EXPECT_NE(a.log[0].find("longer_stack_config"), std::string::npos) << a.log[0];
}

TEST(RemoteConfigManagerTest, ValuesThatWouldBreakTheRecordAreRefused) {
    // The melt duration divides; a wall of no layers, or of millions, cannot be built.
    const auto a =
        Apply(R"({"layer_melt_duration": 0, "playerSpeed": -3, "level_end_wall_generation_count": 0,
        "interstitial_interval": -1})");
    EXPECT_FLOAT_EQ(a.settings.totalMeltDuration, Authored().totalMeltDuration);
    EXPECT_FLOAT_EQ(a.settings.initialPlayerSpeed, Authored().initialPlayerSpeed);
    // The wall count and the interval fall back to their fixed defaults, while the two fields
    // above return to the authored values.
    EXPECT_EQ(a.settings.levelEndWallGenerationCount, 1000);
    EXPECT_EQ(a.settings.interstitialInterval, 30);
    EXPECT_EQ(a.log.size(), 4u);
    // The count has an upper limit too, and crossing it also gives 1000.
    EXPECT_EQ(Apply(R"({"level_end_wall_generation_count": 50000000})").settings.levelEndWallGenerationCount,
              1000);
}

TEST(RemoteConfigManagerTest, AFirstInterstitialLevelBelowZeroMeansEveryLevel) {
    // The second value is the lowest 32-bit integer, which has no positive counterpart in that
    // type.
    for (const char* value : {"-5", "-2147483648"}) {
        const auto a = Apply(std::string(R"({"first_interstitial_level": )") + value + "}");
        // A negative level is raised to 0 and taken, not refused, which is why the log stays
        // empty.
        EXPECT_EQ(a.settings.firstInterstitialLevel, 0) << value;
        // front is reached only when the log has a line, because gtest evaluates the streamed
        // message only on failure.
        EXPECT_TRUE(a.log.empty()) << value << ": " << a.log.front();
    }
}

TEST(RemoteConfigManagerTest, EveryKeyOutsideItsRangeIsRefusedWithALogLine) {
    const GameSettings authored = Authored();
    // Keys recur to probe different limits. The value 5e-324 is above zero as a double but becomes
    // 0 as a float, so a plain test for a positive double would let through a runner that stands
    // still.
    const struct {
        const char* key;
        double value;
    } cases[] = {
        {"camera_screen_y", 7},
        {"camera_screen_y", -0.1},
        {"playerSpeed", 1e30},
        {"player_slow_speed", 101},
        {"player_pool_speed", -1},
        // In range once, yet unplayable: a runner that stands still never ends its level, and a
        // drag that moves nothing cannot steer.
        {"playerSpeed", 0},
        {"playerSpeed", 5e-324},
        {"playerSpeed", 0.5},
        {"player_slow_speed", 0},
        {"player_pool_speed", 0},
        {"player_pool_speed", 1e-30},
        {"leftRightSensitivity", 0},
        {"leftRightSensitivity", 0.01},
        {"leftRightSensitivity", -2},
        {"leftRightSensitivity", 1e9},
        {"layer_melt_duration", 61},
        {"pool_repair_amount_in_seconds", -1},
        {"front_stack_x_reach_duration", 1e6},
        {"front_stack_max_x_velocity", -1},
        {"front_stack_max_x_distance", 1e6},
        {"priceAdditionPerTexture", -3e38},
        {"priceAdditionPerLayer", -1},
        {"priceAdditionPerMesh", -0.5},
        {"priceAdditionForPackaging", 1e7},
        {"level_end_raise_duration", 1e9},
        {"lose_it_button_delay", -1},
        {"level_end_offer_fill_duration", 61},
    };
    for (const auto& c : cases) {
        // Each store holds a single key, so any change or log line can come only from that key.
        const auto a = Apply(nlohmann::json{{c.key, c.value}}.dump());
        GameSettings expected = authored;
        // The other five fixed defaults aren't set here, so this comparison holds only while the
        // shipped file carries those same values.
        expected.cameraScreenY = 0.71f;  // the key's fixed default
        EXPECT_EQ(GameSettingsFile::ToJson(a.settings), GameSettingsFile::ToJson(expected))
            << c.key << " " << c.value;
        ASSERT_EQ(a.log.size(), 1u) << c.key << " " << c.value;
        // The opening quote keeps a longer key that ends in the same letters from matching.
        EXPECT_NE(a.log[0].find(std::string("\"") + c.key + "\" refused"), std::string::npos) << a.log[0];
    }
    // The ends of the ranges are taken.
    const auto edges = Apply(R"({"camera_screen_y": 1, "priceAdditionPerLayer": 0, "playerSpeed": 100,
        "player_pool_speed": 1, "leftRightSensitivity": 0.1})");
    // This is also the only check that a playerSpeed of 100 is taken, as its field isn't compared
    // below. The lower ends sit just above refused cases: a pool speed of 1 passes where 0 fails,
    // and a sensitivity of 0.1 passes where 0.01 fails.
    EXPECT_TRUE(edges.log.empty());
    EXPECT_FLOAT_EQ(edges.settings.cameraScreenY, 1.0f);
    EXPECT_FLOAT_EQ(edges.settings.priceAdditionPerLayer, 0.0f);
    EXPECT_FLOAT_EQ(edges.settings.playerPoolSpeed, 1.0f);
    EXPECT_FLOAT_EQ(edges.settings.controllerSensitivity, 0.1f);
}

}  // namespace
}  // namespace wx
