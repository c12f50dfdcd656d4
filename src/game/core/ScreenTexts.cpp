/*
 * Holds the screen texts as one constant table per language and decides which table is in force. A
 * saved code or a system tag becomes a Language through ChosenLanguage, SetCurrentLanguage stores
 * it in the one shared variable, and Texts() looks the table up again on each call. Wall titles
 * sit in a list of their own, searched by their English text. ForEachScreenText runs over both
 * kinds, so a font can be made to cover them.
 */
#include "game/core/ScreenTexts.h"

#include <cctype>

namespace wx {

namespace {

// The initializers must follow the order of the members. A member left out would compile as a null
// pointer, and ForEachScreenText would then build a string_view from null. Both tables list their
// kinds in the same TrackKind order.
constexpr ScreenTexts kChinese{
    .languageName = "中文",
    .levelPrefix = "关卡 ",
    .loseItPrefix = "获得 ",
    .extraStackTitle = "额外 +1",
    .bonusPrefix = "奖励 x",
    .free = "免费",
    .max = "最大",
    .shop = "商店",
    .settings = "设置",
    .sound = "声音",
    .vibration = "振动",
    .language = "语言",
    .saveNotice = "进度无法保存",
    .levelFailed = "关卡失败",
    .retry = "重试",
    .score = "得分",
    .newBest = "新纪录！",
    .newCandle = "新蜡烛",
    .percentSign = "%",
    .newItem = "新物品！",
    .claim = "领取",
    .noThanks = "不用了",
    .candlesTab = "蜡烛",
    .glitterTab = "闪粉",
    .best = "最佳",
    .adBadge = "广告",
    .offerAtPrefix = "关卡 ",
    .dailyTitle = "每日奖励",
    .dailyDay = "第 # 天",
    .bonusRound = "奖励关",
    .timesPrefix = "x",
    .languageIcon = "A文",
    .rewardedVideoTitle = "奖励视频",
    .interstitialTitle = "蜡之奇境",
    .bannerTitle = "发光花园",
    .bannerText = "发光花园 - 立即免费玩！",
    .nearMiss = "好险！",
    .streakPrefix = "连击 x",
    .perfectPass = "完美！",
    .newKindBadge = "新",
    .kindNames = {"蜡池", "闪粉站", "变形门", "包装站", "立起区", "熔化区", "火焰", "压锤", "刀片", "地锯"},
    .kindLines = {"每根蜡烛都会多一层颜色", "给蜡烛撒上闪粉", "给蜡烛换一个新形状", "给每根蜡烛系上丝带",
                  "让蜡烛站起来", "蜡烛在这里会慢慢熔化", "烧掉每根蜡烛的一层", "砸断链条，避开它",
                  "切断碰到的蜡烛，避开它", "来回切割蜡烛，避开它"},
};

constexpr ScreenTexts kEnglish{
    .languageName = "English",
    .levelPrefix = "LEVEL ",
    .loseItPrefix = "GET ",
    .extraStackTitle = "EXTRA +1",
    .bonusPrefix = "BONUS x",
    .free = "FREE",
    .max = "MAX",
    .shop = "SHOP",
    .settings = "SETTINGS",
    .sound = "SOUND",
    .vibration = "VIBRATION",
    .language = "LANGUAGE",
    .saveNotice = "PROGRESS CANNOT BE SAVED",
    .levelFailed = "LEVEL FAILED",
    .retry = "RETRY",
    .score = "SCORE",
    .newBest = "NEW BEST!",
    .newCandle = "NEW CANDLE",
    .percentSign = "%",
    .newItem = "NEW ITEM!",
    .claim = "CLAIM",
    .noThanks = "NO THANKS",
    .candlesTab = "CANDLES",
    .glitterTab = "GLITTER",
    .best = "BEST",
    .adBadge = "AD",
    .offerAtPrefix = "LV ",
    .dailyTitle = "DAILY REWARD",
    .dailyDay = "DAY #",
    .bonusRound = "BONUS",
    .timesPrefix = "x",
    .languageIcon = "A文",
    .rewardedVideoTitle = "Reward video",
    .interstitialTitle = "Wax Wonders",
    .bannerTitle = "Glow Garden",
    .bannerText = "Glow Garden - play free now!",
    .nearMiss = "CLOSE ONE!",
    .streakPrefix = "STREAK x",
    .perfectPass = "PERFECT!",
    .newKindBadge = "NEW",
    .kindNames = {"WAX POOL", "GLITTER", "SHAPE DOOR", "GIFT WRAP", "STAND-UP ZONE", "HEAT", "FLAME",
                  "CRUSHER", "KNIFE", "SAW"},
    .kindLines = {"Every candle gets a new layer", "Sprinkles glitter on your candles",
                  "Gives each candle a new shape", "Ties a ribbon round each candle",
                  "Stands your candles up", "Melts candles that stay in it", "Burns a layer off each candle",
                  "Breaks the chain: dodge it", "Cuts the candles it meets: dodge it",
                  "Sweeps to cut candles: dodge it"},
};

// The shipped wall titles, keyed by the settings file's (English) text.
constexpr struct {
    const char* key;
    const char* chinese;
} kWallTitles[] = {
    {"GOOD", "好"},      {"NICE", "不错"},        {"GREAT", "很棒"},          {"SUPER", "超棒"},
    {"AMAZING", "惊人"}, {"FANTASTIC", "太棒了"}, {"WAX MASTER", "蜡艺大师"}, {"CANDLE KING", "蜡烛之王"},
    {"LEGEND", "传奇"},  {"MYTHIC", "神话"},
};

// Every member is a text: the baker and the atlas test walk the table as a row of them.
static_assert(sizeof(ScreenTexts) % sizeof(const char*) == 0);
// Counts pointers, not members, so each entry of kindNames and kindLines is one text. The
// assertion above looks at the size alone: a pointer-sized member of another type would pass it
// and break the walk.
constexpr size_t kTextCount = sizeof(ScreenTexts) / sizeof(const char*);

Language g_current = Language::English;

}  // namespace

const ScreenTexts& TextsFor(Language language) {
    return language == Language::Chinese ? kChinese : kEnglish;
}

// Only the first two letters count, so "ZH-Hans" is Chinese and an empty tag is English. The casts
// keep bytes above 127 from reaching tolower as negative values, which is undefined.
Language LanguageOfTag(std::string_view tag) {
    const bool zh = tag.size() >= 2 && std::tolower(static_cast<unsigned char>(tag[0])) == 'z' &&
                    std::tolower(static_cast<unsigned char>(tag[1])) == 'h';
    return zh ? Language::Chinese : Language::English;
}

const char* LanguageCode(Language language) {
    return language == Language::Chinese ? "zh" : "en";
}

// The reverse of LanguageCode. The match is exact: "ZH" gives nothing.
std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

// A valid saved code wins over the system: "en" with "zh-CN" gives English. An empty or unknown
// code falls back to the tag.
Language ChosenLanguage(std::string_view savedCode, std::string_view systemTag) {
    return LanguageFromCode(savedCode).value_or(LanguageOfTag(systemTag));
}

Language CurrentLanguage() {
    return g_current;
}
void SetCurrentLanguage(Language language) {
    g_current = language;
}

// In English, or when no translation is found, the result views the caller's own characters, so it
// must not outlive them.
std::string_view WallTitle(Language language, std::string_view key) {
    if (language == Language::Chinese)
        for (const auto& title : kWallTitles)
            if (key == title.key) return title.chinese;
    return key;
}

// Reads the table as a plain array of pointers, then adds the wall titles. Repeats are not
// filtered: the Chinese table has the same text for levelPrefix and offerAtPrefix, so f gets it
// twice.
void ForEachScreenText(Language language, const std::function<void(std::string_view)>& f) {
    const auto* texts = reinterpret_cast<const char* const*>(&TextsFor(language));
    for (size_t i = 0; i < kTextCount; ++i) f(texts[i]);
    for (const auto& title : kWallTitles) f(WallTitle(language, title.key));
}

void ForEachScreenText(const std::function<void(std::string_view)>& f) {
    for (Language language : {Language::Chinese, Language::English}) ForEachScreenText(language, f);
}

}  // namespace wx
