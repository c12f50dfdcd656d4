// wx_bake_font: bakes the UI font atlas (signed distance field) from a TrueType/OpenType
// collection with stb_truetype. Writes <out>.png (grey, one channel) and <out>.json (metrics in em,
// 1 em = the baked pixel height). The glyphs only Chinese needs lie below the rest, in rows of their
// own written to <out>_cjk.png: a browser playing in English starts without them. Run from the repo root:
//   wx_bake_font [--font FILE] [--size PX] [--padding PX] [--width PX] [--out assets/fonts/ui_atlas]

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/ScreenTexts.h"

namespace {

// Symbols the game shows beyond printable ASCII and the screens' string tables.
const char* const kExtraCharacters = "＋×";

// Turns UTF-8 into code points: the lead byte's high bits give n, the number of continuation
// bytes, and each of those adds six bits. For "×" (C3 97), n is 1 and (3 << 6) | 0x17 gives 0xD7.
// The bound on k keeps a sequence cut off by the end of the string from reading past it.
std::vector<uint32_t> Decode(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
        uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= n && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n) + 1;
    }
    return out;
}

// One glyph on its way to the atlas. BakeSdf fills the size, the pixels (w × h, row by row) and
// xoff/yoff, the bitmap's top left corner relative to the pen with y down; the packing step sets x
// and y, its place in the atlas. A glyph without an outline has w and h 0 and only its advance
// counts.
struct Baked {
    uint32_t cp;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    int x = 0, y = 0;
    float advance = 0;
    std::vector<unsigned char> pixels;
};

// 1D squared distance transform (Felzenszwalb & Huttenlocher) of f into d.
void Edt1d(const std::vector<float>& f, std::vector<float>& d, int n, std::vector<int>& v,
           std::vector<float>& z) {
    // Builds the lower envelope of the parabolas (x - p)² + f[p]: v holds the positions p of those
    // on it, and v[k] is the lowest between z[k] and z[k + 1]. That is why z needs one entry more
    // than v.
    int k = 0;
    v[0] = 0;
    z[0] = -1e20f;
    z[1] = 1e20f;
    for (int q = 1; q < n; ++q) {
        float s = 0;
        while (true) {
            const int p = v[static_cast<size_t>(k)];
            // The x at which the parabola of q meets that of p; q is the lower one to the right of
            // it. With f equal at p = 0 and q = 2 this is (4 - 0) / 4 = 1, halfway between them.
            s = ((f[static_cast<size_t>(q)] + static_cast<float>(q * q)) -
                 (f[static_cast<size_t>(p)] + static_cast<float>(p * p))) /
                static_cast<float>(2 * q - 2 * p);
            if (s > z[static_cast<size_t>(k)] || k == 0) break;
            // The crossing lies at or before the start of the last parabola's stretch, so that one
            // is hidden everywhere: drop it and compare with the one before.
            --k;
        }
        // Only possible with k at 0: the new parabola undercuts the last one left over its whole
        // range, so the envelope starts again from q alone.
        if (s <= z[static_cast<size_t>(k)]) {
            v[0] = q;
            z[0] = -1e20f;
            z[1] = 1e20f;
            k = 0;
            continue;
        }
        ++k;
        v[static_cast<size_t>(k)] = q;
        z[static_cast<size_t>(k)] = s;
        z[static_cast<size_t>(k) + 1] = 1e20f;
    }
    // Reads the envelope from left to right. As q only grows, k never has to go back, which keeps
    // the pass linear; the 1e20 at the end of z stops the search.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<size_t>(k) + 1] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<size_t>(k)];
        d[static_cast<size_t>(q)] = static_cast<float>((q - p) * (q - p)) + f[static_cast<size_t>(p)];
    }
}

