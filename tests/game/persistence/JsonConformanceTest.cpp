// Every JSON loader of the game meets each case of the JSON test suite with a parse or a clear
// rejection: never a crash, a hang or a record applied half-way. (The save file's own run over the
// suite, which also checks what happens to the file, is in SaveSystemTest.)

#include "engine/data/JsonText.h"
#include "game/persistence/GameSettingsFile.h"
#include "game/persistence/LevelSequenceData.h"
#include "game/persistence/RemoteConfigManager.h"
#include "services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace wx {
namespace {

struct SuiteCase {
    std::string name;
    std::string text;
};

std::vector<SuiteCase> Suite() {
    std::vector<SuiteCase> cases;
    const fs::path dir = fs::path(WX_TESTDATA_DIR) / "JSONTestSuite" / "test_parsing";
    for (const auto& e : fs::directory_iterator(dir))
        cases.push_back({e.path().filename().string(), ReadTextFile(e.path().string()).value_or("")});
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return cases;
}

GameSettings Authored() {
    return GameSettingsFile::Load(std::string(WX_ASSETS_DIR) + "/settings/game_settings.json", nullptr)
        .value_or(GameSettings{});
}

TEST(JsonConformanceTest, EveryLoaderParsesOrRejectsEveryCase) {
    const auto cases = Suite();
    ASSERT_GT(cases.size(), 300u);
    const GameSettings authored = Authored();
    ASSERT_FALSE(authored.bonusTable.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const bool valid = ParseJsonText(c.text, &error).has_value();
        if (c.name[0] == 'y') {
            EXPECT_TRUE(valid) << error;
        } else if (c.name[0] == 'n') {
            EXPECT_FALSE(valid);
        }

        // A rejection always says why; a text that is not JSON is never accepted.
        auto rejects = [&](bool accepted, const std::string& why) {
            if (!accepted) {
                EXPECT_FALSE(why.empty());
            }
            if (!valid) {
                EXPECT_FALSE(accepted);
            }
        };
        error.clear();
        rejects(GameSettingsFile::Parse(c.text, &error).has_value(), error);
        error.clear();
        rejects(LevelSequenceData::FromJson(c.text, &error).has_value(), error);
        error.clear();
        rejects(RemoteConfigManager::UpgradeConfig::CreateFromJson(c.text, &error).has_value(), error);
        error.clear();
        const auto store = RemoteConfig::FromText(c.text, &error);
        rejects(store.has_value(), error);

        // Sent as a remote upgrade table, the case replaces the whole table or leaves it alone.
        GameSettings s = authored;
        RemoteConfigManager::Apply(s, RemoteConfig(nlohmann::json{{"bonus_config", c.text}}));
        const auto table = RemoteConfigManager::UpgradeConfig::CreateFromJson(c.text);
        if (table && table->Problem().empty()) {
            EXPECT_EQ(s.bonusTable.size(), static_cast<size_t>(table->count));
        } else {
            ASSERT_EQ(s.bonusTable.size(), authored.bonusTable.size());
            for (size_t i = 0; i < s.bonusTable.size(); ++i)
                EXPECT_EQ(s.bonusTable[i].cost, authored.bonusTable[i].cost);
        }
        // As the whole store, whatever it holds is read without harm.
        if (store) {
            GameSettings t = authored;
            RemoteConfigManager::Apply(t, *store);
            EXPECT_TRUE(GameSettingsFile::Validate(t).empty()) << GameSettingsFile::Validate(t);
        }
    }
}

}  // namespace
}  // namespace wx
