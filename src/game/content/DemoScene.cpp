/*
 * Sets up a small showpiece scene in code: backdrop and fog, a fixed camera, a track, a row of
 * candles and two labels. Local helpers make plain materials and mesh objects, and a small
 * component spins the candles and bobs the price label. Meshes that repeat are made once and
 * shared through pointers, while each candle gets its own material because its colours differ.
 */
#include "game/content/DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/graphics/ScreenLabel.h"
#include "engine/graphics/TextLabel.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ProceduralTextures.h"

#include <cmath>

namespace wx {

namespace {

// Takes red, green and blue from the high byte down and scales each to 0..1: 0xffd9ec gives about
// 1.0, 0.85 and 0.93.
glm::vec4 Rgb(int hex, float a = 1.0f) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}

std::shared_ptr<Material> Solid(const glm::vec4& color) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor("MainColor", color);
    return m;
}

SceneObject& AddMesh(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh,
                     std::shared_ptr<Material> material, const glm::vec3& position) {
    SceneObject& o = scene.Create(name);
    o.GetTransform().localPosition = position;
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetSharedMaterial(std::move(material));
    return o;
}

// Rolls the candle about its long axis and lets the label bob, so the demo is alive.
class Spinner : public Component {
public:
    float degreesPerSecond = 90.0f;
    float bobHeight = 0.0f;
    // The resting place is read at start, so the position must be set before then; each update
    // rewrites the position from it and would undo a later move.
    void OnStart() override { _base = GetTransform().localPosition; }
    void OnUpdate() override {
        const double t = GetEngine().GetTime().time;
        GetTransform().RotateLocal({degreesPerSecond * static_cast<float>(GetEngine().GetTime().deltaTime), 0, 0});
        // Adding the wave to a fixed base keeps the bob from drifting; one full bob takes about
        // 2.5 seconds.
        GetTransform().localPosition = _base + glm::vec3(0, bobHeight * std::sin(static_cast<float>(t) * 2.5f), 0);
    }

private:
    glm::vec3 _base{0.0f};
};

}  // namespace

void BuildDemoScene(Scene& scene) {
    SceneObject& envObject = scene.Create("Environment");
    auto& env = envObject.AddComponent<SceneEnvironment>();
    env.background = ProceduralTextures::VerticalGradient(4, 256, Rgb(0xffd9ec), Rgb(0x7cc8ff));
    // The fog shares a colour with the backdrop, so distant things melt into it. The track's far
    // end, about 81 units from the camera, lies beyond the fog's end at 70.
    env.fog.enabled = true;
    env.fog.color = Rgb(0xffd9ec);
    env.fog.start = 25.0f;
    env.fog.end = 70.0f;

    SceneObject& cameraObject = scene.Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fovY = 55.0f;
    CameraProjection look;
    look.LookAt({0.0f, 7.5f, -7.0f}, {0.0f, 0.0f, 7.0f});
    cameraObject.GetTransform().localPosition = look.position;
    cameraObject.GetTransform().localRotation = look.rotation;

    // The track: a long slab with raised borders, stripes marking the distance.
    constexpr float kTrackWidth = 6.0f, kTrackLength = 80.0f;
    // Centred at y -0.3 with a height of 0.6, the slab has its top at y 0; along z it runs from -6
    // to 74.
    AddMesh(scene, "Track", std::make_shared<Mesh>(MeshBuilder::Box({kTrackWidth, 0.6f, kTrackLength})),
            Solid(Rgb(0xa99cd2)), {0.0f, -0.3f, kTrackLength / 2 - 6});
    auto border = std::make_shared<Mesh>(MeshBuilder::Box({0.35f, 0.5f, kTrackLength}));
    auto borderMaterial = Solid(Rgb(0xb57dff));
    // Half the track (3) plus half a border (0.175) sets each border flush against the slab's
    // edge, its top 0.2 above the track.
    for (float side : {-1.0f, 1.0f})
        AddMesh(scene, "Border", border, borderMaterial, {side * (kTrackWidth / 2 + 0.175f), -0.05f, kTrackLength / 2 - 6});
    auto stripe = std::make_shared<Mesh>(MeshBuilder::Box({kTrackWidth - 0.4f, 0.02f, 0.25f}));
    auto stripeMaterial = Solid(Rgb(0xc8bdf0));
    // The stripes lie from z -2 to 73, their tops 0.015 above the track so the two surfaces don't
    // coincide.
    for (int i = 0; i < 16; ++i) AddMesh(scene, "Stripe", stripe, stripeMaterial, {0, 0.005f, -2.0f + i * 5.0f});

    // A row of candles lying across the track, each with its wax layers.
    auto candleMesh = std::make_shared<Mesh>(MeshBuilder::Cylinder({.radius = 0.28f, .length = 1.7f, .segments = 28,
                                                                    .lengthSegments = 1, .axis = Axis::X,
                                                                    .caps = true, .bevel = 0.05f}));
    const glm::vec4 wax[][3] = {{Rgb(0xfff4d6), Rgb(0xff6fa5), Rgb(0xffd23f)},
                                {Rgb(0xfff4d6), Rgb(0x4ecdc4), Rgb(0x9b5de5)},
                                {Rgb(0xfff4d6), Rgb(0xff9f1c), Rgb(0xf15bb5)},
                                {Rgb(0xfff4d6), Rgb(0x00bbf9), Rgb(0x00f5d4)},
                                {Rgb(0xfff4d6), Rgb(0xfee440), Rgb(0xef476f)}};
    auto glitter = ProceduralTextures::Glitter(128, 220);
    // The height of 0.28 equals the radius, so each candle rests on the track. The centres go from
    // x -1.8 to 1.8, which with a half length of 0.85 stays inside the 3 units on each side.
    for (int i = 0; i < 5; ++i) {
        auto material = std::make_shared<Material>("Candle");
        for (int l = 0; l < 3; ++l) material->SetColor("Color_" + std::to_string(l + 1), wax[i][l]);
        if (i % 2 == 1) material->SetTexture("_GlitterTexture", glitter);
        SceneObject& candle =
            AddMesh(scene, "Candle", candleMesh, material, {(i - 2) * 0.9f, 0.28f, 3.0f + i * 1.6f});
        candle.GetTransform().SetEulerAngles({i * 40.0f, 0, 0});
        candle.AddComponent<Spinner>().degreesPerSecond = 60.0f + i * 15.0f;
    }

    SceneObject& price = scene.Create("Price Label");
    price.GetTransform().localPosition = {0.0f, 2.2f, 6.0f};
    auto& priceLabel = price.AddComponent<TextLabel>();
    priceLabel.text = "+12$";
    priceLabel.style.size = 1.1f;
    priceLabel.color = Rgb(0x2ecc71);
    priceLabel.outlineColor = Rgb(0x0b3d20);
    priceLabel.outlineWidth = 0.08f;
    auto& bob = price.AddComponent<Spinner>();
    // The spinner would turn the text as well, so its spin is set to 0 and only the bob is left.
    bob.degreesPerSecond = 0.0f;
    bob.bobHeight = 0.15f;

    SceneObject& level = scene.Create("Level Label");
    auto& levelLabel = level.AddComponent<ScreenLabel>();
    levelLabel.text = "关卡 1";
    levelLabel.anchor = {0.5f, 1.0f};
    levelLabel.offset = {0.0f, -170.0f};
    levelLabel.style.size = 96.0f;
    levelLabel.color = Rgb(0xffffff);
    levelLabel.outlineColor = Rgb(0x5b2a86);
    levelLabel.outlineWidth = 0.1f;
}

}  // namespace wx
