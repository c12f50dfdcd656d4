/*
 * Draws the UI's icons, switches, dial and item frames in code, with no image files. A getter
 * keeps its picture in a static slot and passes it to Cached with a drawing function, so later
 * calls return the same shared texture and a change made to it shows wherever it is used. Many
 * icons paint a grown dark copy of their shape first and the shape itself on top, which leaves an
 * even outline. Coordinates are pixels with y up, so negative shadow offsets fall downwards.
 */
#include "game/ui/UiSprites.h"

#include "engine/render/Color.h"
#include "game/ui/UiPaint.h"

#include <cmath>
#include <functional>

namespace wx::UiSprites {

using namespace paint;
using glm::vec2;
using glm::vec4;

namespace {

// Each picture is made on first use and then shared; it is painted when first shown.
Sprite Cached(Sprite& slot, int width, int height, Sprite (*draw)()) {
    if (!slot) {
        // The drawing function builds a temporary texture from which just the pixels are taken.
        // Its Picture must therefore have the same width and height as given here, and the clamp
        // mode has to be set again on the lasting texture.
        slot = Texture::Painted(width, height, [draw] { return draw()->Pixels(); });
        slot->wrap = TextureWrap::Clamp;
    }
    return slot;
}

constexpr float kPi = 3.14159265358979f;
// Angles run counter-clockwise from +x, so 90 is straight up.
vec2 Polar(vec2 c, float r, float deg) {
    return c + r * vec2(std::cos(deg * kPi / 180.0f), std::sin(deg * kPi / 180.0f));
}

// The outer box spans y 12 to 152 and the inner one 24 to 144, so the rim is 12 pixels at the
// bottom, 8 at the top and 10 at the sides. The space under the box holds the shadow, which
// reaches down to about y = 4.5. The locked, selected and ad frames repeat these two boxes; keep
// them equal, or a slot will appear to jump when its state changes.
Sprite Frame(int fill, int rim) {
    Picture p(160, 160);
    const Shape box = Box({80, 82}, {70, 70}, 26);
    p.Shadow(box, {0, -6}, 3, Rgb(0x000000, 0.25f));
    p.Fill(box, Rgb(rim));
    p.FillGradient(Box({80, 84}, {60, 60}, 20), Rgb(fill), glm::mix(Rgb(fill), vec4(1), 0.35f), 20, 144);
    return p.ToTexture();
}

}  // namespace

Sprite Coin() {
    static Sprite s;
    return Cached(s, 128, 128, [] {
        Picture p(128, 128);
        // The dark disc sits 6 pixels lower than the face and is 2 larger, so it shows as an edge
        // 8 pixels thick at the bottom (y 2 to 10) and is covered at the top.
        p.Fill(Circle({64, 60}, 58), Rgb(0xc47a00));
        p.FillGradient(Circle({64, 66}, 56), Rgb(0xffb300), Rgb(0xffe066), 10, 122);
        p.Fill(Outline(Circle({64, 66}, 40), 6), Rgb(0xd98e00));
        p.Fill(Box({64, 66}, {9, 24}, 4), Rgb(0xfff3b0));
        p.Fill(Circle({44, 92}, 8), Rgb(0xffffff, 0.7f));
        return p.ToTexture();
    });
}

Sprite Gear() {
    static Sprite s;
    return Cached(s, 128, 128, [] {
        Picture p(128, 128);
        const vec2 c{64, 64};
        // Eight teeth, 45° apart, are joined to a disc of radius 38. They start at radius 30,
        // inside the disc, so no gap shows at their roots.
        Shape gear = Circle(c, 38);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 45.0f;
            gear = Union(gear, Segment(Polar(c, 30, a), Polar(c, 50, a), 11));
        }
        gear = Subtract(gear, Circle(c, 17));
        // Growing the gear also narrows its hole, from radius 17 to 12, so the dark outline runs
        // round the inside too.
        p.Fill(Grow(gear, 5), Rgb(0x3d2a6b));
        p.Fill(gear, Rgb(0xffffff));
        return p.ToTexture();
    });
}

