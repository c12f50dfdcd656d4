#pragma once
// Every text the screens show, one table per language. The screens read the table of the language
// in force when they set a text; switching the language re-sets the texts on screen.

#include "game/core/TrackKinds.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wx {

enum class Language { Chinese, English };

struct ScreenTexts {
    const char* languageName;  ///< what the language switch shows for this language
    // Texts followed by a number.
    const char* levelPrefix;      ///< the level label ("关卡 " 3)
    const char* loseItPrefix;     ///< the win screen's plain collect button ("获得 " 120)
    const char* extraStackTitle;  ///< the longer-stack upgrade button
    const char* bonusPrefix;      ///< the bonus upgrade button ("奖励 x" 1.2)
    const char* free;             ///< an upgrade price paid by a video
    const char* max;              ///< an upgrade at its highest level
    // Fixed labels.
    const char* shop;
    const char* settings;
    const char* sound;
    const char* vibration;
    const char* language;
    const char* saveNotice;
    const char* levelFailed;
    const char* retry;
    const char* score;
    const char* newBest;
    const char* newCandle;
    const char* percentSign;  ///< after the number in both languages ("33%")
    const char* newItem;
    const char* claim;
    const char* noThanks;
    const char* candlesTab;
    const char* glitterTab;
    const char* best;  ///< the arrow at the level end wall's best score
    const char* adBadge;
    const char* offerAtPrefix;  ///< a shop item won from the offer of a later level ("LV " 31)
    const char* dailyTitle;     ///< the daily reward's panel
    const char* dailyDay;       ///< the streak day on it, the number in place of '#' ("DAY #")
    const char* bonusRound;     ///< the level label over a bonus round, in place of the level number
    const char* timesPrefix;    ///< a zone of the multiplier dial ("x" 3)
    const char* languageIcon;   ///< the language switch's icon, the same in both
    // The simulated ad network's pages.
    const char* rewardedVideoTitle;
    const char* interstitialTitle;
    const char* bannerTitle;
    const char* bannerText;
    // Skill call-outs over the run.
    const char* nearMiss;      ///< past a knife or a crusher by a hair
    const char* streakPrefix;  ///< a long pick-up streak ("连击 x" 8)
    const char* perfectPass;   ///< the whole chain through a station
    // The call-out of a station or hazard met for the first time: badge, name, what it does.
    const char* newKindBadge;
    const char* kindNames[kTrackKindCount];  ///< by TrackKind
    const char* kindLines[kTrackKindCount];
};

/// The table of a language.
const ScreenTexts& TextsFor(Language language);

/// A level end wall title in a language. The settings file's title is the key of its translation
/// and is itself the English text; a title without a translation shows as written.
std::string_view WallTitle(Language language, std::string_view key);

/// The language of a system or browser language tag: Chinese for "zh…" (any case), else English.
Language LanguageOfTag(std::string_view tag);

/// The language the screens use: the one chosen in the settings menu (`savedCode`, "zh" or "en"),
/// or when none is, the system's.
Language ChosenLanguage(std::string_view savedCode, std::string_view systemTag);

/// "zh" or "en": the code a save file and the runner's --lang use.
const char* LanguageCode(Language language);
/// The language of a code; nothing for anything but "zh" and "en".
std::optional<Language> LanguageFromCode(std::string_view code);

/// The language the screens use now (English until set).
Language CurrentLanguage();
void SetCurrentLanguage(Language language);
/// The table of the language in force.
inline const ScreenTexts& Texts() {
    return TextsFor(CurrentLanguage());
}

/// The same in the language in force.
inline std::string_view WallTitle(std::string_view key) {
    return WallTitle(CurrentLanguage(), key);
}

/// Calls `f` with every text of a language's table, its wall titles included.
void ForEachScreenText(Language language, const std::function<void(std::string_view)>& f);
/// The same for both languages (the font baker takes its characters from them).
void ForEachScreenText(const std::function<void(std::string_view)>& f);

}  // namespace wx
