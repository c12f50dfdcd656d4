/*
 * Decides when a moment of skill deserves praise, then shows, animates and hides the words. Call
 * is the gate that direct calls and the streak count in OnPickup both pass; it restarts _age,
 * which OnUpdate advances and Pose turns into size and opacity. An empty label text means nothing
 * is showing.
 */
#include "game/core/SkillCallouts.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/ScreenLabel.h"
#include "engine/render/Color.h"
#include "game/core/EventManager.h"
#include "game/core/FeedbackManager.h"
#include "game/core/ScreenTexts.h"

#include <algorithm>
#include <string>

namespace wx {

HapticKind HapticOf(SkillCall kind) {
    switch (kind) {
        case SkillCall::NearMiss:
            return HapticKind::HeavyImpact;
        case SkillCall::Streak:
            return HapticKind::MediumImpact;
        case SkillCall::PerfectPass:
            return HapticKind::Success;
    }
    return HapticKind::Selection;
}

bool SkillCallouts::Call(SkillCall kind, int count) {
    const double now = GetEngine().GetTime().time;
    double& lastOfKind = _lastOfKind[static_cast<int>(kind)];
    // A refused call leaves both times untouched, so repeated attempts do not lengthen the wait.
    // The far negative starting times let the first call through.
    if (now - _lastCall < quietSeconds || now - lastOfKind < kindRestSeconds) return false;
    _lastCall = lastOfKind = now;
    if (label) {
        const ScreenTexts& t = Texts();
        label->text = kind == SkillCall::NearMiss ? t.nearMiss
                      : kind == SkillCall::Streak ? t.streakPrefix + std::to_string(count)
                                                  : t.perfectPass;
        _age = 0;
        Pose();
    }
    if (FeedbackManager* feedback = feedbackManager.Get()) feedback->PlayHaptic(HapticOf(kind));
    EventManager::OnSkillCalled(static_cast<int>(kind));
    return true;
}

void SkillCallouts::OnPickup() {
    const double now = GetEngine().GetTime().time;
    _streak = now - _lastPickup <= pickupStreakWindow ? _streak + 1 : 1;
    _lastPickup = now;
    // Equality makes this one attempt per streak: if Call refuses at 8, the ninth pick-up does not
    // try again.
    if (_streak == streakCallAt) Call(SkillCall::Streak, _streak);
}

void SkillCallouts::OnUpdate() {
    if (!label || label->text.empty()) return;
    _age += static_cast<float>(GetEngine().GetTime().deltaTime);
    Pose();
}

void SkillCallouts::Pose() {
    // With 1.1 seconds to show, the size drops from 154 to 110 in the first 0.14 seconds, and the
    // fade starts at about 0.73.
    const float k = std::clamp(_age / showSeconds, 0.0f, 1.0f);
    if (k >= 1.0f) {
        label->text.clear();
        return;
    }
    // A quick pop from large, a hold, then a fade in the last third.
    const float pop = std::min(k * 8.0f, 1.0f);
    label->style.size = 110.0f * (1.4f - 0.4f * pop);
    const float fade = std::clamp((k - 0.66f) * 3.0f, 0.0f, 1.0f);
    label->color.a = 1.0f - fade;
    label->outlineColor.a = label->color.a;
}

SkillCallouts& BuildSkillCallouts(SceneObject& host) {
    auto& text = host.AddComponent<ScreenLabel>();
    text.text.clear();
    text.anchor = {0.5f, 0.79f};
    text.style.size = 110.0f;
    text.color = Rgb(0xfff3b0);
    text.outlineColor = Rgb(0x8a3b00);
    text.outlineWidth = 0.12f;
    text.order = 5;
    auto& callouts = host.AddComponent<SkillCallouts>();
    callouts.label = &text;
    return callouts;
}

}  // namespace wx
