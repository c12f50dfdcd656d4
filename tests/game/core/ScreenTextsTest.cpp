#include "game/core/ScreenTexts.h"

#include "engine/data/JsonText.h"
#include "engine/text/Utf8.h"
#include "support/RunTestContext.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace wx {
namespace {

TEST(ScreenTexts, TheSavedChoiceWinsAndOtherwiseZhSystemsGetChinese) {
    struct Case {
        const char* saved;
        const char* system;
        Language expected;
    };
    // Only the start of the locale name matters, in either case: "ZH-hans" counts as Chinese
    // whatever follows. The lone "z" checks a name shorter than the two letters looked for.
    for (const Case& c : std::vector<Case>{
             {"", "zh_CN.UTF-8", Language::Chinese},
             {"", "zh-TW", Language::Chinese},
             {"", "ZH-hans", Language::Chinese},
             {"", "zh", Language::Chinese},
             {"", "en-US", Language::English},
             {"", "C.UTF-8", Language::English},
             {"", "fr_FR", Language::English},
             {"", "z", Language::English},
             {"", "", Language::English},
             {"en", "zh_CN", Language::English},
             {"zh", "en-GB", Language::Chinese},
             {"fr", "zh_CN", Language::Chinese},  // not a choice the game writes: the system decides
         })
        EXPECT_EQ(ChosenLanguage(c.saved, c.system), c.expected) << c.saved << " / " << c.system;
}

TEST(ScreenTexts, TheTablesHoldTheGamesChineseTextsAndEnglishOnes) {
    const ScreenTexts& zh = TextsFor(Language::Chinese);
    const ScreenTexts& en = TextsFor(Language::English);
    // The comparison is exact, so the space that ends a prefix such as "LEVEL " is part of the
    // text and must not be trimmed.
    for (auto [text, expected] : std::vector<std::pair<const char*, const char*>>{
             {zh.levelPrefix, "关卡 "},
             {zh.loseItPrefix, "获得 "},
             {zh.extraStackTitle, "额外 +1"},
             {zh.bonusPrefix, "奖励 x"},
             {zh.free, "免费"},
             {zh.max, "最大"},
             {en.levelPrefix, "LEVEL "},
             {en.levelFailed, "LEVEL FAILED"},
             {en.noThanks, "NO THANKS"},
         })
        EXPECT_STREQ(text, expected);
    ForEachScreenText([](std::string_view text) { EXPECT_FALSE(text.empty()); });
}

// The settings file's wall titles are the keys of their translations and the English texts; a title
// the tables do not know shows as written in both languages.
TEST(ScreenTexts, WallTitlesAreTranslatedByTheirSettingsText) {
    for (const std::string& title : test::ShippedSettings().levelEndTitles) {
        EXPECT_EQ(WallTitle(Language::English, title), title);
        EXPECT_NE(WallTitle(Language::Chinese, title), title) << title << " has a Chinese title";
    }
    EXPECT_EQ(WallTitle(Language::Chinese, "GOOD"), "好");
    for (Language language : {Language::Chinese, Language::English})
        EXPECT_EQ(WallTitle(language, "ROOKIE"), "ROOKIE");
}

TEST(ScreenTexts, TheFontAtlasHoldsEveryCharacterOfBothLanguages) {
    const auto atlas =
        ParseJsonText(ReadTextFile(std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.json").value_or(""));
    ASSERT_TRUE(atlas);
    std::set<uint32_t> baked;
    for (const auto& glyph : (*atlas)["glyphs"]) baked.insert(glyph["cp"].get<uint32_t>());
    ForEachScreenText([&](std::string_view text) {
        for (uint32_t cp : DecodeUtf8(text)) EXPECT_TRUE(baked.count(cp)) << text << ": U+" << std::hex << cp;
    });
}

// The browser draws its English screens before the atlas's CJK part has come: every glyph they use
// lies in the main picture, above the part's first row.
TEST(ScreenTexts, TheEnglishScreensNeedOnlyTheAtlasMainPicture) {
    const auto atlas =
        ParseJsonText(ReadTextFile(std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.json").value_or(""));
    ASSERT_TRUE(atlas);
    const int cjkTop = (*atlas)["parts"].at(0)["y"].get<int>();
    std::map<uint32_t, int> bottoms;
    for (const auto& glyph : (*atlas)["glyphs"])
        bottoms[glyph["cp"].get<uint32_t>()] = glyph["y"].get<int>() + glyph["h"].get<int>();
    ForEachScreenText(Language::English, [&](std::string_view text) {
        for (uint32_t cp : DecodeUtf8(text))
            EXPECT_LE(bottoms[cp], cjkTop) << text << ": U+" << std::hex << cp;
    });
    int below = 0;
    for (const auto& [cp, bottom] : bottoms) below += bottom > cjkTop;
    EXPECT_GT(below, 100);  // the CJK glyphs are in the part
}

}  // namespace
}  // namespace wx
