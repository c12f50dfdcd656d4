#pragma once
// A level seen from above for designers: the track's platforms, every object's footprint in a
// colour of its type, and a label per object ("12 coin") in a column beside the track, joined to
// the object by a leader line (a decoration only where the column has room). The run goes up the
// picture; a ruler marks every 10 m.

#include "game/content/LevelFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wx {

class FontAtlas;

struct OverviewImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  ///< rows bottom first, as WritePng takes them
};

/// Draws `level` with the labels in `font` (its atlas picture as `atlas`, rows bottom first).
OverviewImage DrawLevelOverview(const LevelData& level, const FontAtlas& font, const OverviewImage& atlas);

}  // namespace wx
