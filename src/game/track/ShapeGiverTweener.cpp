/*
 * Stamps a transform down and up again, with an idle bob in between. Press kills the stored idle
 * tween and starts PressRoutine, which goes down with _pressing set, plays the cloud, rises with
 * _lifting set and then calls IdleTween. The two end points are fixed in OnStart from where the
 * stamp stands then.
 */
#include "game/track/ShapeGiverTweener.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace wx {

glm::vec3 SlerpPoints(const glm::vec3& a, const glm::vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a), lb = glm::length(b);
    // A point at the origin has no direction, so the blend becomes a straight line instead of
    // dividing by zero.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const glm::vec3 da = a / la, db = b / lb;
    const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    glm::vec3 dir;
    // For nearly equal directions sin(angle) is close to zero, so a normalized straight blend
    // replaces the division below.
    if (angle < 1e-5f) {
        dir = glm::normalize(da + (db - da) * t);
    } else {
        const float s = std::sin(angle);
        dir = (std::sin((1 - t) * angle) / s) * da + (std::sin(t * angle) / s) * db;
    }
    // Lengths 2 and 4 at t = 0.25 give a length of 2.5.
    return dir * (la + (lb - la) * t);
}

void ShapeGiverTweener::OnStart() {
    if (tweenTransforms.empty() || !tweenTransforms[0]) return;
    _firstPos = tweenTransforms[0]->Position();
    _pressedPos = _firstPos - glm::vec3(0, pressTweenAmount, 0);
    IdleTween();
}

void ShapeGiverTweener::IdleTween() {
    for (Transform* t : tweenTransforms) {
        if (!t) continue;
        _idleTween = GetEngine()
                         .Tweens()
                         .Move(*t, t->Position() - glm::vec3(0, idleUpTweenAmount, 0), idleUpTweenDuration)
                         .SetLoops(kEndlessLoops, LoopType::Yoyo)
                         .Handle();
    }
}

void ShapeGiverTweener::Press() {
    if (_pressing || tweenTransforms.empty() || !tweenTransforms[0]) return;
    GetEngine().Tweens().Kill(_idleTween);
    // During a lift the old routine must stop, or both would set the stamp's position each frame.
    if (_lifting) StopRoutine(_currentRoutine);
    _currentRoutine = StartRoutine(PressRoutine(tweenTransforms[0]));
}

Routine ShapeGiverTweener::PressRoutine(Transform* stamp) {
    _pressing = true;
    _lifting = false;
    const float d = pressTweenDuration;
    float t = 0;
    // Starts from the current place, not _firstPos, since a press can interrupt a bob or a lift.
    const glm::vec3 s = stamp->Position();
    while (t <= d / 2) {
        stamp->SetPosition(SlerpPoints(s, _pressedPos, t / (d / 2)));
        co_await EndOfFrame{};
        t += static_cast<float>(GetEngine().GetTime().deltaTime);
    }
    if (poofCloud) poofCloud->Play();
    _pressing = false;
    _lifting = true;
    // t carries on from the first loop: with d = 0.35 the way down covers 0 to 0.175 s and the
    // lift maps 0.175 to 0.35 s onto 0 to 1.
    while (t <= d) {
        stamp->SetPosition(SlerpPoints(_pressedPos, _firstPos, (t - d / 2) / (d / 2)));
        co_await EndOfFrame{};
        t += static_cast<float>(GetEngine().GetTime().deltaTime);
    }
    _lifting = false;
    IdleTween();
}

}  // namespace wx
