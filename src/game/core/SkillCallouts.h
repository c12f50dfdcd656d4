#pragma once
// Short call-outs of the player's skill: a near miss past a knife or a crusher, a long pick-up
// streak, a whole chain through a station. Each is felt as its own haptic and raised on the bus
// (SkillCalled) so that a sound can answer it. Sparing: one at a time, a quiet spell after each,
// and the same kind again only after a longer rest.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/Platform.h"

namespace wx {

class SceneObject;
class ScreenLabel;
class FeedbackManager;

enum class SkillCall { NearMiss = 0, Streak = 1, PerfectPass = 2 };

class SkillCallouts : public Component {
public:
    Ref<FeedbackManager> feedbackManager;
    ScreenLabel* label = nullptr;     ///< beside it on its object, built with it; empty while hidden
    float showSeconds = 1.1f;         ///< pop, hold and fade
    float quietSeconds = 3.0f;        ///< nothing else is called this soon after a call-out
    float kindRestSeconds = 10.0f;    ///< nor the same kind again this soon
    float pickupStreakWindow = 0.6f;  ///< pick-ups closer together than this form a streak
    int streakCallAt = 8;             ///< the streak is called at this many pick-ups

    /// Shows, feels and raises the call-out unless one was called too recently; `count` is the
    /// streak's length. Returns whether it was called.
    bool Call(SkillCall kind, int count = 0);
    /// A candle joined the chain during the run: counts the streak and calls it at its length.
    void OnPickup();
    int Streak() const { return _streak; }

protected:
    void OnUpdate() override;

private:
    void Pose();

    double _lastCall = -1e9;
    double _lastOfKind[3] = {-1e9, -1e9, -1e9};
    double _lastPickup = -1e9;
    int _streak = 0;
    float _age = 1e9f;
};

/// The haptic each call-out is felt as.
HapticKind HapticOf(SkillCall kind);

/// The call-outs and their label on `host` (no object of their own: nothing is added to the scene's
/// tree), the label empty until the first call.
SkillCallouts& BuildSkillCallouts(SceneObject& host);

}  // namespace wx
