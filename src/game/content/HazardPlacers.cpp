#include "game/content/HazardPlacers.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticlePresets.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/tween/TweenManager.h"
#include "game/content/HazardLooks.h"
#include "game/content/LevelFile.h"
#include "game/content/PlaceContext.h"
#include "game/content/PlacerParts.h"
#include "game/core/Looks.h"
#include "game/core/SkillCallouts.h"
#include "game/core/SoundManager.h"
#include "game/core/Tags.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/track/GroundSaw.h"
#include "game/track/HazardZones.h"
#include "game/track/NearMissWatch.h"
#include "game/track/PoofCloudCollider.h"
#include "game/track/SliceKnife.h"

#include <algorithm>
#include <cmath>

namespace wx {

// A red-hot grill in a dark frame with warning stripes at both ends: it glows and wavers, and
// heat shimmers up from it.
void PlaceMeltingZone(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = PlacedRoot(c, o, "MeltingZone");
    const glm::vec3 size = *o.size;
    TriggerVolume(s, size);
    s.AddComponent<CandleMeltingZone>().soundManager = c.links.sound;
    static const auto frame = SolidMaterial(Rgb(0x2e2833));
    static const auto plate = [] {
        auto m = SolidMaterial(Rgb(0xff4a1c));
        m->SetColor("EmissionColor", Rgb(0xff3a10, 0.8f));
        return m;
    }();
    Transform* t = &s.GetTransform();
    Part(c, t, Meshes().unitBox, frame, {0, 0.02f, 0}, {size.x + 0.3f, 0.04f, size.z + 0.3f}, "GrillFrame");
    SceneObject& glow =
        Part(c, t, Meshes().unitBox, plate, {0, 0.05f, 0}, {size.x, 0.03f, size.z}, "HotPlate");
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
    s.AddComponent<CandleBurningZone>().soundManager = c.links.sound;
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
        Part(c, t, Meshes().unitBox, burner, {side * (size.x / 2 + 0.35f), 0.6f, 0},
             {0.5f, 1.2f, size.z + 0.2f}, "Burner");
        WarningStripes(c, t, {side * (size.x / 2 + 0.35f), 1.05f, -(size.z / 2 + 0.1f)}, 0.5f, 0.22f, 0.04f,
                       Axis::Z);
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
        Part(c, &s.GetTransform(), Meshes().unitBox, metal,
             {side * (size.x / 2 + 0.35f), (height + size.y) / 2, 0}, {0.4f, height + size.y, 0.5f}, "Rail");
        // Stripes up the face of each rail the chain comes towards.
        WarningStripes(c, &s.GetTransform(), {side * (size.x / 2 + 0.35f), (height + size.y) / 2, -0.27f},
                       height + size.y, 0.4f, 0.04f, Axis::Z, "RailStripes")
            .GetTransform()
            .SetLocalEulerAngles({0, 0, 90});
    }
    SceneObject& block = c.scene.Create("Crusher", &s.GetTransform());
    block.SetTag(tags::kCrusher);
    block.GetTransform().localPosition = {0, height + size.y / 2, 0};
    Part(c, &block.GetTransform(), Meshes().unitBox, metal, {0, 0, 0}, size, "Block");
    for (float face : {-1.0f, 1.0f})
        WarningStripes(c, &block.GetTransform(), {0, -size.y / 2 + 0.2f, face * (size.z / 2 + 0.02f)}, size.x,
                       0.34f, 0.04f, Axis::Z);
    auto& hit = block.AddComponent<BoxCollider>();
    hit.isTrigger = true;
    hit.size = size;
    // The block moves, so it carries a body: without one its trigger would never meet the
    // landing's, which has none either.
    auto& body = block.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& crusher = block.AddComponent<Crusher>();
    crusher.chain = c.links.chain;
    crusher.soundManager = c.links.sound;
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
    auto& watch = s.AddComponent<NearMissWatch>();
    watch.hazard = NearMissWatch::Hazard::Crusher;
    watch.chain = c.links.chain;
    watch.callouts = c.links.callouts;
    watch.block = &hit;
    watch.landing = &landing;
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
    Part(c, b, Meshes().unitBox, groove, {0, low + shown * 0.62f, 0}, {size.z * 0.8f, 0.05f, 0.06f},
         "Groove");
    // The sharp edge faces the oncoming candles (the blade's +X end).
    Part(c, b, Meshes().unitBox, edgeSteel, {size.z / 2 - 0.03f, low + shown / 2, 0}, {0.08f, shown, 0.1f},
         "Edge");
    // The frame: a striped back bar along the top, on a post at the far end; the near end shows
    // the bright edge to the camera.
    WarningStripes(c, b, {0, low + shown + 0.08f, 0}, size.z + 0.3f, 0.26f, 0.16f, Axis::Y, "Back");
    WarningStripes(c, b, {-(size.z / 2 + 0.08f), low + (shown + 0.16f) / 2, 0}, shown + 0.16f, 0.14f, 0.14f,
                   Axis::X, "Post")
        .GetTransform()
        .SetLocalEulerAngles({90, 0, 0});
    // The line it cuts along, glowing red on the ground: from above, where the camera looks, the
    // blade is thin but this line is not.
    static const auto cutLine = [] {
        auto m = SolidMaterial(Rgb(0xff2d3d));
        m->SetColor("EmissionColor", Rgb(0xff2d3d, 0.55f));
        return m;
    }();
    Part(c, &s.GetTransform(), Meshes().unitBox, cutLine, {0, 0.012f, 0}, {0.34f, 0.024f, size.z + 1.4f},
         "CutLine");
    auto& edge = blade.AddComponent<BoxCollider>();
    edge.isTrigger = true;
    edge.size = {size.z, size.y, std::max(size.x, 0.1f)};
    auto& watch = s.AddComponent<NearMissWatch>();
    watch.chain = c.links.chain;
    watch.callouts = c.links.callouts;
    watch.blade = &edge;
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

void PlaceGroundSaw(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = StationRoot(c, o, "GroundSaw", false);
    const float radius = o.Float("radius", 0.9f);
    static const auto slot = SolidMaterial(Rgb(0x3d3450));
    static const auto steel = SolidMaterial(Rgb(0xd9dde8));
    const float sweep = o.Float("sawSwingAmount", 2.4f);
    const bool right = o.String("sawSwingDirection", "left") == "right";
    // The slot in the track along the sweep.
    Part(c, c.root, Meshes().unitBox, slot, o.position + glm::vec3(right ? sweep / 2 : -sweep / 2, 0.005f, 0),
         {sweep + 2 * radius, 0.02f, 0.3f}, "SawSlot");
    // Warning stripes along both sides of the slot.
    for (float side : {-1.0f, 1.0f})
        WarningStripes(c, &s.GetTransform(), {right ? sweep / 2 : -sweep / 2, 0.02f, side * 0.33f},
                       sweep + 2 * radius + 0.3f, 0.3f, 0.04f, Axis::Y, "SawStripes");
    static const auto blade = std::make_shared<Mesh>(MeshBuilder::Cylinder({.radius = 1.0f,
                                                                            .length = 0.08f,
                                                                            .segments = 24,
                                                                            .lengthSegments = 1,
                                                                            .axis = Axis::Z,
                                                                            .caps = true,
                                                                            .bevel = 0.0f}));
    SceneObject& b = AddMeshObject(c.scene, "Blade", blade, steel, {0, 0, 0}, &s.GetTransform());
    b.GetTransform().localScale = {radius, radius, 1};
    // Teeth round the rim.
    for (int i = 0; i < 12; ++i) {
        SceneObject& t =
            Part(c, &b.GetTransform(), Meshes().unitBox, steel, {0, 0, 0}, {0.18f, 0.18f, 0.06f}, "Tooth");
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

void PlaceVerticalTurningZone(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = StationRoot(c, o, "VerticalTurningZone");
    const glm::vec3 size = *o.size;
    static const auto pad = SolidMaterial(Rgb(0x5aa9ff));
    static const auto arrow = SolidMaterial(Rgb(0xe8f4ff));
    Part(c, &s.GetTransform(), Meshes().unitBox, pad, {0, 0.01f, 0}, {size.x, 0.02f, size.z}, "Pad");
    for (int i = 0; i < 3; ++i) {
        SceneObject& a =
            Part(c, &s.GetTransform(), Meshes().unitBox, arrow,
                 {0, 0.03f, (static_cast<float>(i) - 1) * size.z / 3.5f}, {0.25f, 0.02f, 0.9f}, "Arrow");
        a.GetTransform().SetLocalEulerAngles({0, 90, 0});
    }
    s.AddComponent<VerticalTurningZone>();
}

}  // namespace wx
