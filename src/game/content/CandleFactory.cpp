/*
 * Builds one candle as a scene object from a description: a kinematic body with a box, a material
 * holding its wax colours, and the rolling and stacking components. Parts are added in the order
 * they refer to one another, renderer, then rolling, then candle, because each later one stores a
 * pointer to the one before.
 */
#include "game/content/CandleFactory.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/Looks.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/Rolling.h"

#include <string>

namespace wx {

glm::vec4 BaseWaxColor() { return Rgb(0xfff3dc); }

SceneObject& CreateCandle(Scene& scene, const CandleDesc& desc, const glm::vec3& groundPoint, GameSettings* settings,
                          Transform* parent) {
    SceneObject& o = scene.Create("Candle", parent);
    o.SetTag("CollectableCandle");
    Transform& t = o.GetTransform();
    t.localScale = desc.scale;
    // The box is 2 high before scaling, so its half height is scale.y: at 0.3 the centre sits 0.3
    // above the ground point and the box rests on it.
    t.SetPosition(groundPoint + glm::vec3(0, desc.scale.y, 0));

    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& collider = o.AddComponent<BoxCollider>();
    collider.size = {kCandleMeshLength, 2.0f, 2.0f};
    collider.isTrigger = desc.collectable;

    auto material = std::make_shared<Material>("Candle");
    // A description without colours still gives one layer of base wax.
    const std::vector<glm::vec4> colors = desc.colors.empty() ? std::vector<glm::vec4>{BaseWaxColor()} : desc.colors;
    // Slots count from 1, so the first colour goes to Color_1. Colours past kMaxLayers are
    // dropped, and the layer count below is capped the same way to match.
    for (size_t i = 0; i < colors.size() && i < CollectableCandle::kMaxLayers; ++i)
        material->SetColor("Color_" + std::to_string(i + 1), colors[i]);
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.mesh = Meshes().candle;
    renderer.SetSharedMaterial(material);

    auto& rolling = o.AddComponent<Rolling>();
    rolling.gameSettings = settings;
    rolling.meshRenderer = &renderer;

    auto& candle = o.AddComponent<CollectableCandle>();
    candle.collectable = desc.collectable;
    candle.addToEnd = desc.addToEnd;
    candle.gameSettings = settings;
    candle.rolling = &rolling;
    candle.scaleAddedPerLayer = {0.05f, 0.025f, 0.025f};
    candle.SetLayerCount(static_cast<int>(std::min<size_t>(colors.size(), CollectableCandle::kMaxLayers)));
    candle.SetPrice(desc.price);
    return o;
}

}  // namespace wx
