/*
 * Drives the upgrade panel through the fixture's menu object and reads the result back from named
 * scene objects. One test pushes price, state and bonus into both buttons and compares their
 * texts, ad icons and interactability. The other presses the buttons through replaced link
 * callbacks, then checks the purchase pulse and that hiding the panel blocks further presses.
 */
#include "engine/ui/UiButton.h"
#include "game/ui/GameUiFixture.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

using test::GameUiFixture;

// Max wins over the price: cost 4600 shows the maximum text and no ad icon. Not enabled and not
// max turns the button into a free one paid by an ad, so it stays interactable. The bonus is cut
// to one decimal, with 1.25 reading as x1.2.
TEST(UpgradePanel, TitlesPricesAndStates) {
    const struct {
        float bonus;
        int cost;
        bool enabled, max;
        const char *stackTitle, *bonusTitle, *price;
        bool adIcon, interactable;
    } cases[] = {
        {1.0f, 120, true, false, "额外 +1", "奖励 x1.0", "120", false, true},
        {1.25f, 0, true, false, "额外 +1", "奖励 x1.2", "0", false, true},  // cost 0 but affordable: not free
        {1.5f, 870, false, false, "额外 +1", "奖励 x1.5", "免费", true, true},
        {2.1f, 4600, false, true, "最大", "最大", "最大", false, false},
    };
    GameUiFixture f;
    for (const auto& c : cases) {
        f.m->SetUpgradeLevelsAndCosts(3, c.cost, c.enabled, c.max, c.bonus, c.cost, c.enabled, c.max);
        EXPECT_EQ(f.TextOf("longerStackButtonTitle"), c.stackTitle);
        EXPECT_EQ(f.TextOf("bonusButtonTitle"), c.bonusTitle);
        for (const std::string b : {"longerStackButton", "bonusButton"}) {
            EXPECT_EQ(f.TextOf(b + "Price"), c.price) << c.bonusTitle;
            EXPECT_EQ(f.Named(b + "Ad").ActiveSelf(), c.adIcon) << b << " " << c.bonusTitle;
            EXPECT_EQ(f.Named(b).GetComponent<UiButton>()->interactable, c.interactable) << b;
        }
    }
}

TEST(UpgradePanel, PressesBuyAndAPurchasePulsesOnce) {
    GameUiFixture f;
    int stack = 0, bonus = 0;
    f.ui.links->BuyLongerStackUpgrade = [&] { ++stack; };
    f.ui.links->BuyBonusUpgrade = [&] { ++bonus; };
    EXPECT_TRUE(f.Press("longerStackButton"));
    EXPECT_TRUE(f.Press("bonusButton"));
    EXPECT_EQ(stack, 1);
    EXPECT_EQ(bonus, 1);
    Transform& button = f.Named("longerStackButton").GetTransform();
    f.m->TweenLongerStackButtonScale();
    // The pulse is sampled near its peak at 0.09 s and again at 0.39 s, when the scale must be
    // exactly back at 1.
    f.ctx.Simulate(0.09);
    EXPECT_GT(button.localScale.x, 1.05f);
    f.ctx.Simulate(0.3);
    EXPECT_FLOAT_EQ(button.localScale.x, 1.0f);
    f.m->HideUpgradeUI();
    EXPECT_FALSE(f.Press("longerStackButton"));
    EXPECT_FALSE(f.Press("shopButton"));
}

}  // namespace
}  // namespace wx
