// A frame of the level scene with the level end wall: the engine's frame (physics steps, hooks,
// routines, tweens, late hooks) plus building the render list the GL backend draws, with the real
// first level and the shipped settings. Arguments: wall layers (0 for the baseline without a
// wall, 1000 as shipped) and the view (0 running towards the wall, 1 the raising camera on the
// risen money tower).

#include "AllocationCounter.h"
#include "BenchPlatform.h"
#include "engine/core/Engine.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/text/FontAtlas.h"
#include "game/camera/CameraRaiser.h"
#include "game/content/LevelFile.h"
#include "game/content/LevelScene.h"
#include "game/levelend/FinishLine.h"
#include "game/levelend/LevelEndWall.h"
#include "game/levelend/MoneyTower.h"
#include "game/persistence/GameSettingsFile.h"
#include "game/stack/PlayerMovementController.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace wx {
namespace {

using bench::BenchPlatform;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LevelEndFrame {
    BenchPlatform platform;
    GameSettings settings;
    Engine engine{platform};
    LevelRig rig;
    std::shared_ptr<FontAtlas> font = std::make_shared<FontAtlas>();
    SceneRenderer renderer{font};
    RenderList list;

    LevelEndFrame(int layers, bool atLevelEnd) {
        std::string error;
        settings =
            GameSettingsFile::Load(std::string(WX_BENCH_ASSETS) + "/settings/game_settings.json", &error)
                .value_or(GameSettings{});
        settings.levelEndWallGenerationCount = layers;
        if (!font->Load(std::string(WX_BENCH_ASSETS) + "/fonts/ui_atlas.png",
                        std::string(WX_BENCH_ASSETS) + "/fonts/ui_atlas.json", &error))
            std::fprintf(stderr, "%s\n", error.c_str());
        auto level =
            ParseLevel(ReadFile(std::string(WX_BENCH_ASSETS) + "/levels/level_01.json"), "level_01", error);
        if (!level) std::fprintf(stderr, "%s\n", error.c_str());
        rig = BuildLevelScene(engine.GetScene(), settings, *level);
        Scene& scene = engine.GetScene();
        LevelEndWall* wall = rig.levelEnd.levelEndWall;
        if (auto* finish = scene.FindObjectOfType<FinishLine>())
            wall->MoveToZ(finish->GetTransform().Position().z);
        wall->PlaceHighScoreIndicator(120);
        engine.Frame(1.0 / 45.0);
        if (atLevelEnd) {
            // The tower risen to a price of 300 and the raising camera settled on it.
            rig.raiserCamera->SwitchToRaisingCamera();
            MoneyTower& tower = *rig.levelEnd.tower;
            const glm::vec3 first = tower.GetTransform().Position();
            const float total = MoneyTower::TotalHeight(300.0f, settings.heightPerScore, wall->GetYSplit());
            tower.ShowRise(first, total, total, 300.0f);
            wall->ActivateLayerAtHeight(total + first.y);
            wall->PlaceHighScoreIndicator(total);
            for (int i = 0; i < 135; ++i) engine.Frame(1.0 / 45.0);
        } else {
            rig.movement->StartMovement();
            rig.movement->SetSpeed(settings.initialPlayerSpeed);
        }
    }

    void Frame() {
        engine.Frame(1.0 / 45.0);
        renderer.Build(engine.GetScene(), platform.Width(), platform.Height(), list);
        benchmark::DoNotOptimize(list.items.data());
    }
};

void BM_LevelSceneFrame(benchmark::State& state) {
    LevelEndFrame f(static_cast<int>(state.range(0)), state.range(1) != 0);
    // The first frames size the render list and the renderer's scratch lists; count from a steady frame.
    for (int i = 0; i < 5; ++i) f.Frame();
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) f.Frame();
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["drawItems"] = static_cast<double>(f.list.items.size());
    state.counters["worldTexts"] = static_cast<double>(f.list.worldTexts.size());
    const LevelEndWall& wall = *f.rig.levelEnd.levelEndWall;
    state.counters["layersDrawn"] =
        static_cast<double>(std::max(0, wall.LastLayerInView() - wall.FirstLayerInView() + 1));
}
// Running: the frames repeat as the character runs the track; only the first ~300 frames are
// measured in a repetition, well before the finish.
BENCHMARK(BM_LevelSceneFrame)
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({0, 1})
    ->Args({1000, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wx
