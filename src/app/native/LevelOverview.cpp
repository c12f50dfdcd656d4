/*
 * Paints a level into an RGBA picture as seen from above, x to the right and z up.
 * DrawLevelOverview first finds the stretch to show, which fixes the canvas size and the
 * metre-to-pixel mapping the later steps share. It then paints the ruler, the platforms, the other
 * objects and last the labels, so later layers cover earlier ones. FreeRow places a label among
 * the rows already taken, so the order in which labels ask decides who gets the nearest place.
 */
#include "app/native/LevelOverview.h"

#include "engine/text/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace wx {

namespace {

constexpr float kPixelsPerMetre = 10.0f;
constexpr int kLabelColumn = 190;  ///< pixels right of the track for the labels
constexpr float kTextPixels = 13.0f;
constexpr int kLineStep = 15;  ///< labels stand at least this far apart
constexpr int kDecorationPriority = 2;

// Lower first: what the run meets, then what it gathers, then the scenery.
int LabelPriority(const std::string& type) {
    if (type == "decoration") return kDecorationPriority;
    return type == "candle" || type == "coin" ? 1 : 0;
}

// The row nearest `wanted`, within `reach` of it and in 0 … `top`, at least a line step from every
// taken row; nothing when there is none.
std::optional<int> FreeRow(const std::set<int>& taken, int wanted, int reach, int top) {
    // Looks outward from the wanted row and tries the row above before the one below, so ties go
    // up.
    for (int d = 0; d <= reach; ++d)
        for (const int y : {wanted + d, wanted - d}) {
            if (y < 0 || y > top) continue;
            // The first taken row above y - 15 is enough to look at: if it also lies below y + 15,
            // it is too close. With row 100 taken and 100 wanted, 101 to 114 and 99 to 86 fail and
            // 115 is returned.
            const auto next = taken.lower_bound(y - kLineStep + 1);
            if (next == taken.end() || *next >= y + kLineStep) return y;
        }
    return std::nullopt;
}

struct Rgb {
    uint8_t r, g, b;
};

Rgb TypeColour(const std::string& type) {
    static const std::map<std::string, Rgb> colours{
        {"candle", {255, 243, 220}},
        {"coin", {255, 201, 74}},
        {"waxDropper", {241, 91, 181}},
        {"glitterStation", {123, 223, 242}},
        {"packagingZone", {255, 140, 170}},
        {"shapeDoor", {255, 179, 71}},
        {"meltingZone", {255, 190, 60}},
        {"burningZone", {230, 80, 40}},
        {"crusher", {90, 80, 110}},
        {"groundSaw", {150, 150, 160}},
        {"knife", {60, 60, 70}},
        {"verticalTurningZone", {110, 200, 255}},
        {"mud", {130, 90, 60}},
        {"finishLine", {30, 30, 30}},
        {"decoration", {190, 230, 200}},
    };
    const auto it = colours.find(type);
    // A type without an entry is drawn in magenta instead of failing.
    return it == colours.end() ? Rgb{200, 0, 200} : it->second;
}

// An opaque white picture with row 0 at the bottom. Shapes and text go through Blend, which clips,
// so callers may pass coordinates outside the picture.
class Canvas {
public:
    Canvas(int w, int h) : _img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255)} {}

    void Blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= _img.width || y >= _img.height || a <= 0) return;
        uint8_t* p = &_img.rgba[(static_cast<size_t>(y) * _img.width + x) * 4];
        // Above 1 the mix would overshoot the colour and could leave the byte range. The alpha
        // byte is not touched and stays 255.
        a = std::min(a, 1.0f);
        p[0] = static_cast<uint8_t>(p[0] + (c.r - p[0]) * a);
        p[1] = static_cast<uint8_t>(p[1] + (c.g - p[1]) * a);
        p[2] = static_cast<uint8_t>(p[2] + (c.b - p[2]) * a);
    }
    // Both corners are painted and may come in either order, so equal corners still give one
    // pixel.
    void Fill(int x0, int y0, int x1, int y1, Rgb c, float a = 1) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Blend(x, y, c, a);
    }
    void Frame(int x0, int y0, int x1, int y1, Rgb c) {
        Fill(x0, y0, x1, y0, c);
        Fill(x0, y1, x1, y1, c);
        Fill(x0, y0, x0, y1, c);
        Fill(x1, y0, x1, y1, c);
    }
    void Line(int x0, int y0, int x1, int y1, Rgb c) {
        // One step per pixel of the longer side leaves no gaps; the minimum of 1 avoids dividing
        // by zero when both ends are the same.
        const int n = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
        for (int i = 0; i <= n; ++i) Blend(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, c, 0.7f);
    }
    OverviewImage& Image() { return _img; }

