/*
 * Builds the end of the level under a single root: base and rails, wall generator, high-score
 * marker and money tower. BuildLevelEnd derives the height of one wall layer, the split, and
 * passes it to the helpers, so the parts share one vertical scale. The helpers write what they
 * make into a LevelEnd, from which the LevelEndWall component is then wired and which is returned
 * to the caller. The wall layers are not made here: the generator and the wall receive templates
 * that set up each copy. Positions are relative to the root, so the whole set can be moved
 * together.
 */
#include "game/levelend/LevelEndBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticlePresets.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextLabel.h"
#include "game/camera/CameraRaiser.h"
#include "game/core/FeedbackManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Looks.h"
#include "game/core/ScreenTexts.h"
#include "game/core/SoundManager.h"
#include "game/levelend/ConfettiHandler.h"
#include "game/levelend/LevelEndWall.h"
#include "game/levelend/LevelEndWallGenerator.h"
#include "game/levelend/LevelEndWallLayer.h"
#include "game/levelend/LevelEndWallLayerVisual.h"
#include "game/levelend/MoneyTower.h"

#include <algorithm>
#include <vector>

namespace wx {

namespace {

// The wall's layout in its own space: the finish line at z 0, the parked candles up to about
// z 10, then the money tower and the wall.
constexpr float kWallZ = 13.0f;
// Keeps the tower clear of the wall: its deepest part, the 1.5 deep crown, ends at 11.6 + 0.75 =
// 12.35, while the wall's front face is at 13 - 0.4 = 12.6.
constexpr float kTowerZ = 11.6f;
constexpr float kWallWidth = 6.4f;
constexpr float kWallDepth = 0.8f;
// Top of the base slab, which is 0.4 high and centred 0.2 below this; the tower stands on it.
constexpr float kGroundY = 0.05f;
// Points one wall layer stands for; the layer's height is this many times heightPerScore.
constexpr int kScoreStep = 10;

TextLabel& AddLabel(Scene& scene, const char* name, Transform& parent, const glm::vec3& at, float size,
                    const glm::vec4& color, const glm::vec4& outline) {
    SceneObject& o = scene.Create(name, &parent);
    o.GetTransform().localPosition = at;
    auto& label = o.AddComponent<TextLabel>();
    label.style.size = size;
    label.color = color;
    label.outlineColor = outline;
    label.outlineWidth = 0.2f;
    // The text stays flat against what it labels instead of turning to the camera, and nearer
    // objects hide it. Callers can change this on the returned label, as the money count does.
    label.billboard = false;
    label.depthTest = true;
    return label;
}

// The size becomes the box's own scale, which children would inherit unevenly. Parts that belong
// together therefore hang side by side under an unscaled object, as the arrow's do.
SceneObject& AddBox(Scene& scene, const char* name, Transform& parent,
                    const std::shared_ptr<Material>& material, const glm::vec3& at, const glm::vec3& size) {
    SceneObject& o = AddMeshObject(scene, name, Meshes().unitBox, material, at, &parent);
    o.GetTransform().localScale = size;
    return o;
}

void BuildHighScoreMarker(Scene& scene, LevelEnd& end, Transform& parent, float split) {
    static const auto gold = SolidMaterial(Rgb(0xffc23a));
    SceneObject& marker = scene.Create("HighScoreIndicator", &parent);
    // The marker's origin is the bottom edge of a layer, and it starts one layer below the wall's
    // foot. It stands left of the wall and 0.25 in front of its face.
    marker.GetTransform().localPosition = {-kWallWidth / 2 - 0.75f, -split, kWallZ - kWallDepth / 2 - 0.25f};
    end.highScoreIndicator = &marker;
    // An arrow pointing at the layer, centred on its height.
    SceneObject& arrow = scene.Create("Arrow", &marker.GetTransform());
    arrow.GetTransform().localPosition = {0.0f, split / 2, 0.0f};
    // Slightly taller than the layer, 0.65 for a split of 0.5, and never below 0.3 so that thin
    // layers still get a readable arrow.
    const float h = std::max(split * 1.3f, 0.3f);
    AddBox(scene, "Shaft", arrow.GetTransform(), gold, {0.0f, 0.0f, 0.0f}, {1.3f, h, 0.3f});
    SceneObject& tip =
        AddBox(scene, "Tip", arrow.GetTransform(), gold, {0.65f, 0.0f, 0.0f}, {h * 0.72f, h * 0.72f, 0.3f});
    // Turned by 45 degrees, the square becomes the arrow's point. Its diagonal is 0.72 * 1.414 =
    // 1.02 times h, so it matches the shaft's height, and being centred on the shaft's end it
    // shows only its outer half.
    tip.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    end.bestLabel = &AddLabel(scene, "Best", arrow.GetTransform(), {-0.05f, 0.0f, -0.17f}, h * 0.6f,
                              Rgb(0xffffff), Rgb(0xc27c00));
    end.bestLabel->text = Texts().best;
    SceneObject& view = scene.Create("HighScoreView", &marker.GetTransform());
    // Undoes the marker's sideways offset, which puts the view point on the wall's centre line at
    // the middle of the marked layer.
    view.GetTransform().localPosition = {kWallWidth / 2 + 0.75f, split / 2, 0.0f};
    end.highScoreView = &view.GetTransform();
}

void BuildMoneyTower(Scene& scene, LevelEnd& end, Transform& parent, float split) {
    static const auto cash = SolidMaterial(Rgb(0x2fbf71));
    static const auto bill = SolidMaterial(Rgb(0x9af0b4));
    static const auto band = SolidMaterial(Rgb(0xfff1b8));
    SceneObject& o = scene.Create("MoneyTower", &parent);
    o.GetTransform().localPosition = {0.0f, kGroundY, kTowerZ};
    end.moneyTower = &o;
    auto& tower = o.AddComponent<MoneyTower>();
    end.tower = &tower;
    // The column starts one split high, and the parts on top of it are placed from that same
    // height. A change to one has to be made to the others.
    tower.topOffset = split;
    tower.groundY = kGroundY;
    tower.column =
        &AddBox(scene, "Column", o.GetTransform(), cash, {0.0f, split / 2, 0.0f}, {2.2f, split, 1.3f})
             .GetTransform();
    // The column reads as a stack of bill bundles: pale bill edges between them and a paper band
    // round each.
    constexpr int kBundles = 120;
    constexpr float kBundleHeight = 0.42f;
    static const auto edge = SolidMaterial(Rgb(0xc8f7d4));
    // Bundles are laid from the column's top downwards and reach 120 * 0.42 = 50.4 below it. With
    // a split of 0.5 the first sits at 0.08 and the second already at -0.34, under the column's
    // foot.
    for (int i = 0; i < kBundles; ++i) {
        SceneObject& b = scene.Create("StackBundle", &o.GetTransform());
        b.GetTransform().localPosition = {0.0f, split - (static_cast<float>(i) + 1.0f) * kBundleHeight, 0.0f};
        // Edge and band are a little larger than the 2.2 by 1.3 column where they must show; with
        // equal sizes their faces would coincide with the column's and flicker.
        AddBox(scene, "Edge", b.GetTransform(), edge, {0.0f, 0.0f, 0.0f}, {2.26f, 0.07f, 1.36f});
        AddBox(scene, "Band", b.GetTransform(), band, {0.0f, kBundleHeight / 2, 0.0f},
               {0.45f, kBundleHeight * 0.6f, 1.34f});
        tower.bundles.push_back(&b.GetTransform());
    }
    // A bundle of bills with its paper band crowns the column.
    const float bundle = 0.24f;
    AddBox(scene, "Bundle", o.GetTransform(), bill, {0.0f, split + bundle / 2, 0.0f}, {2.5f, bundle, 1.5f});
    AddBox(scene, "Band", o.GetTransform(), band, {0.0f, split + bundle / 2, 0.0f},
           {0.45f, bundle + 0.02f, 1.52f});
    // The count floats over the head of the character riding the top.
    end.moneyTowerMoneyCount =
        &AddLabel(scene, "MoneyCount", o.GetTransform(), {0.0f, split + bundle + 2.75f, -0.4f}, 1.0f,
                  Rgb(0xffffff), Rgb(0x1e6b3a));
    // Drawn over whatever stands in front of it, so the count stays readable.
    end.moneyTowerMoneyCount->depthTest = false;
    tower.moneyCount = end.moneyTowerMoneyCount;
    tower.SetCount(0);

    SceneObject& ride = scene.Create("RidingSpot", &o.GetTransform());
    // The top face of the crowning bundle, so a rider stands on the bills and not inside them.
    ride.GetTransform().localPosition = {0.0f, split + bundle, 0.0f};
    end.ridingSpot = &ride.GetTransform();

    SceneObject& top = scene.Create("RaisePoint", &o.GetTransform());
    top.GetTransform().localPosition = {0.0f, split, 0.0f};
    end.raiser = &top.AddComponent<CameraRaiser>();

    SceneObject& confetti = scene.Create("Confetti", &o.GetTransform());
    confetti.GetTransform().localPosition = {0.0f, split, -1.0f};
    end.confettiHandler = &confetti.AddComponent<ConfettiHandler>();
    // Makes a mirrored pair, 3.2 to either side and tilted by opposite angles.
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& s = scene.Create(side < 0 ? "LeftConfetti" : "RightConfetti", &confetti.GetTransform());
        s.GetTransform().localPosition = {side * 3.2f, 0.0f, 0.0f};
        s.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, side * 22.0f});
        auto& ps = s.AddComponent<ParticleSystem>();
        ParticlePresets::Confetti(ps);
        // Set after the preset so that these values hold. The systems wait for PopConfetti, and
        // different seeds keep the two sides from throwing the same pattern.
        ps.playOnAwake = false;
        ps.seed = side < 0 ? 11u : 23u;
        (side < 0 ? end.confettiHandler->leftConfetti : end.confettiHandler->rightConfetti) = &ps;
    }
}

}  // namespace

