/*
 * Keeps a row of candle bodies lined up ahead of the player: Refresh walks the list from the
 * player outwards, and each body it places becomes the one the next body follows. The links,
 * smoothing velocities and cached slots are parallel by index, so entries here go in and out
 * through Insert and Erase. Vertical offsets belong to slot numbers, not to candles; coroutines
 * animate them frame by frame and Refresh reads them. Drowning and slowing also set the player's
 * speed from here.
 */
#include "game/stack/FrontStackMovementManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Smoothing.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraDistanceController.h"
#include "game/core/EventManager.h"
#include "game/core/FeedbackManager.h"
#include "game/core/GameSettings.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/Rolling.h"

#include <cmath>
#include <limits>

namespace wx {

void FrontStackMovementManager::OnCreate() {
    // Room for a long chain from the start: picking candles up does not grow the lists.
    constexpr size_t kChain = 128;
    stackable.reserve(kChain);
    stackableVelocity.reserve(kChain);
    _slots.reserve(kChain);
    // Candles knocked off the chain must not land on it and ride along.
    GetEngine().Physics().contactFilter = &CollectableCandle::PushesOnContact;
    // The platform's landing trigger runs the whole track: only loose candles need it.
    GetEngine().Physics().triggerFilter = &CollectableCandle::MayLandOnContact;
}

void FrontStackMovementManager::Refresh() {
    if (stackable.empty() || !playerRigidbody) return;
    WX_ASSERT(stackableVelocity.size() == stackable.size(), "the chain's smoothing state is one per candle");
    // The list is public: an entry changed from outside is looked up again.
    _slots.resize(stackable.size());
    // Built once per refresh and shared by the whole chain. Without settings the sideways gap is
    // infinite, so the clamp in MoveRigidbodyTowardsPosition has no effect.
    const Smoothing s{
        SmoothDamper(gameSettings ? gameSettings->frontStackXReachDuration : 0.1f,
                     gameSettings ? gameSettings->frontStackMaxXVelocity : kUnlimitedSpeed,
                     static_cast<float>(GetEngine().GetTime().fixedDeltaTime)),
        gameSettings ? gameSettings->frontStackMaxXDistance : std::numeric_limits<float>::infinity(),
    };
    // While no component came or went since the last refresh, the bodies the slots led to stand
    // (a slot made since was made from a living body).
    const uint64_t version = GetScene().ComponentsVersion();
    const bool linksStand = version == _slotsVersion;
    _slotsVersion = version;
    const Rigidbody* followed = playerRigidbody;
    for (size_t i = 0; i < stackable.size();) {
        const bool sameLink = _slots[i].body == stackable[i];
        // The cached pointer is used only if the entry still holds the same link and the
        // components version is unchanged; otherwise the link is resolved again, which is also how
        // a destroyed candle is noticed.
        Rigidbody* body = sameLink && linksStand ? _slots[i].resolved : stackable[i].Get();
        if (!body) {
            // Destroyed while held: the candle behind it follows the one before.
            Erase(i);
            // No increment here: Erase has moved the next candle into index i, and `followed`
            // still points at the last living body.
            continue;
        }
        if (!sameLink) _slots[i] = SlotOf(body);
        stackableVelocity[i] =
            MoveRigidbodyTowardsPosition(*body, _slots[i], *followed, stackableVelocity[i], YOffset(i), s);
        followed = body;
        ++i;
    }
}

FrontStackMovementManager::Slot FrontStackMovementManager::SlotOf(Rigidbody* body) {
    return {body, body, body->GetComponent<Rolling>(), body->GetComponent<MeshRenderer>()};
}

// Works out one candle's next position and returns the updated smoothing velocity, which Refresh
// stores for the next step. Only x and y are damped; z is set outright, so with a target at z 10
// and scales of 0.5 each the candle sits at 11.
glm::vec2 FrontStackMovementManager::MoveRigidbodyTowardsPosition(Rigidbody& mainRigidbody, const Slot& slot,
                                                                  const Rigidbody& targetRb,
                                                                  glm::vec2 currentVelocity, float _yOffset,
                                                                  const Smoothing& s) {
    const float a = mainRigidbody.Object().GetTransform().localScale.z;
    const float b = targetRb.Object().GetTransform().localScale.z;
    const glm::vec3 p = mainRigidbody.Position();
    const glm::vec3 f = targetRb.Position();

    float h = a;
    if (slot.rolling && slot.rolling->GetVertical()) {
        // An upright candle rests with the lowest point of its bounds at half the slot offset.
        const float m = slot.renderer ? slot.renderer->WorldBounds().min.y : p.y;
        // Aiming at p.y - 2m plus the offset stops moving the candle once m is half the offset.
        // With offset 0.4, p.y 1.2 and m 0.3 the target is 1.0, so it sinks; at m 0.2 the target
        // equals p.y.
        h = p.y - 2.0f * m;
    }
    glm::vec2 xy = s.damper.Step(glm::vec2(p.x, p.y), glm::vec2(f.x, h + _yOffset), currentVelocity);

    // Applied after the smoothing, so a fast swerve cannot stretch a link beyond maxGap: with f.x
    // 2 and maxGap 0.5, a smoothed x of 2.8 becomes 2.5.
    if (std::abs(xy.x - f.x) > s.maxGap) xy.x = xy.x > f.x ? f.x + s.maxGap : f.x - s.maxGap;

    mainRigidbody.SetPosition({xy.x, xy.y, f.z + a + b});
    return currentVelocity;
}

std::vector<Rigidbody*> FrontStackMovementManager::Bodies() const {
    std::vector<Rigidbody*> bodies;
    bodies.reserve(stackable.size());
    for (const Ref<Rigidbody>& link : stackable)
        if (Rigidbody* body = link.Get()) bodies.push_back(body);
    return bodies;
}

int FrontStackMovementManager::FindStackable(const Rigidbody* candle) const {
    if (!candle) return -1;
    for (size_t i = 0; i < stackable.size(); ++i)
        if (stackable[i] == candle) return static_cast<int>(i);
    return -1;
}

// The slot list is compared with `stackable` before either grows. If the sizes already differ, the
// slot is left out and the next Refresh resizes the list and rebuilds the entries whose link does
// not match.
void FrontStackMovementManager::Insert(size_t index, Rigidbody* body) {
    WX_ASSERT(index <= stackable.size(), "a candle joins the chain within it or at its end");
    if (_slots.size() == stackable.size())
        _slots.insert(_slots.begin() + static_cast<std::ptrdiff_t>(index), SlotOf(body));
    stackable.insert(stackable.begin() + static_cast<std::ptrdiff_t>(index), body);
    stackableVelocity.insert(stackableVelocity.begin() + static_cast<std::ptrdiff_t>(index), glm::vec2(0));
}

void FrontStackMovementManager::Erase(size_t index) {
    WX_ASSERT(index < stackable.size() && stackableVelocity.size() == stackable.size(),
              "the chain's entries and their smoothing state are erased together");
    if (_slots.size() == stackable.size()) _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(index));
    stackable.erase(stackable.begin() + static_cast<std::ptrdiff_t>(index));
    stackableVelocity.erase(stackableVelocity.begin() + static_cast<std::ptrdiff_t>(index));
}

