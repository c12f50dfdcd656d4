#include "engine/render/PngWriter.h"
#include "engine/text/TextLayout.h"
#include "platform/FileRead.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace wx {
namespace {

// The shipped atlas: every test reads the font the game draws with.
const FontAtlas& Font() {
    static FontAtlas font = [] {
        FontAtlas f;
        std::string error;
        EXPECT_TRUE(f.Load(std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.png",
                           std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.json", &error))
            << error;
        return f;
    }();
    return font;
}

TEST(FontAtlas, HoldsAsciiAndEveryChineseScreenText) {
    for (uint32_t c = 0x21; c < 0x7f; ++c) EXPECT_NE(Font().Find(c), nullptr) << "U+" << std::hex << c;
    for (const char* text : {"关卡 ", "获得 ", "额外 +1", "奖励 x", "免费", "最大"}) {
        const TextLayoutResult r = LayoutText(Font(), text, {});
        for (const GlyphQuad& q : r.quads)
            EXPECT_NE(Font().Find(q.codepoint), nullptr) << text << " U+" << std::hex << q.codepoint;
        EXPECT_GT(r.Size().x, 0.0f) << text;
    }
}

// The atlas's pictures wait until they are drawn, then hold what the files hold: the main one its
// top rows, the CJK part the rows below; a picture that is not a PNG fails the load at once.
TEST(FontAtlas, ThePicturesAreDecodedWhenFirstRead) {
    const std::string fonts = std::string(WX_ASSETS_DIR) + "/fonts/";
    FontAtlas font;
    ASSERT_TRUE(font.Load(fonts + "ui_atlas.png", fonts + "ui_atlas.json"));
    ASSERT_EQ(font.PartCount(), 2u);
    EXPECT_TRUE(font.EveryPartLoaded());
    const Texture& atlas = *font.AtlasTexture();
    EXPECT_TRUE(atlas.PaintPending());
    int w = 0, h = 0, cjkW = 0, cjkH = 0;
    std::vector<uint8_t> main, cjk;
    ASSERT_TRUE(ReadPng(fonts + "ui_atlas.png", w, h, main));
    ASSERT_TRUE(ReadPng(font.PartPath(1), cjkW, cjkH, cjk));
    EXPECT_EQ(atlas.Width(), w);
    EXPECT_EQ(cjkW, w);
    EXPECT_EQ(atlas.Height(), h + cjkH);
    std::vector<uint8_t> both = cjk;  // bottom rows first
    both.insert(both.end(), main.begin(), main.end());
    EXPECT_TRUE(atlas.Pixels() == both);
    EXPECT_FALSE(atlas.PaintPending());

    std::string error;
    EXPECT_FALSE(FontAtlas().Load(fonts + "ui_atlas.json", fonts + "ui_atlas.json", &error));  // no picture
    EXPECT_NE(error.find("cannot read font atlas"), std::string::npos) << error;
}

// The browser starts with the main picture alone: the CJK rows draw nothing until their part is
// read, and reading it changes no other pixel.
TEST(FontAtlas, APartReadLaterFillsOnlyItsRows) {
    const std::string fonts = std::string(WX_ASSETS_DIR) + "/fonts/";
    FontAtlas whole, later;
    ASSERT_TRUE(whole.Load(fonts + "ui_atlas.png", fonts + "ui_atlas.json"));
    ASSERT_TRUE(later.Load(fonts + "ui_atlas.png", fonts + "ui_atlas.json", nullptr, 0));
    EXPECT_FALSE(later.PartLoaded(1));
    EXPECT_FALSE(later.EveryPartLoaded());
    const std::vector<uint8_t>& all = whole.AtlasTexture()->Pixels();
    const Texture& atlas = *later.AtlasTexture();
    const int width = atlas.Width(), height = atlas.Height();
    int mainW = 0, mainH = 0;
    std::vector<uint8_t> main;
    ASSERT_TRUE(ReadPng(fonts + "ui_atlas.png", mainW, mainH, main));
    // Bottom row first: the CJK rows, then the main picture's.
    const size_t split = static_cast<size_t>(height - mainH) * width * 4;
    const std::vector<uint8_t> before = atlas.Pixels();
    EXPECT_TRUE(std::equal(before.begin() + split, before.end(), all.begin() + split));
    EXPECT_TRUE(std::all_of(before.begin(), before.begin() + split, [](uint8_t v) { return v == 0; }));

    const uint64_t version = atlas.Version();
    std::string error;
    ASSERT_TRUE(later.LoadPart(1, &error)) << error;
    EXPECT_TRUE(later.EveryPartLoaded());
    EXPECT_GT(atlas.Version(), version);  // uploaded again
    EXPECT_TRUE(atlas.Pixels() == all);
}

// A picture cut short anywhere (in its header, its pixels, before its end chunk) fails the load
// with the reason, rather than being drawn later as a clear atlas.
TEST(FontAtlas, APictureCutShortFailsTheLoad) {
    const std::string json = std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.json";
    const FileRead whole = ReadFileUpTo(std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.png", 16 << 20);
    ASSERT_TRUE(whole.Ok()) << whole.error;
    test::TempDir dir;
    const std::string cut = dir.Str() + "/cut.png";
    const size_t size = whole.text.size();
    for (const size_t keep : {size_t{8}, size_t{20}, size_t{33}, size / 2, size - 12, size - 1}) {
        std::ofstream(cut, std::ios::binary) << whole.text.substr(0, keep);
        std::string error;
        EXPECT_FALSE(FontAtlas().Load(cut, json, &error)) << keep;
        EXPECT_NE(error.find("cannot read font atlas " + cut + ": cut short"), std::string::npos)
            << keep << ": " << error;
    }
}

TEST(TextLayout, MonospaceTagGivesEveryCharacterTheSameWidth) {
    TextStyle style;
    style.size = 2.0f;
    style.hAlign = HAlign::Left;
    const TextLayoutResult mono = LayoutText(Font(), "<mspace=0.5>120</mspace>", style);
    ASSERT_EQ(mono.quads.size(), 3u);
    EXPECT_NEAR(mono.Size().x, 3 * 0.5f * 2.0f, 1e-4f);  // three cells of 0.5 em at 2 units per em
    // Each glyph sits centred in its own cell.
    for (int i = 0; i < 3; ++i) {
        const float centre = (mono.quads[i].min.x + mono.quads[i].max.x) / 2;
        EXPECT_NEAR(centre - mono.min.x, (i + 0.5f) * 1.0f, 0.05f) << i;
    }
    // Without the tag "1" is narrower than "0"; the tag does not leak past its end.
    const TextLayoutResult plain = LayoutText(Font(), "120", style);
    EXPECT_NE(plain.Size().x, mono.Size().x);
    const TextLayoutResult after = LayoutText(Font(), "<mspace=0.5>1</mspace>20", style);
    EXPECT_NEAR(after.Size().x - 0.5f * 2.0f, plain.Size().x - Font().Find('1')->advance * 2.0f, 1e-4f);
}

TEST(TextLayout, UnknownOrBrokenTagsAreDrawnAsText) {
    EXPECT_EQ(LayoutText(Font(), "<b>5", {}).quads.size(), 4u);
    EXPECT_EQ(LayoutText(Font(), "<mspace=abc>5", {}).quads.size(), 13u);
    EXPECT_EQ(LayoutText(Font(), "<mspace=-1>5", {}).quads.size(), 12u);
}

// A label lays out again into the result it already holds: each text, longer or shorter, with
// lines, colours and tags or without, comes out as a fresh layout of it would, nothing left over.
TEST(TextLayout, LayingOutAgainIntoAResultGivesWhatAFreshLayoutGives) {
    TextStyle style;
    style.size = 3.0f;
    TextLayoutResult reused;
    for (const char* text :
         {"1234$", "5$", "<color=#FF0000>27</color>$\n关卡 12", "", "<mspace=0.6>88</mspace>"}) {
        LayoutText(Font(), text, style, reused);
        const TextLayoutResult fresh = LayoutText(Font(), text, style);
        ASSERT_EQ(reused.quads.size(), fresh.quads.size()) << text;
        for (size_t i = 0; i < fresh.quads.size(); ++i) {
            EXPECT_EQ(reused.quads[i].min, fresh.quads[i].min) << text << " " << i;
            EXPECT_EQ(reused.quads[i].max, fresh.quads[i].max) << text << " " << i;
            EXPECT_EQ(reused.quads[i].color, fresh.quads[i].color) << text << " " << i;
            EXPECT_EQ(reused.quads[i].codepoint, fresh.quads[i].codepoint) << text << " " << i;
        }
        EXPECT_EQ(reused.min, fresh.min) << text;
        EXPECT_EQ(reused.max, fresh.max) << text;
        EXPECT_EQ(reused.lineCount, fresh.lineCount) << text;
    }
}

}  // namespace
}  // namespace wx
