#include "game/content/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/ads/AdvertisementManager.h"
#include "game/content/DemoScene.h"
#include "game/persistence/LevelLoader.h"
#include "game/persistence/PersistentManagerRoot.h"
#include "game/persistence/RemoteConfigManager.h"
#include "services/JsonText.h"
#include "services/PublisherServices.h"
#include "services/ServicesUpdater.h"

namespace wx {

namespace {

// The start-up scene: only the persistent root, which loads the level scene itself.
void BuildStartupScene(Scene& scene, const GameContext& context) {
    const auto sequence = ReadTextFile(context.assetsDir + "/level_sequence.json");
    scene.Instantiate(
        [&context, sequence](SceneObject& o) {
            PublisherServices& services = context.services;
            // The settings take their remote values before anything else reads them.
            auto& remote = o.AddComponent<RemoteConfigManager>();
            remote.gameSettings = &context.settings;
            remote.remoteConfig = &services.remoteConfig;

            auto& root = o.AddComponent<PersistentManagerRoot>();
            auto& loader = o.AddComponent<LevelLoader>();
            auto& ads = o.AddComponent<AdvertisementManager>();
            o.AddComponent<ServicesUpdater>(services);

            root.levelLoader = &loader;
            root.services = &services;
            root.gameSettings = &context.settings;

            loader.persistentManagerRoot = &root;
            loader.numberOfNoneLevelScene = kLevelSceneIndex;
            loader.advertisementManager = &ads;
            loader.levelSequenceFile = sequence;
            loader.remoteConfig = &services.remoteConfig;
            loader.attribution = &services.attribution;
            loader.review = &services.review;
            // The unique levels. Until the level files play, the demo stretch is the only one.
            loader.levelTemplates = {[](SceneObject&) {}};
            loader.levelBackgrounds = {"demo_gradient"};
            loader.fogColors = {{1.0f, 0.851f, 0.925f, 1.0f}};

            ads.levelLoader = &loader;
            ads.gameSettings = &context.settings;
            ads.adService = &services.ads;
        },
        glm::vec3(0), glm::quat(1, 0, 0, 0), nullptr, "PersistentManagerRoot");
}

}  // namespace

void RegisterGameScenes(Engine& engine, const GameContext& context) {
    // The context lives in the app, which outlives the engine and its scene builders.
    const GameContext* ctx = &context;
    engine.RegisterScene(kStartupSceneIndex, [ctx](Scene& scene) { BuildStartupScene(scene, *ctx); });
    engine.RegisterScene(kLevelSceneIndex, BuildDemoScene);
}

}  // namespace wx
