/*
 * Builds a playable level in one call: the rig first, then a run starter on the price manager's
 * object, the level's look, and last its objects, which need links to the finished rig.
 */
#include "game/content/LevelScene.h"

#include "engine/core/SceneObject.h"
#include "game/content/LevelFile.h"
#include "game/content/LevelPlacer.h"
#include "game/content/RunStarter.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "game/stack/SwerveInputManager.h"

namespace wx {

LevelRig BuildLevelScene(Scene& scene, GameSettings& settings, const LevelData& level) {
    LevelRig rig = BuildLevelRig(scene, settings);
    // Without the session, the first touch starts the run.
    if (rig.price) {
        rig.starter = &rig.price->Object().AddComponent<RunStarter>();
        rig.starter->gameSettings = &settings;
        rig.starter->player = rig.movement;
        rig.starter->input = rig.input;
    }
    if (rig.environment) ApplyLevelLook(*rig.environment, level.fogColor, level.background);
    // Handing the links in spares the placer a search of the scene for them.
    const TrackLinks links = TrackLinksOf(rig);
    PlaceLevel(scene, level, settings, &links);
    return rig;
}

}  // namespace wx
