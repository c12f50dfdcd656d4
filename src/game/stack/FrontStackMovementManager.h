#pragma once
// The chain of candles the character pushes. Every physics step each candle is placed after the
// body it follows: forward exactly a + b ahead (the two z scales), sideways and up by damped
// smoothing, so a swerve bends the chain with a lag that grows link by link.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Smoothing.h"
#include "game/stack/CandleChain.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace wx {

struct GameSettings;
class Rigidbody;
class CollectableCandle;
class Rolling;
class MeshRenderer;
class CameraDistanceController;
class PlayerMovementController;
class FeedbackManager;

class FrontStackMovementManager : public Component, public CandleChain {
public:
    // The character's own body and movement: on this object, they go only together with it.
    Rigidbody* playerRigidbody = nullptr;
    PlayerMovementController* playerMovementController = nullptr;
    /// Index 0 right in front of the character; a candle destroyed while held drops out at the next step.
    std::vector<Ref<Rigidbody>> stackable;
    std::vector<glm::vec2> stackableVelocity;  ///< smoothing state per entry
    GameSettings* gameSettings = nullptr;
    Ref<CameraDistanceController> cameraDistanceController;
    Ref<FeedbackManager> feedbackManager;
    /// Vertical offset per slot; slots beyond the list take 0 (the chain may outgrow it).
    std::vector<float> yOffsets;

    /// Places every candle after the body it follows, from the character outwards.
    void Refresh();
    void AddToEnd(Rigidbody* newObject);
    /// Inserts right after `objectToAddAfter`; a body that is not in the chain (the character
    /// itself, say) appends at the far end.
    void AddAfterSegment(Rigidbody* newObject, Rigidbody* objectToAddAfter);
    /// Removes the candle; every candle ahead of it breaks off. An empty chain loses the level
    /// unless a candle has reached the finish.
    void RemoveCandle(Rigidbody* candleToRemove);
    /// The crusher's hit: the candle and all ahead of it break off, but never candle 0.
    void BreakAfter(Rigidbody* candleToBreakAfter) override;
    /// Takes the candle in the slot out of the chain and nothing else (no break, no loss).
    void RemoveAt(size_t slot) { Erase(slot); }
    /// The bodies held now, from the character outwards (an entry whose candle is gone is left out).
    std::vector<Rigidbody*> Bodies() const;
    bool CheckStackable(const Rigidbody* candle) const { return FindStackable(candle) >= 0; }
    int FindStackable(const Rigidbody* candle) const;
    /// The packaging dip of the candle's slot: down by `amount` and back over `duration`.
    void PackageTween(Rigidbody* candle, float amount, float duration);
    void DrownCandle(Rigidbody* candle, float amount, float duration);
    void LiftCandle(Rigidbody* candle, float duration);
    /// Slows the character; the remaining time is replaced, not extended.
    void SlowForDuration(float burningSlowDuration) override;
    void ReachFinish() { _levelEnded = true; }
    void RefreshCameraDistance();

    bool LevelEnded() const { return _levelEnded; }
    int DrownedCount() const { return _drownedCount; }
    float SlowDuration() const { return _slowDuration; }
    float YOffset(size_t slot) const { return slot < yOffsets.size() ? yOffsets[slot] : 0.0f; }

protected:
    void OnCreate() override;

private:
    // What the refresh needs of each candle besides its body, kept beside `stackable` and valid
    // while `body` is the entry's link (the rolling and renderer sit on the body's own object).
    struct Slot {
        Ref<Rigidbody> body;
        Rigidbody* resolved = nullptr;  // what `body` led to when looked up
        const Rolling* rolling = nullptr;
        const MeshRenderer* renderer = nullptr;
    };
    struct Smoothing {
        SmoothDamper damper;
        float maxGap;
    };
    static Slot SlotOf(Rigidbody* body);
    glm::vec2 MoveRigidbodyTowardsPosition(Rigidbody& mainRigidbody, const Slot& slot,
                                           const Rigidbody& targetRb, glm::vec2 currentVelocity,
                                           float _yOffset, const Smoothing& s);
    void Insert(size_t index, Rigidbody* body);
    void Erase(size_t index);
    void BreakFrom(size_t index);
    void CheckEmpty();
    Routine DrownRoutine(int index, float amount, float duration);
    Routine PackageRoutine(int index, float amount, float duration);
    Routine SlowRoutine();
    void WriteSlot(int index, float value);

    std::vector<Slot> _slots;               ///< one per entry of `stackable`
    uint64_t _slotsVersion = ~uint64_t{0};  ///< the scene's components version at the last refresh
    bool _levelEnded = false;
    int _drownedCount = 0;
    float _slowDuration = 0;
};

}  // namespace wx
