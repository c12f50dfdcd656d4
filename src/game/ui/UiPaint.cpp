/*
 * Shapes are closures that return a signed distance, and the combining functions wrap them in
 * further closures holding copies of their inputs. Picture samples a shape at pixel centres, turns
 * distance into coverage and blends the colour over what is already there, so the order of
 * painting decides what lies on top. ToTexture finally rounds the float pixels to 8-bit RGBA.
 */
#include "game/ui/UiPaint.h"

#include <algorithm>
#include <cmath>

namespace wx::paint {

namespace {
constexpr float kPi = 3.14159265358979f;
// The edge is one pixel wide: distance -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}
}  // namespace

Shape Circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

// The box is shrunk by the radius, measured, then grown back, which rounds the corners. With half
// size (9, 24) and radius 4, a point 11 to the right of the centre gives q = (6, -20) and a
// distance of 6 - 4 = 2. The radius should not exceed the smaller half size.
Shape Box(glm::vec2 c, glm::vec2 half, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - c) - (half - radius);
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth) {
    return [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Clamping t to the ends makes the round caps; a segment of zero length becomes a circle.
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + ab * t)) - halfWidth;
    };
}

// The distance is that to the nearest edge, and its sign comes from counting the edges crossed by
// a ray going right. Starting j at the last point closes the outline. An empty list skips the loop
// and counts as far outside.
Shape Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const glm::vec2 e = v[j] - v[i], w = p - v[i];
            const float len2 = glm::dot(e, e);
            const float t = len2 > 0 ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
            d = std::min(d, glm::length(w - e * t));
            // This test comes first because it rules out horizontal edges, whose height difference
            // would be a zero divisor below. Its strict comparison also counts a shared corner
            // once.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

// Outer and inner points alternate every 180/n degrees: with n = 5 and turn 90 they fall at 90,
// 126, 162 and so on.
Shape Star(glm::vec2 c, int n, float outer, float inner, float turn) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < n * 2; ++i) {
        const float a = (turn + 180.0f * static_cast<float>(i) / static_cast<float>(n)) * kPi / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(pts));
}

Shape Arc(glm::vec2 c, float r0, float r1, float startDeg, float endDeg) {
    const float mid = (r0 + r1) * 0.5f, half = (r1 - r0) * 0.5f;
    const float a0 = startDeg * kPi / 180.0f, a1 = endDeg * kPi / 180.0f;
    const glm::vec2 e0(std::cos(a0), std::sin(a0)), e1(std::cos(a1), std::sin(a1));
    const Shape cap0 = Segment(c + e0 * r0, c + e0 * r1, 0.0f),
                cap1 = Segment(c + e1 * r0, c + e1 * r1, 0.0f);
    return [=](glm::vec2 p) {
        const glm::vec2 q = p - c;
        // atan2 gives -180° to 180°, so the angle is raised by full turns until it reaches the
        // start. For an arc from 60° to 350°, a point at -20° becomes 340° and is inside. The
        // start must be below the end and no less than -180°.
        float angle = std::atan2(q.y, q.x);
        while (angle < a0) angle += 2.0f * kPi;
        const float ring = std::abs(glm::length(q) - mid) - half;
        if (angle <= a1) return ring;
        // Outside the sector's angles: the distance to the nearer straight edge.
        return std::max(ring, std::min(cap0(p), cap1(p)));
    };
}

