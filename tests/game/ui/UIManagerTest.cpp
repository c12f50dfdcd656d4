/*
 * The tests drive the whole game UI through GameUiFixture: they call the manager (f.m) or press
 * elements by name, let game time pass, then read back texts, sprites, alpha and the input state.
 * Each test builds its own fixture, so menus, timers and settings start afresh. Fades, sweeps and
 * delays advance only with Step or Simulate, so the time passed before a check is part of what it
 * tests.
 */
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/EventManager.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/FailCanvasController.h"
#include "game/ui/GameUiFixture.h"
#include "game/ui/SettingsMenuController.h"
#include "game/ui/SwerveTutorial.h"
#include "game/ui/UiSprites.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

using test::GameUiFixture;

TEST(UiManager, StartTouchOnlyOutsideButtons) {
    GameUiFixture f;
    f.ctx.Step();
    EXPECT_FALSE(f.m->IsClickedOnNonButtonSpace()) << "no touch, no mouse";
    struct Case {
        const char* element;
        bool starts;
    } cases[] = {{"shopButton", false},
                 {"longerStackButton", false},
                 {"bonusButton", false},
                 {"settingsButton", false},
                 {"CurrencyPanel", true}};
    for (const Case& c : cases) {
        // CurrencyPanel is a UI element too, yet a touch on its centre starts the run: only
        // buttons hold the start back.
        f.Touch(f.CentreOf(c.element));
        EXPECT_EQ(f.m->IsClickedOnNonButtonSpace(), c.starts) << c.element;
    }
    f.Touch({540, 1100});  // open track
    EXPECT_TRUE(f.m->IsClickedOnNonButtonSpace());
    // Once the run starts the panel and the shop button are gone, so the same spot starts it.
    const glm::vec2 shop = f.CentreOf("shopButton");
    // The centre is read before the UI is hidden, so the touch goes to the very point that gave
    // false in the table above.
    f.m->HideUpgradeUI();
    f.Touch(shop);
    EXPECT_TRUE(f.m->IsClickedOnNonButtonSpace());
}

TEST(UiManager, MenusHoldSwervingOffUntilHalfASecondAfterClosing) {
    for (const char* menu : {"settings", "shop"}) {
        // A fixture for each menu keeps the input state left by the first from deciding the
        // second.
        GameUiFixture f;
        const bool settings = std::string(menu) == "settings";
        EXPECT_TRUE(f.Press(settings ? "settingsButton" : "shopButton")) << menu;
        EXPECT_FALSE(f.input->GetInputEnabled()) << menu;
        EXPECT_TRUE(f.Press(settings ? "closeSettingsButton" : "closeShopButton")) << menu;
        // Input is still off 0.4 s after closing and back on at 0.4 + 0.2 = 0.6 s, so the half
        // second is bracketed with 0.1 s to spare on each side.
        f.ctx.Simulate(0.4);
        EXPECT_FALSE(f.input->GetInputEnabled()) << menu;
        f.ctx.Simulate(0.2);
        EXPECT_TRUE(f.input->GetInputEnabled()) << menu;
    }
}

TEST(UiManager, SwitchesShowTheSettingsAndSaveEachToggle) {
    GameUiFixture f;
    // The two settings differ so that swapped switches would show. They are set after the UI is
    // built, so a picture chosen only while building would fail.
    f.settings.hapticEnabled = true;
    f.settings.soundEnabled = false;
    f.Press("settingsButton");
    auto sprite = [&](const char* name) { return f.Named(name).GetComponent<UiImage>()->sprite; };
    EXPECT_EQ(sprite("vibrationButtonImage"), UiSprites::SwitchOn());
    EXPECT_EQ(sprite("soundButtonImage"), UiSprites::SwitchOff());

    EXPECT_TRUE(f.Press("vibrationButtonImage"));
    EXPECT_FALSE(f.settings.hapticEnabled);
    EXPECT_EQ(sprite("vibrationButtonImage"), UiSprites::SwitchOff());
    EXPECT_TRUE(f.Press("vibrationButtonImage"));
    EXPECT_TRUE(f.settings.hapticEnabled);
    EXPECT_TRUE(f.Press("soundButtonImage"));
    EXPECT_EQ(sprite("soundButtonImage"), UiSprites::SwitchOn());
    // Each pair is haptic, then sound. From {true, false} the first press saves {false, false},
    // the second {true, false}, and the sound press {true, true}. The comparison is exact, so a
    // save on merely opening the menu would fail it.
    const std::vector<std::pair<bool, bool>> saved = {{false, false}, {true, false}, {true, true}};
    EXPECT_EQ(f.saves, saved);
}