Template WallLayerTemplate(FeedbackManager* feedback, SoundManager* sound) {
    struct Looks {
        std::vector<std::shared_ptr<Material>> greys{SolidMaterial(Rgb(0xfbf9ff)),
                                                     SolidMaterial(Rgb(0xefeaf9))};
        std::vector<std::shared_ptr<Material>> colors{
            SolidMaterial(Rgb(0xff5c9d)), SolidMaterial(Rgb(0xff9a3c)), SolidMaterial(Rgb(0xffd23f)),
            SolidMaterial(Rgb(0x4cd98a)), SolidMaterial(Rgb(0x38c2f2)), SolidMaterial(Rgb(0xa070ff))};
        std::shared_ptr<Material> gold = SolidMaterial(Rgb(0xffc23a));
    };
    // Made once and shared by the layers of each wall built, so a change to one of these materials
    // shows on all layers using it.
    static const Looks looks;
    // Copies are made bottom first, so a running count walks the palette up the wall.
    auto next = std::make_shared<size_t>(0);
    // The count sits behind a shared pointer, so copies of this template go on from the same
    // number, while a new call of WallLayerTemplate starts again at 0. The eighth layer has i = 7
    // and gets grey 7 % 2 = 1 and colour 7 % 6 = 1. The two managers are held as plain pointers
    // and must outlive their use by the layers.
    return [next, feedback, sound](SceneObject& o) {
        const size_t i = (*next)++;
        auto& layer = o.AddComponent<LevelEndWallLayer>();
        layer.feedbackManager = feedback;
        layer.soundManager = sound;
        layer.tallyStep = static_cast<int>(i);
        layer.greyMaterial = looks.greys[i % looks.greys.size()];
        layer.coloredMaterial = looks.colors[i % looks.colors.size()];
        layer.goldMaterial = looks.gold;
        layer.textCharacterSpacing = 0.55f;
        // Negative because the wall's face looks towards -Z, where the player comes from.
        layer.tweenForwardAmount = -0.45f;
        layer.tweenForwardDuration = 0.12f;
        layer.tweenBackDuration = 0.25f;
    };
}

