/*
 * Builds the ground, the candles on it, the finish line, coins, mud and plain scenery from level
 * objects. The placers do not call each other: each one takes the same context, makes an object
 * under the level's root and adds the tags, colliders, visible parts and gameplay component its
 * kind calls for. Platform, finish line and mud need a size in the level object; candle,
 * decoration and coin do without.
 */
#include "game/content/TrackPlacers.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ProceduralTextures.h"
#include "game/content/LevelFile.h"
#include "game/content/PlaceContext.h"
#include "game/content/PlacerParts.h"
#include "game/content/Spinner.h"
#include "game/core/Looks.h"
#include "game/core/Tags.h"
#include "game/levelend/FinishLine.h"
#include "game/track/CandleFactory.h"
#include "game/track/Coin.h"
#include "game/track/HazardZones.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace wx {

// Ground the candles run on: a slab with raised borders. Its "Platform" trigger just above the
// surface lets broken-off candles that land be picked up again.
void PlacePlatform(PlaceContext& c, const LevelObject& o) {
    const glm::vec3 size = *o.size;
    SceneObject& p = PlacedRoot(c, o, "Platform");
    p.SetTag(tags::kPlatform);
    auto& ground = p.AddComponent<BoxCollider>();
    // Lowered by half its height so that the top face is at the root's y = 0, the surface candles
    // run on.
    ground.center = {0, -size.y / 2, 0};
    ground.size = size;
    // The centre chosen by TriggerVolume is overwritten: 0.6 high around 0.1 spans -0.2 to 0.4,
    // reaching into the ground instead of resting on it.
    TriggerVolume(p, {size.x, 0.6f, size.z}).center = {0, 0.1f, 0};

    const auto slab = SolidMaterial(o.Color("color", Rgb(0xa99cd2)));
    const auto border = SolidMaterial(o.Color("borderColor", Rgb(0xb57dff)));
    const auto stripe = SolidMaterial(o.Color("stripeColor", Rgb(0xc8bdf0)));
    Part(c, &p.GetTransform(), Meshes().unitBox, slab, {0, -size.y / 2, 0}, size, "Slab");
    // Each border starts at the slab's edge and rises 0.1 above the surface, while its foot stays
    // level with the slab's.
    for (float side : {-1.0f, 1.0f})
        Part(c, &p.GetTransform(), Meshes().unitBox, border,
             {side * (size.x / 2 + 0.175f), 0.05f - size.y / 2, 0}, {0.35f, size.y + 0.1f, size.z}, "Border");
    // Stripes every 5 m from 2.5 m in, counted first so the loop ends whatever the size.
    const double stripes =
        std::min(std::ceil(std::max(0.0, (static_cast<double>(size.z) - 2.5) / 5.0)), kMaxObjectSize / 5.0);
    // Length 20 gives ceil(3.5) = 4 stripes, at -7.5, -2.5, 2.5 and 7.5; length 12.5 gives 2, as a
    // third would fall on the far edge; 2.5 or less gives none. The cap is applied in double,
    // before the cast to int.
    for (int i = 0; i < static_cast<int>(stripes); ++i) {
        const float z = -size.z / 2 + 2.5f + 5.0f * static_cast<float>(i);
        Part(c, &p.GetTransform(), Meshes().unitBox, stripe, {0, 0.005f, z}, {size.x - 0.4f, 0.02f, 0.25f},
             "Stripe");
    }
}

void PlaceCandle(PlaceContext& c, const LevelObject& o) {
    CandleDesc d;
    d.colors = o.Colors("colors");
    d.collectable = o.Bool("collectable", true);
    d.addToEnd = o.Bool("addToEnd", true);
    // Passing d.scale as the fallback keeps CandleDesc's own default when the level gives none.
    d.scale = o.Vec3("scale", d.scale);
    d.price = o.Float("price", 1.0f);
    d.cutPointXOffset = o.Float("cutPointXOffset", 0.0f);
    d.leaveBiggerPart = o.Bool("leaveBiggerPart", true);
    SceneObject& candle = CreateCandle(c.scene, d, o.position, &c.settings, c.root, &c.links);
    // Applied only when set, so an unrotated level object leaves the rotation CreateCandle gave.
    if (o.rotation != glm::vec3(0)) candle.GetTransform().SetEulerAngles(o.rotation);
}

