/*
 * Builds the machines that candles pass through, each from one level object. A placer makes a root
 * with a trigger volume, hangs the visible parts under it, adds tweeners for the moving ones and
 * fills in the station component with those parts, the settings, the chain, the callouts and a
 * hidden price label. The chain and callouts are read from the context during placing, so its
 * links have to be filled in first. Sizes are read without a fallback: a level object for these
 * placers must have one.
 */
#include "game/content/StationPlacers.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticlePresets.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextLabel.h"
#include "engine/render/MeshBuilder.h"
#include "game/content/LevelFile.h"
#include "game/content/PlaceContext.h"
#include "game/content/PlacerParts.h"
#include "game/content/PoolWaves.h"
#include "game/content/Spinner.h"
#include "game/core/AssetCatalog.h"
#include "game/core/Looks.h"
#include "game/core/SkillCallouts.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/track/CandleDropper.h"
#include "game/track/CandleDropperTweener.h"
#include "game/track/GlitterDropper.h"
#include "game/track/MeshChangingDoor.h"
#include "game/track/PackagingZone.h"
#include "game/track/ShapeGiverTweener.h"

#include <string>
#include <vector>

namespace wx {

namespace {

// A mesh of two submeshes: the first for the outer shell, the second for the part that shows the
// station's colour (the machine's wax tank, the pool's liquid).
std::shared_ptr<Mesh> TwoPart(const Mesh& shell, const Mesh& inner) {
    std::vector<Vertex> v = shell.Vertices();
    std::vector<uint32_t> idx = shell.Indices();
    // Inner indices are shifted past the shell's vertices: with 24 shell vertices, inner index 0
    // becomes 24. The first submesh covers the shell's indices and the second the rest, so
    // material slot 0 paints the shell and slot 1 the inner part. Any submesh split inside the
    // sources is dropped.
    const auto base = static_cast<uint32_t>(v.size());
    const auto first = static_cast<uint32_t>(idx.size());
    v.insert(v.end(), inner.Vertices().begin(), inner.Vertices().end());
    for (uint32_t i : inner.Indices()) idx.push_back(base + i);
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(v), std::move(idx),
              {SubMesh{0, first}, SubMesh{first, static_cast<uint32_t>(inner.Indices().size())}});
    return mesh;
}

// Takes the mesh by value, so a mesh the caller keeps is not moved. Set then gets the shifted
// vertices with the same indices and submeshes.
Mesh Offset(Mesh m, const glm::vec3& by) {
    for (Vertex& v : m.EditVertices()) v.position += by;
    m.Set(m.Vertices(), m.Indices(), m.SubMeshes());
    return m;
}

// Two posts and a beam across the track.
void Arch(PlaceContext& c, Transform* parent, float width, float height, const std::shared_ptr<Material>& m) {
    // The beam ends flush with the posts' outer faces: for width 4 the posts sit at ±2.3 and reach
    // 2.525, half of the beam's 5.05. Between them 4.15 stays open.
    for (float side : {-1.0f, 1.0f})
        Part(c, parent, Meshes().unitBox, m, {side * (width / 2 + 0.3f), height / 2, 0},
             {0.45f, height, 0.6f}, "Post");
    Part(c, parent, Meshes().unitBox, m, {0, height, 0}, {width + 1.05f, 0.45f, 0.7f}, "Beam");
}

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
    // Starts hidden: the text stays unseen until this object is activated.
    o.SetActive(false);
    return label;
}

}  // namespace

