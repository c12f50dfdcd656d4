#pragma once
// The looks every hazard shares so it reads as danger at a glance: yellow and black warning
// stripes, flickering glow and flames. Pure decoration: no volumes, no behaviour.

#include "engine/core/Component.h"
#include "engine/render/MeshBuilder.h"

#include <glm/vec3.hpp>

namespace wx {

struct PlaceContext;
class SceneObject;
class Transform;

/// A band of warning stripes centred on `at`: `length` × `width` in the plane across `axis`
/// (outline x/y as MeshBuilder::Prism maps them), `depth` thick along `axis`. Black underneath,
/// slanted yellow bars on top.
SceneObject& WarningStripes(PlaceContext& c, Transform* parent, const glm::vec3& at, float length,
                            float width, float depth, Axis axis, const char* name = "Stripes");

/// A tongue of flame standing on its object's origin, `height` tall.
SceneObject& FlameTongue(PlaceContext& c, Transform* parent, const glm::vec3& at, float height, float phase);

/// Makes its object's glow (emission) and height waver like heat or flame.
class Flicker : public Component {
public:
    float rate = 9.0f;  ///< radians per second of the main wave
    float phase = 0.0f;
    float glowLow = 0.35f, glowHigh = 1.0f;  ///< emission strength range
    float stretch = 0.0f;                    ///< how much the height wavers, as a fraction
    glm::vec3 baseScale{1.0f};

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace wx
