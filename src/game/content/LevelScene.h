#pragma once
// A level scene without the session (tests, benchmarks, tools): the rig, one unique level's
// objects and the run starter, so the first touch starts the run.

#include "game/content/LevelRig.h"

namespace wx {

struct LevelData;

/// Builds the rig, applies the level's look and places its objects.
LevelRig BuildLevelScene(Scene& scene, GameSettings& settings, const LevelData& level);

}  // namespace wx