Sprite ShopBag() {
    static Sprite s;
    return Cached(s, 128, 128, [] {
        Picture p(128, 128);
        const Shape bag = Box({64, 52}, {44, 40}, 12);
        // The box cuts the circle off below y = 84, and the outline also follows that flat cut.
        // The bag reaches y = 92 and is painted after the handle, which hides the cut and makes
        // the handle rise from behind it.
        const Shape handle = Outline(Subtract(Circle({64, 92}, 22), Box({64, 70}, {40, 14})), 10);
        p.Fill(Grow(Union(bag, handle), 5), Rgb(0x3d2a6b));
        p.Fill(handle, Rgb(0xffffff));
        p.FillGradient(bag, Rgb(0xff4f8b), Rgb(0xff8fb6), 12, 92);
        p.Fill(Star({64, 52}, 5, 20, 9), Rgb(0xffffff));
        return p.ToTexture();
    });
}

Sprite AdIcon() {
    static Sprite s;
    return Cached(s, 128, 96, [] {
        Picture p(128, 96);
        const Shape body = Box({64, 48}, {56, 40}, 16);
        p.Fill(Grow(body, 4), Rgb(0x7a4a00));
        p.FillGradient(body, Rgb(0xffa000), Rgb(0xffd54f), 8, 88);
        p.Fill(Polygon({{50, 26}, {50, 70}, {88, 48}}), Rgb(0xffffff));
        return p.ToTexture();
    });
}

Sprite Lock() {
    static Sprite s;
    return Cached(s, 128, 128, [] {
        Picture p(128, 128);
        // Cutting at the circle's centre leaves the upper half, and the 12 pixel outline spreads 6
        // to either side, giving a bow between radii 20 and 32. The body is painted later, over
        // the bow's lower part.
        const Shape shackle = Outline(Subtract(Circle({64, 76}, 26), Box({64, 50}, {40, 26})), 12);
        const Shape body = Box({64, 46}, {38, 32}, 10);
        p.Fill(Grow(Union(body, shackle), 5), Rgb(0x4a4a5a));
        p.Fill(shackle, Rgb(0xc8c8d4));
        p.FillGradient(body, Rgb(0x8a8aa0), Rgb(0xb8b8cc), 14, 78);
        p.Fill(Union(Circle({64, 52}, 8), Box({64, 38}, {4, 10}, 2)), Rgb(0x4a4a5a));
        return p.ToTexture();
    });
}

Sprite Hand() {
    static Sprite s;
    return Cached(s, 160, 200, [] {
        Picture p(160, 200);
        // A pointing hand seen from the back: palm, folded fingers, index finger up.
        Shape hand = Box({84, 70}, {44, 46}, 26);
        // The strokes are joined into one shape before painting. Painted one by one, overlapping
        // shadows would add up: 0.3 over 0.3 gives 0.51. This stroke sets the picture's height:
        // its tip is at 178 + 15 = 193, and the outline brings it to 199 of 200.
        hand = Union(hand, Segment({74, 110}, {74, 178}, 15));
        hand = Union(hand, Segment({104, 106}, {108, 124}, 13));
        hand = Union(hand, Segment({124, 96}, {128, 110}, 12));
        hand = Union(hand, Segment({46, 80}, {26, 112}, 13));
        p.Shadow(hand, {6, -8}, 6, Rgb(0x000000, 0.3f));
        p.Fill(Grow(hand, 6), Rgb(0x3d2a6b));
        p.FillGradient(hand, Rgb(0xf4c7a1), Rgb(0xffe3cc), 20, 190);
        p.Fill(Box({74, 176}, {9, 6}, 5), Rgb(0xffffff, 0.8f));
        return p.ToTexture();
    });
}

Sprite SoundIcon() {
    static Sprite s;
    return Cached(s, 128, 128, [] {
        Picture p(128, 128);
        Shape spk = Union(Box({34, 64}, {16, 18}, 4), Polygon({{34, 64}, {70, 100}, {70, 28}}));
        // Both waves are 8 pixels thick with 8 between them. The outline of 4 grows from both
        // sides and meets at radius 32, so the gap is filled with the dark colour.
        const Shape waves = Union(Arc({70, 64}, 20, 28, -45, 45), Arc({70, 64}, 36, 44, -45, 45));
        p.Fill(Grow(Union(spk, waves), 4), Rgb(0x3d2a6b));
        p.Fill(Union(spk, waves), Rgb(0xffffff));
        return p.ToTexture();
    });
}

