#pragma once
// A designer's check of a level file beyond what loading refuses: objects off the track,
// stations that overlap, a finish line before the last object, a track longer than the limit and
// coins or candles the character cannot reach.

#include "game/content/LevelFile.h"

#include <string>
#include <vector>

namespace wx {

/// Longest track from the start (z = 0) to the finish line, in metres: about 50 s at the
/// shipped starting speed.
inline constexpr float kMaxTrackLength = 450.0f;

struct LevelCheckLimits {
    float minPlayerX = -2.4f, maxPlayerX = 2.4f;  ///< where the character steers
    float maxTrackLength = kMaxTrackLength;
};

struct LevelFinding {
    bool error = false;  ///< an error: the level does not play as meant; otherwise a warning
    int object = -1;     ///< the object's index, or -1 for the level as a whole
    std::string text;
};

std::vector<LevelFinding> CheckLevel(const LevelData& level, const LevelCheckLimits& limits = {});

/// "level_03.json: error: object 12 (coin): ..." for each finding, one a line.
std::string FormatFindings(const LevelData& level, const std::vector<LevelFinding>& findings);

}  // namespace wx
