#include "game/content/HazardPlacers.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticlePresets.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextLabel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/tween/TweenManager.h"
#include "game/content/HazardLooks.h"
#include "game/content/LevelFile.h"
#include "game/content/PlaceContext.h"
#include "game/content/PlacerParts.h"
#include "game/content/PoolWaves.h"
#include "game/content/Spinner.h"
#include "game/content/TrackPlacers.h"
#include "game/core/AssetCatalog.h"
#include "game/core/Looks.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/track/CandleDropper.h"
#include "game/track/CandleDropperTweener.h"
#include "game/track/HazardZones.h"
#include "game/track/MeshChangingDoor.h"
#include "game/track/PoofCloudCollider.h"
#include "game/track/ShapeGiverTweener.h"
#include "game/track/SliceKnife.h"

namespace wx {

namespace {

// A mesh of two submeshes: the first for the outer shell, the second for the part that shows the
// station's colour (the machine's wax tank, the pool's liquid).
std::shared_ptr<Mesh> TwoPart(const Mesh& shell, const Mesh& inner) {
    std::vector<Vertex> v = shell.Vertices();
    std::vector<uint32_t> idx = shell.Indices();
    const auto base = static_cast<uint32_t>(v.size());
    const auto first = static_cast<uint32_t>(idx.size());
    v.insert(v.end(), inner.Vertices().begin(), inner.Vertices().end());
    for (uint32_t i : inner.Indices()) idx.push_back(base + i);
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(v), std::move(idx),
              {SubMesh{0, first}, SubMesh{first, static_cast<uint32_t>(inner.Indices().size())}});
    return mesh;
}

Mesh Offset(Mesh m, const glm::vec3& by) {
    for (Vertex& v : m.EditVertices()) v.position += by;
    m.Set(m.Vertices(), m.Indices(), m.SubMeshes());
    return m;
}

}  // namespace