Template WallLayerVisualTemplate(float split) {
    return [split](SceneObject& o) {
        Scene& scene = o.GetScene();
        Transform& v = o.GetTransform();
        auto& visual = o.AddComponent<LevelEndWallLayerVisual>();
        // The origin is the layer's bottom edge. The block is 0.06 shorter than the split, which
        // leaves a seam between layers, and at least 0.02 high for tiny splits. It gets no
        // material here; the choices are on the layer component.
        visual.block = AddBox(scene, "Block", v, nullptr, {0.0f, split / 2, 0.0f},
                              {kWallWidth, std::max(split - 0.06f, 0.02f), kWallDepth})
                           .GetComponent<MeshRenderer>();
        // Just in front of the block's face, since the labels are depth-tested and would otherwise
        // sink into it.
        const float front = -kWallDepth / 2 - 0.02f;
        visual.scoreLabel = &AddLabel(scene, "Score", v, {-kWallWidth / 2 + 1.1f, split / 2, front},
                                      split * 0.58f, Rgb(0xffffff), Rgb(0x5a3d9a));
        // The title keeps to the wall's right end, clear of the money tower standing before the middle.
        visual.titleLabel = &AddLabel(scene, "Title", v, {kWallWidth / 2 - 0.95f, split / 2, front},
                                      split * 0.62f, Rgb(0xffffff), Rgb(0xe2386f));
    };
}

