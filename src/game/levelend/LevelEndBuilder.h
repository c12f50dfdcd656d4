#pragma once
// The level end's fixed objects, built in code: the scored wall on its base with the high-score
// marker, the money tower with its count, the confetti and the point the raising camera frames.
// Everything hangs under the wall's object, so moving the wall to the finish line moves it all.

#include "engine/core/Scene.h"

namespace wx {

struct GameSettings;
class FeedbackManager;
class SoundManager;
class LevelEndWall;
class LevelEndWallGenerator;
class MoneyTower;
class ConfettiHandler;
class CameraRaiser;
class TextLabel;
class Transform;

struct LevelEnd {
    LevelEndWall* levelEndWall = nullptr;
    LevelEndWallGenerator* generator = nullptr;
    SceneObject* highScoreIndicator = nullptr;
    TextLabel* bestLabel = nullptr;
    Transform* highScoreView = nullptr;  ///< the marker's height at the middle of the wall
    SceneObject* moneyTower = nullptr;
    MoneyTower* tower = nullptr;
    TextLabel* moneyTowerMoneyCount = nullptr;
    CameraRaiser* raiser = nullptr;   ///< on the tower's top: what the raising camera frames
    Transform* ridingSpot = nullptr;  ///< on the tower's top bundle: where the character rides the rise
    ConfettiHandler* confettiHandler = nullptr;
};

/// Where the wall waits until it is moved to the finish line: behind the start, out of view.
constexpr float kLevelEndParkedZ = -1000.0f;

/// One wall layer: its looks and pop, felt through `feedback` and heard through `sound`. The lit
/// colour runs through a palette up the wall.
Template WallLayerTemplate(FeedbackManager* feedback, SoundManager* sound);
/// The drawn parts of a layer `split` world units high: a block of the shared box mesh and the
/// score and title labels.
Template WallLayerVisualTemplate(float split);

/// Builds the level end; the settings record must outlive the scene. Build it after the camera
/// brain (the wall picks the layers in view from the final camera of each frame).
LevelEnd BuildLevelEnd(Scene& scene, GameSettings& settings, FeedbackManager* feedback, SoundManager* sound);

}  // namespace wx
