/*
 * Assembles a complete candle object and equips the pieces later cut from it. CreateCandle adds
 * the components in dependency order, since later ones hold pointers to earlier ones, and fills
 * them from the description, the settings and the rig links. It also installs CopyCandleComponents
 * as the slicing hook, which repeats the game part of that wiring on a piece. Meshes and materials
 * that look the same on every candle are built once and shared, while the wax material with the
 * layer colours is made anew per candle.
 */
#include "game/track/CandleFactory.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticlePresets.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/slicer/Sliceable.h"
#include "game/core/FeedbackManager.h"
#include "game/core/Looks.h"
#include "game/core/SkillCallouts.h"
#include "game/core/SoundManager.h"
#include "game/core/Tags.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "game/stack/Rolling.h"
#include "game/track/KnifeSliceableAsync.h"
#include "game/track/TrackLinks.h"

#include <string>

namespace wx {

glm::vec4 BaseWaxColor() {
    return Rgb(0xfff3dc);
}

namespace {

// The look a candle takes while it is sunk in a wax pool: all of it the pool's wax.
const std::shared_ptr<Material>& TemporaryWax() {
    // Built on first use and then shared by all candles, so a property changed on this material
    // shows on each candle using it.
    static const auto m = [] {
        auto w = std::make_shared<Material>("Candle");
        w->SetFloat("UseTemp", 1.0f);
        w->SetFloat("Glitter", 0.6f);
        return w;
    }();
    return m;
}

// The ribbons shown after packaging: a band round the candle and a bow on it, modelled along
// their own X like the candle; the bow is thin across, as packaging stretches it that way.
void AddRibbons(Scene& scene, SceneObject& candle, CollectableCandle& c) {
    // The meshes and the satin material are function statics: the first candle builds them and
    // later ones reuse them. The radius of 1.06 puts the band just outside a candle mesh of radius
    // 1; the candle's own scale then shrinks both alike.
    static const auto band = std::make_shared<Mesh>(MeshBuilder::Cylinder({.radius = 1.06f,
                                                                           .length = 0.35f,
                                                                           .segments = 28,
                                                                           .lengthSegments = 1,
                                                                           .axis = Axis::X,
                                                                           .caps = true,
                                                                           .bevel = 0.0f}));
    static const auto bow = [] {
        Mesh m = MeshBuilder::Sphere(0.5f, 14, 10);
        // Squashes the sphere to half its size along X, 0.8 in Y and 0.12 in Z. The static mesh is
        // shaped only once, before any candle uses it.
        for (Vertex& v : m.EditVertices()) v.position *= glm::vec3(0.5f, 0.8f, 0.12f);
        m.Set(m.Vertices(), m.Indices(), m.SubMeshes());
        return std::make_shared<Mesh>(std::move(m));
    }();
    static const auto satin = [] {
        auto m = SolidMaterial(Rgb(0xff2e7e));
        m->SetFloat("Sheen", 0.6f);
        return m;
    }();
    SceneObject& b = AddMeshObject(scene, "CylinderRibbon", band, satin, {0, 0, 0}, &candle.GetTransform());
    // Zero scale keeps band and bow invisible although they exist from the start. The candle gets
    // pointers to both below, so they can be scaled up later without a search.
    b.GetTransform().localScale = glm::vec3(0.0f);
    // At 1.05 above the axis the bow's centre lies almost on the band's outer surface at 1.06, so
    // the bow sits on the band rather than inside the wax.
    SceneObject& r = AddMeshObject(scene, "Ribbon", bow, satin, {0, 1.05f, 0}, &candle.GetTransform());
    r.SetTag(tags::kRibbon);
    r.GetTransform().localScale = glm::vec3(0.0f);
    c.cylinderRibbon = &b;
    c.ribbon = &r;
}

// Hangs a drip emitter on the candle as a child, so it moves with it. It stays idle until
// something starts it, because playOnAwake is switched off.
ParticleSystem& AddDrips(Scene& scene, SceneObject& candle, const char* name, const glm::vec3& at) {
    SceneObject& o = scene.Create(name, &candle.GetTransform());
    o.GetTransform().localPosition = at;
    auto& ps = o.AddComponent<ParticleSystem>();
    ParticlePresets::Drips(ps, 0.9f);
    ps.playOnAwake = false;
    return ps;
}

}  // namespace

SceneObject& CreateCandle(Scene& scene, const CandleDesc& desc, const glm::vec3& groundPoint,
                          GameSettings* settings, Transform* parent, const TrackLinks* links) {
    // Without links a default TrackLinks stands in, so the assignments below can read its fields
    // without testing the pointer each time.
    const TrackLinks rig = links ? *links : TrackLinks{};
    SceneObject& o = scene.Create("Candle", parent);
    o.SetTag(tags::kCollectableCandle);
    Transform& t = o.GetTransform();
    t.localScale = desc.scale;
    // The y scale is the radius, so raising the centre by it makes the underside touch the ground:
    // with the default 0.3 and ground at y 0 the centre is at 0.3.
    t.SetPosition(groundPoint + glm::vec3(0, desc.scale.y, 0));

    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& collider = o.AddComponent<BoxCollider>();
    // The size is in the candle's unscaled mesh space, where the radius is 1 and the thickness
    // therefore 2. The transform's scale brings it to the real size, 0.6 thick at the default 0.3.
    collider.size = {kCandleMeshLength, 2.0f, 2.0f};
    // Only a candle that can still be collected starts as a trigger; one made as non-collectable
    // gets a solid box.
    collider.isTrigger = desc.collectable;

    auto material = std::make_shared<Material>("Candle");
    // An empty list becomes a single layer of base wax, so the layer count set further down is at
    // least 1.
    const std::vector<glm::vec4> colors =
        desc.colors.empty() ? std::vector<glm::vec4>{BaseWaxColor()} : desc.colors;
    // Shader colour names count from 1: colors[0] goes to "Color_1", colors[1] to "Color_2".
    // Entries beyond kMaxLayers are dropped, and SetAuthoredLayers below applies the same limit,
    // so the count matches the colours painted.
    for (size_t i = 0; i < colors.size() && i < CollectableCandle::kMaxLayers; ++i)
        material->SetColor("Color_" + std::to_string(i + 1), colors[i]);
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.mesh = Meshes().candle;
    renderer.SetSharedMaterial(material);

    auto& rolling = o.AddComponent<Rolling>();
    rolling.gameSettings = settings;
    rolling.meshRenderer = &renderer;
    rolling.feedbackManager = rig.feedback;
    rolling.playerMovementController = rig.movement;

    auto& candle = o.AddComponent<CollectableCandle>();
    candle.collectable = desc.collectable;
    candle.addToEnd = desc.addToEnd;
    candle.gameSettings = settings;
    // Rolling has to be added before the candle because the candle keeps a plain pointer to it.
    // The knife component below depends on the candle in the same way.
    candle.rolling = &rolling;
    candle.frontStackMovementManager = rig.chain;
    candle.priceManager = rig.price;
    candle.feedbackManager = rig.feedback;
    candle.soundManager = rig.sound;
    candle.skillCallouts = rig.callouts;
    candle.scaleAddedPerLayer = {0.05f, 0.025f, 0.025f};
    candle.SetAuthoredLayers(
        static_cast<int>(std::min<size_t>(colors.size(), CollectableCandle::kMaxLayers)));
    candle.SetPrice(desc.price);
    candle.temporaryWaxMaterial = TemporaryWax();
    candle.drownAmountMultiplierByYScale = 1.0f;
    // Both positions are in the candle's local space and shrink with it: one emitter is 0.6 below
    // the axis, the other 0.9 along its length.
    candle.horizontalMeltingParticleSystem = &AddDrips(scene, o, "HorizontalDrips", {0, -0.6f, 0});
    candle.verticalMeltingParticleSystem = &AddDrips(scene, o, "VerticalDrips", {0.9f, 0, 0});
    AddRibbons(scene, o, candle);

    auto& knife = o.AddComponent<KnifeSliceableAsync>();
    knife.candle = &candle;
    knife.gameSettings = settings;
    knife.chain = rig.chain;
    knife.feedbackManager = rig.feedback;
    knife.soundManager = rig.sound;
    knife.cutPointXOffset = desc.cutPointXOffset;
    knife.leaveBiggerPart = desc.leaveBiggerPart;
    auto& sliceable = o.AddComponent<Sliceable>();
    // Pieces do not pass through CreateCandle. A game component added there must also be copied in
    // CopyCandleComponents, or cut pieces will lack it.
    sliceable.copyComponents = CopyCandleComponents;
    return o;
}

// Copies each component only if the original has it, in the order Rolling, candle, knife, because
// each of the later two points to the one before. Pointers to parts of the object itself
// (renderer, rolling, candle) are set to the piece's own parts, while settings and rig links are
// shared with the original. Fields not assigned here, such as the ribbon and drip pointers, keep
// their defaults, so the piece does not point to the original's children.
void CopyCandleComponents(SceneObject& original, SceneObject& piece) {
    const auto* from = original.GetComponent<CollectableCandle>();
    const auto* fromRolling = original.GetComponent<Rolling>();
    const auto* fromKnife = original.GetComponent<KnifeSliceableAsync>();
    auto* renderer = piece.GetComponent<MeshRenderer>();
    Rolling* rolling = nullptr;
    if (fromRolling) {
        rolling = &piece.AddComponent<Rolling>();
        rolling->gameSettings = fromRolling->gameSettings;
        rolling->speedMultiplier = fromRolling->speedMultiplier;
        rolling->smoothTime = fromRolling->smoothTime;
        rolling->verticalShader = fromRolling->verticalShader;
        rolling->meshRenderer = renderer;
        rolling->feedbackManager = fromRolling->feedbackManager;
        rolling->playerMovementController = fromRolling->playerMovementController;
    }
    if (from) {
        auto& c = piece.AddComponent<CollectableCandle>();
        // Set to false whatever the original holds, so a piece does not start out as a candle
        // waiting to be collected.
        c.collectable = false;
        c.scaleAddedPerLayer = from->scaleAddedPerLayer;
        c.scaleTweenDuration = from->scaleTweenDuration;
        c.addToEnd = from->addToEnd;
        c.gameSettings = from->gameSettings;
        c.rolling = rolling;
        c.frontStackMovementManager = from->frontStackMovementManager;
        c.priceManager = from->priceManager;
        c.feedbackManager = from->feedbackManager;
        c.soundManager = from->soundManager;
        c.skillCallouts = from->skillCallouts;
        c.temporaryWaxMaterial = from->temporaryWaxMaterial;
        c.drownAmountMultiplierByYScale = from->drownAmountMultiplierByYScale;
        // Colours, layer count and price are the original's values at the moment of the cut, not
        // those of its CandleDesc, so what it gained along the track carries over.
        c.colors = from->colors;
        c.SetLayerCount(from->LayerCount());
        c.SetPrice(from->Price());
    }
    if (fromKnife) {
        auto& k = piece.AddComponent<KnifeSliceableAsync>();
        k.cutPointXOffset = fromKnife->cutPointXOffset;
        k.leaveBiggerPart = fromKnife->leaveBiggerPart;
        k.gameSettings = fromKnife->gameSettings;
        k.chain = fromKnife->chain;
        k.feedbackManager = fromKnife->feedbackManager;
        k.soundManager = fromKnife->soundManager;
        // Looked up on the piece, so that the knife asks its own candle, not the original, whether
        // it stands upright.
        k.candle = piece.GetComponent<CollectableCandle>();
    }
}

}  // namespace wx
