/*
 * Paints textures on the CPU, pixel by pixel, from float colours that are rounded to bytes just
 * before they are stored. The random patterns draw on an integer hash of position and seed instead
 * of a running generator, so equal arguments give equal pictures whatever was painted before.
 * Patterns meant to repeat wrap their coordinates at the edges, while the gradient and the rounded
 * shapes switch the texture to clamping.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace wx::ProceduralTextures {

namespace {

glm::u8vec4 ToBytes(const glm::vec4& c) {
    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 becomes 255.5
    // and then 255. Without the clamp a colour outside 0 … 1 could leave the range of a byte,
    // where the cast is undefined.
    const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<uint8_t>(v.r), static_cast<uint8_t>(v.g), static_cast<uint8_t>(v.b),
            static_cast<uint8_t>(v.a)};
}

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so the overflow here is harmless and gives the same
    // value on every platform.
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Random01(uint32_t x, uint32_t y, uint32_t seed) {
    // 24 bits are as many as a float holds exactly, so the result covers 0 to 1 with both ends
    // included.
    return static_cast<float>(Hash(x, y, seed) & 0xffffff) / 16777215.0f;
}

}  // namespace

std::shared_ptr<Texture> Checker(int size, int cells, glm::vec4 a, glm::vec4 b) {
    auto tex = std::make_shared<Texture>(size, size);
    // More cells than pixels would make the division 0, and x / cell below needs a divisor of at
    // least 1.
    const int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) tex->SetPixel(x, y, ToBytes(((x / cell + y / cell) % 2 == 0) ? a : b));
    tex->filter = TextureFilter::Nearest;
    return tex;
}

std::shared_ptr<Texture> Noise(int size, int scale, glm::vec4 a, glm::vec4 b, uint32_t seed) {
    auto tex = std::make_shared<Texture>(size, size);
    scale = std::max(1, scale);
    const auto s = static_cast<uint32_t>(scale);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel to noise cell: with size 64 and scale 4, x = 24 gives fx = 1.5, which is cell
            // 1, halfway across.
            const float fx = static_cast<float>(x) * static_cast<float>(scale) / static_cast<float>(size);
            const float fy = static_cast<float>(y) * static_cast<float>(scale) / static_cast<float>(size);
            const auto ix = static_cast<uint32_t>(fx), iy = static_cast<uint32_t>(fy);
            float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
            // Smoothstep flattens the blend at both ends of a cell, so no creases show along the
            // cell borders; 0.25 becomes about 0.16.
            tx = tx * tx * (3 - 2 * tx);
            ty = ty * ty * (3 - 2 * ty);
            // The modulo makes the last cell blend towards the first one (with scale 4, cell 3 has
            // cell 0 as its neighbour), which is what lets the texture tile.
            const float v00 = Random01(ix % s, iy % s, seed), v10 = Random01((ix + 1) % s, iy % s, seed);
            const float v01 = Random01(ix % s, (iy + 1) % s, seed),
                        v11 = Random01((ix + 1) % s, (iy + 1) % s, seed);
            const float v = glm::mix(glm::mix(v00, v10, tx), glm::mix(v01, v11, tx), ty);
            tex->SetPixel(x, y, ToBytes(glm::mix(a, b, v)));
        }
    }
    return tex;
}

std::shared_ptr<Texture> VerticalGradient(int width, int height, glm::vec4 bottom, glm::vec4 top) {
    auto tex = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 lets the last row reach top exactly; a single row takes bottom
        // and avoids dividing by zero.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const glm::u8vec4 c = ToBytes(glm::mix(bottom, top, t));
        for (int x = 0; x < width; ++x) tex->SetPixel(x, y, c);
    }
    // Repeating would let linear filtering mix the top colour into the bottom edge and the other
    // way round.
    tex->wrap = TextureWrap::Clamp;
    tex->mipmaps = false;
    return tex;
}

std::shared_ptr<Texture> Glitter(int size, int count, glm::vec4 tint, uint32_t seed) {
    auto tex = std::make_shared<Texture>(size, size, glm::u8vec4{0, 0, 0, 0});
    for (int i = 0; i < count; ++i) {
        const auto ui = static_cast<uint32_t>(i);
        // The second argument, 1 to 4, separates the draws, so a dot's place, radius and
        // brightness do not follow one another.
        const float cx = Random01(ui, 1, seed) * static_cast<float>(size);
        const float cy = Random01(ui, 2, seed) * static_cast<float>(size);
        const float r = 0.8f + Random01(ui, 3, seed) * 1.8f;
        const float bright = 0.6f + 0.4f * Random01(ui, 4, seed);
        // The radius lies between 0.8 and 2.6 pixels, so the reach is 2 to 4.
        const int reach = static_cast<int>(std::ceil(r + 1));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                // Dots crossing an edge continue on the opposite side, so the pattern tiles.
                // Adding size first keeps the left operand of % from going negative.
                const int px = (static_cast<int>(cx) + dx + size) % size,
                          py = (static_cast<int>(cy) + dy + size) % size;
                const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                const float a = std::clamp(1.0f - d / r, 0.0f, 1.0f) * bright;
                if (a <= 0) continue;
                const glm::u8vec4 old = tex->GetPixel(px, py);
                // Taking the larger alpha keeps a faint dot from dimming a brighter one it
                // overlaps.
                const float alpha = std::max(static_cast<float>(old.a) / 255.0f, a);
                tex->SetPixel(px, py, ToBytes(glm::vec4(glm::vec3(tint), alpha)));
            }
        }
    }
    return tex;
}

std::shared_ptr<Texture> RoundedRect(int width, int height, float radius) {
    auto tex = std::make_shared<Texture>(width, height, glm::u8vec4{255, 255, 255, 0});
    const glm::vec2 half(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Folding the pixel's centre into one quadrant lets a single corner stand for all
            // four.
            const glm::vec2 p =
                glm::abs(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - half);
            const glm::vec2 q = p - (half - radius);
            // Signed distance to the outline, negative inside. At 16 × 16 with radius 4, pixel (0,
            // 0) has q = (3.5, 3.5) and a distance of about 0.95, so alpha 0; pixel (0, 8) gets
            // -0.5, so alpha 1.
            const float dist = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            const float a = std::clamp(0.5f - dist, 0.0f, 1.0f);
            tex->SetPixel(x, y, ToBytes({1, 1, 1, a}));
        }
    }
    tex->wrap = TextureWrap::Clamp;
    return tex;
}

std::shared_ptr<Texture> Circle(int size) {
    // With this radius the straight sides shrink to nothing and the distance is measured from the
    // centre.
    return RoundedRect(size, size, static_cast<float>(size) * 0.5f);
}

}  // namespace wx::ProceduralTextures