// A gantry over a pool: nozzles that swing and drip the station's wax into it.
void PlaceWaxDropper(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = PlacedRoot(c, o, "WaxDropper");
    const glm::vec3 size = *o.size;
    // Only width and length come from the level; the height is fixed, from 0.5 below the root to
    // 1.0 above it.
    TriggerVolume(s, {size.x, 1.5f, size.z}, -0.5f);
    const glm::vec4 wax = o.Color("color", Rgb(0xff6fa5));
    // Function statics are built on the first call and shared by the droppers placed later, so
    // changing one of these materials at run time would change them all.
    static const auto steel = SolidMaterial(Rgb(0xe9e4f5));
    static const auto rim = SolidMaterial(Rgb(0x8f7fbf));

    // The pool: a frame round a sunken liquid surface.
    const Mesh frame = MeshBuilder::Box({size.x + 0.4f, 0.16f, size.z + 0.4f});
    // The frame is a solid box with its top at 0.08, so the liquid at 0.09 lies just above it; any
    // lower than the top and the box would hide it.
    const Mesh liquid = Offset(MeshBuilder::Plane(size.x, size.z, 8), {0, 0.09f, 0});
    auto poolMesh = TwoPart(frame, liquid);
    SceneObject& pool = AddMeshObject(c.scene, "Pool", poolMesh, rim, {0, -0.06f, 0}, &s.GetTransform());
    auto& poolRenderer = *pool.GetComponent<MeshRenderer>();
    // The order follows TwoPart's submeshes: rim for the frame, then the liquid, which is why
    // PoolWaves gets index 1. The liquid's material is new for each pool, so changes made to one
    // do not show on another.
    poolRenderer.SetSharedMaterials({rim, std::make_shared<Material>("Pool")});
    pool.AddComponent<PoolWaves>().pool = &poolRenderer;
    pool.GetComponent<PoolWaves>()->materialIndex = 1;

    // The gantry and its swinging nozzles with a wax tank on top.
    for (float side : {-1.0f, 1.0f})
        Part(c, &s.GetTransform(), Meshes().unitBox, steel, {side * (size.x / 2 + 0.35f), 1.25f, 0},
             {0.4f, 2.5f, 0.5f}, "Post");
    Part(c, &s.GetTransform(), Meshes().unitBox, steel, {0, 2.5f, 0}, {size.x + 1.1f, 0.35f, 0.5f}, "Beam");
    // Low and slim, so the camera passes over the machine rather than through it.
    const Mesh body = MeshBuilder::Box({1.2f, 0.45f, 0.6f});
    // The 0.4 long tank centred at 0.42 starts at 0.22, just inside the body's top at 0.225, so no
    // gap shows between them.
    const Mesh tank = Offset(MeshBuilder::Cylinder({.radius = 0.28f,
                                                    .length = 0.4f,
                                                    .segments = 18,
                                                    .lengthSegments = 1,
                                                    .axis = Axis::Y,
                                                    .caps = true,
                                                    .bevel = 0.08f}),
                             {0, 0.42f, 0});
    SceneObject& machine =
        AddMeshObject(c.scene, "Machine", TwoPart(body, tank), steel, {0, 2.9f, 0}, &s.GetTransform());
    auto& machineRenderer = *machine.GetComponent<MeshRenderer>();
    machineRenderer.SetSharedMaterials({steel, SolidMaterial(Rgb(0xffffff))});

    auto& swing = s.AddComponent<CandleDropperTweener>();
    swing.tweenAmount = o.Float("tweenAmount", 0.8f);
    swing.tweenDuration = o.Float("tweenDuration", 1.4f);
    swing.tweenRight = o.Bool("tweenRight", true);
    auto& dropper = s.AddComponent<CandleDropper>();
    for (float x : {-0.9f, 0.9f}) {
        SceneObject& nozzle =
            AddMeshObject(c.scene, "Nozzle", Meshes().capsuleBody, steel, {x, 1.95f, 0}, &s.GetTransform());
        nozzle.GetTransform().localScale = {0.3f, 0.7f, 0.3f};
        swing.tweenTransforms.push_back(&nozzle.GetTransform());
        // The emitter is a child of the nozzle, so it swings with it. Its -0.5 is scaled by the
        // nozzle's 0.7, which puts it 0.35 below the nozzle's centre, at 1.6. Simulating in world
        // space lets drops already falling keep their own path instead of being dragged sideways.
        SceneObject& dripObject = c.scene.Create("Drip", &nozzle.GetTransform());
        dripObject.GetTransform().localPosition = {0, -0.5f, 0};
        auto& drip = dripObject.AddComponent<ParticleSystem>();
        ParticlePresets::Drips(drip, 0.12f);
        drip.simulationSpace = ParticleSpace::World;
        dropper.particleSystems.push_back(&drip);
    }
    dropper.color = wax;
    // Both defaults derive from `wax`: a channel of 0.5 darkens to 0.275 in red and green and to
    // 0.3 in blue, while the wave colour goes 55% of the way to white, 0.775.
    dropper.darkColor = o.Color("darkColor", wax * glm::vec4(0.55f, 0.55f, 0.6f, 1.0f));
    dropper.waveColor = o.Color("waveColor", glm::mix(wax, glm::vec4(1.0f), 0.55f));
    dropper.meshRenderer = &machineRenderer;
    dropper.poolRenderer = &poolRenderer;
    dropper.gameSettings = &c.settings;
    dropper.chain = c.links.chain;
    dropper.callouts = c.links.callouts;
    dropper.textMeshPro = &AddStationLabel(c.scene, &s.GetTransform(), 3.8f);
}

