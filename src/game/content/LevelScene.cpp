#include "game/content/LevelScene.h"

#include "game/content/LevelFile.h"
#include "game/content/LevelPlacer.h"

namespace wx {

LevelRig BuildLevelScene(Scene& scene, GameSettings& settings, const LevelData& level) {
    LevelRig rig = BuildLevelRig(scene, settings);
    if (rig.environment) ApplyLevelLook(*rig.environment, level.fogColor, level.background);
    PlaceLevel(scene, level, settings);
    return rig;
}

}  // namespace wx
