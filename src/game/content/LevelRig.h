#pragma once
// The level scene's fixed rig, built in code: environment, the character with its movement, the
// candle chain, the price tally and tag, feedback and swerve input, the cameras, and the level
// end (wall, money tower, confetti).

#include "game/camera/CameraRig.h"
#include "game/levelend/LevelEndBuilder.h"
#include "game/track/TrackLinks.h"

#include <glm/vec4.hpp>

#include <string>

namespace wx {

class Scene;
class SceneObject;
struct GameSettings;
class PlayerMovementController;
class FrontStackMovementManager;
class SwerveInputManager;
class PriceManager;
class FeedbackManager;
class SoundManager;
class SkillCallouts;
class CameraDistanceController;
class SceneEnvironment;
class RunStarter;
class ScreenLabel;
class CameraRaiser;
class ObstructionFader;

struct LevelRig {
    SceneObject* player = nullptr;
    PlayerMovementController* movement = nullptr;
    FrontStackMovementManager* chain = nullptr;
    SwerveInputManager* input = nullptr;
    PriceManager* price = nullptr;
    SceneObject* priceTag = nullptr;
    FeedbackManager* feedback = nullptr;
    SoundManager* sound = nullptr;
    SkillCallouts* callouts = nullptr;
    CameraDistanceController* cameraDistance = nullptr;
    SceneEnvironment* environment = nullptr;
    RunStarter* starter = nullptr;      ///< only in a scene without the session (LevelScene.h)
    ScreenLabel* levelLabel = nullptr;  ///< "关卡 N" at the top of the screen
    CameraRig cameras;
    ObstructionFader* obstructionFader = nullptr;  ///< fades machines that cover the character
    CameraRaiser* raiserCamera = nullptr;          ///< switches to the level end's cameras
    LevelEnd levelEnd;
};

/// Slot offsets the chain is built with; a longer chain still works (its extra slots sit at 0).
constexpr int kChainSlots = 400;

/// Builds the rig; the settings record must outlive the scene.
LevelRig BuildLevelRig(Scene& scene, GameSettings& settings);

/// The rig's parts that candles and machines placed on the track work with.
TrackLinks TrackLinksOf(const LevelRig& rig);

/// Sets the sky picture (a background id, docs/levels.md) and fog of the level.
void ApplyLevelLook(SceneEnvironment& environment, const glm::vec4& fogColor,
                    const std::string& background = "sky");

}  // namespace wx
