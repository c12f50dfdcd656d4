/*
 * Creates the objects a level scene has whatever its level holds, and wires their components to
 * each other with plain pointers. BuildLevelRig goes from the environment and managers to the
 * character, its chain and movement, then the labels, cameras and level end, since later parts
 * take pointers to earlier ones. The returned LevelRig only gathers pointers into the scene.
 * TrackLinksOf picks out those the track's objects need, and ApplyLevelLook can be called again to
 * swap the default look for the level's own.
 */
#include "game/content/LevelRig.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/graphics/ScreenLabel.h"
#include "engine/graphics/TextLabel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraDistanceController.h"
#include "game/camera/CameraRaiser.h"
#include "game/camera/ObstructionFader.h"
#include "game/camera/VirtualCameraHandler.h"
#include "game/content/CharacterLooks.h"
#include "game/core/FeedbackManager.h"
#include "game/core/Looks.h"
#include "game/core/ScreenTexts.h"
#include "game/core/SkillCallouts.h"
#include "game/core/SoundManager.h"
#include "game/core/Tags.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/LossLabel.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "game/stack/SwerveInputManager.h"
#include "game/track/PriceTagPositioner.h"
#include "game/ui/GameUi.h"
#include "game/ui/LevelBackgrounds.h"

namespace wx {

// Copies pointers only, so the links do not depend on the rig struct itself, just on the scene's
// components staying alive.
TrackLinks TrackLinksOf(const LevelRig& rig) {
    TrackLinks links;
    links.chain = rig.chain;
    links.price = rig.price;
    links.feedback = rig.feedback;
    links.movement = rig.movement;
    links.sound = rig.sound;
    links.callouts = rig.callouts;
    return links;
}

// Fog and clear colour are the same, so what fades out at the far end, 95 units away, merges with
// the empty parts of the frame.
void ApplyLevelLook(SceneEnvironment& env, const glm::vec4& fogColor, const std::string& background) {
    env.fog.enabled = true;
    env.fog.color = fogColor;
    env.fog.start = 30.0f;
    env.fog.end = 95.0f;
    env.background = LevelBackground(background, fogColor);
    env.clearColor = fogColor;
    env.worldLabelCeiling = kHudBandBottom;
}

LevelRig BuildLevelRig(Scene& scene, GameSettings& settings) {
    LevelRig rig;
    SceneObject& envObject = scene.Create("Environment");
    rig.environment = &envObject.AddComponent<SceneEnvironment>();
    ApplyLevelLook(*rig.environment, Rgb(0xffd9ec));

    SceneObject& managers = scene.Create("Managers");
    rig.feedback = &managers.AddComponent<FeedbackManager>();
    rig.feedback->gameSettings = &settings;
    rig.sound = &managers.AddComponent<SoundManager>();
    rig.sound->gameSettings = &settings;
    rig.input = &managers.AddComponent<SwerveInputManager>();
    rig.cameraDistance = &managers.AddComponent<CameraDistanceController>();
    rig.cameraDistance->gameSettings = &settings;

    // The character: a kinematic body written directly by its movement. Its z scale is its
    // half depth, which the chain uses to place the first candle in front of it.
    SceneObject& player = scene.Create("Character");
    player.SetTag(tags::kPlayer);
    rig.player = &player;
    player.GetTransform().localScale = {1.0f, 1.0f, 0.45f};
    auto& body = player.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& collider = player.AddComponent<BoxCollider>();
    // The box is centred at half its height, so it spans 0 to 1.8 above the character's origin.
    // Its depth of 2.0 is scaled by the 0.45 above to 0.9, which makes the half depth equal the z
    // scale.
    collider.center = {0.0f, 0.9f, 0.0f};
    collider.size = {0.9f, 1.8f, 2.0f};
    BuildCharacterFigure(scene, player);

    rig.chain = &player.AddComponent<FrontStackMovementManager>();
    rig.chain->playerRigidbody = &body;
    rig.chain->gameSettings = &settings;
    rig.chain->cameraDistanceController = rig.cameraDistance;
    rig.chain->feedbackManager = rig.feedback;
    rig.chain->yOffsets.assign(kChainSlots, 0.0f);

    rig.movement = &player.AddComponent<PlayerMovementController>();
    rig.movement->inputManager = rig.input;
    rig.movement->gameSettings = &settings;
    rig.movement->frontStackMovementManager = rig.chain;
    // Chain and movement point at each other, so this half of the link has to wait until the
    // movement exists.
    rig.chain->playerMovementController = rig.movement;

    rig.price = &managers.AddComponent<PriceManager>();
    rig.price->frontStackMovementManager = rig.chain;
    rig.price->lossLabel = &BuildLossLabel(scene);
    rig.callouts = &BuildSkillCallouts(managers);
    rig.callouts->feedbackManager = rig.feedback;
    SceneObject& tag = scene.Create("PriceTag");
    rig.priceTag = &tag;
    tag.GetTransform().localPosition = {0.0f, 2.6f, 3.2f};
    auto& label = tag.AddComponent<TextLabel>();
    label.style.size = 0.6f;
    label.color = Rgb(0xffffff);
    label.outlineColor = Rgb(0x1e6b3a);
    label.outlineWidth = 0.12f;
    rig.price->priceText = &label;
    // The tag is its own object that follows the character, not a child of it, so the character's
    // z scale of 0.45 does not squash it.
    tag.AddComponent<PriceTagPositioner>().follow = &player.GetTransform();

    SceneObject& levelText = scene.Create("LevelLabel");
    rig.levelLabel = &levelText.AddComponent<ScreenLabel>();
    rig.levelLabel->text = Texts().levelPrefix + std::string("1");
    rig.levelLabel->anchor = {0.5f, 1.0f};
    rig.levelLabel->offset = {0.0f, -170.0f};
    rig.levelLabel->style.size = 96.0f;
    rig.levelLabel->color = Rgb(0xffffff);
    rig.levelLabel->outlineColor = Rgb(0x5b2a86);
    rig.levelLabel->outlineWidth = 0.1f;

    // Cameras after the character (the track point trails it in the same physics step), the level
    // end after the brain (the wall draws only what this frame's final view can see).
    rig.cameras = BuildCameraRig(scene, settings, player.GetTransform(), *rig.cameraDistance);
    rig.levelEnd = BuildLevelEnd(scene, settings, rig.feedback, rig.sound);
    rig.raiserCamera = rig.levelEnd.raiser;
    // The raiser comes with the level end and the handler with the camera rig, so they can be
    // joined only now that both are built. The same holds for the two cameras that follow objects
    // of the level end.
    rig.raiserCamera->cameraHandler = rig.cameras.cameraHandler;
    rig.cameras.raisingCamera->follow = &rig.raiserCamera->GetTransform();
    rig.cameras.highScoreCamera->follow = rig.levelEnd.highScoreView;

    // What must stay in view: the character from its knees to its head and the front of the chain.
    rig.obstructionFader = &managers.AddComponent<ObstructionFader>();
    Transform* character = &player.GetTransform();
    FrontStackMovementManager* chain = rig.chain;
    // Captures the two pointers and not the rig, which is a local returned by value; a reference
    // to it would dangle.
    rig.obstructionFader->targets = [character, chain](std::vector<glm::vec3>& out) {
        const glm::vec3 at = character->Position();
        for (float y : {0.4f, 1.0f, 1.6f, 2.0f}) out.push_back(at + glm::vec3(0, y, 0));
        // Samples every third of the first 16 candles: indices 0, 3, 6, 9, 12 and 15, so at most
        // six points however long the chain is. Empty slots are passed over.
        const size_t shown = std::min<size_t>(chain->stackable.size(), 16);
        for (size_t i = 0; i < shown; i += 3)
            if (chain->stackable[i]) out.push_back(chain->stackable[i]->GetTransform().Position());
    };
    return rig;
}

}  // namespace wx
