#include "app/native/Autoplay.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "game/core/GameSettings.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/PlayerMovementController.h"
#include "game/track/GlitterDropper.h"
#include "game/track/GroundSaw.h"
#include "game/track/HazardZones.h"
#include "game/track/PackagingZone.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wx {

namespace {

constexpr float kLookAhead = 14.0f;

}  // namespace

float Autoplay::ChooseTargetX(Engine& engine) const {
    Scene& scene = engine.GetScene();
    auto* player = scene.FindObjectOfType<PlayerMovementController>();
    if (!player || !player->gameSettings) return 0.0f;
    const GameSettings& s = *player->gameSettings;
    const glm::vec3 p = player->GetTransform().Position();
    // What lies ahead, found once: each thing with its worth (negative: keep away) and reach.
    struct Wish {
        float x, dz, worth, halfWidth;
    };
    std::vector<Wish> wishes;
    auto ahead = [&](const Transform& t, float worth, float halfWidth) {
        const glm::vec3 q = t.Position();
        const float dz = q.z - p.z;
        if (dz >= 0.5f && dz <= kLookAhead) wishes.push_back({q.x, dz, worth, halfWidth});
    };
    scene.ForEachOfType<CollectableCandle>([&](CollectableCandle& c) {
        if (c.collectable) ahead(c.GetTransform(), 1.0f, 1.1f);
    });
    scene.ForEachOfType<GlitterDropper>([&](GlitterDropper& g) { ahead(g.GetTransform(), 0.6f, 2.0f); });
    scene.ForEachOfType<PackagingZone>([&](PackagingZone& z) { ahead(z.GetTransform(), 0.6f, 2.0f); });
    scene.ForEachOfType<CandleBurningZone>([&](CandleBurningZone& h) { ahead(h.GetTransform(), -2.0f, 1.6f); });
    scene.ForEachOfType<CandleMeltingZone>([&](CandleMeltingZone& h) { ahead(h.GetTransform(), -1.5f, 1.6f); });
    scene.ForEachOfType<Crusher>([&](Crusher& h) { ahead(h.GetTransform(), -3.0f, 1.6f); });
    scene.ForEachOfType<GroundSaw>([&](GroundSaw& h) { ahead(h.GetTransform(), -3.0f, 1.3f); });

    // Candidate lanes across the track; the best gathers the most worth.
    float bestX = player->TargetXOffset(), bestScore = -1e9f;
    for (int lane = 0; lane <= 8; ++lane) {
        const float x = s.minPlayerX + (s.maxPlayerX - s.minPlayerX) * static_cast<float>(lane) / 8.0f;
        float score = -0.05f * std::abs(x - player->TargetXOffset());  // do not zig-zag for nothing
        // Nearer things weigh more; a thing counts for lanes within its half width.
        for (const Wish& w : wishes) {
            const float d = std::abs(x - w.x);
            if (d < w.halfWidth) score += w.worth * (1.2f - w.dz / kLookAhead) * (1.0f - d / w.halfWidth);
        }
        if (score > bestScore) {
            bestScore = score;
            bestX = x;
        }
    }
    return bestX;
}

void Autoplay::Apply(Engine& engine, InputState& input, const PressFn& press) {
    input.mousePressed = input.mouseReleased = false;
    input.mouseDeltaX = input.mouseDeltaY = 0;
    input.touches.clear();
    const double now = engine.GetTime().unscaledTime;
    const float w = static_cast<float>(engine.GetPlatform().Width());
    const float h = static_cast<float>(engine.GetPlatform().Height());

    // Screens first: a press on next or retry moves on (tried twice a second).
    if (press && now >= _nextPressTime) {
        _nextPressTime = now + 0.5;
        // Ads are closed; an offered item is claimed once (a second look at the panel means the
        // video did not pay, so it is declined); then next, or retry.
        for (const char* name : {"interstitialCloseButton", "bannerCloseButton", "rewardedOfferClaimButton",
                                 "rewardedLoseItButton", "loseItButton", "retryButton"}) {
            const std::string n = name;
            if (n == "rewardedOfferClaimButton" && _claimTried) continue;
            if (press(name)) {
                if (n == "rewardedOfferClaimButton") _claimTried = true;
                if (n == "loseItButton" || n == "retryButton") _claimTried = false;
                _fingerDown = false;
                return;
            }
        }
    }

    auto* player = engine.GetScene().FindObjectOfType<PlayerMovementController>();
    if (!player) return;
    Touch t;
    if (!_fingerDown) {
        // The first touch on open track starts the run; keep the finger down from then on.
        _x = w * 0.5f;
        _y = h * 0.3f;
        _fingerDown = true;
        t.phase = Touch::Phase::Began;
    } else {
        float dx = 0;
        if (player->IsMoving()) {
            const float targetX = ChooseTargetX(engine);
            const float error = targetX - player->TargetXOffset();
            Camera* cam = Camera::Main(engine.GetScene());
            if (cam && std::abs(error) > 0.05f && player->gameSettings) {
                const glm::vec3 pos = player->GetTransform().Position();
                const glm::vec3 s = cam->WorldToScreen(pos);
                const float perPixel = glm::distance(cam->ScreenToWorld(s.x + 1, s.y, s.z), cam->ScreenToWorld(s.x, s.y, s.z));
                const float unit = perPixel * std::max(player->gameSettings->controllerSensitivity, 1e-3f);
                dx = std::clamp(error / unit, -w * 0.03f, w * 0.03f);
            }
        }
        // Keep the finger on the screen: recentre it when it nears an edge (no movement that frame).
        if (_x + dx < w * 0.1f || _x + dx > w * 0.9f) {
            _x = w * 0.5f;
            dx = 0;
        }
        _x += dx;
        t.phase = dx != 0 ? Touch::Phase::Moved : Touch::Phase::Stationary;
        t.deltaX = dx;
    }
    t.x = _x;
    t.y = _y;
    input.touches.push_back(t);
    input.mouseDown = true;
    input.mousePressed = t.phase == Touch::Phase::Began;
    input.mouseX = _x;
    input.mouseY = _y;
    input.mouseDeltaX = t.deltaX;
}

}  // namespace wx
