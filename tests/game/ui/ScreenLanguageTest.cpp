/*
 * Plays whole games against a table of allowed texts, to catch any text on screen that is missing
 * from the current language's table. CollectStrays walks the active UI texts and world labels,
 * InTable decides whether each one is allowed, and the offenders gather in a set tagged with the
 * place they were seen. Each language case plays one level that is won, with its advertisements
 * and shop, and one that is lost. The set is compared with an empty one only at the end of a case,
 * so a failure lists all the strays of both runs.
 */
#include "engine/core/Scene.h"
#include "engine/graphics/TextLabel.h"
#include "engine/ui/UiText.h"
#include "game/core/ScreenTexts.h"
#include "services/PublisherServices.h"
#include "support/GameTestContext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace wx::test {
namespace {

// Cuts spaces from both ends; a blank or empty text gives "". For " LEVEL " the first letter is at
// 1 and the last at 5, so 5 - 1 + 1 = 5 characters are kept.
std::string Trimmed(std::string_view s) {
    const size_t from = s.find_first_not_of(' ');
    if (from == std::string_view::npos) return "";
    return std::string(s.substr(from, s.find_last_not_of(' ') - from + 1));
}

// Works on single bytes. The bytes of a Chinese character in UTF-8 match none of these, so such
// text counts as words and is never cut in the middle.
bool IsNumberPart(char c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == ',' || c == '$' || c == '%' || c == '+' ||
           c == '-';
}

// Whether a language's screen may show `text`: nothing but numbers and signs, a text of its table,
// or one followed by a number ("LEVEL 3", "x5"). Rich-text tags are not shown.
bool InTable(Language language, const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '<' with no '>' after it is no tag and stays in the text. For a real tag the index
        // lands on the '>' and the loop's own increment steps past it.
        if (text[i] == '<' && text.find('>', i) != std::string::npos) {
            i = text.find('>', i);
            continue;
        }
        shown += text[i];
    }
    bool words = false;
    // One character outside the number set is enough to need a table entry; a text such as "+50%"
    // needs none.
    for (char c : shown) words |= !IsNumberPart(c);
    if (!words) return true;
    // Only the tail is stripped: "LEVEL 3" loses the 3 and then the space, leaving "LEVEL", while
    // a number in front of a word stays and must be part of the entry.
    std::string head = shown;
    while (!head.empty() && IsNumberPart(head.back())) head.pop_back();
    bool found = false;
    ForEachScreenText(language, [&](std::string_view entry) {
        // The whole text is tried as well as the head, because an entry may itself end in a full
        // stop or a digit that the stripping removed. Trimming both sides lets an entry stored
        // with a trailing space match.
        found |= Trimmed(entry) == Trimmed(shown) || Trimmed(entry) == Trimmed(head);
    });
    return found;
}

// Every text shown now, on the screens and in the world, that is not in the language's table.
void CollectStrays(GameTestContext& g, Language language, const char* where, std::set<std::string>& strays) {
    const auto check = [&](const Component& c, const std::string& text) {
        if (!c.IsActiveAndEnabled() || text.empty() || InTable(language, text)) return;
        // The set folds repeats, so a stray seen on many ticks is reported once for each place.
        strays.insert(std::string(where) + ": " + c.Object().name + " \"" + text + "\"");
    };
    for (const UiText* t : g.GetScene().FindObjectsOfType<UiText>()) check(*t, t->text);
    for (const TextLabel* t : g.GetScene().FindObjectsOfType<TextLabel>()) check(*t, t->text);
}

ServicesConfig AdsWithVideos() {
    ServicesConfig c = GameTestContext::QuickAds();
    c.ads.rewardedVideoSeconds = 1.0;  // the video's page stays up a while
    return c;
}

