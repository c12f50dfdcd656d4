#pragma once
// Places a checked level's objects in the level scene.

namespace wx {

class Scene;
class SceneObject;
struct LevelData;
struct GameSettings;

/// Places every object of `level` under a new root object named after the level and returns it.
SceneObject& PlaceLevel(Scene& scene, const LevelData& level, GameSettings& settings);
/// Places every object of `level` under `root` (a level template's object).
void PlaceLevelInto(SceneObject& root, const LevelData& level, GameSettings& settings);

}  // namespace wx