// A gantry over a pool: nozzles that swing and drip the station's wax into it.
void PlaceWaxDropper(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = PlacedRoot(c, o, "WaxDropper");
    const glm::vec3 size = *o.size;
    TriggerVolume(s, {size.x, 1.5f, size.z}, -0.5f);
    const glm::vec4 wax = o.Color("color", Rgb(0xff6fa5));
    static const auto steel = SolidMaterial(Rgb(0xe9e4f5));
    static const auto rim = SolidMaterial(Rgb(0x8f7fbf));

    // The pool: a frame round a sunken liquid surface.
    const Mesh frame = MeshBuilder::Box({size.x + 0.4f, 0.16f, size.z + 0.4f});
    const Mesh liquid = Offset(MeshBuilder::Plane(size.x, size.z, 8), {0, 0.09f, 0});
    auto poolMesh = TwoPart(frame, liquid);
    SceneObject& pool = AddMeshObject(c.scene, "Pool", poolMesh, rim, {0, -0.06f, 0}, &s.GetTransform());
    auto& poolRenderer = *pool.GetComponent<MeshRenderer>();
    poolRenderer.SetSharedMaterials({rim, std::make_shared<Material>("Pool")});
    pool.AddComponent<PoolWaves>().pool = &poolRenderer;
    pool.GetComponent<PoolWaves>()->materialIndex = 1;

    // The gantry and its swinging nozzles with a wax tank on top.
    for (float side : {-1.0f, 1.0f})
        Part(c, &s.GetTransform(), Meshes().unitBox, steel, {side * (size.x / 2 + 0.35f), 1.25f, 0}, {0.4f, 2.5f, 0.5f}, "Post");
    Part(c, &s.GetTransform(), Meshes().unitBox, steel, {0, 2.5f, 0}, {size.x + 1.1f, 0.35f, 0.5f}, "Beam");
    // Low and slim, so the camera passes over the machine rather than through it.
    const Mesh body = MeshBuilder::Box({1.2f, 0.45f, 0.6f});
    const Mesh tank = Offset(MeshBuilder::Cylinder({.radius = 0.28f, .length = 0.4f, .segments = 18, .lengthSegments = 1,
                                                    .axis = Axis::Y, .caps = true, .bevel = 0.08f}),
                             {0, 0.42f, 0});
    SceneObject& machine = AddMeshObject(c.scene, "Machine", TwoPart(body, tank), steel, {0, 2.9f, 0}, &s.GetTransform());
    auto& machineRenderer = *machine.GetComponent<MeshRenderer>();
    machineRenderer.SetSharedMaterials({steel, SolidMaterial(Rgb(0xffffff))});

    auto& swing = s.AddComponent<CandleDropperTweener>();
    swing.tweenAmount = o.Float("tweenAmount", 0.8f);
    swing.tweenDuration = o.Float("tweenDuration", 1.4f);
    swing.tweenRight = o.Bool("tweenRight", true);
    auto& dropper = s.AddComponent<CandleDropper>();
    for (float x : {-0.9f, 0.9f}) {
        SceneObject& nozzle = AddMeshObject(c.scene, "Nozzle", Meshes().capsuleBody, steel, {x, 1.95f, 0}, &s.GetTransform());
        nozzle.GetTransform().localScale = {0.3f, 0.7f, 0.3f};
        swing.tweenTransforms.push_back(&nozzle.GetTransform());
        SceneObject& dripObject = c.scene.Create("Drip", &nozzle.GetTransform());
        dripObject.GetTransform().localPosition = {0, -0.5f, 0};
        auto& drip = dripObject.AddComponent<ParticleSystem>();
        ParticlePresets::Drips(drip, 0.12f);
        drip.simulationSpace = ParticleSpace::World;
        dropper.particleSystems.push_back(&drip);
    }
    dropper.color = wax;
    dropper.darkColor = o.Color("darkColor", wax * glm::vec4(0.55f, 0.55f, 0.6f, 1.0f));
    dropper.waveColor = o.Color("waveColor", glm::mix(wax, glm::vec4(1.0f), 0.55f));
    dropper.meshRenderer = &machineRenderer;
    dropper.poolRenderer = &poolRenderer;
    dropper.gameSettings = &c.settings;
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
        Part(c, &s.GetTransform(), Meshes().unitBox, frame, {side * (size.x / 2 + 0.3f), 1.6f, 0}, {0.45f, 3.2f, 0.7f}, "Jamb");
    Part(c, &s.GetTransform(), Meshes().unitBox, frame, {0, 3.3f, 0}, {size.x + 1.05f, 0.45f, 0.8f}, "Lintel");
    const std::string shape = o.String("newMesh", "star");
    auto icon = std::make_shared<Material>("Candle");
    icon->SetColor("Color_1", Rgb(0xfff3dc));
    SceneObject& sign = AddMeshObject(c.scene, "Sign", CandleMesh(shape), icon, {0, 4.15f, 0}, &s.GetTransform());
    sign.GetTransform().localScale = {0.35f, 0.42f, 0.42f};
    sign.GetTransform().SetLocalEulerAngles({0, 90, 0});
    sign.AddComponent<Spinner>().degreesPerSecond = {0, 0, 0};

    auto& press = s.AddComponent<ShapeGiverTweener>();
    SceneObject& head = Part(c, &s.GetTransform(), Meshes().unitBox, stamp, {0, 2.6f, 0}, {1.4f, 0.5f, 0.9f}, "Stamp");
    press.tweenTransforms.push_back(&head.GetTransform());
    press.pressTweenAmount = 1.1f;
    SceneObject& puffObject = c.scene.Create("Puff", &s.GetTransform());
    puffObject.GetTransform().localPosition = {0, 0.6f, 0};
    auto& puff = puffObject.AddComponent<ParticleSystem>();
    ParticlePresets::Puff(puff);
    puff.playOnAwake = false;
    press.poofCloud = &puff;

    auto& door = s.AddComponent<MeshChangingDoor>();
    door.newMesh = CandleMesh(shape);
    door.marks = CandleShapeMarks(shape);
    door.shapeGiverTweener = &press;
    door.gameSettings = &c.settings;
    door.textMeshPro = &AddStationLabel(c.scene, &s.GetTransform(), 5.0f);
}

