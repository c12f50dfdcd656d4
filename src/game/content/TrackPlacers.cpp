#include "game/content/TrackPlacers.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextLabel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "game/content/HazardLooks.h"
#include "game/content/LevelFile.h"
#include "game/content/PlaceContext.h"
#include "game/content/PlacerParts.h"
#include "game/content/Spinner.h"
#include "game/core/AssetCatalog.h"
#include "game/core/Looks.h"
#include "game/track/Coin.h"
#include "game/track/GlitterDropper.h"
#include "game/track/GroundSaw.h"
#include "game/track/HazardZones.h"
#include "game/track/PackagingZone.h"
#include "game/track/SliceKnife.h"

namespace wx {

namespace {

// The station's root: placed, turned, with a trigger volume of `size` standing on the ground.
SceneObject& StationRoot(PlaceContext& c, const LevelObject& o, const char* name, bool withVolume = true) {
    SceneObject& s = PlacedRoot(c, o, name);
    if (withVolume && o.size) TriggerVolume(s, *o.size);
    return s;
}

// Two posts and a beam across the track.
void Arch(PlaceContext& c, Transform* parent, float width, float height, const std::shared_ptr<Material>& m) {
    for (float side : {-1.0f, 1.0f}) Part(c, parent, Meshes().unitBox, m, {side * (width / 2 + 0.3f), height / 2, 0}, {0.45f, height, 0.6f}, "Post");
    Part(c, parent, Meshes().unitBox, m, {0, height, 0}, {width + 1.05f, 0.45f, 0.7f}, "Beam");
}

}  // namespace

TextLabel& AddStationLabel(Scene& scene, Transform* parent, float height) {
    SceneObject& o = scene.Create("PriceLabel", parent);
    o.GetTransform().localPosition = {0, height, 0};
    auto& label = o.AddComponent<TextLabel>();
    label.style.size = 1.0f;
    label.color = Rgb(0x2ee06f);
    label.outlineColor = Rgb(0x0b3d20);
    label.outlineWidth = 0.1f;
    // High over the machine: the camera passes close by it once the chain has gone through.
    label.fadeAboveScreenHeight = 0.07f;
    o.SetActive(false);
    return label;
}

void PlaceGlitterStation(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = StationRoot(c, o, "GlitterStation");
    const glm::vec3 size = *o.size;
    static const auto frame = SolidMaterial(Rgb(0x7bdff2));
    Arch(c, &s.GetTransform(), size.x, 3.0f, frame);
    // The shaker slides along the beam, sprinkling its pattern.
    auto shakerLook = std::make_shared<Material>("Candle");
    shakerLook->SetColor("Color_1", Rgb(0xb388ff));
    const std::string pattern = o.String("glitter", "tex_glitter_sparkle");
    shakerLook->SetTexture("_GlitterTexture", GlitterTexture(pattern));
    SceneObject& shaker = Part(c, &s.GetTransform(), Meshes().unitBox, shakerLook, {-0.6f, 2.35f, 0}, {1.3f, 0.8f, 0.8f}, "Shaker");
    auto& slide = shaker.AddComponent<GlitterTweener>();
    slide.tweenAmount = o.Float("tweenAmount", 1.2f);
    slide.tweenDuration = o.Float("tweenDuration", 0.7f);
    auto& station = s.AddComponent<GlitterDropper>();
    station.gameSettings = &c.settings;
    station.candleTexture = GlitterTexture(pattern);
    station.textMeshPro = &AddStationLabel(c.scene, &s.GetTransform(), 4.3f);
}

void PlacePackagingZone(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = StationRoot(c, o, "PackagingZone");
    const glm::vec3 size = *o.size;
    static const auto body = SolidMaterial(Rgb(0xff9ebb));
    static const auto roller = SolidMaterial(Rgb(0xfff0f5));
    static const auto bow = SolidMaterial(Rgb(0xff3d7f));
    auto& wrapper = s.AddComponent<WrapperTweener>();
    for (float side : {-1.0f, 1.0f}) {
        Part(c, &s.GetTransform(), Meshes().unitBox, body, {side * (size.x / 2 + 0.45f), 1.0f, 0}, {0.8f, 2.0f, size.z}, "Tower");
        SceneObject& r = AddMeshObject(c.scene, "Roller", Meshes().capsuleBody, roller,
                                       {side * (size.x / 2 + 0.45f), 2.3f, 0}, &s.GetTransform());
        r.GetTransform().localScale = {0.7f, 0.5f, 0.7f};
        wrapper.upDownTweenTransforms.push_back(&r.GetTransform());
        SceneObject& b = AddMeshObject(c.scene, "Bow", Meshes().sphere, bow, {side * (size.x / 2 + 0.45f), 2.9f, 0},
                                       &s.GetTransform());
        b.GetTransform().localScale = glm::vec3(0.6f);
        wrapper.scaleTweenTransforms.push_back(&b.GetTransform());
    }
    Part(c, &s.GetTransform(), Meshes().unitBox, body, {0, 3.2f, 0}, {size.x + 1.7f, 0.35f, 0.5f}, "Beam");
    auto& zone = s.AddComponent<PackagingZone>();
    zone.gameSettings = &c.settings;
    zone.textMeshPro = &AddStationLabel(c.scene, &s.GetTransform(), 4.4f);
}

void PlaceGroundSaw(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = StationRoot(c, o, "GroundSaw", false);
    const float radius = o.Float("radius", 0.9f);
    static const auto slot = SolidMaterial(Rgb(0x3d3450));
    static const auto steel = SolidMaterial(Rgb(0xd9dde8));
    const float sweep = o.Float("sawSwingAmount", 2.4f);
    const bool right = o.String("sawSwingDirection", "left") == "right";
    // The slot in the track along the sweep.
    Part(c, c.root, Meshes().unitBox, slot, o.position + glm::vec3(right ? sweep / 2 : -sweep / 2, 0.005f, 0), {sweep + 2 * radius, 0.02f, 0.3f},
        "SawSlot");
    // Warning stripes along both sides of the slot.
    for (float side : {-1.0f, 1.0f})
        WarningStripes(c, &s.GetTransform(), {right ? sweep / 2 : -sweep / 2, 0.02f, side * 0.33f}, sweep + 2 * radius + 0.3f,
                       0.3f, 0.04f, Axis::Y, "SawStripes");
    static const auto blade = std::make_shared<Mesh>(MeshBuilder::Cylinder(
        {.radius = 1.0f, .length = 0.08f, .segments = 24, .lengthSegments = 1, .axis = Axis::Z, .caps = true, .bevel = 0.0f}));
    SceneObject& b = AddMeshObject(c.scene, "Blade", blade, steel, {0, 0, 0}, &s.GetTransform());
    b.GetTransform().localScale = {radius, radius, 1};
    // Teeth round the rim.
    for (int i = 0; i < 12; ++i) {
        SceneObject& t = Part(c, &b.GetTransform(), Meshes().unitBox, steel, {0, 0, 0}, {0.18f, 0.18f, 0.06f}, "Tooth");
        const float a = glm::radians(30.0f * static_cast<float>(i));
        t.GetTransform().localPosition = {std::cos(a), std::sin(a), 0};
        t.GetTransform().SetLocalEulerAngles({0, 0, 30.0f * static_cast<float>(i) + 45.0f});
    }
    auto& volume = s.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {2 * radius, 2 * radius, 0.2f};
    if (o.Bool("slices", true)) {
        // The cutting edge: a knife standing along the track where the blade is, so it cuts a
        // candle it meets across, as the knife does.
        SceneObject& edge = c.scene.Create("SawEdge", &s.GetTransform());
        edge.GetTransform().SetLocalEulerAngles({0, 90, 0});
        auto& cut = edge.AddComponent<BoxCollider>();
        cut.isTrigger = true;
        cut.size = {0.2f, 2 * radius, 0.1f};
        edge.AddComponent<SliceKnife>().bladeDirection = {1, 0, 0};
    }
    auto& saw = s.AddComponent<GroundSaw>();
    saw.gameSettings = &c.settings;
    saw.sawMesh = &b.GetTransform();
    saw.sawSwingAmount = sweep;
    saw.sawSwingDirection = right ? SawSwingDirection::Right : SawSwingDirection::Left;
    saw.swing = o.Bool("swing", true);
    saw.startDelay = o.Float("startDelay", 0.0f);
}

void PlaceCoin(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = StationRoot(c, o, "Coin", false);
    s.GetTransform().localPosition.y += 0.8f;
    static const auto gold = [] {
        auto m = SolidMaterial(Rgb(0xffc83d));
        m->SetFloat("Sheen", 0.8f);
        m->SetColor("EmissionColor", Rgb(0x402800));
        return m;
    }();
    static const auto disc = std::make_shared<Mesh>(MeshBuilder::Cylinder(
        {.radius = 0.45f, .length = 0.12f, .segments = 24, .lengthSegments = 1, .axis = Axis::Z, .caps = true, .bevel = 0.03f}));
    SceneObject& d = AddMeshObject(c.scene, "Disc", disc, gold, {0, 0, 0}, &s.GetTransform());
    d.AddComponent<Spinner>().degreesPerSecond = {0, 160, 0};
    auto& volume = s.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.6f;
    s.AddComponent<Coin>().coinValue = o.Int("coinValue", 1);
}

void PlaceVerticalTurningZone(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = StationRoot(c, o, "VerticalTurningZone");
    const glm::vec3 size = *o.size;
    static const auto pad = SolidMaterial(Rgb(0x5aa9ff));
    static const auto arrow = SolidMaterial(Rgb(0xe8f4ff));
    Part(c, &s.GetTransform(), Meshes().unitBox, pad, {0, 0.01f, 0}, {size.x, 0.02f, size.z}, "Pad");
    for (int i = 0; i < 3; ++i) {
        SceneObject& a = Part(c, &s.GetTransform(), Meshes().unitBox, arrow, {0, 0.03f, (static_cast<float>(i) - 1) * size.z / 3.5f},
                             {0.25f, 0.02f, 0.9f}, "Arrow");
        a.GetTransform().SetLocalEulerAngles({0, 90, 0});
    }
    s.AddComponent<VerticalTurningZone>();
}

// Scenery: flat stains lying in the track, dull and low so they read as ground, not as a station.
void PlaceMud(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = StationRoot(c, o, "Mud");
    const glm::vec3 size = *o.size;
    static const auto mud = SolidMaterial(Rgb(0x8c7460));
    for (int i = 0; i < 5; ++i) {
        SceneObject& blob = AddMeshObject(c.scene, "Blob", Meshes().sphere, mud,
                                          {(static_cast<float>(i % 3) - 1) * size.x / 3.2f, 0.0f,
                                           (static_cast<float>(i) / 4.0f - 0.5f) * size.z * 0.8f},
                                          &s.GetTransform());
        blob.GetTransform().localScale = {size.x / 2.2f, 0.02f, size.z / 2.8f};
    }
    s.AddComponent<MudController>();
}

}  // namespace wx