private:
    OverviewImage _img;
};

// Writes `text` with its baseline at (x, y); ASCII is enough for labels.
void Text(Canvas& canvas, const FontAtlas& font, const OverviewImage& atlas, int x, int y,
          const std::string& text, Rgb c) {
    float pen = static_cast<float>(x);
    for (const unsigned char ch : text) {
        const Glyph* g = font.Find(ch);
        // A character the font lacks is skipped without moving the pen.
        if (!g) continue;
        // The box is rounded outward to whole pixels so that no edge of the glyph is cut off.
        const int gx0 = static_cast<int>(std::floor(pen + g->planeMin.x * kTextPixels));
        const int gx1 = static_cast<int>(std::ceil(pen + g->planeMax.x * kTextPixels));
        const int gy0 = static_cast<int>(std::floor(y + g->planeMin.y * kTextPixels));
        const int gy1 = static_cast<int>(std::ceil(y + g->planeMax.y * kTextPixels));
        for (int py = gy0; py < gy1; ++py)
            for (int px = gx0; px < gx1; ++px) {
                // The half samples at the pixel's centre; the nearest texel is taken, without
                // filtering.
                const float u =
                    g->uvMin.x + (g->uvMax.x - g->uvMin.x) * (px + 0.5f - gx0) / std::max(gx1 - gx0, 1);
                const float v =
                    g->uvMin.y + (g->uvMax.y - g->uvMin.y) * (py + 0.5f - gy0) / std::max(gy1 - gy0, 1);
                const int ax = std::clamp(static_cast<int>(u * atlas.width), 0, atlas.width - 1);
                const int ay = std::clamp(static_cast<int>(v * atlas.height), 0, atlas.height - 1);
                // A grey atlas: the glyph is in the first channel.
                float a = atlas.rgba[(static_cast<size_t>(ay) * atlas.width + ax) * 4] / 255.0f;
                // In a distance field the outline lies near 0.5: up to 0.45 is clear, from 0.55
                // solid, and 0.5 comes out half covered.
                if (font.IsSdf()) a = std::clamp((a - 0.45f) / 0.1f, 0.0f, 1.0f);
                canvas.Blend(px, py, c, a);
            }
        pen += g->advance * kTextPixels;
    }
}

}  // namespace

