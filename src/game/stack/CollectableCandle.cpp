/*
 * Moves a candle between lying on the track, riding in the chain, flying loose and being parked at
 * the finish. Trigger contacts drive most changes: a touch joins it to the chain, and a platform
 * contact after a throw makes it ready to be picked up again. The flags collectable and
 * _droppable, together with the body's isKinematic, decide which contact counts. The candle
 * carries its price into the chain's total on joining and takes it out when it breaks off or is
 * lost. Any pool visit has to end before the chain lets the candle go.
 */
#include "game/stack/CollectableCandle.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"
#include "game/core/FeedbackManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SkillCallouts.h"
#include "game/core/SoundManager.h"
#include "game/core/Tags.h"
#include "game/stack/CandleCatcher.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "game/stack/Rolling.h"

#include <algorithm>
#include <string>

namespace wx {

// Looks up only what is still missing, so methods that run before OnStart can call it as well.
void CollectableCandle::FindOwnComponents() {
    if (!_meshRenderer) _meshRenderer = GetComponent<MeshRenderer>();
    if (!_myRb) _myRb = GetComponent<Rigidbody>();
}

void CollectableCandle::OnStart() {
    FindOwnComponents();
    // AddLayerRoutine jumps to _targetScale before growing, so it has to start from the size the
    // candle was really given.
    _targetScale = GetTransform().localScale;
    colors = {};
    if (_meshRenderer && !_meshRenderer->SharedMaterials().empty() && _meshRenderer->SharedMaterials()[0]) {
        const Material& m = *_meshRenderer->SharedMaterials()[0];
        for (int n = 1; n <= _layerCount && n <= kMaxLayers; ++n)
            colors[n] = m.GetColor("Color_" + std::to_string(n));
    }
    // The flag is cleared so the layers are priced once. Three layers at 2 each with multiplier 1
    // add 4, as the first layer is free. Only the candle's own price changes; Join brings it into
    // the total.
    if (_priceAuthoredLayers) {
        _priceAuthoredLayers = false;
        _price += static_cast<float>(_layerCount - 1) *
                  Bonus(gameSettings ? gameSettings->priceAdditionPerLayer : 0.0f);
    }
}

void CollectableCandle::SetLayerCount(int layers) {
    _layerCount = std::clamp(layers, 1, kMaxLayers);
}

void CollectableCandle::SetAuthoredLayers(int layers) {
    SetLayerCount(layers);
    _priceAuthoredLayers = true;
}

// Two candles collide only when both are held in place or both are loose; a mixed pair passes
// through. A candle without a body counts as held. Pairs with anything other than a candle always
// collide.
bool CollectableCandle::PushesOnContact(const Collider& a, const Collider& b) {
    if (!a.Object().GetComponent<CollectableCandle>() || !b.Object().GetComponent<CollectableCandle>())
        return true;
    const Rigidbody* ra = a.AttachedRigidbody();
    const Rigidbody* rb = b.AttachedRigidbody();
    const bool placedA = !ra || ra->isKinematic, placedB = !rb || rb->isKinematic;
    return placedA == placedB;
}

// Tests both orders, since either collider may be the platform. Nothing is lost by skipping these
// pairs, because Lands refuses a kinematic body anyway.
bool CollectableCandle::MayLandOnContact(const Collider& a, const Rigidbody* bodyA, const Collider& b,
                                         const Rigidbody* bodyB) {
    static const std::string platform = tags::kPlatform;
    const auto heldOnPlatform = [](const Collider& ground, const Rigidbody* body) {
        return body && body->isKinematic && ground.Object().CompareTag(platform);
    };
    return !heldOnPlatform(a, bodyB) && !heldOnPlatform(b, bodyA);
}

bool CollectableCandle::CheckCollected() const {
    return frontStackMovementManager && _myRb && frontStackMovementManager->CheckStackable(_myRb);
}

// Each contact causes at most one change of state, and joining is tried first.
void CollectableCandle::OnTriggerEnter(Collider& other) {
    FindOwnComponents();
    SceneObject& o = other.Object();
    if (collectable && (o.CompareTag(tags::kCollectedCandle) || o.CompareTag(tags::kPlayer))) {
        Join(other);
        return;
    }
    if (Lands(other)) {
        MakeCollectable();
        return;
    }
    if (o.CompareTag(tags::kFinish)) ReachFinish(other);
}

void CollectableCandle::OnTriggerStay(Collider& other) {
    if (Lands(other)) MakeCollectable();
}

// _droppable comes half a second after the break; without it a thrown candle still touching the
// platform would land at once.
bool CollectableCandle::Lands(const Collider& other) const {
    return !collectable && other.Object().CompareTag(tags::kPlatform) && _myRb && !_myRb->isKinematic &&
           _droppable;
}

void CollectableCandle::Join(Collider& other) {
    if (!frontStackMovementManager || !_myRb) return;
    if (addToEnd)
        frontStackMovementManager->AddToEnd(_myRb);
    else
        frontStackMovementManager->AddAfterSegment(_myRb, other.AttachedRigidbody());
    // Prevents a second join from the next touch. The new tag lets this candle pick up others in
    // turn, as OnTriggerEnter looks for it on the object touched.
    collectable = false;
    Object().SetTag(tags::kCollectedCandle);
    if (auto* c = GetComponent<Collider>()) c->isTrigger = false;
    if (rolling) rolling->StartRolling();
    if (priceManager) priceManager->AddToPrice(_price, _myRb);
    // Shown only when a broken-off candle is won back. Clearing the flag afterwards also ends
    // WatchLeftBehind, so no loss is shown for it.
    if (_awaitingPickup && priceManager) priceManager->ShowChange(_price, _myRb->Position());
    _awaitingPickup = false;
    if (feedbackManager) feedbackManager->PlayHaptic(HapticKind::Success);
    if (SoundManager* sound = soundManager.Get()) sound->PlayPickup(GetTransform().Position().x);
    const PlayerMovementController* movement = frontStackMovementManager->playerMovementController;
    if (SkillCallouts* callouts = skillCallouts.Get(); callouts && movement && movement->IsMoving())
        callouts->OnPickup();
}

bool CollectableCandle::IsUpright() const {
    return rolling && rolling->GetVertical();
}

void CollectableCandle::StandUpright() {
    if (rolling) rolling->SetVertical();
    if (SoundManager* sound = soundManager.Get())
        sound->PlayAt(sounds::kUpright, GetTransform().Position().x);
}

// Unlike BreakFromChain and LoseCandle, this takes no price off: a candle that is parked keeps its
// worth in the total.
void CollectableCandle::ReachFinish(Collider& other) {
    if (rolling) rolling->StopRolling();
    LeavePools();
    if (frontStackMovementManager) {
        frontStackMovementManager->ReachFinish();
        frontStackMovementManager->RemoveCandle(_myRb);
    }
    // The catcher may sit on a child of the finish line's object.
    CandleCatcher* finish = other.Object().GetComponent<CandleCatcher>();
    // The finish object itself was tried above, so the search goes on from its parent up to the
    // root.
    for (Transform* t = other.GetTransform().Parent(); !finish && t; t = t->Parent())
        finish = t->Owner().GetComponent<CandleCatcher>();
    // A finish trigger with no catcher in its tree parks the candle at the level's catcher, which
    // is placed with the level after many of its candles: looked up when a candle gets there.
    if (!finish) finish = GetScene().FindObjectOfType<CandleCatcher>();
    // Asked once per candle, because every call uses up a spot.
    if (finish) GetEngine().Tweens().Move(GetTransform(), finish->GetTweenPoint(), 0.5);
}

void CollectableCandle::MakeCollectable() {
    if (rolling) rolling->StopRolling();
    // Reset so that the next break has to wait out its own delay.
    _droppable = false;
    collectable = true;
    if (auto* c = GetComponent<Collider>()) c->isTrigger = true;
    if (_myRb) {
        _myRb->isKinematic = true;
        _myRb->useGravity = false;
        _myRb->velocity = glm::vec3(0);
        _myRb->angularVelocity = glm::vec3(0);
    }
    // Undoes the tumbling of the flight: an upright candle gets its standing pose, a lying one the
    // rotation it had when it broke off.
    if (rolling && rolling->GetVertical())
        FixRotationVertical();
    else if (_myRb)
        _myRb->SetRotation(_rotationBeforeBreak);
    if (_myRb) {
        const glm::vec3 p = _myRb->Position();
        // The height comes from the candle's y scale, not from where it fell: with scale y 0.4 its
        // centre is put at 0.4.
        _myRb->SetPosition({p.x, GetTransform().localScale.y, p.z});
    }
}

void CollectableCandle::BreakFromChain() {
    FindOwnComponents();
    StopMelt();
    LeavePools();
    // Read before the body is released, while the chain still lists the candle.
    const bool held = CheckCollected();
    if (priceManager) priceManager->AddToPrice(-_price, _myRb, false);
    _myRb = GetComponent<Rigidbody>();
    if (!_myRb) return;
    // Only a candle that was in the chain can be missed, and the flag keeps a second watcher from
    // starting.
    if (held && !_awaitingPickup) {
        _awaitingPickup = true;
        StartRoutine(WatchLeftBehind());
    }
    // Saved before physics takes over and turns the candle; MakeCollectable restores it.
    _rotationBeforeBreak = _myRb->Rotation();
    _myRb->isKinematic = false;
    // A loose candle must not carry the chain's tag, or it would collect others in flight.
    Object().SetTag(tags::kCollectableCandle);
    _myRb->useGravity = true;
    _myRb->velocity = gameSettings ? gameSettings->chainBreakVelocity : glm::vec3(0);
    StartRoutine(TriggerDroppable(0.5f));
}

void CollectableCandle::LoseCandle() {
    FindOwnComponents();
    GetEngine().GetPlatform().Log("LoseCandle");
    LeavePools();
    // The whole price goes, then the chain drops the candle, and only then is the body thrown.
    if (priceManager) priceManager->AddToPrice(-_price, _myRb);
    if (frontStackMovementManager) frontStackMovementManager->RemoveCandle(_myRb);
    TweenAndLoseObject({-1, 0, 0});
}

void CollectableCandle::TweenAndLoseObject(const glm::vec3& sideVelocity) {
    _myRb = GetComponent<Rigidbody>();
    if (_myRb) {
        _myRb->isKinematic = false;
        _myRb->useGravity = true;
        const float throwVelocity = gameSettings ? gameSettings->losePieceThrowVelocity : 0.0f;
        // The upward part is added to the side direction: for LoseCandle with a throw velocity of
        // 5 this gives (-5, 5, 0).
        _myRb->velocity = throwVelocity * (sideVelocity + glm::vec3(0, 1, 0));
    }
    StartRoutine(DestroyAfter(gameSettings ? gameSettings->losePieceThrowDuration : 0.0f));
}

void CollectableCandle::FixRotationVertical() {
    if (!rolling || !rolling->GetVertical()) return;
    rolling->FinishVertical();
    if (_myRb) _myRb->MoveRotation(EulerToQuat({0, 0, -90}));
    AimRibbons();
}

void CollectableCandle::AimRibbons() {
    if (!cylinderRibbon) return;
    const glm::vec3 c = cylinderRibbon->GetTransform().Position();
    // Both ribbons aim at one far point along world X, level with the cylinder ribbon, so they end
    // up nearly parallel whatever the candle's rotation.
    const glm::vec3 target{1000.0f, c.y, c.z};
    for (SceneObject* r : {cylinderRibbon, ribbon}) {
        if (!r) continue;
        Transform& t = r->GetTransform();
        const glm::vec3 dir = target - t.Position();
        // Ribbon meshes lie along their own X, as the candle does: turn that axis to the target.
        if (glm::dot(dir, dir) > 0)
            t.SetRotation(glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 0, -1)) *
                          glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    }
}

Routine CollectableCandle::DestroyAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    GetScene().Destroy(Object());
}

// The total already fell at the break; this only decides when the loss is shown. With the
// character at z 10, a candle at 8.4 is behind the limit of 8.5 and counts as lost. A pickup
// clears the flag and ends the loop silently.
Routine CollectableCandle::WatchLeftBehind() {
    // Behind the character by more than this, the chain cannot reach it any more.
    constexpr float kOutOfReach = 1.5f;
    while (_awaitingPickup) {
        const FrontStackMovementManager* chain = frontStackMovementManager.Get();
        const Rigidbody* player = chain ? chain->playerRigidbody : nullptr;
        if (!player || !_myRb) co_return;
        const glm::vec3 at = player->Position();
        if (_myRb->Position().z < at.z - kOutOfReach) {
            _awaitingPickup = false;
            // Shown where the player looks, over the character, not behind the camera.
            if (priceManager) priceManager->ShowChange(-_price, {_myRb->Position().x, at.y, at.z});
            co_return;
        }
        co_await NextFrame{};
    }
}

Routine CollectableCandle::TriggerDroppable(float seconds) {
    co_await WaitForSeconds{seconds};
    _droppable = true;
}

}  // namespace wx
