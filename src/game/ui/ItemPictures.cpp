/*
 * Paints the shop's candle and glitter pictures from geometric shapes and keeps one texture per
 * id. ItemPicture is the way in: it returns the cached texture or registers one whose painting is
 * put off, and the painter then takes the id apart to choose Candle or Glitter. Candle gets its
 * outline from CandleBody, while Glitter scatters small marks over a disc. Names from the
 * generated range take their shape and colours from GeneratedLooks, and an unknown name falls back
 * to a default look.
 */
#include "game/ui/ItemPictures.h"

#include "engine/render/Color.h"
#include "game/core/GeneratedLooks.h"
#include "game/ui/UiPaint.h"

#include <cmath>
#include <map>

namespace wx {

namespace {

using namespace paint;
using glm::vec2;
using glm::vec4;

constexpr float kPi = 3.14159265358979f;
// Shapes are placed in pixels of this square, with y growing upward, so the coordinates below have
// to change along with it.
constexpr int kSize = 256;

// Traces the classic heart curve in 64 steps. Before scaling it is 16 wide to either side and
// reaches 17 down, so s = 5.6 gives a heart about 179 pixels wide.
Shape HeartShape(vec2 c, float s) {
    std::vector<vec2> pts;
    for (int i = 0; i < 64; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / 64.0f;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back(c + vec2(x, y) * s);
    }
    return Polygon(std::move(pts));
}

// The candle's body by shape name; the wick and flame sit on top at `top`.
Shape CandleBody(const std::string& shape, float& top) {
    const vec2 c{128, 110};
    if (shape == "star") {
        top = 200;
        return Star(c, 5, 96, 42);
    }
    if (shape == "heart") {
        top = 178;
        return HeartShape({128, 118}, 5.6f);
    }
    if (shape == "hexagon") {
        top = 196;
        // A star's inner corners normally lie inside its edges. At cos 30° of the outer radius,
        // about 76 of 88, they fall exactly on the edge midpoints, and the six-pointed star
        // becomes a regular hexagon.
        return Star(c, 6, 88, 88 * std::cos(kPi / 6), 0);
    }
    if (shape == "moon") {
        top = 196;
        return Subtract(Circle(c, 88), Circle({170, 140}, 72));
    }
    if (shape == "twist") {
        top = 196;
        std::vector<vec2> pts;
        // Goes up the right edge and then down the left, so the points form one closed ring. Both
        // edges use the same sine shift, which keeps the width at 104 while the body sways.
        for (int i = 0; i <= 24; ++i) {
            const float y = 24 + 168.0f * static_cast<float>(i) / 24;
            pts.push_back({128 + 52 + 12 * std::sin(y / 14), y});
        }
        for (int i = 24; i >= 0; --i) {
            const float y = 24 + 168.0f * static_cast<float>(i) / 24;
            pts.push_back({128 - 52 + 12 * std::sin(y / 14), y});
        }
        return Polygon(std::move(pts));
    }
    if (const auto n = GeneratedIndex(shape, "")) {
        const GeneratedCandleLook look = CandleLookFor(*n);
        top = 200;
        return Star(c, look.points, 92, 92 * look.inner);
    }
    top = 196;
    return Box({128, 108}, {56, 86}, 18);  // pillar
}

std::shared_ptr<Texture> Candle(const std::string& shape, bool filled) {
    Picture p(kSize, kSize);
    float top = 196;
    const Shape body = CandleBody(shape, top);
    const Shape wick = Segment({128, top - 4}, {128, top + 16}, 4);
    const Shape flame = Polygon({{128, top + 56}, {146, top + 26}, {128, top + 12}, {110, top + 26}});
    if (!filled) {
        // The outline goes first: it is the whole silhouette grown by 8, and the shapes painted
        // over it leave just the rim visible. The wick ends at top + 16 and the flame starts at
        // top + 12, so they overlap. With top at 200 the flame's tip reaches 256, the picture's
        // full height.
        p.Fill(Grow(Union(body, Union(wick, flame)), 8), Rgb(0x4b3f63, 0.9f));
        p.Fill(Union(body, Union(wick, flame)), Rgb(0x9e97b3));
        return p.ToTexture();
    }
    p.Fill(Grow(Union(body, Union(wick, flame)), 8), Rgb(0x4b3f63));
    uint32_t wax = 0xff5c9a, light = 0xffb3d1;
    if (const auto n = GeneratedIndex(shape, "")) {
        wax = CandleLookFor(*n).wax;
        light = CandleLookFor(*n).light;
    }
    p.FillGradient(body, Rgb(wax), Rgb(light), 20, top);
    // Wax layers and a shine.
    p.Fill(Intersect(body, Box({128, 78}, {140, 10})), Rgb(0xffffff, 0.35f));
    // Intersecting with the body cuts the wide bands off at its edge, whatever its shape.
    p.Fill(Intersect(body, Box({128, 130}, {140, 6})), Rgb(0xffffff, 0.25f));
    p.Fill(Intersect(body, Segment({92, 60}, {92, top - 30}, 7)), Rgb(0xffffff, 0.5f));
    p.Fill(wick, Rgb(0x3a2a1a));
    p.FillGradient(flame, Rgb(0xff7a00), Rgb(0xffe14d), top + 12, top + 56);
    return p.ToTexture();
}

std::shared_ptr<Texture> Glitter(const std::string& pattern) {
    Picture p(kSize, kSize);
    const vec2 c{128, 128};
    struct Look {
        int base, light, dot;
    };
    const std::map<std::string, Look> looks = {
        {"sparkle", {0x7e57ff, 0xc3a8ff, 0xffffff}},    {"stars", {0x2962ff, 0x82b1ff, 0xffee58}},
        {"hearts", {0xff4081, 0xff9ec4, 0xffffff}},     {"confetti", {0x00bfa5, 0x84ffe8, 0xffffff}},
        {"snowflakes", {0x4fc3f7, 0xe1f5fe, 0xffffff}}, {"gold_dust", {0xffa000, 0xffe082, 0xfff8e1}}};
    const auto it = looks.find(pattern);
    Look look = it != looks.end() ? it->second : looks.at("sparkle");
    const auto generated = GeneratedIndex(pattern, "");
    // A generated look replaces the table's entry, including the sparkle fallback chosen above.
    if (generated) {
        const GeneratedGlitterLook g = GlitterLookFor(*generated);
        look = {static_cast<int>(g.base), static_cast<int>(g.light), static_cast<int>(g.dot)};
    }
    const Shape disc = Circle(c, 108);
    p.Fill(Grow(disc, 8), Rgb(0x4b3f63));
    p.FillGradient(disc, Rgb(look.base), Rgb(look.light), 20, 236);
    const int confetti[] = {0xff5252, 0xffeb3b, 0x69f0ae, 0x40c4ff, 0xe040fb};
    for (int i = 0; i < 14; ++i) {
        // A fixed scatter inside the disc (golden angle spiral).
        const float r = 88.0f * std::sqrt((static_cast<float>(i) + 0.5f) / 14.0f);
        // The radii run from about 17 for the first mark to 86 for the last. Even with the largest
        // stars the marks stay within about 105, inside the disc's 108.
        const float a = static_cast<float>(i) * 2.39996f;
        const vec2 q = c + r * vec2(std::cos(a), std::sin(a));
        // Sizes cycle through 10, 14 and 18 while confetti colours cycle through five, so no size
        // and colour pair repeats within the 14 marks.
        const float s = 10.0f + static_cast<float>(i % 3) * 4.0f;
        Shape mark;
        vec4 color = Rgb(look.dot);
        // -1 matches none of the mark numbers, so a named pattern is chosen by its name alone.
        // Generated marks other than 1, 2 and 3 get the four-pointed sparkle.
        const int generatedMarks = generated ? GlitterLookFor(*generated).marks : -1;
        if (pattern == "stars" || generatedMarks == 1) {
            mark = Star(q, 5, s * 1.3f, s * 0.55f);
        } else if (pattern == "hearts") {
            mark = HeartShape(q, s / 16.0f);
        } else if (pattern == "confetti") {
            mark = Segment(q - vec2(s * 0.6f, s * 0.3f), q + vec2(s * 0.6f, s * 0.3f), 4);
            color = Rgb(confetti[i % 5]);
        } else if (pattern == "snowflakes") {
            mark = Union(Union(Segment(q - vec2(s, 0), q + vec2(s, 0), 2.5f),
                               Segment(q - vec2(s * 0.5f, s * 0.87f), q + vec2(s * 0.5f, s * 0.87f), 2.5f)),
                         Segment(q - vec2(-s * 0.5f, s * 0.87f), q + vec2(-s * 0.5f, s * 0.87f), 2.5f));
        } else if (pattern == "gold_dust" || generatedMarks == 2) {
            mark = Circle(q, s * 0.35f);
        } else if (generatedMarks == 3) {
            mark = Segment(q - vec2(s * 0.5f, 0), q + vec2(s * 0.5f, 0), 3);
        } else {
            mark = Star(q, 4, s * 1.2f, s * 0.3f);
        }
        p.Fill(mark, color);
    }
    p.Fill(Circle({92, 176}, 16), Rgb(0xffffff, 0.45f));
    return p.ToTexture();
}

}  // namespace

std::shared_ptr<Texture> ItemPicture(const std::string& id) {
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    // Painted when first shown: a shop nobody opens paints nothing.
    auto tex = Texture::Painted(kSize, kSize, [id] {
        // For example, "pic_candle_star_unfilled" loses "pic_", then "candle_", then the suffix,
        // and ends as Candle("star", false). Glitter returns before the suffix is looked at, so it
        // has no unfilled form. The lambda holds its own copy of the id because it may run long
        // after the call.
        std::string name = id.rfind("pic_", 0) == 0 ? id.substr(4) : id;
        if (name.rfind("glitter_", 0) == 0) return Glitter(name.substr(8))->Pixels();
        if (name.rfind("candle_", 0) == 0) name = name.substr(7);
        const std::string suffix = "_unfilled";
        const bool unfilled = name.size() > suffix.size() && name.ends_with(suffix);
        if (unfilled) name.resize(name.size() - suffix.size());
        return Candle(name, !unfilled)->Pixels();
    });
    // Clamping stops filtering at an edge from blending in pixels of the opposite side.
    tex->wrap = TextureWrap::Clamp;
    cache.emplace(id, tex);
    return tex;
}

}  // namespace wx