// A candle already in the chain is ignored, so it cannot hold two slots. Unlike AddAfterSegment,
// this also calls FixRotationVertical on the newcomer.
void FrontStackMovementManager::AddToEnd(Rigidbody* newObject) {
    if (!newObject || CheckStackable(newObject)) return;
    Insert(stackable.size(), newObject);
    if (auto* candle = newObject->GetComponent<CollectableCandle>()) candle->FixRotationVertical();
    RefreshCameraDistance();
}

void FrontStackMovementManager::AddAfterSegment(Rigidbody* newObject, Rigidbody* objectToAddAfter) {
    if (!newObject || CheckStackable(newObject)) return;
    const int j = FindStackable(objectToAddAfter);
    Insert(j >= 0 ? static_cast<size_t>(j) + 1 : stackable.size(), newObject);
    RefreshCameraDistance();
}

// The index stays put because each Erase shifts the rest down: with five candles, BreakFrom(2)
// takes slot 2 three times and leaves 0 and 1. An index at or past the end does nothing.
void FrontStackMovementManager::BreakFrom(size_t index) {
    // Each candle breaks off while it is still in the list, so its price report still counts.
    while (index < stackable.size()) {
        if (Rigidbody* body = stackable[index].Get())
            if (auto* candle = body->GetComponent<CollectableCandle>()) candle->BreakFromChain();
        Erase(index);
    }
}

void FrontStackMovementManager::CheckEmpty() {
    if (stackable.empty() && !_levelEnded) EventManager::OnSessionLost();
}

void FrontStackMovementManager::RemoveCandle(Rigidbody* candleToRemove) {
    const int i = FindStackable(candleToRemove);
    if (i >= 0) {
        Erase(static_cast<size_t>(i));
        // The candle that stood ahead of the removed one now has index i, so breaking starts
        // there. The removed candle itself gets no BreakFromChain call.
        BreakFrom(static_cast<size_t>(i));
    }
    CheckEmpty();
    RefreshCameraDistance();
}

