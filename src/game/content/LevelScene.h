#pragma once
// The level scene: the rig plus one unique level's objects.

#include "game/content/LevelRig.h"

namespace wx {

struct LevelData;

/// Builds the rig, applies the level's look and places its objects.
LevelRig BuildLevelScene(Scene& scene, GameSettings& settings, const LevelData& level);

}  // namespace wx