// Euclidean distance (pixels) from every pixel to the nearest pixel where `target` is true.
std::vector<float> DistanceTo(const std::vector<bool>& target, int w, int h) {
    // The work buffers serve both columns and rows, so they are sized for the longer side.
    const int n = std::max(w, h);
    std::vector<float> grid(static_cast<size_t>(w * h)), f(static_cast<size_t>(n)), d(static_cast<size_t>(n));
    std::vector<int> v(static_cast<size_t>(n));
    std::vector<float> z(static_cast<size_t>(n) + 1);
    // 1e20 stands for "no target here". If the whole grid has no target, the results stay huge
    // rather than becoming a real distance.
    for (int i = 0; i < w * h; ++i)
        grid[static_cast<size_t>(i)] = target[static_cast<size_t>(i)] ? 0.0f : 1e20f;
    // Columns first, then rows over their results. The values must stay squared until the row pass
    // is done, because it adds the two axes: a target 3 columns and 4 rows away gives 16 after the
    // columns, 9 + 16 = 25 after the rows, and 5 after the root.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y * w + x)];
        Edt1d(f, d, h, v, z);
        for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y * w + x)] = d[static_cast<size_t>(y)];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[static_cast<size_t>(x)] = grid[static_cast<size_t>(y * w + x)];
        Edt1d(f, d, w, v, z);
        for (int x = 0; x < w; ++x)
            grid[static_cast<size_t>(y * w + x)] = std::sqrt(d[static_cast<size_t>(x)]);
    }
    return grid;
}

// stb_truetype's own SDF skips cubic curves, and Noto CJK is a CFF font made of them: rasterise
// at `up`× with the ordinary (cubic-aware) rasteriser and derive the distance field from that.
bool BakeSdf(const stbtt_fontinfo& font, uint32_t cp, float scale, int padding, int up, Baked& g) {
    // The glyph's box in the enlarged raster, relative to the pen with y down, so y0 is usually
    // negative.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&font, static_cast<int>(cp), scale * static_cast<float>(up),
                                scale * static_cast<float>(up), &x0, &y0, &x1, &y1);
    // A character without an outline, such as the space, has an empty box. The caller then sets
    // its size to 0 and keeps the advance.
    if (x1 <= x0 || y1 <= y0) return false;
    // C++ division rounds towards zero, which would cut into the box at negative coordinates. This
    // rounds down instead: -5 / 4 becomes -((5 + 3) / 4) = -2.
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    const int tx0 = floorDiv(x0, up) - padding, ty0 = floorDiv(y0, up) - padding;
    // Adding up - 1 before rounding down rounds up, so the box covers each partly touched output
    // pixel: 9 at 4× gives 12 / 4 = 3. The padding leaves room for the field to fade out around
    // the outline.
    const int tx1 = floorDiv(x1 + up - 1, up) + padding, ty1 = floorDiv(y1 + up - 1, up) + padding;
    g.w = tx1 - tx0;
    g.h = ty1 - ty0;
    g.xoff = tx0;
    g.yoff = ty0;
    const int hw = g.w * up, hh = g.h * up;
    std::vector<unsigned char> hi(static_cast<size_t>(hw * hh), 0);
    // Where the glyph's own box starts inside the padded canvas. With x0 = -5, up = 4 and padding
    // = 8, tx0 is -10 and ox is 35: 32 samples of padding and 3 to line up with the output pixel
    // grid.
    const int ox = x0 - tx0 * up, oy = y0 - ty0 * up;
    stbtt_MakeCodepointBitmap(&font, &hi[static_cast<size_t>(oy * hw + ox)], x1 - x0, y1 - y0, hw,
                              scale * static_cast<float>(up), scale * static_cast<float>(up),
                              static_cast<int>(cp));
    std::vector<bool> inside(hi.size()), outside(hi.size());
    for (size_t i = 0; i < hi.size(); ++i) {
        // Coverage of at least half counts as inside. Each sample is in exactly one of the two
        // masks, so the two distance fields together give a signed distance.
        inside[i] = hi[i] >= 128;
        outside[i] = !inside[i];
    }
    const std::vector<float> toOutside = DistanceTo(outside, hw, hh);
    const std::vector<float> toInside = DistanceTo(inside, hw, hh);
    g.pixels.assign(static_cast<size_t>(g.w * g.h), 0);
    for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x) {
            // Each output pixel averages the signed distances of its up × up samples, positive
            // inside the glyph and negative outside.
            float sum = 0;
            for (int sy = 0; sy < up; ++sy) {
                for (int sx = 0; sx < up; ++sx) {
                    const size_t i = static_cast<size_t>((y * up + sy) * hw + x * up + sx);
                    // Half a sample either way puts the zero on the outline between samples.
                    sum += inside[i] ? toOutside[i] - 0.5f : -(toInside[i] - 0.5f);
                }
            }
            const float dist = sum / static_cast<float>(up * up) / static_cast<float>(up);  // output pixels
            // The outline lies at 128, and `padding` pixels take the value to either end of the
            // byte. With padding 8 a pixel is worth 16 steps: 4 pixels inside gives 192, 8 outside
            // gives 0, and 8 inside gives 256, which the clamp brings to 255.
            const float value = 128.0f + dist * 128.0f / static_cast<float>(padding);
            g.pixels[static_cast<size_t>(y * g.w + x)] =
                static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f));
        }
    }
    return true;
}

}  // namespace