// A red-hot grill in a dark frame with warning stripes at both ends: it glows and wavers, and
// heat shimmers up from it.
void PlaceMeltingZone(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = PlacedRoot(c, o, "MeltingZone");
    const glm::vec3 size = *o.size;
    TriggerVolume(s, size);
    s.AddComponent<CandleMeltingZone>();
    static const auto frame = SolidMaterial(Rgb(0x2e2833));
    static const auto plate = [] {
        auto m = SolidMaterial(Rgb(0xff4a1c));
        m->SetColor("EmissionColor", Rgb(0xff3a10, 0.8f));
        return m;
    }();
    Transform* t = &s.GetTransform();
    Part(c, t, Meshes().unitBox, frame, {0, 0.02f, 0}, {size.x + 0.3f, 0.04f, size.z + 0.3f}, "GrillFrame");
    SceneObject& glow = Part(c, t, Meshes().unitBox, plate, {0, 0.05f, 0}, {size.x, 0.03f, size.z}, "HotPlate");
    auto& flicker = glow.AddComponent<Flicker>();
    flicker.rate = 3.0f;
    flicker.glowLow = 0.45f;
    // Dark grill bars across the glow.
    const int bars = std::max(2, static_cast<int>(size.z / 0.45f));
    for (int i = 0; i < bars; ++i) {
        const float z = -size.z / 2 + size.z * (static_cast<float>(i) + 0.5f) / static_cast<float>(bars);
        Part(c, t, Meshes().unitBox, frame, {0, 0.08f, z}, {size.x, 0.04f, 0.08f}, "GrillBar");
    }
    for (float end : {-1.0f, 1.0f})
        WarningStripes(c, t, {0, 0.04f, end * (size.z / 2 + 0.3f)}, size.x + 0.3f, 0.3f, 0.08f, Axis::Y);

    SceneObject& heat = c.scene.Create("Heat", t);
    auto& ps = heat.AddComponent<ParticleSystem>();
    ps.shape = ParticleShape::Box;
    ps.boxSize = {size.x, 0.1f, size.z};
    ps.rateOverTime = 30.0f;
    ps.startLifetime = {0.6f, 1.0f};
    ps.startSpeed = {1.0f, 2.0f};
    ps.startSize = {0.12f, 0.22f};
    ps.startColor = Rgb(0xffb347, 0.9f);
    ps.colorAtEnd = Rgb(0xff3d00, 0.0f);
    ps.gravityModifier = -0.1f;
    ps.looping = true;
    // The shimmer: wide, faint, slow puffs that waver the air above the grill.
    SceneObject& haze = c.scene.Create("HeatShimmer", t);
    haze.GetTransform().localPosition = {0, 0.3f, 0};
    auto& shimmer = haze.AddComponent<ParticleSystem>();
    shimmer.shape = ParticleShape::Box;
    shimmer.boxSize = {size.x, 0.1f, size.z};
    shimmer.rateOverTime = 10.0f;
    shimmer.startLifetime = {1.0f, 1.4f};
    shimmer.startSpeed = {0.6f, 1.0f};
    shimmer.startSize = {0.5f, 0.8f};
    shimmer.startColor = Rgb(0xffe0c0, 0.22f);
    shimmer.colorAtEnd = Rgb(0xffffff, 0.0f);
    shimmer.sizeAtEnd = 1.6f;
    shimmer.gravityModifier = -0.05f;
    shimmer.looping = true;
}