Shape Union(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
// Negating b turns its inside out. Like the min in Union, max keeps the distance from changing
// faster than one per pixel, which ForCovered depends on.
Shape Subtract(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
// The band is centred on the edge: width 6 on a circle of radius 40 covers radii 37 to 43.
Shape Outline(Shape s, float width) {
    return [=](glm::vec2 p) { return std::abs(s(p)) - width * 0.5f; };
}
Shape Grow(Shape s, float px) {
    return [=](glm::vec2 p) { return s(p) - px; };
}

Picture::Picture(int w, int h) : _w(w), _h(h), _px(static_cast<size_t>(w * h), glm::vec4(0.0f)) {}

// Coordinates are not checked here; ForCovered keeps them inside the picture. Half-transparent
// white over opaque black gives alpha 1 and grey 0.5.
void Picture::Blend(int x, int y, glm::vec4 c) {
    glm::vec4& d = _px[static_cast<size_t>(y * _w + x)];
    const float a = c.a + d.a * (1.0f - c.a);
    // Two fully transparent colours would otherwise divide by zero.
    if (a <= 0.0f) return;
    const glm::vec3 rgb = (glm::vec3(c) * c.a + glm::vec3(d) * d.a * (1.0f - c.a)) / a;
    d = glm::vec4(rgb, a);
}

void Picture::Fill(const Shape& s, glm::vec4 color) {
    FillGradient(s, color, color, 0.0f, 1.0f);
}

void Picture::FillGradient(const Shape& s, glm::vec4 bottom, glm::vec4 top, float y0, float y1) {
    ForCovered(s, 0.5f, [&](int x, int y, float d) {
        const float fy = static_cast<float>(y) + 0.5f;
        // Equal y0 and y1 give the bottom colour throughout.
        const float t = y1 != y0 ? std::clamp((fy - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        const glm::vec4 c = glm::mix(bottom, top, t);
        const float cov = Coverage(d);
        if (cov > 0.0f) Blend(x, y, {glm::vec3(c), c.a * cov});
    });
}

void Picture::ForCovered(const Shape& s, float reach,
                         const std::function<void(int, int, float)>& pixel) const {
    // Distances change by at most one per pixel, so a block whose centre lies farther outside than
    // its half diagonal plus the reach has no pixel to paint.
    constexpr int kBlock = 8;
    // For a reach of 0.5 this is 5.66 + 0.5, about 6.16 pixels. A larger block needs no other
    // change, but a shape whose distance grows faster than one per pixel would lose blocks.
    const float skip = static_cast<float>(kBlock) * 0.7072f + reach;
    for (int by = 0; by < _h; by += kBlock)
        for (int bx = 0; bx < _w; bx += kBlock) {
            const glm::vec2 centre(static_cast<float>(bx) + kBlock * 0.5f,
                                   static_cast<float>(by) + kBlock * 0.5f);
            if (s(centre) > skip) continue;
            for (int y = by; y < std::min(by + kBlock, _h); ++y)
                for (int x = bx; x < std::min(bx + kBlock, _w); ++x)
                    pixel(x, y, s({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
        }
}

// Alpha falls evenly across the edge: softness 6 fades from 3 pixels inside to 3 outside, hence a
// reach of half the softness. The moved shape refers to s and must not outlive this call.
void Picture::Shadow(const Shape& s, glm::vec2 offset, float softness, glm::vec4 color) {
    const float soft = std::max(softness, 1.0f);
    const Shape moved = [&s, offset](glm::vec2 p) { return s(p - offset); };
    ForCovered(moved, soft * 0.5f, [&](int x, int y, float d) {
        const float cov = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
        if (cov > 0.0f) Blend(x, y, {glm::vec3(color), color.a * cov});
    });
}

std::shared_ptr<Texture> Picture::ToTexture() const {
    std::vector<uint8_t> rgba(static_cast<size_t>(_w * _h * 4));
    for (size_t i = 0; i < _px.size(); ++i)
        for (int k = 0; k < 4; ++k)
            rgba[i * 4 + static_cast<size_t>(k)] =
                static_cast<uint8_t>(std::lround(std::clamp(_px[i][k], 0.0f, 1.0f) * 255.0f));
    auto tex = std::make_shared<Texture>();
    tex->Set(_w, _h, std::move(rgba));
    tex->wrap = TextureWrap::Clamp;
    return tex;
}

}  // namespace wx::paint