TEST(UiManager, TheLanguageSwitchChangesEveryScreenTextAtOnceAndSavesTheChoice) {
    GameUiFixture f;
    std::vector<Language> saved;
    f.ui.links->SetLanguageSave = [&saved](Language language) { saved.push_back(language); };
    f.m->SetLevelNumber(7);
    // With these arguments the stack view is free and the bonus view is at its maximum, so words
    // standing in for prices and levels are translated as well as the titles.
    f.m->SetUpgradeLevelsAndCosts(0, 100, false, false, 1.5f, 300, true, true);
    struct Shown {
        const char* name;
        const char* zh;
        const char* en;
    };
    // One of each kind: a fixed label on a hidden screen, a number after a word, the upgrade views.
    const std::vector<Shown> texts = {
        {"FailTitle", "关卡失败", "LEVEL FAILED"},  {"SettingsTitle", "设置", "SETTINGS"},
        {"DeclineLabel", "不用了", "NO THANKS"},    {"languageName", "中文", "English"},
        {"LevelText", "关卡 7", "LEVEL 7"},         {"longerStackButtonTitle", "额外 +1", "EXTRA +1"},
        {"longerStackButtonPrice", "免费", "FREE"}, {"bonusButtonTitle", "最大", "MAX"},
    };
    // The fixture starts in Chinese, so this pass fixes the starting texts before any switch is
    // pressed.
    for (const Shown& t : texts) EXPECT_EQ(f.TextOf(t.name), t.zh) << t.name;
    f.Press("settingsButton");
    ASSERT_TRUE(f.Press("languageButton"));
    EXPECT_EQ(CurrentLanguage(), Language::English);
    for (const Shown& t : texts) EXPECT_EQ(f.TextOf(t.name), t.en) << t.name;
    ASSERT_TRUE(f.Press("languageButton"));
    for (const Shown& t : texts) EXPECT_EQ(f.TextOf(t.name), t.zh) << t.name;
    // One save for each press and none for the starting language.
    EXPECT_EQ(saved, (std::vector<Language>{Language::English, Language::Chinese}));
}

TEST(UiManager, WidgetTexts) {
    GameUiFixture f;
    f.m->SetCoin(0);
    EXPECT_EQ(f.TextOf("CurrencyText"), "0 $");
    f.m->SetCoin(1250);
    EXPECT_EQ(f.TextOf("CurrencyText"), "1250 $");
    f.m->SetLevelNumber(7);
    EXPECT_EQ(f.TextOf("LevelText"), "关卡 7");
}

TEST(UiManager, ResultScreensStartHiddenAndTransparent) {
    GameUiFixture f;
    EXPECT_FALSE(f.Named("WinScreen").ActiveSelf());
    EXPECT_FALSE(f.Named("FailScreen").ActiveSelf());
    f.m->ShowFailCanvas();
    // At 0.3 s the fade is under way and at 0.7 s it is over. Only the bounds are checked in
    // between, so the curve of the fade may change.
    f.ctx.Simulate(0.3);
    auto* group = f.Named("FailScreen").GetComponent<UiCanvasGroup>();
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    f.ctx.Simulate(0.4);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

struct EventCounter {
    int retries = 0;
    void OnRetry() { ++retries; }
};

TEST(UiManager, RetryTakesOnePress) {
    GameUiFixture f;
    EventCounter counter;
    // The handler is kept in a variable because unsubscribing needs the same one again.
    const auto handler = EventManager::Action::Of<&EventCounter::OnRetry>(&counter);
    EventManager::SubscribeRetryClicked(handler);
    f.m->ShowFailCanvas();
    f.ctx.Simulate(0.7);
    EXPECT_TRUE(f.Press("retryButton"));
    EXPECT_FALSE(f.Press("retryButton"));
    // The handler was made from the address of a local counter, so it is taken off before the
    // counter goes out of scope.
    EventManager::UnsubscribeRetryClicked(handler);
    EXPECT_EQ(counter.retries, 1);
}

TEST(UiManager, TutorialRestartSweepsOnceFromTheLeft) {
    GameUiFixture f;
    SwerveTutorial& t = *f.ui.tutorial;
    f.m->StartSwerveTutorial();
    f.ctx.Simulate(0.5);
    // Where one undisturbed sweep has the hand after 0.5 s; the restarted sweep is measured
    // against it.
    const float midway = t.handTransform->anchoredPosition.x;
    EXPECT_GT(midway, t.leftMostXPixel);
    f.m->StartSwerveTutorial();
    // No frame has run since the restart, so the call itself must put the hand back at the left.
    EXPECT_FLOAT_EQ(t.handTransform->anchoredPosition.x, t.leftMostXPixel);
    f.ctx.Simulate(0.5);
    // If the first sweep still moved the hand beside the second, equal time would not bring it to
    // the same place within one pixel.
    EXPECT_NEAR(t.handTransform->anchoredPosition.x, midway, 1.0f) << "one sweep, not two fighting";
    f.m->StopSwerveTutorial();
    EXPECT_FALSE(t.Object().ActiveSelf());
}

}  // namespace
}  // namespace wx
