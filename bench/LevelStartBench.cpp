// The frames of a level's first five seconds as the game plays them from a cold start: the start-up
// scene loads the first shipped level, a tap starts the run, the character runs on. Each iteration
// is a fresh engine, so nothing made on first use (sounds, meshes) is left from the one before.
// The counters give the median and the slowest frame after the level scene is built (its loading
// frame left out), and their ratio: a frame far over the median is a hitch the player sees. There
// is no GL here: in the app the first frame's drawing (shaders, textures) gives the sounds' warm-up
// far longer before the level than here.

#include "BenchPlatform.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/text/FontAtlas.h"
#include "game/content/GameScenes.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundBank.h"
#include "game/persistence/GameSettingsFile.h"
#include "game/stack/PlayerMovementController.h"
#include "services/PublisherServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wx {
namespace {

using bench::BenchPlatform;

constexpr double kFrame = 1.0 / 45.0;

// Wall time of each frame of the first `seconds` of the first level, in microseconds: the
// engine's frame, the drawing the app does on the CPU and the platform's sound pull.
std::vector<double> LevelStartFrames(double seconds) {
    const std::string assets = WX_BENCH_ASSETS;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "wx_bench_level_start";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    BenchPlatform platform(540, 960, data.string());
    // Made in App::Init's order; the engine goes first, as the app's does.
    std::optional<GameSettings> settings;
    std::unique_ptr<PublisherServices> services;
    std::unique_ptr<GameContext> context;
    auto engine = std::make_unique<Engine>(platform);
    BuildSoundBank(engine->Audio());
    engine->Audio().WarmUp();
    std::string error;
    settings = GameSettingsFile::Load(assets + "/settings/game_settings.json", &error);
    if (!settings) std::fprintf(stderr, "%s\n", error.c_str());
    auto font = std::make_shared<FontAtlas>();
    if (!font->Load(assets + "/fonts/ui_atlas.png", assets + "/fonts/ui_atlas.json", &error))
        std::fprintf(stderr, "%s\n", error.c_str());
    ServicesConfig config;
    config.ads.initDelay = 0.0;
    services = std::make_unique<PublisherServices>(platform, config);
    context = std::make_unique<GameContext>(GameContext{assets, *settings, *services, {}, {}});
    if (!context->levels.Find(assets, "", error)) std::fprintf(stderr, "%s\n", error.c_str());
    SceneRenderer renderer(font);
    RenderList list;
    RegisterGameScenes(*engine, *context);
    engine->LoadSceneNow(kStartupSceneIndex);
    for (int i = 0; i < 10 && engine->ActiveSceneIndex() != kLevelSceneIndex; ++i) engine->Frame(kFrame);

    InputState& in = platform.MutableInput();
    constexpr int kTap = 30;  // a tap on the track starts the run, once the start screen takes taps
    std::vector<double> frames;
    const int count = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < count; ++i) {
        in.touches.clear();
        in.mousePressed = in.mouseReleased = false;
        if (i == kTap || i == kTap + 1) {
            Touch t;
            t.x = in.mouseX = 270;
            t.y = in.mouseY = 250;
            t.phase = i == kTap ? Touch::Phase::Began : Touch::Phase::Ended;
            in.touches = {t};
            in.mouseDown = in.mousePressed = i == kTap;
            in.mouseReleased = i == kTap + 1;
        }
        const auto start = std::chrono::steady_clock::now();
        engine->Frame(kFrame);
        engine->Motion().Apply();
        renderer.Build(engine->GetScene(), platform.Width(), platform.Height(), list);
        engine->Motion().Restore();
        engine->Audio().Skip(Platform::kAudioRate / 45);
        const auto end = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const auto* player = engine->GetScene().FindObjectOfType<PlayerMovementController>();
    if (!player || !player->IsMoving()) std::fprintf(stderr, "the run did not start\n");
    return frames;
}

// `slowest…`: of all the frames; `later…`: of those after the first, which also starts every
// object the load made.
void BM_LevelStartFrames(benchmark::State& state) {
    double median = 0, slowest = 0, later = 0, ratio = 0, laterRatio = 0;
    int runs = 0;
    for (auto _ : state) {
        std::vector<double> frames = LevelStartFrames(5.0);
        const double first = frames[0];
        const double rest = *std::max_element(frames.begin() + 1, frames.end());
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        const double mid = frames[frames.size() / 2];
        median += mid;
        slowest += std::max(first, rest);
        later += rest;
        ratio += std::max(first, rest) / mid;
        laterRatio += rest / mid;
        ++runs;
    }
    state.counters["medianUs"] = median / runs;
    state.counters["slowestUs"] = slowest / runs;
    state.counters["slowestOverMedian"] = ratio / runs;
    state.counters["laterUs"] = later / runs;
    state.counters["laterOverMedian"] = laterRatio / runs;
}
BENCHMARK(BM_LevelStartFrames)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace wx
