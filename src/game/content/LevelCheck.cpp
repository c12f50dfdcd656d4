/*
 * Checks a level in several passes and gathers the results in one list, leaving the level as it
 * is. The first pass collects the platforms' footprints, the first finish line and the object
 * furthest along z; the second needs all those platforms to judge whether a thing stands on the
 * track. Stations are then compared in pairs, and the finish line is compared with the furthest
 * object and the length limit. The list is sorted by object before it is returned, and
 * FormatFindings turns it into text with the same level's names and types.
 */
#include "game/content/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wx {

namespace {

// How far beside its lane the character (or the chain behind it) picks a thing up, and how high.
constexpr float kPickupReach = 0.6f;
constexpr float kPickupHeight = 2.5f;

struct Footprint {
    float minX, maxX, minZ, maxZ;
    // Strict comparisons, so footprints that only share an edge do not overlap: z 0 to 2 and z 2
    // to 4 may stand end to end.
    bool Overlaps(const Footprint& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
};

Footprint FootprintOf(const LevelObject& o) {
    // An object without a size shrinks to the point at its position.
    const glm::vec3 half = o.size.value_or(glm::vec3(0.0f)) * 0.5f;
    // A quarter turn about Y swaps the footprint's width and length.
    const float yaw = std::fmod(std::abs(o.rotation.y), 180.0f);
    // Other angles snap to the nearer case, so this is exact only at multiples of 90. A yaw of -90
    // or 270 folds to 90 and swaps: a size of 4 by 2 then reaches 1 along x and 2 along z. A yaw
    // of 30 keeps the unturned rectangle.
    const bool turned = yaw > 45.0f && yaw < 135.0f;
    const float hx = turned ? half.z : half.x, hz = turned ? half.x : half.z;
    return {o.position.x - hx, o.position.x + hx, o.position.z - hz, o.position.z + hz};
}

bool IsStation(const std::string& type) {
    // A type left out of this list, such as knife or groundSaw, takes no part in the overlap test.
    static const char* const kinds[] = {"waxDropper",         "glitterStation", "packagingZone", "shapeDoor",
                                        "meltingZone",        "burningZone",    "crusher",       "mud",
                                        "verticalTurningZone"};
    return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return type == k; });
}

bool IsScenery(const std::string& type) {
    return type == "platform" || type == "decoration";
}

std::string Metres(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

}  // namespace

std::vector<LevelFinding> CheckLevel(const LevelData& level, const LevelCheckLimits& limits) {
    std::vector<LevelFinding> found;
    auto add = [&](bool error, int object, std::string text) {
        found.push_back({error, object, std::move(text)});
    };

    std::vector<Footprint> ground;
    int finish = -1;
    float lastZ = 0;
    int lastObject = -1;
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const LevelObject& o = level.objects[i];
        if (o.type == "platform") ground.push_back(FootprintOf(o));
        if (o.type == "finishLine") {
            // The first finish line stays the one measured below; a later one is reported and
            // otherwise ignored here.
            if (finish >= 0)
                add(true, static_cast<int>(i),
                    "a second finish line (the first is object " + std::to_string(finish) + ")");
            else
                finish = static_cast<int>(i);
        } else if (!IsScenery(o.type) && (lastObject < 0 || o.position.z > lastZ)) {
            // The test for lastObject < 0 lets the first object in even at a negative z, which
            // would not beat the starting lastZ of 0.
            lastZ = o.position.z;
            lastObject = static_cast<int>(i);
        }
    }

    for (size_t i = 0; i < level.objects.size(); ++i) {
        const LevelObject& o = level.objects[i];
        const int index = static_cast<int>(i);
        if (IsScenery(o.type)) continue;
        const glm::vec3& p = o.position;
        // Tests the object's position alone, edges included, so a wide object may hang over the
        // side of a platform unreported.
        const bool onGround = std::any_of(ground.begin(), ground.end(), [&](const Footprint& g) {
            return p.x >= g.minX && p.x <= g.maxX && p.z >= g.minZ && p.z <= g.maxZ;
        });
        if (!onGround) add(true, index, "stands off the track at x " + Metres(p.x) + ", z " + Metres(p.z));
        if (o.type == "coin" || o.type == "candle") {
            // With the default limits the reach is -2.4 - 0.6 = -3 to 3, so a coin at x 2.9 passes
            // and one at 3.2 gets a warning.
            const float reachMin = limits.minPlayerX - kPickupReach,
                        reachMax = limits.maxPlayerX + kPickupReach;
            if (p.x < reachMin || p.x > reachMax || p.y > kPickupHeight)
                add(false, index,
                    "cannot be reached: the character steers within x " + Metres(limits.minPlayerX) + " … " +
                        Metres(limits.maxPlayerX) + " and picks up below " + Metres(kPickupHeight) + " m");
        }
    }

    // Stations that overlap act on the same candles at once, which no player can read.
    for (size_t i = 0; i < level.objects.size(); ++i) {
        if (!IsStation(level.objects[i].type) || !level.objects[i].size) continue;
        const Footprint a = FootprintOf(level.objects[i]);
        // Starting after i meets each pair once and reports it on the later object.
        for (size_t j = i + 1; j < level.objects.size(); ++j) {
            if (!IsStation(level.objects[j].type) || !level.objects[j].size) continue;
            if (a.Overlaps(FootprintOf(level.objects[j])))
                add(false, static_cast<int>(j),
                    "overlaps object " + std::to_string(i) + " (" + level.objects[i].type + ")");
        }
    }

    if (finish < 0) {
        add(true, -1, "has no finish line");
    } else {
        const float z = level.objects[static_cast<size_t>(finish)].position.z;
        // An object level with the finish line passes; it has to lie beyond it to count.
        if (lastObject >= 0 && lastZ > z)
            add(true, finish,
                "stands at z " + Metres(z) + ", before object " + std::to_string(lastObject) + " (" +
                    level.objects[static_cast<size_t>(lastObject)].type + ") at z " + Metres(lastZ));
        if (z > limits.maxTrackLength)
            add(true, finish,
                "makes the track " + Metres(z) + " m long, beyond the limit of " +
                    Metres(limits.maxTrackLength) + " m");
    }
    // Findings on the whole level carry -1 and so come first; a stable sort keeps those on one
    // object in the order they were found.
    std::stable_sort(found.begin(), found.end(),
                     [](const LevelFinding& a, const LevelFinding& b) { return a.object < b.object; });
    return found;
}

std::string FormatFindings(const LevelData& level, const std::vector<LevelFinding>& findings) {
    std::string out;
    for (const LevelFinding& f : findings) {
        out += level.name + (f.error ? ": error: " : ": warning: ");
        // The index is used unchecked, so the findings must come from this same level. A finding
        // with -1 has no object to name.
        if (f.object >= 0)
            out += "object " + std::to_string(f.object) + " (" +
                   level.objects[static_cast<size_t>(f.object)].type + "): ";
        out += f.text + "\n";
    }
    return out;
}

}  // namespace wx
