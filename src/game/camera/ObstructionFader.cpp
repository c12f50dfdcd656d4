#include "game/camera/ObstructionFader.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace wx {

namespace {

constexpr float kReach = 12.0f;  // metres: no machine part reaches further from its origin along the track

void CollectRenderers(const SceneObject& o, std::vector<MeshRenderer*>& out) {
    // One renderer per part (looked up without building a list, as this runs every frame).
    if (MeshRenderer* r = o.GetComponent<MeshRenderer>()) out.push_back(r);
    for (const Transform* child : o.GetTransform().Children()) CollectRenderers(child->Owner(), out);
}

}  // namespace

bool ObstructionFader::SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& min,
                                      const glm::vec3& max) {
    float enter = 0.0f, leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < min[i] || a[i] > max[i]) return false;
            continue;
        }
        float t0 = (min[i] - a[i]) / d[i], t1 = (max[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool ObstructionFader::Covers(const glm::vec3& eye, const Bounds& b) const {
    for (const glm::vec3& p : _points) {
        const glm::vec3 toEye = eye - p;
        const float length = glm::length(toEye);
        if (length > targetClearance &&
            SegmentHitsBox(eye, p + toEye * (targetClearance / length), b.min, b.max))
            return true;
    }
    return false;
}

void ObstructionFader::OnLateUpdate() {
    if (!GetEngine().DrawsFrames()) {  // fades change only what is drawn
        MarkHookUnused(kLateUpdateHook);
        return;
    }
    const Camera* camera = Camera::Main(GetScene());
    _points.clear();
    if (targets) targets(_points);
    const float step = static_cast<float>(GetEngine().GetTime().unscaledDeltaTime) /
                       std::max(fadeSeconds, 1e-3f) * (1.0f - fadedAlpha);
    const glm::vec3 eye = camera ? camera->GetTransform().Position() : glm::vec3(0.0f);

    // Machines far along the track from every sight line are not looked at closely, and a part
    // outside the box around every sight line (with a millimetre to spare) covers nothing.
    Bounds sight;
    sight.Encapsulate(eye);
    for (const glm::vec3& p : _points) sight.Encapsulate(p);
    const float nearZ = sight.min.z, farZ = sight.max.z;
    sight.min -= glm::vec3(1e-3f);
    sight.max += glm::vec3(1e-3f);
    const auto inSight = [&sight](const Bounds& b) {
        return glm::all(glm::lessThanEqual(sight.min, b.max)) &&
               glm::all(glm::lessThanEqual(b.min, sight.max));
    };
    GetScene().ForEachOfType<Obstruction>([&](Obstruction& o) {
        const float z = o.GetTransform().Position().z;
        if (!o.faded && (z < nearZ - kReach || z > farZ + kReach)) return;
        _renderers.clear();
        CollectRenderers(o.Object(), _renderers);
        // Each part fades on its own: a pillar in the way goes see-through, the pool below stays.
        o.faded = false;
        for (MeshRenderer* r : _renderers) {
            const Bounds b = r->WorldBounds();
            const bool covers = camera && r->IsActiveAndEnabled() && !b.empty && inSight(b) && Covers(eye, b);
            const float goal = covers ? fadedAlpha : 1.0f;
            float& a = r->tint.a;
            a = a < goal ? std::min(goal, a + step) : std::max(goal, a - step);
            o.faded = o.faded || a < 1.0f;
        }
    });
}

}  // namespace wx
