#pragma once
// Looks made from a number rather than drawn by hand, so the catalogues can grow without new art:
// "gen_N" in a candle or glitter id. A higher number gives a busier look, so the catalogue's later
// items (offered later) are the showier ones.

#include <cstdint>
#include <optional>
#include <string>

namespace wx {

struct GeneratedCandleLook {
    int points = 5;      ///< tips of the star outline (many shallow tips read as a fluted pillar)
    float inner = 0.6f;  ///< inner corners over the tips' radius
    uint32_t wax = 0;    ///< the picture's wax colour
    uint32_t light = 0;  ///< its highlight
};

struct GeneratedGlitterLook {
    uint32_t base = 0, light = 0, dot = 0;  ///< the picture's disc, its highlight and the marks
    int marks = 0;                          ///< mark shape: 0 diamond, 1 star, 2 dot, 3 dash
    int density = 0;                        ///< flecks of the station's texture
    uint32_t seed = 0;                      ///< their scatter
};

/// N of an id whose tail after `prefix` is "gen_N" (N a whole number from 0); nothing otherwise.
std::optional<int> GeneratedIndex(const std::string& id, const std::string& prefix);

GeneratedCandleLook CandleLookFor(int n);
GeneratedGlitterLook GlitterLookFor(int n);

}  // namespace wx