void FrontStackMovementManager::BreakAfter(Rigidbody* candleToBreakAfter) {
    if (FeedbackManager* feedback = feedbackManager.Get()) feedback->PlayHaptic(HapticKind::Warning);
    const int i = FindStackable(candleToBreakAfter);
    // A hit on slot 3 of five breaks off 3 and 4; a hit on slot 0 starts at 1, so the first candle
    // stays.
    if (i >= 0) BreakFrom(i == 0 ? 1 : static_cast<size_t>(i));
    CheckEmpty();
    RefreshCameraDistance();
}

void FrontStackMovementManager::RefreshCameraDistance() {
    CameraDistanceController* camera = cameraDistanceController.Get();
    const Rigidbody* last = stackable.empty() ? nullptr : stackable.back().Get();
    // With no camera or no living last candle the camera keeps the distance it was last given.
    if (!camera || !last) return;
    camera->AdjustCameraDistanceByFurthestCandleDistance(
        std::abs(GetTransform().Position().z - last->Position().z));
}

// Writes outside the list are dropped, matching YOffset, which reads 0 there.
void FrontStackMovementManager::WriteSlot(int index, float value) {
    if (index >= 0 && static_cast<size_t>(index) < yOffsets.size())
        yOffsets[static_cast<size_t>(index)] = value;
}

void FrontStackMovementManager::PackageTween(Rigidbody* candle, float amount, float duration) {
    const int i = FindStackable(candle);
    // The routine keeps the slot number, not the candle. If the chain shifts meanwhile, whichever
    // candle stands in that slot gets the rest of the dip.
    if (i >= 0) StartRoutine(PackageRoutine(i, amount, duration));
}

// Calls must be paired with LiftCandle, since both count even a candle that is not in the chain.
// The first one in sets the pool speed and the last one out restores the initial speed; with two
// candles under, the first lift changes no speed.
void FrontStackMovementManager::DrownCandle(Rigidbody* candle, float amount, float duration) {
    if (_drownedCount == 0 && playerMovementController && gameSettings)
        playerMovementController->SetSpeed(gameSettings->playerPoolSpeed);
    ++_drownedCount;
    const int i = FindStackable(candle);
    if (i >= 0) StartRoutine(DrownRoutine(i, amount, duration));
}

void FrontStackMovementManager::LiftCandle(Rigidbody* candle, float duration) {
    --_drownedCount;
    if (_drownedCount == 0 && playerMovementController && gameSettings)
        playerMovementController->SetSpeed(gameSettings->initialPlayerSpeed);
    const int i = FindStackable(candle);
    if (i >= 0) StartRoutine(DrownRoutine(i, 0, duration));
}

// Moves linearly from the offset the slot has at the start towards `amount`, which is a signed
// target: from 0 to -1 over 2 seconds, t = 0.5 writes -0.25. LiftCandle reuses it with a target of
// 0.
Routine FrontStackMovementManager::DrownRoutine(int index, float amount, float duration) {
    float t = 0;
    const float first = YOffset(static_cast<size_t>(index));
    while (t < duration) {
        WriteSlot(index, first + (amount - first) * t / duration);
        co_await EndOfFrame{};
        t += static_cast<float>(GetEngine().GetTime().deltaTime);
    }
}

Routine FrontStackMovementManager::PackageRoutine(int index, float amount, float duration) {
    float t = 0;
    const float half = duration / 2;
    while (t < half) {
        WriteSlot(index, -amount * t / half);
        co_await EndOfFrame{};
        t += static_cast<float>(GetEngine().GetTime().deltaTime);
    }
    while (t < duration) {
        WriteSlot(index, -amount + amount * (t - half) / half);
        co_await EndOfFrame{};
        t += static_cast<float>(GetEngine().GetTime().deltaTime);
    }
}

void FrontStackMovementManager::SlowForDuration(float burningSlowDuration) {
    const float previous = _slowDuration;
    _slowDuration = burningSlowDuration;
    // A routine is started only when none is counting down; a running one picks up the new time on
    // its next pass. The threshold matches the one in SlowRoutine, so two never run at once.
    if (previous < 0.0001f) StartRoutine(SlowRoutine());
}

// Sets the slow speed again on every pass, so a speed set elsewhere during the slow period lasts
// only until the next one. Zeroing the time at the end lets the next SlowForDuration start a new
// routine.
Routine FrontStackMovementManager::SlowRoutine() {
    for (;;) {
        if (_slowDuration > 0.0001f) {
            if (playerMovementController && gameSettings)
                playerMovementController->SetSpeed(gameSettings->playerSlowSpeed);
            co_await EndOfFrame{};
            _slowDuration -= static_cast<float>(GetEngine().GetTime().deltaTime);
        } else {
            _slowDuration = 0;
            if (playerMovementController && gameSettings)
                playerMovementController->SetSpeed(gameSettings->initialPlayerSpeed);
            co_return;
        }
    }
}

}  // namespace wx
