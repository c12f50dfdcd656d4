/*
 * Checks that the top of the level screen stays readable for short and very long numbers in both
 * languages. Each case builds a new UI, sets the level and the coins, steps once and collects the
 * render list. Text is measured by the glyphs in that list, while the icon, the panel and the
 * button are measured by their placed rectangles, so text that spills out of its own element is
 * still caught.
 */
#include "engine/render/RenderList.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/UiRenderer.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/GameUiFixture.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

struct Box {
    glm::vec2 min, max;
    // The comparisons are strict, so boxes that only share an edge do not overlap: 0..10 and
    // 10..20 pass.
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // Compares the horizontal extent only; a box above or below the other still counts as inside.
    bool Inside(const Box& o) const { return min.x >= o.min.x && max.x <= o.max.x; }
};

Box RectOf(GameUiFixture& f, const std::string& name) {
    const UiPlacement p = f.Named(name).GetComponent<UiRect>()->Placement();
    return {p.ToScreen(p.min), p.ToScreen(p.max)};
}

// Where the named label's glyphs land on screen, as the render list draws them.
Box GlyphsOf(GameUiFixture& f, const RenderList& list, const std::string& name) {
    const glm::vec2 centre = f.CentreOf(name);
    // The box starts inside out, so the first quad sets all its edges. If no text matches, min
    // stays above max and the check below fails instead of an empty box passing every overlap
    // test.
    Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    // Texts are matched by position, within half a pixel of the element's centre, so two labels
    // sharing a centre would be merged into one box.
    for (const ScreenItem& item : list.screen)
        if (const auto* t = std::get_if<ScreenText>(&item); t && glm::distance(t->position, centre) < 0.5f)
            for (const GlyphQuad& q : t->layout->quads) {
                box.min = glm::min(box.min, t->position + q.min);
                box.max = glm::max(box.max, t->position + q.max);
            }
    EXPECT_LT(box.min.x, box.max.x) << name << " is drawn";
    return box;
}

TEST(HudLayout, TheCoinPanelAndTheLevelLabelNeverOverlap) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.Load(std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.png",
                          std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.json", &error))
        << error;
    struct Case {
        Language language;
        int level, coins;
    } cases[] = {
        {Language::English, 1, 0},
        {Language::English, 1000, 999999999},
        {Language::Chinese, 999, 123456789},
        {Language::English, 42, 75000},
    };
    for (const Case& k : cases) {
        GameUiFixture f(nullptr, k.language);
        f.m->SetLevelNumber(k.level);
        f.ui.currency->SetCurrencyAmount(k.coins);
        f.ctx.Step();
        RenderList list;
        AppendUiToRenderList(f.ctx.GetScene(), f.ctx.platform.width, f.ctx.platform.height, &font, list);
        const Box level = GlyphsOf(f, list, "LevelText");
        const Box amount = GlyphsOf(f, list, "CurrencyText");
        const Box coin = RectOf(f, "CoinIcon");
        const Box panel = RectOf(f, "CurrencyPanel");
        auto span = [](const Box& b) { return std::to_string(b.min.x) + ".." + std::to_string(b.max.x); };
        const std::string where = "level " + std::to_string(k.level) + ", " + std::to_string(k.coins) +
                                  " coins: level " + span(level) + ", coin " + span(coin) + ", amount " +
                                  span(amount);
        EXPECT_FALSE(coin.Overlaps(level)) << where;
        EXPECT_FALSE(amount.Overlaps(level)) << where;
        EXPECT_FALSE(amount.Overlaps(coin)) << where;
        EXPECT_TRUE(amount.Inside(panel) && coin.Inside(panel)) << where;
        EXPECT_GE(level.min.x, RectOf(f, "settingsButton").max.x) << where;
    }
}

}  // namespace
}  // namespace wx::test
