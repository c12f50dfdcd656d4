#include "game/content/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/data/JsonText.h"
#include "engine/graphics/ScreenLabel.h"
#include "game/ads/AdvertisementManager.h"
#include "game/content/LevelPlacer.h"
#include "game/content/LevelScene.h"
#include "game/content/LevelSession.h"
#include "game/persistence/RemoteConfigManager.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/PersistentManagerRoot.h"
#include "game/startup/SceneCurtain.h"
#include "services/PublisherServices.h"
#include "services/ServicesUpdater.h"

namespace wx {

namespace {

// The start-up scene: only the persistent root, which loads the level scene itself.
void BuildStartupScene(Scene& scene, const GameContext& context) {
    const auto sequence =
        ReadTextFile(context.assetsDir + "/level_sequence.json", LevelSequenceData::kMaxFileBytes);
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
            if (context.saveCopy) root.saveCopy = &*context.saveCopy;

            loader.persistentManagerRoot = &root;
            loader.numberOfNoneLevelScene = kLevelSceneIndex;
            loader.advertisementManager = &ads;
            loader.levelSequenceFile = sequence;
            loader.remoteConfig = &services.remoteConfig;
            loader.attribution = &services.attribution;
            loader.review = &services.review;
            loader.curtain = &BuildSceneCurtain(o.GetScene());
            // The unique levels: each template places one level file's objects, read when
            // the level is played.
            const LevelLibrary* levels = &context.levels;
            GameSettings* settings = &context.settings;
            for (size_t i = 0; i < levels->Count(); ++i)
                loader.levelTemplates.push_back([levels, settings, i](SceneObject& root) {
                    if (const LevelData* data = levels->Get(i)) PlaceLevelInto(root, *data, *settings);
                });
            auto look = [](const LevelLibrary* library) {
                return [library](int i) {
                    const LevelData* data = library->Get(static_cast<size_t>(i));
                    return data ? LevelLook{data->background, data->fogColor} : LevelLook{};
                };
            };
            loader.levelLook = look(levels);
            const LevelLibrary* bonus = &context.bonusRounds;
            for (size_t i = 0; i < bonus->Count(); ++i)
                loader.bonusTemplates.push_back([bonus, settings, i](SceneObject& root) {
                    if (const LevelData* data = bonus->Get(i)) PlaceLevelInto(root, *data, *settings);
                });
            loader.bonusLook = look(bonus);

            ads.levelLoader = &loader;
            ads.gameSettings = &context.settings;
            ads.adService = &services.ads;
        },
        glm::vec3(0), glm::quat(1, 0, 0, 0), nullptr, "PersistentManagerRoot");
}

// The level scene: the rig, then the session, which places the current unique level.
void BuildLevel(Scene& scene, const GameContext& context) {
    LevelRig rig = BuildLevelRig(scene, context.settings);
    // The one thing the level takes from before its load: the start-up scene's persistent root
    // (none when a tool starts the level on its own).
    PersistentManagerRoot* root = scene.FindObjectOfType<PersistentManagerRoot>();
    const LevelLoader* loader = root ? root->levelLoader : nullptr;
    if (loader && rig.environment) ApplyLevelLook(*rig.environment, loader->GetCurrentFogColor());
    const LevelData* first = loader ? nullptr : context.levels.Get(0);
    if (first) {
        // Started without the start-up scene (tools): the first level is played as placed.
        const TrackLinks links = TrackLinksOf(rig);
        PlaceLevel(scene, *first, context.settings, &links);
        if (rig.environment) ApplyLevelLook(*rig.environment, first->fogColor, first->background);
    }
    BuildLevelSession(scene, context.settings, &context.services, rig, root);
}

}  // namespace

void RegisterGameScenes(Engine& engine, const GameContext& context) {
    // The context lives in the app, which outlives the engine and its scene builders.
    const GameContext* ctx = &context;
    engine.RegisterScene(kStartupSceneIndex, [ctx](Scene& scene) { BuildStartupScene(scene, *ctx); });
    engine.RegisterScene(kLevelSceneIndex, [ctx](Scene& scene) { BuildLevel(scene, *ctx); });
}

}  // namespace wx