// A door frame with the shape shown on top, and the press above that stamps and puffs.
void PlaceShapeDoor(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = PlacedRoot(c, o, "ShapeDoor");
    const glm::vec3 size = *o.size;
    TriggerVolume(s, size);
    static const auto frame = SolidMaterial(Rgb(0xffb347));
    static const auto stamp = SolidMaterial(Rgb(0x6c63ff));
    for (float side : {-1.0f, 1.0f})
        Part(c, &s.GetTransform(), Meshes().unitBox, frame, {side * (size.x / 2 + 0.3f), 1.6f, 0},
             {0.45f, 3.2f, 0.7f}, "Jamb");
    Part(c, &s.GetTransform(), Meshes().unitBox, frame, {0, 3.3f, 0}, {size.x + 1.05f, 0.45f, 0.8f},
         "Lintel");
    const std::string shape = o.String("newMesh", "star");
    auto icon = std::make_shared<Material>("Candle");
    icon->SetColor("Color_1", Rgb(0xfff3dc));
    SceneObject& sign =
        AddMeshObject(c.scene, "Sign", CandleMesh(shape), icon, {0, 4.15f, 0}, &s.GetTransform());
    sign.GetTransform().localScale = {0.35f, 0.42f, 0.42f};
    sign.GetTransform().SetLocalEulerAngles({0, 90, 0});
    sign.AddComponent<Spinner>().degreesPerSecond = {0, 0, 0};

    auto& press = s.AddComponent<ShapeGiverTweener>();
    SceneObject& head =
        Part(c, &s.GetTransform(), Meshes().unitBox, stamp, {0, 2.6f, 0}, {1.4f, 0.5f, 0.9f}, "Stamp");
    press.tweenTransforms.push_back(&head.GetTransform());
    press.pressTweenAmount = 1.1f;
    SceneObject& puffObject = c.scene.Create("Puff", &s.GetTransform());
    puffObject.GetTransform().localPosition = {0, 0.6f, 0};
    auto& puff = puffObject.AddComponent<ParticleSystem>();
    ParticlePresets::Puff(puff);
    // Keeps the cloud from starting by itself; the press receives it instead.
    puff.playOnAwake = false;
    press.poofCloud = &puff;

    auto& door = s.AddComponent<MeshChangingDoor>();
    // The mesh, the marks and the sign above all come from the same `shape` name, so the door
    // shows what it gives.
    door.newMesh = CandleMesh(shape);
    door.marks = CandleShapeMarks(shape);
    door.shapeGiverTweener = &press;
    door.gameSettings = &c.settings;
    door.chain = c.links.chain;
    door.callouts = c.links.callouts;
    door.textMeshPro = &AddStationLabel(c.scene, &s.GetTransform(), 5.0f);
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
    // The material is made per station because it carries this station's pattern. The same pattern
    // goes to `candleTexture` below, so the shaker and the candles match.
    shakerLook->SetTexture("_GlitterTexture", GlitterTexture(pattern));
    // Hangs just under the beam: 2.35 plus half of 0.8 is 2.75, and the beam's underside is at
    // 2.775. The -0.6 start is half the default tweenAmount and does not change when the level
    // sets another amount.
    SceneObject& shaker = Part(c, &s.GetTransform(), Meshes().unitBox, shakerLook, {-0.6f, 2.35f, 0},
                               {1.3f, 0.8f, 0.8f}, "Shaker");
    auto& slide = shaker.AddComponent<GlitterTweener>();
    slide.tweenAmount = o.Float("tweenAmount", 1.2f);
    slide.tweenDuration = o.Float("tweenDuration", 0.7f);
    auto& station = s.AddComponent<GlitterDropper>();
    station.gameSettings = &c.settings;
    station.chain = c.links.chain;
    station.callouts = c.links.callouts;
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
        // The towers' outer faces reach size.x / 2 + 0.85, half of the beam's size.x + 1.7, so the
        // beam ends flush with them.
        Part(c, &s.GetTransform(), Meshes().unitBox, body, {side * (size.x / 2 + 0.45f), 1.0f, 0},
             {0.8f, 2.0f, size.z}, "Tower");
        // Rollers and bows are children of the root rather than of the towers, whose uneven scale
        // would distort them. Each kind goes into its own list, since rollers are tweened up and
        // down and bows in scale.
        SceneObject& r = AddMeshObject(c.scene, "Roller", Meshes().capsuleBody, roller,
                                       {side * (size.x / 2 + 0.45f), 2.3f, 0}, &s.GetTransform());
        r.GetTransform().localScale = {0.7f, 0.5f, 0.7f};
        wrapper.upDownTweenTransforms.push_back(&r.GetTransform());
        SceneObject& b = AddMeshObject(c.scene, "Bow", Meshes().sphere, bow,
                                       {side * (size.x / 2 + 0.45f), 2.9f, 0}, &s.GetTransform());
        b.GetTransform().localScale = glm::vec3(0.6f);
        wrapper.scaleTweenTransforms.push_back(&b.GetTransform());
    }
    Part(c, &s.GetTransform(), Meshes().unitBox, body, {0, 3.2f, 0}, {size.x + 1.7f, 0.35f, 0.5f}, "Beam");
    auto& zone = s.AddComponent<PackagingZone>();
    zone.gameSettings = &c.settings;
    zone.chain = c.links.chain;
    zone.callouts = c.links.callouts;
    zone.textMeshPro = &AddStationLabel(c.scene, &s.GetTransform(), 4.4f);
}

}  // namespace wx
