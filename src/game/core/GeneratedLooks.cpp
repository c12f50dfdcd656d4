/*
 * Derives candle and glitter looks from a number by plain arithmetic, with no random state, so the
 * same number gives the same look wherever it is asked for. GeneratedIndex reads the number from
 * an id; the look functions treat negatives as 0.
 */
#include "game/core/GeneratedLooks.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace wx {

namespace {

// Pastels first, deep and metallic tones last.
constexpr std::array<uint32_t, 12> kWax = {0x9ad0ff, 0xb7f0a8, 0xffd59a, 0xd7b5ff, 0xff9ec7, 0x7fe0d6,
                                           0xff8a65, 0x7986cb, 0xe57373, 0x4db6ac, 0xffca28, 0xe0c060};

// Moves each channel halfway to white: 0x9ad0ff becomes 0xcce7ff.
uint32_t Lighter(uint32_t rgb) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const uint32_t c = (rgb >> shift) & 0xffu;
        out |= ((c + 0xffu) / 2) << shift;
    }
    return out;
}

}  // namespace

std::optional<int> GeneratedIndex(const std::string& id, const std::string& prefix) {
    const std::string head = prefix + "gen_";
    // Six digits at most keep n to 999999, so the sum below cannot overflow.
    if (id.rfind(head, 0) != 0 || id.size() == head.size() || id.size() > head.size() + 6)
        return std::nullopt;
    int n = 0;
    for (size_t i = head.size(); i < id.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(id[i]))) return std::nullopt;
        n = n * 10 + (id[i] - '0');
    }
    return n;
}

GeneratedCandleLook CandleLookFor(int n) {
    GeneratedCandleLook look;
    const int k = std::max(n, 0);
    // Cycles through 3 … 9 tips while the corners cut deeper with the number.
    look.points = 3 + k % 7;
    // The ratio reaches its floor of 0.42 at number 12.
    look.inner = std::clamp(0.82f - 0.035f * static_cast<float>(k), 0.42f, 0.82f);
    look.wax = kWax[static_cast<size_t>(k) % kWax.size()];
    look.light = Lighter(look.wax);
    return look;
}

GeneratedGlitterLook GlitterLookFor(int n) {
    GeneratedGlitterLook look;
    const int k = std::max(n, 0);
    // Steps of 5 share no factor with 12, so twelve numbers in a row get different colours.
    look.base = kWax[static_cast<size_t>(k * 5 + 3) % kWax.size()];
    look.light = Lighter(look.base);
    look.dot = k % 3 == 2 ? 0xfff3b0 : 0xffffff;
    look.marks = k % 4;
    look.density = 140 + 15 * std::min(k, 16);
    look.seed = 29u + 2u * static_cast<uint32_t>(k);
    return look;
}

}  // namespace wx
