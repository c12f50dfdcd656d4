/*
 * Builds the character's figure from simple meshes under one root and animates it from how far the
 * character moved since the last frame. The builder hands the limb pivots, the body and the root
 * to the animator, which turns forward travel into a stride and sideways speed into a lean. It
 * reads the character's transform but writes only to the figure's parts.
 */
#include "game/content/CharacterLooks.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/Looks.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace wx {

void BuildCharacterFigure(Scene& scene, SceneObject& character) {
    const glm::vec3 s = character.GetTransform().localScale;
    SceneObject& figure = scene.Create("Figure", &character.GetTransform());
    // A character scale of 2 gives 0.5 here, so the sizes and offsets below come out as written.
    // No component of the character's scale may be zero.
    figure.GetTransform().localScale = {1.0f / s.x, 1.0f / s.y, 1.0f / s.z};
    Transform* root = &figure.GetTransform();

    const auto shirt = SolidMaterial(Rgb(0x3a86ff));
    const auto skin = SolidMaterial(Rgb(0xffc8a2));
    const auto trousers = SolidMaterial(Rgb(0x2b2d42));
    const auto cap = SolidMaterial(Rgb(0xff006e));
    const SharedMeshes& m = Meshes();

    SceneObject& body = AddMeshObject(scene, "Body", m.capsuleBody, shirt, {0, 1.05f, 0}, root);
    body.GetTransform().localScale = {0.8f, 0.75f, 0.55f};
    SceneObject& head = AddMeshObject(scene, "Head", m.sphere, skin, {0, 1.72f, 0.02f}, root);
    head.GetTransform().localScale = glm::vec3(0.55f);
    SceneObject& hat = AddMeshObject(scene, "Cap", m.capsuleBody, cap, {0, 1.95f, 0.02f}, root);
    hat.GetTransform().localScale = {0.5f, 0.16f, 0.5f};
    SceneObject& brim = AddMeshObject(scene, "Brim", m.unitBox, cap, {0, 1.9f, 0.25f}, root);
    brim.GetTransform().localScale = {0.42f, 0.04f, 0.3f};
    // Arms reach forward and down to the first candle; each hangs from a shoulder that swings it.
    Transform* shoulders[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        SceneObject& shoulder = scene.Create(i == 0 ? "LeftShoulder" : "RightShoulder", root);
        shoulder.GetTransform().localPosition = {side * 0.42f, 1.3f, 0.0f};
        Transform* at = &shoulder.GetTransform();
        SceneObject& arm = AddMeshObject(scene, i == 0 ? "LeftArm" : "RightArm", m.capsuleBody, shirt,
                                         {0, -0.22f, 0.3f}, at);
        arm.GetTransform().localScale = {0.18f, 0.7f, 0.18f};
        arm.GetTransform().SetLocalEulerAngles({70.0f, 0, side * -8.0f});
        SceneObject& hand = AddMeshObject(scene, "Hand", m.sphere, skin, {side * 0.02f, -0.35f, 0.62f}, at);
        hand.GetTransform().localScale = glm::vec3(0.2f);
        shoulders[i] = at;
    }
    Transform* legs[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        SceneObject& hip = scene.Create(i == 0 ? "LeftHip" : "RightHip", root);
        // The pivot sits at the top of the leg, whose centre hangs 0.35 below, so turning the hip
        // swings the leg instead of spinning it about its middle.
        hip.GetTransform().localPosition = {side * 0.2f, 0.7f, 0};
        SceneObject& leg =
            AddMeshObject(scene, "Leg", m.capsuleBody, trousers, {0, -0.35f, 0}, &hip.GetTransform());
        leg.GetTransform().localScale = {0.24f, 0.7f, 0.24f};
        legs[i] = &hip.GetTransform();
    }
    auto& animator = character.AddComponent<CharacterAnimator>();
    animator.leftLeg = legs[0];
    animator.rightLeg = legs[1];
    animator.body = &body.GetTransform();
    animator.leftArm = shoulders[0];
    animator.rightArm = shoulders[1];
    animator.figure = root;
}

void CharacterAnimator::OnUpdate() {
    const glm::vec3 at = GetTransform().Position();
    // The first frame has no earlier position and counts as standing still; otherwise the distance
    // from zero would look like one huge step.
    const float moved = _hasLast ? at.z - _lastZ : 0.0f;
    const float side = _hasLast ? at.x - _lastX : 0.0f;
    _lastZ = at.z;
    _lastX = at.x;
    _hasLast = true;
    // The phase advances with distance, not time, so the stride keeps pace with any speed: at 0.55
    // a full swing of both legs takes about 1.8 units.
    _phase += moved * stepsPerUnit * glm::two_pi<float>();
    const bool running = moved > 1e-5f;
    const float stride = running ? std::sin(_phase) : 0.0f;
    if (leftLeg) leftLeg->SetLocalEulerAngles({35.0f * stride, 0, 0});
    if (rightLeg) rightLeg->SetLocalEulerAngles({-35.0f * stride, 0, 0});
    // Each arm swings against the leg on its side; small, the hands stay on the chain.
    if (leftArm) leftArm->SetLocalEulerAngles({-armSwingDegrees * stride, 0, 0});
    if (rightArm) rightArm->SetLocalEulerAngles({armSwingDegrees * stride, 0, 0});
    // 1.05 repeats the body's height in BuildCharacterFigure and has to change with it. The
    // absolute sine lifts the body twice per cycle, up to 1.09.
    if (body) body->localPosition.y = 1.05f + (running ? 0.04f * std::abs(std::sin(_phase)) : 0.0f);

    // Lean into the swerve: the top of the figure tips towards where the character slides.
    const float dt = static_cast<float>(GetEngine().GetTime().deltaTime);
    // With no time passed the speed cannot be computed, so the figure keeps its last tilt.
    if (figure && dt > 0.0f) {
        const float sideSpeed = side / dt;
        // Sliding towards +X at 4 units/s asks for -10 degrees; at 8 the -20 is held to -16.
        const float target = glm::clamp(-sideSpeed * leanDegreesPerSpeed, -maxLeanDegrees, maxLeanDegrees);
        // The exponential makes the easing independent of frame rate: at sharpness 10 and 60
        // frames a second, about 15% of the remaining gap closes each frame.
        _lean += (target - _lean) * (1.0f - std::exp(-leanSharpness * dt));
        figure->SetLocalEulerAngles({running ? 6.0f : 0.0f, 0, _lean});
    }
}

}  // namespace wx