// Collects the characters, bakes each one, packs them once their sizes are known, then writes the
// images and the metrics. Returns 2 for an unknown option and 1 when the font cannot be read or an
// image cannot be written.
int main(int argc, char** argv) {
    std::string fontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::string out = "assets/fonts/ui_atlas";
    float pixelSize = 64;
    int padding = 8;
    int atlasWidth = 1024;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--font")
            fontPath = argv[i + 1];
        else if (a == "--out")
            out = argv[i + 1];
        else if (a == "--size")
            pixelSize = std::stof(argv[i + 1]);
        else if (a == "--padding")
            padding = std::stoi(argv[i + 1]);
        else if (a == "--width")
            atlasWidth = std::stoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }

    std::ifstream in(fontPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot open font %s\n", fontPath.c_str());
        return 1;
    }
    // stbtt_fontinfo keeps a pointer into these bytes instead of a copy, so they must stay alive
    // and unmoved until the last glyph is baked.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    // Takes the first font of a collection; the offset is negative when the data is not a font.
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font, data.data(), offset)) {
        std::fprintf(stderr, "cannot read font %s\n", fontPath.c_str());
        return 1;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font, pixelSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);

    // Sets remove the repeats between texts and keep the code points in ascending order, which is
    // also the order of the glyphs in the JSON. `latin` decides later which part of the atlas a
    // glyph goes to.
    std::set<uint32_t> wanted, latin;
    for (uint32_t c = 32; c < 127; ++c) latin.insert(c);
    for (uint32_t c : Decode(kExtraCharacters)) latin.insert(c);
    wx::ForEachScreenText(wx::Language::English, [&latin](std::string_view text) {
        for (uint32_t c : Decode(std::string(text))) latin.insert(c);
    });
    // `wanted` starts from `latin` so that it contains all of it; what the next pass adds beyond
    // that makes up the second part.
    wanted = latin;
    wx::ForEachScreenText([&wanted](std::string_view text) {
        for (uint32_t c : Decode(std::string(text))) wanted.insert(c);
    });

    std::vector<Baked> glyphs;
    for (uint32_t cp : wanted) {
        // Glyph index 0 is the font's "missing" glyph, which would bake as a placeholder box. The
        // space is let through, since its advance is needed even without a picture.
        if (stbtt_FindGlyphIndex(&font, static_cast<int>(cp)) == 0 && cp != 32) {
            std::fprintf(stderr, "warning: font lacks U+%04X\n", cp);
            continue;
        }
        Baked g;
        g.cp = cp;
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(cp), &adv, &lsb);
        g.advance = static_cast<float>(adv) * scale;
        // Baked at 4× the output size. A glyph with no outline stays in the list with an empty
        // bitmap: the packer skips it, but the JSON still carries its advance.
        if (!BakeSdf(font, cp, scale, padding, 4, g)) g.w = g.h = 0;
        glyphs.push_back(std::move(g));
    }

    // Shelf packing, tallest first, the Latin glyphs' shelves above the CJK ones. The CJK rows start
    // on a multiple of 16, so no mip level below 16 × 16 mixes the two parts.
    const auto pack = [&glyphs, atlasWidth](bool wantLatin, const std::set<uint32_t>& latin, int top) {
        std::vector<Baked*> order;
        // count is 0 or 1 in a set, so the comparison picks the glyphs in `latin` or the ones
        // outside it.
        for (Baked& g : glyphs)
            if (latin.count(g.cp) == static_cast<size_t>(wantLatin)) order.push_back(&g);
        // Similar heights end up on the same shelf, which wastes little space. The stable sort
        // keeps glyphs of equal height in code point order, so the layout is the same on each run.
        std::stable_sort(order.begin(), order.end(),
                         [](const Baked* a, const Baked* b) { return a->h > b->h; });
        // Starting at 1 and stepping by one extra pixel leaves an empty line around each glyph, so
        // that filtering at its edge does not pick up a neighbour.
        int penX = 1, penY = top + 1, shelf = 0;
        for (Baked* g : order) {
            if (g->w == 0) continue;
            // The row is full: the next shelf begins below the tallest glyph of this one.
            if (penX + g->w + 1 > atlasWidth) {
                penX = 1;
                penY += shelf + 1;
                shelf = 0;
            }
            g->x = penX;
            g->y = penY;
            penX += g->w + 1;
            shelf = std::max(shelf, g->h);
        }
        // The bottom of the last shelf with its gap, rounded up to a multiple of 16: 100 becomes
        // 115 / 16 * 16 = 112.
        return (penY + shelf + 1 + 15) / 16 * 16;
    };
    // The order matters: the second part starts at the height the first one returns, and its
    // result is the height of the whole atlas.
    const int latinHeight = pack(true, latin, 0);
    const int atlasHeight = pack(false, latin, latinHeight);
    std::vector<unsigned char> atlas(static_cast<size_t>(atlasWidth) * static_cast<size_t>(atlasHeight), 0);
    for (const Baked& g : glyphs)
        for (int y = 0; y < g.h; ++y)
            std::memcpy(&atlas[static_cast<size_t>(g.y + y) * static_cast<size_t>(atlasWidth) +
                               static_cast<size_t>(g.x)],
                        &g.pixels[static_cast<size_t>(y * g.w)], static_cast<size_t>(g.w));

    const float em = pixelSize;
    nlohmann::json j;
    j["font"] = fontPath.substr(fontPath.find_last_of('/') + 1);
    j["pixelSize"] = pixelSize;
    j["width"] = atlasWidth;
    j["height"] = atlasHeight;
    j["ascent"] = static_cast<float>(ascent) * scale / em;
    j["descent"] = static_cast<float>(descent) * scale / em;
    // The descent is negative below the baseline, so subtracting it adds to the height.
    j["lineHeight"] = static_cast<float>(ascent - descent + lineGap) * scale / em;
    j["sdf"] = true;
    // How far from the outline the field reaches, in em: 8 / 64 = 0.125 by default. A reader needs
    // it to turn pixel values back into distances.
    j["spread"] = static_cast<float>(padding) / em;
    nlohmann::json list = nlohmann::json::array();
    // The bitmap offsets have y down, so the vertical edges change sign: yoff = -40 and h = 50
    // give a bottom of -10 and a top of 40 pixels before the division by em. The plane includes
    // the padding, as the bitmap does.
    for (const Baked& g : glyphs) {
        // Plane: left, bottom, right, top relative to the pen on the baseline, y up, in em.
        list.push_back({{"cp", g.cp},
                        {"x", g.x},
                        {"y", g.y},
                        {"w", g.w},
                        {"h", g.h},
                        {"plane",
                         {static_cast<float>(g.xoff) / em, static_cast<float>(-(g.yoff + g.h)) / em,
                          static_cast<float>(g.xoff + g.w) / em, static_cast<float>(-g.yoff) / em}},
                        {"advance", g.advance / em}});
    }
    j["glyphs"] = list;
    const std::string cjk = out + "_cjk.png";
    // Glyph positions and the height above refer to the whole atlas; `y` is the row where this
    // image begins in it.
    j["parts"] = {{{"png", cjk.substr(cjk.find_last_of('/') + 1)}, {"y", latinHeight}}};

    stbi_write_png_compression_level = 9;
    // Writes a band of full-width rows from the shared atlas buffer, so the two images need no
    // copies of their own.
    const auto write = [atlasWidth, &atlas](const std::string& file, int top, int rows) {
        if (stbi_write_png(file.c_str(), atlasWidth, rows, 1, &atlas[static_cast<size_t>(top) * atlasWidth],
                           atlasWidth))
            return true;
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return false;
    };
    // The metrics are written only after both images, so a failed image leaves no new JSON
    // describing it.
    if (!write(out + ".png", 0, latinHeight) || !write(cjk, latinHeight, atlasHeight - latinHeight)) return 1;
    std::ofstream(out + ".json") << j.dump(1) << "\n";
    std::printf("baked %zu glyphs into %dx%d (%s.png)\n", glyphs.size(), atlasWidth, atlasHeight,
                out.c_str());
    return 0;
}