Sprite VibrationIcon() {
    static Sprite s;
    return Cached(s, 128, 128, [] {
        Picture p(128, 128);
        // The cut-out is 2 pixels above the phone's centre, leaving 14 pixels below it, 10 above
        // and 8 at the sides.
        const Shape phone = Subtract(Box({64, 64}, {24, 42}, 8), Box({64, 66}, {16, 30}, 3));
        // The strokes mirror each other about x = 64, at 40 and 54 pixels from it; move them in
        // pairs.
        Shape shake = Union(Segment({24, 46}, {24, 82}, 5), Segment({104, 46}, {104, 82}, 5));
        shake = Union(shake, Union(Segment({10, 54}, {10, 74}, 4), Segment({118, 54}, {118, 74}, 4)));
        p.Fill(Grow(Union(phone, shake), 4), Rgb(0x3d2a6b));
        p.Fill(Union(phone, shake), Rgb(0xffffff));
        return p.ToTexture();
    });
}

Sprite SwitchOn() {
    static Sprite s;
    return Cached(s, 200, 100, [] {
        Picture p(200, 100);
        // A corner radius equal to the half height makes the ends full half circles. SwitchOff
        // uses the same pill and mirrors the knob about x = 100, from 150 to 50, so swapping the
        // two pictures moves nothing but the knob.
        const Shape pill = Box({100, 50}, {94, 44}, 44);
        p.Fill(Grow(pill, 4), Rgb(0x1e7a34));
        p.FillGradient(pill, Rgb(0x34c759), Rgb(0x6ee68c), 6, 94);
        p.Shadow(Circle({150, 50}, 36), {0, -4}, 4, Rgb(0x000000, 0.25f));
        p.Fill(Circle({150, 50}, 36), Rgb(0xffffff));
        return p.ToTexture();
    });
}

Sprite SwitchOff() {
    static Sprite s;
    return Cached(s, 200, 100, [] {
        Picture p(200, 100);
        const Shape pill = Box({100, 50}, {94, 44}, 44);
        p.Fill(Grow(pill, 4), Rgb(0x6b6b7a));
        p.FillGradient(pill, Rgb(0xa0a0b0), Rgb(0xc4c4d0), 6, 94);
        p.Shadow(Circle({50, 50}, 36), {0, -4}, 4, Rgb(0x000000, 0.25f));
        p.Fill(Circle({50, 50}, 36), Rgb(0xffffff));
        return p.ToTexture();
    });
}

Sprite RetryIcon() {
    static Sprite s;
    return Cached(s, 128, 128, [] {
        Picture p(128, 128);
        // The ring leaves a 70° gap from 350° round to 60°. The arrow head sits at the 60° end and
        // points into the gap, so the arrow reads as turning clockwise.
        const Shape ring = Arc({64, 64}, 30, 44, 60, 350);
        const Shape head = Polygon({{84, 104}, {120, 82}, {88, 66}});
        p.Fill(Grow(Union(ring, head), 5), Rgb(0x1e5a8a));
        p.Fill(Union(ring, head), Rgb(0xffffff));
        return p.ToTexture();
    });
}

Sprite CloseIcon() {
    static Sprite s;
    return Cached(s, 96, 96, [] {
        Picture p(96, 96);
        const Shape disc = Circle({48, 48}, 44);
        p.Fill(disc, Rgb(0x3d2a6b));
        // Radius 38 on a disc of 44 leaves a 6 pixel rim.
        p.Fill(Circle({48, 48}, 38), Rgb(0xff5a5a));
        p.Fill(Union(Segment({32, 32}, {64, 64}, 6), Segment({32, 64}, {64, 32}, 6)), Rgb(0xffffff));
        return p.ToTexture();
    });
}