// A burner grate across the track with tongues of flame standing on it and fire licking in from
// striped burners on both sides.
void PlaceBurningZone(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = PlacedRoot(c, o, "BurningZone");
    const glm::vec3 size = *o.size;
    TriggerVolume(s, size);
    s.AddComponent<CandleBurningZone>();
    static const auto burner = SolidMaterial(Rgb(0x3a3440));
    static const auto embers = [] {
        auto m = SolidMaterial(Rgb(0xff5a1f));
        m->SetColor("EmissionColor", Rgb(0xff3a00, 0.9f));
        return m;
    }();
    Transform* t = &s.GetTransform();
    Part(c, t, Meshes().unitBox, embers, {0, 0.03f, 0}, {size.x + 0.2f, 0.05f, size.z + 0.2f}, "Embers");
    for (int i = 0; i < 4; ++i) {
        const float z = -size.z / 2 + size.z * (static_cast<float>(i) + 0.5f) / 4.0f;
        Part(c, t, Meshes().unitBox, burner, {0, 0.07f, z}, {size.x + 0.2f, 0.05f, 0.1f}, "Grate");
    }
    // Flames across the whole width, out of step with each other.
    const int across = std::max(2, static_cast<int>(size.x / 0.5f));
    for (int i = 0; i < across; ++i) {
        const float x = -size.x / 2 + size.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(across);
        const float h = 0.9f + 0.35f * static_cast<float>((i * 7) % 3);
        FlameTongue(c, t, {x, 0.05f, (i % 2 ? 0.25f : -0.25f) * size.z}, h, static_cast<float>(i) * 1.7f);
    }
    for (float side : {-1.0f, 1.0f}) {
        Part(c, t, Meshes().unitBox, burner, {side * (size.x / 2 + 0.35f), 0.6f, 0}, {0.5f, 1.2f, size.z + 0.2f}, "Burner");
        WarningStripes(c, t, {side * (size.x / 2 + 0.35f), 1.05f, -(size.z / 2 + 0.1f)}, 0.5f, 0.22f, 0.04f, Axis::Z);
        SceneObject& f = c.scene.Create("FlameJet", t);
        f.GetTransform().localPosition = {side * (size.x / 2 + 0.1f), 1.0f, 0};
        f.GetTransform().SetLocalEulerAngles({0, 0, side * 60.0f});
        auto& ps = f.AddComponent<ParticleSystem>();
        ps.shape = ParticleShape::Cone;
        ps.coneAngle = 12.0f;
        ps.radius = 0.2f;
        ps.rateOverTime = 60.0f;
        ps.startLifetime = {0.35f, 0.55f};
        ps.startSpeed = {3.0f, 4.5f};
        ps.startSize = {0.3f, 0.45f};
        ps.startColor = Rgb(0xffd23f);
        ps.colorAtEnd = Rgb(0xff3d00, 0.0f);
        ps.sizeAtEnd = 0.3f;
        ps.looping = true;
    }
    // Fire rising off the whole grate.
    SceneObject& fire = c.scene.Create("Fire", t);
    auto& ps = fire.AddComponent<ParticleSystem>();
    ps.shape = ParticleShape::Box;
    ps.boxSize = {size.x, 0.1f, size.z};
    ps.rateOverTime = 50.0f;
    ps.startLifetime = {0.4f, 0.7f};
    ps.startSpeed = {1.5f, 2.5f};
    ps.startSize = {0.25f, 0.4f};
    ps.startColor = Rgb(0xffc23f);
    ps.colorAtEnd = Rgb(0xff2d00, 0.0f);
    ps.sizeAtEnd = 0.2f;
    ps.gravityModifier = -0.2f;
    ps.looping = true;
}

// A heavy block that slams down onto the track and rises again; where it lands, dust puffs.
void PlaceCrusher(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = PlacedRoot(c, o, "CrusherStation");
    const glm::vec3 size = *o.size;
    const float height = o.Float("height", kCrusherHeight);
    const float period = o.Float("period", 1.6f);
    static const auto metal = SolidMaterial(Rgb(0x7a6fa3));
    for (float side : {-1.0f, 1.0f}) {
        Part(c, &s.GetTransform(), Meshes().unitBox, metal, {side * (size.x / 2 + 0.35f), (height + size.y) / 2, 0},
             {0.4f, height + size.y, 0.5f}, "Rail");
        // Stripes up the face of each rail the chain comes towards.
        WarningStripes(c, &s.GetTransform(), {side * (size.x / 2 + 0.35f), (height + size.y) / 2, -0.27f}, height + size.y,
                       0.4f, 0.04f, Axis::Z, "RailStripes")
            .GetTransform()
            .SetLocalEulerAngles({0, 0, 90});
    }
    SceneObject& block = c.scene.Create("Crusher", &s.GetTransform());
    block.SetTag("Crusher");
    block.GetTransform().localPosition = {0, height + size.y / 2, 0};
    Part(c, &block.GetTransform(), Meshes().unitBox, metal, {0, 0, 0}, size, "Block");
    for (float face : {-1.0f, 1.0f})
        WarningStripes(c, &block.GetTransform(), {0, -size.y / 2 + 0.2f, face * (size.z / 2 + 0.02f)}, size.x, 0.34f, 0.04f,
                       Axis::Z);
    auto& hit = block.AddComponent<BoxCollider>();
    hit.isTrigger = true;
    hit.size = size;
    // The block moves, so it carries a body: without one its trigger would never meet the
    // landing's, which has none either.
    auto& body = block.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    block.AddComponent<Crusher>().chain = c.links.chain;
    // The block falls fast and rises slowly, without end, after its delay.
    auto& tweens = c.scene.GetEngine().Tweens();
    tweens.MoveAxis(block.GetTransform(), 1, o.position.y + size.y / 2, period / 2, Space::World)
        .SetEase(Ease::InQuad)
        .SetDelay(o.Float("delay", 0.0f))
        .SetLoops(kEndlessLoops, LoopType::Yoyo)
        .SetTarget(block);

    SceneObject& ground = c.scene.Create("CrusherLanding", &s.GetTransform());
    auto& landing = ground.AddComponent<BoxCollider>();
    landing.isTrigger = true;
    landing.center = {0, 0.25f, 0};
    landing.size = {size.x, 0.5f, size.z};
    auto& dust = ground.AddComponent<ParticleSystem>();
    ParticlePresets::Puff(dust);
    dust.playOnAwake = false;
    ground.AddComponent<PoofCloudCollider>().poofCloud = &dust;
}

