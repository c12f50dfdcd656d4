#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/ui/GameUiFixture.h"
#include "game/ui/ItemPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

bool Inside(const Box& inner, const Box& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}

// A card opens over a screen: a control under it is either hidden whole under the card's face or
// clear of everything the card draws (its face, what sticks out of it, pills beside it), so no
// live or dimmed control peeks out from under a card. The controls are every button of the screen
// under it, shown or not yet (`alsoHidden`), and every button shown anywhere else; checked on a
// phone, a taller phone and a tablet, in both languages, while the buttons breathe.
TEST(CardLayout, NoCardLandsOnAControlUnderIt) {
    struct Card {
        const char* name;
        const char* screen;  ///< the card's own screen: its buttons are the card's
        const char* face;
        const char* beside;      ///< drawn with the card outside its face, or ""
        const char* alsoHidden;  ///< the screen under it, whose hidden buttons count too, or ""
        std::function<void(GameUiFixture&)> open;
    };
    const Card cards[] = {
        {"offer card", "RewardedOfferCanvas", "RewardedOfferCard", "rewardedLoseItButton", "WinScreen",
         [](GameUiFixture& f) {
             f.m->HideUpgradeUI();  // as the run's start does
             f.m->ShowWinCanvas(10, 0, false, ItemPicture("pic_candle_star"),
                                ItemPicture("pic_candle_star_unfilled"), 0.5f, 1.0f, true, nullptr, false);
             f.ctx.Simulate(2.5 + f.settings.loseItButtonDelay);
             ASSERT_TRUE(f.Named("rewardedLoseItButton").ActiveSelf());
         }},
        {"settings menu", "SettingsMenu", "SettingsPanel", "", "",
         [](GameUiFixture& f) {
             ASSERT_TRUE(f.Press("settingsButton"));
             f.ctx.Simulate(0.4);
         }},
        {"shop", "Shop", "ShopPanel", "", "",
         [](GameUiFixture& f) {
             ASSERT_TRUE(f.Press("shopButton"));
             f.ctx.Simulate(0.4);
         }},
    };
    struct Screen {
        int width, height;
        Language language;
    } screens[] = {
        {540, 960, Language::English},
        {540, 960, Language::Chinese},
        {390, 844, Language::English},
        {768, 1024, Language::Chinese},
    };
    for (const Card& c : cards)
        for (const Screen& s : screens) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(s.width) + "x" +
                         std::to_string(s.height));
            GameUiFixture f(nullptr, s.language);
            f.ctx.platform.width = s.width;
            f.ctx.platform.height = s.height;
            c.open(f);
            const SceneObject& screen = f.Named(c.screen);
            ASSERT_TRUE(screen.ActiveInHierarchy());
            std::vector<const SceneObject*> drawn;
            Collect(f.Named(c.face).GetTransform(), drawn);
            if (*c.beside) drawn.push_back(&f.Named(c.beside));
            const Transform* under = *c.alsoHidden ? &f.Named(c.alsoHidden).GetTransform() : nullptr;
            std::vector<const SceneObject*> controls;
            for (UiButton* b : f.ctx.GetScene().FindObjectsOfType<UiButton>(true)) {
                const SceneObject& o = b->Object();
                if (Under(o.GetTransform(), screen.GetTransform())) continue;
                if ((under && Under(o.GetTransform(), *under)) || o.ActiveInHierarchy())
                    controls.push_back(&o);
            }
            ASSERT_FALSE(controls.empty());
            std::set<std::string> overlaps;
            for (int frame = 0; frame < 70; ++frame) {
                const Box face = ScreenBox(f.Named(c.face));
                for (const SceneObject* control : controls) {
                    const Box box = ScreenBox(*control);
                    if (Inside(box, face)) continue;
                    for (const SceneObject* piece : drawn)
                        if (ScreenBox(*piece).Overlaps(box))
                            overlaps.insert(piece->name + " on " + control->name);
                }
                f.ctx.Step();
            }
            EXPECT_EQ(overlaps, std::set<std::string>{});
        }
}

}  // namespace
}  // namespace wx::test