Sprite StackIcon() {
    static Sprite s;
    return Cached(s, 128, 128, [] {
        Picture p(128, 128);
        const int colors[] = {0xff6fa5, 0xffc94f, 0x6fd3ff};
        for (int i = 0; i < 3; ++i) {
            // Centres fall at 28, 64 and 100. A candle is 14 wide to either side, or 18 with its
            // outline, so neighbouring outlines just touch at x = 46 and x = 82.
            const float x = 28.0f + 36.0f * static_cast<float>(i);
            const Shape candle = Box({x, 50}, {14, 36}, 6);
            p.Fill(Grow(candle, 4), Rgb(0x3d2a6b));
            p.FillGradient(candle, Rgb(colors[i]), glm::mix(Rgb(colors[i]), vec4(1), 0.4f), 14, 86);
            // The flame starts at y = 88, above the candle's top at 86 but over its outline, which
            // ends at 90, so the two look joined.
            p.Fill(Polygon({{x, 112}, {x - 8, 96}, {x, 88}, {x + 8, 96}}), Rgb(0xffa000));
        }
        return p.ToTexture();
    });
}

Sprite BonusIcon() {
    static Sprite s;
    return Cached(s, 128, 128, [] {
        Picture p(128, 128);
        p.Fill(Circle({54, 52}, 44), Rgb(0xc47a00));
        p.FillGradient(Circle({54, 56}, 40), Rgb(0xffb300), Rgb(0xffe066), 16, 96);
        p.Fill(Box({54, 56}, {7, 18}, 3), Rgb(0xfff3b0));
        // The shaft reaches y = 98, past the head's base at 94, so no seam shows. The arrow is
        // painted after the coin, and its dark outline separates the two where they overlap.
        const Shape arrow = Union(Polygon({{100, 124}, {124, 94}, {76, 94}}), Box({100, 78}, {9, 20}, 2));
        p.Fill(Grow(arrow, 4), Rgb(0x1e7a34));
        p.Fill(arrow, Rgb(0x4cd964));
        return p.ToTexture();
    });
}

Sprite Dial() {
    static Sprite s;
    return Cached(s, 512, 360, [] {
        // Zone edges at 20° and 60° from straight up, both sides; the ring spans ±110°, the needle's
        // whole swing, with the hub high enough for the ring's ends to stay in the picture.
        Picture p(512, 360);
        // Angles here are measured from +x, so straight up is 90 and the zone edge at 20° to the
        // right of it is 70. From this hub the backing's lowest corner is at 108 - 246·sin 24°,
        // about y = 8, and its top is at 354 of 360.
        const vec2 c{256, 108};
        const float r0 = 150, r1 = 236;
        // The backing goes 10 pixels past the ring on both radii and 4° past both ends, which
        // forms the dark border.
        p.Fill(Arc(c, r0 - 10, r1 + 10, -24, 204), Rgb(0x3d2a6b));
        struct Zone {
            float from, to;
            int color;
        };
        // The zones share their edges, so the ring has no holes. The inner edges are repeated in
        // the separator loop below, and both lists must change together.
        const Zone zones[] = {{-20, 30, 0xff7043},
                              {30, 70, 0xffca28},
                              {70, 110, 0x66dd55},
                              {110, 150, 0xffca28},
                              {150, 200, 0xff7043}};
        for (const Zone& z : zones) p.Fill(Arc(c, r0, r1, z.from, z.to), Rgb(z.color));
        for (float edge : {30.0f, 70.0f, 110.0f, 150.0f})
            p.Fill(Segment(Polar(c, r0, edge), Polar(c, r1, edge), 3), Rgb(0x3d2a6b));
        return p.ToTexture();
    });
}

Sprite DialNeedle() {
    static Sprite s;
    return Cached(s, 64, 256, [] {
        Picture p(64, 256);
        // The triangle's base lies inside the hub circle, so the two join without corners. The
        // hub's centre is at (32, 32), an eighth of the height up; turning the picture about any
        // other point would make the needle swing off its hub.
        const Shape needle = Union(Polygon({{32, 250}, {48, 40}, {16, 40}}), Circle({32, 32}, 26));
        p.Fill(Grow(needle, 4), Rgb(0x3d2a6b));
        p.Fill(needle, Rgb(0xffffff));
        p.Fill(Circle({32, 32}, 12), Rgb(0xff4f8b));
        return p.ToTexture();
    });
}