// The game played through every screen, the ads' pages and the level end wall included, in each
// language (chosen by the save, or switched in the settings menu at the start): nothing shows a
// text its language's table does not hold.
TEST(ScreenLanguage, EveryScreenShowsOnlyItsLanguagesTexts) {
    const char* level = R"({"objects": [
        {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
        {"type": "candle", "position": [0, 0, 5]}, {"type": "candle", "position": [0, 0, 8]},
        {"type": "waxDropper", "position": [0, 0, 11], "size": [1.7, 2, 3], "color": "#ff6fa5"},
        {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})";
    const char* losing = R"({"objects": [
        {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
        {"type": "knife", "position": [0, 0, 6], "size": [0.1, 1.4, 1.5]},
        {"type": "finishLine", "position": [0, 0, 60], "size": [6, 3, 1]}]})";
    // `language` is the one expected on screen after the optional switch, so it differs from
    // `saved` only in the switched case.
    struct Case {
        const char* saved;
        bool switchInMenu;
        Language language;
    } cases[] = {
        {"zh", false, Language::Chinese},
        {"en", false, Language::English},
        {"en", true, Language::Chinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + (c.switchInMenu ? " switched" : ""));
        // Level 3 completes the first candle offer and may show an interstitial.
        const std::string save = std::string(R"({"levelNumber":3,"language":")") + c.saved + "\"}";
        std::set<std::string> strays;
        {
            GameTestContext g(level, save, AdsWithVideos());
            g.Seconds(0.5);
            ASSERT_TRUE(g.Press("settingsButton"));
            g.Seconds(0.4);
            if (c.switchInMenu) {
                ASSERT_TRUE(g.Press("languageButton"));
            }
            // Confirms the language before anything is collected; otherwise the texts would be
            // held against the wrong table.
            ASSERT_EQ(CurrentLanguage(), c.language);
            CollectStrays(g, c.language, "start", strays);
            CollectStrays(g, c.language, "settings", strays);
            ASSERT_TRUE(g.Press("closeSettingsButton"));
            g.Seconds(0.6);
            ASSERT_TRUE(g.Press("shopButton"));
            g.Seconds(0.4);
            CollectStrays(g, c.language, "shop", strays);
            ASSERT_TRUE(g.Press("glitterTabButton"));
            CollectStrays(g, c.language, "shop glitter", strays);
            ASSERT_TRUE(g.Press("closeShopButton"));
            g.Seconds(0.6);
            ASSERT_TRUE(g.Press("bannerButton"));
            CollectStrays(g, c.language, "banner", strays);
            ASSERT_TRUE(g.Press("bannerCloseButton"));
            g.Seconds(31);  // past the interstitial interval
            CollectStrays(g, c.language, "banner strip", strays);
            g.TapTrack();
            auto& ads = g.GetScene().FindObjectOfType<PersistentManagerRoot>()->services->ads;
            ASSERT_TRUE(g.Until(
                [&] {
                    // Collecting inside the condition checks the texts at every poll, so ones that
                    // show only briefly during the run or at the level end are caught too.
                    CollectStrays(g, c.language, "run and level end", strays);
                    return ads.InterstitialsShown() == 1;
                },
                30));
            g.Step();
            CollectStrays(g, c.language, "interstitial", strays);
            ASSERT_TRUE(g.Press("interstitialCloseButton"));
            // The press is retried until the button takes it, and that same successful press
            // starts the video.
            ASSERT_TRUE(g.Until([&] { return g.Press("rewardedOfferClaimButton"); }, 6));
            CollectStrays(g, c.language, "win screen", strays);
            // 0.3 seconds into a 1.0 second video its page is still up; the further 1.5 seconds
            // below carry the game well past its end.
            g.Seconds(0.3);
            CollectStrays(g, c.language, "rewarded video", strays);
            g.Seconds(1.5);
            CollectStrays(g, c.language, "win screen after the video", strays);
        }
        {
            GameTestContext g(losing, save, AdsWithVideos());
            // This is a new game built from the same save text, so the switch made in the first
            // run has to be made again.
            if (c.switchInMenu) {
                ASSERT_TRUE(g.Press("settingsButton"));
                g.Seconds(0.4);
                ASSERT_TRUE(g.Press("languageButton"));
                ASSERT_TRUE(g.Press("closeSettingsButton"));
                g.Seconds(0.6);
            }
            g.TapTrack();
            g.Seconds(5);
            // The visible retry button proves that the run was lost, so the texts collected next
            // are those of the fail screen.
            ASSERT_TRUE(g.GetScene().FindByName("retryButton")->ActiveInHierarchy());
            CollectStrays(g, c.language, "fail screen", strays);
        }
        EXPECT_EQ(strays, std::set<std::string>{});
    }
}

}  // namespace
}  // namespace wx::test