// A blade standing across the track: candles passing it are cut along its plane.
void PlaceKnife(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = PlacedRoot(c, o, "Knife");
    const glm::vec3 size = *o.size;
    static const auto steel = [] {
        auto m = SolidMaterial(Rgb(0xe8ecf4));
        m->SetFloat("Sheen", 0.9f);
        return m;
    }();
    static const auto edgeSteel = [] {
        auto m = SolidMaterial(Rgb(0xffffff));
        m->SetFloat("Sheen", 1.0f);
        m->SetColor("EmissionColor", Rgb(0xdfe8ff, 0.25f));
        return m;
    }();
    static const auto groove = SolidMaterial(Rgb(0x9aa3b5));
    static const auto frame = SolidMaterial(Rgb(0x2e2833));
    // The blade's plane is spanned by its up and right axes: it stands along the track, its right
    // axis towards the player (-Z), so the piece on the far side of the cut point is the positive one.
    SceneObject& blade = c.scene.Create("Blade", &s.GetTransform());
    blade.GetTransform().SetLocalEulerAngles({0, 90, 0});
    blade.GetTransform().localPosition = {0, size.y / 2, 0};
    // Drawn lower than it cuts, so the steel and its frame stay under the character's head.
    const float shown = std::min(size.y, 0.95f);
    const float low = -size.y / 2;  // the ground, in the blade's frame
    Transform* b = &blade.GetTransform();
    Part(c, b, Meshes().unitBox, steel, {0, low + shown / 2, 0}, {size.z, shown, 0.08f}, "Steel");
    Part(c, b, Meshes().unitBox, groove, {0, low + shown * 0.62f, 0}, {size.z * 0.8f, 0.05f, 0.06f}, "Groove");
    // The sharp edge faces the oncoming candles (the blade's +X end).
    Part(c, b, Meshes().unitBox, edgeSteel, {size.z / 2 - 0.03f, low + shown / 2, 0}, {0.08f, shown, 0.1f}, "Edge");
    // The frame: a striped back bar along the top, on a post at the far end; the near end shows
    // the bright edge to the camera.
    WarningStripes(c, b, {0, low + shown + 0.08f, 0}, size.z + 0.3f, 0.26f, 0.16f, Axis::Y, "Back");
    WarningStripes(c, b, {-(size.z / 2 + 0.08f), low + (shown + 0.16f) / 2, 0}, shown + 0.16f, 0.14f, 0.14f, Axis::X, "Post")
        .GetTransform()
        .SetLocalEulerAngles({90, 0, 0});
    // The line it cuts along, glowing red on the ground: from above, where the camera looks, the
    // blade is thin but this line is not.
    static const auto cutLine = [] {
        auto m = SolidMaterial(Rgb(0xff2d3d));
        m->SetColor("EmissionColor", Rgb(0xff2d3d, 0.55f));
        return m;
    }();
    Part(c, &s.GetTransform(), Meshes().unitBox, cutLine, {0, 0.012f, 0}, {0.34f, 0.024f, size.z + 1.4f}, "CutLine");
    auto& edge = blade.AddComponent<BoxCollider>();
    edge.isTrigger = true;
    edge.size = {size.z, size.y, std::max(size.x, 0.1f)};
    auto& knife = blade.AddComponent<SliceKnife>();
    knife.bladeDirection = {1, 0, 0};
    knife.collisionPointHardCoded = o.Bool("collisionPointHardCoded", false);
    if (knife.collisionPointHardCoded) {
        // The fixed cut point, placed relative to the knife and turned with it.
        SceneObject& point = c.scene.Create("CollisionPoint", &s.GetTransform());
        point.GetTransform().localPosition = o.Vec3("collisionPoint", glm::vec3(0.0f));
        knife.collisionPoint = &point.GetTransform();
    }
}

}  // namespace wx