LevelEnd BuildLevelEnd(Scene& scene, GameSettings& settings, FeedbackManager* feedback, SoundManager* sound) {
    LevelEnd end;
    // A heightPerScore of 0.05 gives layers 0.5 high. Zero or a negative value falls back to 0.5,
    // so the layers never collapse.
    const float split = settings.heightPerScore > 0.0f ? settings.heightPerScore * kScoreStep : 0.5f;
    // The lambda fills `end` by reference, so it has to run before Instantiate returns. The
    // settings are kept by pointer in the generator and the wall and must outlive them.
    scene.Instantiate(
        [&](SceneObject& root) {
            Transform& r = root.GetTransform();
            static const auto base = SolidMaterial(Rgb(0xc8bdf0));
            static const auto rail = SolidMaterial(Rgb(0xb57dff));
            AddBox(scene, "Base", r, base, {0.0f, kGroundY - 0.2f, kWallZ - 1.4f},
                   {kWallWidth + 2.0f, 0.4f, 4.0f});
            // A negative count is taken as no layers; the rails are then only their extra 0.4
            // high.
            const int layers = std::max(settings.levelEndWallGenerationCount, 0);
            const float height = split * static_cast<float>(layers) + 0.4f;
            // Each rail is 0.5 wide and centred 0.25 outside the wall, so its inner side meets the
            // wall's edge exactly.
            for (float side : {-1.0f, 1.0f})
                AddBox(scene, "Rail", r, rail, {side * (kWallWidth / 2 + 0.25f), height / 2, kWallZ},
                       {0.5f, height, kWallDepth + 0.3f});

            SceneObject& g = scene.Create("WallGenerator", &r);
            g.GetTransform().localPosition = {0.0f, 0.0f, kWallZ};
            end.generator = &g.AddComponent<LevelEndWallGenerator>();
            end.generator->wallTemplate = WallLayerTemplate(feedback, sound);
            // Has to equal the split given to WallLayerVisualTemplate below, or the blocks would
            // overlap or stand apart.
            end.generator->splitYDistance = split;
            end.generator->scoreDifference = kScoreStep;
            end.generator->gameSettings = &settings;

            BuildHighScoreMarker(scene, end, r, split);
            BuildMoneyTower(scene, end, r, split);

            // Comes after BuildHighScoreMarker, which sets the indicator and label copied here;
            // earlier they would not yet be built.
            end.levelEndWall = &root.AddComponent<LevelEndWall>();
            end.levelEndWall->levelEndWallGenerator = end.generator;
            end.levelEndWall->highScoreIndicator = end.highScoreIndicator;
            end.levelEndWall->bestLabel = end.bestLabel;
            end.levelEndWall->gameSettings = &settings;
            end.levelEndWall->layerVisualTemplate = WallLayerVisualTemplate(split);
        },
        {0.0f, 0.0f, kLevelEndParkedZ}, glm::quat(1, 0, 0, 0), nullptr, "LevelEndWall");
    return end;
}

}  // namespace wx