// The line the player runs through, with spots behind it where arriving candles park: two
// columns, row after row.
void PlaceFinishLine(PlaceContext& c, const LevelObject& o) {
    const glm::vec3 size = *o.size;
    SceneObject& f = PlacedRoot(c, o, "FinishLine");
    f.SetTag(tags::kFinish);
    TriggerVolume(f, size);
    auto& line = f.AddComponent<FinishLine>();

    std::vector<glm::vec3> spots = o.Vec3s("candleLocations");
    const float spacing = o.Float("spacing", 0.75f);
    if (spots.empty()) {
        // At least one column, so `spots` cannot stay empty and front() below is valid. By default
        // two columns at x = -0.9 and 0.9, with 12 rows from z = 1.5 to 9.75, make 24 spots.
        const int columns = std::max(1, o.Int("columns", 2));
        const int rows = 12;
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < columns; ++k)
                spots.push_back(
                    {(static_cast<float>(k) - (columns - 1) / 2.0f) * 1.8f, 0.3f, 1.5f + r * spacing});
    }
    float minZ = spots.front().z, maxZ = spots.front().z;
    for (const glm::vec3& s : spots) {
        SceneObject& spot = c.scene.Create("Spot", &f.GetTransform());
        spot.GetTransform().localPosition = s;
        line.candleLocations.push_back(&spot.GetTransform());
        minZ = std::min(minZ, s.z);
        maxZ = std::max(maxZ, s.z);
    }
    // Shifting the block by this continues its rows: with the defaults 9.75 - 1.5 + 0.75 = 9, so
    // the first row at 1.5 lands at 10.5, one spacing past the last. Minimum and maximum are
    // searched for because listed locations may come in any order.
    line.extraRowSpacing = maxZ - minZ + spacing;

    // A chequered strip across the track between two tall posts with flags.
    static const auto checker = [] {
        auto m = std::make_shared<Material>("Standard");
        m->SetTexture("MainTex", ProceduralTextures::Checker(64, 8, Rgb(0xffffff), Rgb(0x222222)));
        return m;
    }();
    Part(c, &f.GetTransform(), Meshes().unitBox, checker, {0, 0.01f, 0}, {size.x, 0.02f, 1.2f}, "Strip");
    static const auto post = SolidMaterial(Rgb(0xff4f8b));
    for (float side : {-1.0f, 1.0f})
        Part(c, &f.GetTransform(), Meshes().unitBox, post, {side * (size.x / 2 + 0.3f), 2.0f, 0},
             {0.4f, 4.0f, 0.4f}, "Post");
    static const auto flag = SolidMaterial(Rgb(0xffd23f));
    // The flags point inwards: for width 6 the posts are at ±3.3 and the flags at ±2.75, reaching
    // from 2.25 to 3.25 and so overlapping the post.
    for (float side : {-1.0f, 1.0f})
        Part(c, &f.GetTransform(), Meshes().unitBox, flag,
             {side * (size.x / 2 + 0.3f) - side * 0.55f, 3.55f, 0}, {1.0f, 0.7f, 0.06f}, "Flag");
}

void PlaceDecoration(PlaceContext& c, const LevelObject& o) {
    const std::string shape = o.String("shape", "box");
    // Names other than these two fall back to the box.
    const std::shared_ptr<Mesh> mesh = shape == "sphere"     ? Meshes().sphere
                                       : shape == "cylinder" ? Meshes().capsuleBody
                                                             : Meshes().unitBox;
    SceneObject& d = Part(c, c.root, mesh, SolidMaterial(o.Color("color", Rgb(0xffffff))), o.position,
                          o.Vec3("scale", glm::vec3(1)), "Decoration");
    d.GetTransform().SetLocalEulerAngles(o.rotation);
}

void PlaceCoin(PlaceContext& c, const LevelObject& o) {
    // No box volume is wanted: the coin has the sphere trigger below instead, so it needs no size.
    SceneObject& s = StationRoot(c, o, "Coin", false);
    s.GetTransform().localPosition.y += 0.8f;
    static const auto gold = [] {
        auto m = SolidMaterial(Rgb(0xffc83d));
        m->SetFloat("Sheen", 0.8f);
        m->SetColor("EmissionColor", Rgb(0x402800));
        return m;
    }();
    static const auto disc = std::make_shared<Mesh>(MeshBuilder::Cylinder({.radius = 0.45f,
                                                                           .length = 0.12f,
                                                                           .segments = 24,
                                                                           .lengthSegments = 1,
                                                                           .axis = Axis::Z,
                                                                           .caps = true,
                                                                           .bevel = 0.03f}));
    SceneObject& d = AddMeshObject(c.scene, "Disc", disc, gold, {0, 0, 0}, &s.GetTransform());
    d.AddComponent<Spinner>().degreesPerSecond = {0, 160, 0};
    auto& volume = s.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    // Wider than the 0.45 disc, so a near pass still touches it; with the 0.8 lift it spans 0.2 to
    // 1.4 above the placed position.
    volume.radius = 0.6f;
    s.AddComponent<Coin>().coinValue = o.Int("coinValue", 1);
}

// Scenery: flat stains lying in the track, dull and low so they read as ground, not as a station.
void PlaceMud(PlaceContext& c, const LevelObject& o) {
    SceneObject& s = StationRoot(c, o, "Mud");
    const glm::vec3 size = *o.size;
    static const auto mud = SolidMaterial(Rgb(0x8c7460));
    for (int i = 0; i < 5; ++i) {
        // The column cycles left, middle, right while z runs from -0.4 to 0.4 of the length: for
        // 3.2 by 5 the blobs lie at x, z of (-1, -2), (0, -1), (1, 0), (-1, 1) and (0, 2).
        SceneObject& blob = AddMeshObject(c.scene, "Blob", Meshes().sphere, mud,
                                          {(static_cast<float>(i % 3) - 1) * size.x / 3.2f, 0.0f,
                                           (static_cast<float>(i) / 4.0f - 0.5f) * size.z * 0.8f},
                                          &s.GetTransform());
        blob.GetTransform().localScale = {size.x / 2.2f, 0.02f, size.z / 2.8f};
    }
    s.AddComponent<MudController>();
}

}  // namespace wx
