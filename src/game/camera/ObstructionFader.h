#pragma once
// Keeps the character and the chain in view: a machine standing between the camera and what it
// frames is drawn see-through while it covers them and eases back once it no longer does.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace wx {

class MeshRenderer;
struct Bounds;

/// Marks a machine (a station, a hazard) whose parts may be faded when in the way.
class Obstruction : public Component {
public:
    bool faded = false;  ///< some part of it is drawn see-through now
};

class ObstructionFader : public Component {
public:
    ObstructionFader() { _points.reserve(32); }  // the points looked at, refilled every frame
    float fadedAlpha = 0.25f;                    ///< how much of a covering machine still shows
    float fadeSeconds = 0.2f;                    ///< from fully drawn to faded and back
    float targetClearance = 0.4f;                ///< a sight line stops this short of the point it looks at
    /// The points to keep in view (the character, the candles of the chain), filled each frame.
    std::function<void(std::vector<glm::vec3>&)> targets;

    /// Whether the segment a → b passes through the box [min, max].
    static bool SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& min,
                               const glm::vec3& max);

protected:
    void OnLateUpdate() override;

private:
    bool Covers(const glm::vec3& eye, const Bounds& box) const;

    std::vector<glm::vec3> _points;
    std::vector<MeshRenderer*> _renderers;
};

}  // namespace wx
