#pragma once
// Places a checked level's objects in the level scene.

namespace wx {

class Scene;
class SceneObject;
struct LevelData;
struct GameSettings;
struct TrackLinks;

/// Places every object of `level` under a new root object named after the level and returns it.
/// The track is linked to the rig's parts in `links` (as found in the scene when none are handed in).
SceneObject& PlaceLevel(Scene& scene, const LevelData& level, GameSettings& settings,
                        const TrackLinks* links = nullptr);
/// Places every object of `level` under `root` (a level template's object).
void PlaceLevelInto(SceneObject& root, const LevelData& level, GameSettings& settings,
                    const TrackLinks* links = nullptr);

}  // namespace wx
