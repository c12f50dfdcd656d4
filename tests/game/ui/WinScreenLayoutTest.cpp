#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/ui/GameUiFixture.h"
#include "game/ui/ItemPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace wx::test {
namespace {

struct Box {
    glm::vec2 min, max;
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// The screen box around an element as drawn now (its turn and scale included).
Box ScreenBox(const SceneObject& o) {
    const UiPlacement p = o.GetComponent<UiRect>()->Placement();
    Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (glm::vec2 corner : {p.min, p.max, glm::vec2(p.min.x, p.max.y), glm::vec2(p.max.x, p.min.y)}) {
        box.min = glm::min(box.min, p.ToScreen(corner));
        box.max = glm::max(box.max, p.ToScreen(corner));
    }
    return box;
}

bool Under(const Transform& t, const Transform& root) {
    for (const Transform* p = &t; p; p = p->Parent())
        if (p == &root) return true;
    return false;
}

void Collect(const Transform& t, std::vector<const SceneObject*>& out) {
    if (t.Owner().GetComponent<UiRect>()) out.push_back(&t.Owner());
    for (const Transform* child : t.Children()) Collect(*child, out);
}

// The rewarded offer panel opens over the win screen: its card and the card's decline pill keep off
// every control of the screen under it, the ones still hidden or dimmed included, on a phone, a
// taller phone and a tablet, in both languages, while the multiplier button breathes.
TEST(WinScreenLayout, TheOfferCardKeepsOffTheControlsUnderIt) {
    struct Case {
        int width, height;
        Language language;
    } cases[] = {
        {540, 960, Language::English},
        {540, 960, Language::Chinese},
        {390, 844, Language::English},
        {768, 1024, Language::Chinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameUiFixture f(nullptr, c.language);
        f.ctx.platform.width = c.width;
        f.ctx.platform.height = c.height;
        f.m->HideUpgradeUI();  // as the run's start does
        f.m->ShowWinCanvas(10, 0, false, ItemPicture("pic_candle_star"),
                           ItemPicture("pic_candle_star_unfilled"), 0.5f, 1.0f, true, nullptr, false);
        f.ctx.Simulate(2.5 + f.settings.loseItButtonDelay);
        const SceneObject& panel = f.Named("RewardedOfferCanvas");
        ASSERT_TRUE(panel.ActiveInHierarchy());
        ASSERT_TRUE(f.Named("rewardedLoseItButton").ActiveSelf());
        // What the panel puts over the screen: the card with all on it, and the pill.
        std::vector<const SceneObject*> card;
        Collect(f.Named("RewardedOfferCard").GetTransform(), card);
        card.push_back(&f.Named("rewardedLoseItButton"));
        // The controls under it: every button of the win screen, shown or not yet, and every
        // button shown anywhere else.
        const Transform& win = f.Named("WinScreen").GetTransform();
        std::vector<const SceneObject*> controls;
        for (UiButton* b : f.ctx.GetScene().FindObjectsOfType<UiButton>(true)) {
            const SceneObject& o = b->Object();
            if (Under(o.GetTransform(), panel.GetTransform())) continue;
            if (Under(o.GetTransform(), win) || o.ActiveInHierarchy()) controls.push_back(&o);
        }
        ASSERT_FALSE(controls.empty());
        std::set<std::string> overlaps;
        for (int frame = 0; frame < 45; ++frame) {
            for (const SceneObject* piece : card)
                for (const SceneObject* control : controls)
                    if (ScreenBox(*piece).Overlaps(ScreenBox(*control)))
                        overlaps.insert(piece->name + " on " + control->name);
            f.ctx.Step();
        }
        EXPECT_EQ(overlaps, std::set<std::string>{});
    }
}

}  // namespace
}  // namespace wx::test