OverviewImage DrawLevelOverview(const LevelData& level, const FontAtlas& font, const OverviewImage& atlas) {
    // The drawn stretch: every object's position, from a little before the start.
    float minX = -3, maxX = 3, minZ = -2, maxZ = 10;
    for (const LevelObject& o : level.objects) {
        const glm::vec3 half = o.size.value_or(glm::vec3(0.0f)) * 0.5f;
        minX = std::min(minX, o.position.x - half.x);
        maxX = std::max(maxX, o.position.x + half.x);
        minZ = std::min(minZ, o.position.z - half.z);
        maxZ = std::max(maxZ, o.position.z + half.z);
    }
    // The clamp keeps a stray object from blowing up the picture: at most 42 m by 1054 m, about
    // 650 by 10540 pixels with ruler and labels.
    minX = std::max(minX, -20.0f) - 1;
    maxX = std::min(maxX, 20.0f) + 1;
    minZ = std::max(minZ, -50.0f) - 2;
    maxZ = std::min(maxZ, 1000.0f) + 2;
    const int left = 40;  // the ruler
    const int trackWidth = static_cast<int>((maxX - minX) * kPixelsPerMetre);
    const int height = static_cast<int>((maxZ - minZ) * kPixelsPerMetre);
    Canvas canvas(left + trackWidth + kLabelColumn, height);
    auto px = [&](float x) { return left + static_cast<int>((x - minX) * kPixelsPerMetre); };
    auto py = [&](float z) { return static_cast<int>((z - minZ) * kPixelsPerMetre); };

    // Starts at the first multiple of 10 inside the stretch: a minZ of -52 gives -50.
    for (int z = static_cast<int>(std::ceil(minZ / 10)) * 10; z <= maxZ; z += 10) {
        canvas.Fill(left - 6, py(static_cast<float>(z)), left + trackWidth, py(static_cast<float>(z)),
                    {220, 220, 225});
        Text(canvas, font, atlas, 2, py(static_cast<float>(z)) - 4, std::to_string(z), {90, 90, 90});
    }
    // Ground first, the rest over it, in file order.
    for (const LevelObject& o : level.objects) {
        // A platform without a size has no footprint to draw, and the list below leaves platforms
        // out too.
        if (o.type != "platform" || !o.size) continue;
        const glm::vec3 h = *o.size * 0.5f;
        canvas.Fill(px(o.position.x - h.x), py(o.position.z - h.z), px(o.position.x + h.x),
                    py(o.position.z + h.z), {232, 226, 250});
    }
    std::vector<std::pair<float, size_t>> order;
    for (size_t i = 0; i < level.objects.size(); ++i)
        if (level.objects[i].type != "platform") order.push_back({level.objects[i].position.z, i});
    // Pairs compare by z and then by index, so objects are painted along the track, and in file
    // order where z is equal.
    std::stable_sort(order.begin(), order.end());
    for (const auto& [z, i] : order) {
        const LevelObject& o = level.objects[i];
        // An object without a size becomes a solid 0.7 m square; sized ones are translucent, so
        // what lies under them still shows.
        const glm::vec3 h = o.size ? *o.size * 0.5f : glm::vec3(0.35f);
        const int x0 = px(o.position.x - h.x), x1 = px(o.position.x + h.x);
        const int y0 = py(o.position.z - h.z), y1 = py(o.position.z + h.z);
        canvas.Fill(x0, y0, x1, y1, TypeColour(o.type), o.size ? 0.6f : 1.0f);
        canvas.Frame(x0, y0, x1, y1, {60, 60, 60});
    }
    // Labels never overlap. Stations and hazards take their rows first, then candles and coins, each
    // as near its object as the column allows; a decoration is labelled only where a row is free
    // beside it, so a crowd of them never pushes the rest of the track's labels out of place.
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        // The sort is stable, so within one priority the labels still ask for rows by rising z.
        return LabelPriority(level.objects[a.second].type) < LabelPriority(level.objects[b.second].type);
    });
    std::set<int> taken;
    const int labelX = left + trackWidth + 14;
    for (const auto& [z, i] : order) {
        const LevelObject& o = level.objects[i];
        const int reach = LabelPriority(o.type) == kDecorationPriority ? kLineStep : height;
        const std::optional<int> labelY = FreeRow(taken, py(z), reach, height - kLineStep);
        // With no free row in reach the object keeps its footprint but gets neither label nor
        // leader line.
        if (!labelY) continue;
        taken.insert(*labelY);
        canvas.Line(px(o.position.x), py(z), labelX - 4, *labelY + 4, {150, 150, 150});
        // The number is the index in level.objects, with platforms counted, so it leads back to
        // the entry in the level.
        Text(canvas, font, atlas, labelX, *labelY, std::to_string(i) + " " + o.type, {20, 20, 20});
    }
    // Image() returns a reference; without the move the whole pixel buffer would be copied.
    return std::move(canvas.Image());
}

}  // namespace wx
