/*
 * Turns each candle and crusher of a level into a world-aligned box, then counts for each box how
 * many others it overlaps. The first body in level order that meets too many is reported as text.
 * Objects of other types yield no box and are left out.
 */
#include "game/content/BodyCrowding.h"

#include "engine/math/EulerAngles.h"
#include "game/content/HazardPlacers.h"
#include "game/core/Looks.h"
#include "game/track/CandleFactory.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace wx {

namespace {

struct Box {
    glm::vec3 min, max;
    // Strict comparisons: boxes that merely share a face do not overlap.
    bool Overlaps(const Box& o) const {
        return glm::all(glm::lessThan(min, o.max)) && glm::all(glm::lessThan(o.min, max));
    }
};

// The world box round a box of `half` extents centred at `localCenter` in a frame at `origin`
// turned by the object's rotation.
Box AroundTurned(const LevelObject& o, const glm::vec3& origin, const glm::vec3& localCenter,
                 const glm::vec3& half) {
    const glm::mat3 r = glm::mat3_cast(EulerToQuat(o.rotation));
    const glm::vec3 center = origin + r * localCenter;
    // Each turned axis adds its absolute share to the world extents, so half extents (2, 1, 1)
    // turned 90 degrees about Y give (1, 1, 2). At angles in between the box is larger than the
    // body.
    const glm::vec3 reach = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
    return {center - reach, center + reach};
}

// The space the object's body takes: a candle's collider as placed; a crusher's block over its
// whole travel.
std::optional<Box> BodyVolume(const LevelObject& o) {
    if (o.type == "candle") {
        const glm::vec3 scale = o.Vec3("scale", CandleDesc{}.scale);
        // Raised along world Y before any turning, so a candle's rotation never moves its centre.
        const glm::vec3 center = o.position + glm::vec3(0, scale.y, 0);
        return AroundTurned(o, center, glm::vec3(0.0f), glm::vec3(kCandleMeshLength / 2, 1, 1) * scale);
    }
    if (o.type == "crusher" && o.size) {
        // With height 3 and a block 1 tall the reach is 4, measured from the object's origin along
        // its own up axis.
        const float reach = o.Float("height", kCrusherHeight) + o.size->y;
        return AroundTurned(o, o.position, {0, reach / 2, 0}, glm::vec3(o.size->x, reach, o.size->z) / 2.0f);
    }
    return std::nullopt;
}

}  // namespace

std::string FindBodyCrowd(const LevelData& level) {
    struct Body {
        Box box;
        size_t object;
    };
    std::vector<Body> bodies;
    for (size_t i = 0; i < level.objects.size(); ++i)
        if (const auto box = BodyVolume(level.objects[i])) bodies.push_back({*box, i});
    for (const Body& a : bodies) {
        // The address test keeps a body from counting itself; two bodies in the same place still
        // count each other.
        const auto met = std::count_if(bodies.begin(), bodies.end(),
                                       [&](const Body& b) { return &b != &a && a.box.Overlaps(b.box); });
        if (met > kMaxBodiesMet) {
            const LevelObject& o = level.objects[a.object];
            return "object " + std::to_string(a.object) + " (" + o.type + "): meets " + std::to_string(met) +
                   " other candles and crushers; at most " + std::to_string(kMaxBodiesMet) +
                   " may overlap one";
        }
    }
    return {};
}

}  // namespace wx
