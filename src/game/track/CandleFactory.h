#pragma once
// Builds candle objects: a wax cylinder lying across the track with its layer colours, its body,
// collider, rolling and candle components.

#include <glm/glm.hpp>

#include <vector>

namespace wx {

class Scene;
class SceneObject;
class Transform;
struct GameSettings;
struct TrackLinks;

struct CandleDesc {
    std::vector<glm::vec4> colors;  ///< layer colours from the base outwards, 1 … 8
    bool collectable = true;
    bool addToEnd = true;
    glm::vec3 scale{0.6f, 0.3f, 0.3f};  ///< x: diameter (and length factor), y and z: radius
    float price = 1;
    float cutPointXOffset = 0;
    bool leaveBiggerPart = true;
};

/// The default wax of a fresh candle.
glm::vec4 BaseWaxColor();

/// A candle resting on the ground at `groundPoint` (its centre sits its y scale higher), linked
/// to the rig's parts in `links` (none: a candle on its own, outside a level's rig).
SceneObject& CreateCandle(Scene& scene, const CandleDesc& desc, const glm::vec3& groundPoint,
                          GameSettings* settings, Transform* parent = nullptr,
                          const TrackLinks* links = nullptr);

/// Copies a candle's game components, with its links, onto a piece cut from it (the engine copies
/// the rest).
void CopyCandleComponents(SceneObject& original, SceneObject& piece);

}  // namespace wx