Sprite Sparkle() {
    static Sprite s;
    return Cached(s, 256, 256, [] {
        Picture p(256, 256);
        // Twelve rays, 14° wide and 30° apart, leave gaps of 16°. Their length of 130 passes the
        // picture's half width of 128, so they run to its edge.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 30.0f;
            p.Fill(Polygon({{128, 128}, Polar({128, 128}, 130, a - 7), Polar({128, 128}, 130, a + 7)}),
                   Rgb(0xffffff, 0.35f));
        }
        // The disc is painted separately so that its alpha adds to the rays: 0.35 over 0.35 gives
        // about 0.58, which makes the middle brighter.
        p.Fill(Circle({128, 128}, 70), Rgb(0xffffff, 0.35f));
        return p.ToTexture();
    });
}

Sprite FrameUnlocked() {
    static Sprite s;
    // The fill is already white, so the gradient towards white leaves it flat. The drawing
    // function must be a plain function pointer, so the colours are written inside the lambda
    // rather than captured.
    return Cached(s, 160, 160, [] { return Frame(0xffffff, 0x8fb8ff); });
}
Sprite FrameLocked() {
    static Sprite s;
    return Cached(s, 160, 160, [] {
        Picture p(160, 160);
        const Shape box = Box({80, 82}, {70, 70}, 26);
        p.Shadow(box, {0, -6}, 3, Rgb(0x000000, 0.25f));
        p.Fill(box, Rgb(0x7d7891));
        p.FillGradient(Box({80, 84}, {60, 60}, 20), Rgb(0xb9b4c9), Rgb(0xd4d0e0), 20, 144);
        // A smaller form of the padlock in Lock. Bow and body share one colour here, so they are
        // painted as a single union and need no order between them.
        const Shape shackle = Outline(Subtract(Circle({80, 96}, 18), Box({80, 78}, {30, 18})), 9);
        const Shape body = Box({80, 70}, {27, 23}, 7);
        p.Fill(Union(body, shackle), Rgb(0x7d7891));
        p.Fill(Circle({80, 72}, 6), Rgb(0xd4d0e0));
        return p.ToTexture();
    });
}
Sprite FrameSelected() {
    static Sprite s;
    return Cached(s, 160, 160, [] {
        Picture p(160, 160);
        const Shape box = Box({80, 82}, {70, 70}, 26);
        p.Shadow(box, {0, -6}, 3, Rgb(0x000000, 0.25f));
        p.Fill(box, Rgb(0x1fa83a));
        p.FillGradient(Box({80, 84}, {60, 60}, 20), Rgb(0xd9ffd9), Rgb(0xffffff), 20, 144);
        // The badge is centred near the upper right corner and reaches x = 154, 4 pixels past the
        // box. It is painted after the frame to lie over its rim.
        p.Fill(Circle({134, 132}, 20), Rgb(0x1fa83a));
        // The two strokes of the tick meet at (132, 124), where their round caps form a smooth
        // corner.
        p.Fill(Union(Segment({124, 132}, {132, 124}, 4), Segment({132, 124}, {144, 140}, 4)), Rgb(0xffffff));
        return p.ToTexture();
    });
}
Sprite FrameAdLocked() {
    static Sprite s;
    return Cached(s, 160, 160, [] {
        Picture p(160, 160);
        const Shape box = Box({80, 82}, {70, 70}, 26);
        p.Shadow(box, {0, -6}, 3, Rgb(0x000000, 0.25f));
        p.Fill(box, Rgb(0xff9800));
        p.FillGradient(Box({80, 84}, {60, 60}, 20), Rgb(0xfff0d0), Rgb(0xffffff), 20, 144);
        // The badge takes the rim's colour and overlaps it, so the two merge into one tab, with a
        // small triangle like the one in AdIcon on top.
        const Shape badge = Box({128, 134}, {24, 17}, 7);
        p.Fill(badge, Rgb(0xff9800));
        p.Fill(Polygon({{121, 124}, {121, 144}, {138, 134}}), Rgb(0xffffff));
        return p.ToTexture();
    });
}

}  // namespace wx::UiSprites
