#include "game/content/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/content/DemoScene.h"

namespace wx {

void RegisterGameScenes(Engine& engine, const std::string& /*assetsDir*/) {
    engine.RegisterScene(0, BuildDemoScene);
}

}  // namespace wx
