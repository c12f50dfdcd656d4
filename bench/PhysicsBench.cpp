// One physics step of a level-sized world: a chain of kinematic candles pushed along the track (each
// candle written every step, as the chain does) past trigger volumes spread along Z.

#include "BenchPlatform.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace wx {
namespace {

using bench::BenchPlatform;

constexpr float kTrackLength = 1000.0f;

// Counts the notifications a station would react to.
struct Station : Component {
    int64_t* hits = nullptr;
    void OnTriggerEnter(Collider&) override { ++*hits; }
    void OnTriggerStay(Collider&) override { ++*hits; }
};

// Pushes the whole chain along Z, back and forth over the track, and rolls every candle.
struct Chain : Component {
    std::vector<Rigidbody*> candles;
    float head = 0.0f, speed = 10.0f;
    void OnFixedUpdate() override {
        constexpr float dt = 0.02f;
        head += speed * dt;
        if (head > kTrackLength || head < 0.0f) speed = -speed;
        const glm::quat roll = EulerToQuat({speed * 30.0f * dt, 0, 0});
        for (size_t i = 0; i < candles.size(); ++i) {
            Rigidbody* rb = candles[i];
            const float z = head - 0.6f * static_cast<float>(i);
            rb->MovePosition({0.3f * std::sin(0.05f * z), 0.25f, z});
            rb->MoveRotation(rb->Rotation() * roll);
        }
    }
};

struct World {
    BenchPlatform platform{1080, 1920};
    Engine engine{platform};
    Chain* chain = nullptr;
    int64_t hits = 0;

    World(int bodies, int triggers) {
        engine.GetTime().tickDeltaTime = 0.02;  // one tick, one fixed step
        Scene& s = engine.GetScene();
        for (int i = 0; i < triggers; ++i) {
            SceneObject& o = s.Create("station");
            o.GetTransform().localPosition = {
                0, 1, (static_cast<float>(i) + 0.5f) * kTrackLength / static_cast<float>(triggers)};
            auto& box = o.AddComponent<BoxCollider>();
            box.size = {6, 3, 4};
            box.isTrigger = true;
            o.AddComponent<Station>().hits = &hits;
        }
        chain = &s.Create("chain").AddComponent<Chain>();
        for (int i = 0; i < bodies; ++i) {
            SceneObject& o = s.Create("candle");
            o.GetTransform().localPosition = {0, 0.25f, -0.6f * static_cast<float>(i)};
            o.AddComponent<BoxCollider>().size = {2, 0.5f, 0.5f};
            auto& rb = o.AddComponent<Rigidbody>();
            rb.isKinematic = true;
            rb.useGravity = false;
            chain->candles.push_back(&rb);
        }
        engine.Frame(0.02);  // starts the components
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        w.chain->OnFixedUpdate();
        w.engine.Physics().Step(0.02f);
    }
    state.counters["notifications/step"] =
        benchmark::Counter(static_cast<double>(w.hits), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsEngineFixedStep(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) w.engine.Frame(0.02);  // exactly one fixed step per frame
}

// Candles as a level places them, waiting on the track: `places` crowds of `perPlace` trigger
// bodies each, every crowd overlapping within itself. The cost goes with the pairs, places ×
// perPlace², which the level files' limit on crowds keeps near linear.
void BM_PhysicsCrowds(benchmark::State& state) {
    BenchPlatform platform{1080, 1920};
    Engine engine{platform};
    const auto places = static_cast<int>(state.range(0)), perPlace = static_cast<int>(state.range(1));
    for (int p = 0; p < places; ++p)
        for (int i = 0; i < perPlace; ++i) {
            SceneObject& o = engine.GetScene().Create("candle");
            o.GetTransform().localPosition = {0, 0.3f, 2.0f * static_cast<float>(p)};
            auto& box = o.AddComponent<BoxCollider>();
            box.size = {1.6f, 0.6f, 0.6f};
            box.isTrigger = true;
            auto& rb = o.AddComponent<Rigidbody>();
            rb.isKinematic = true;
            rb.useGravity = false;
        }
    engine.Frame(0.02);
    for (auto _ : state) engine.Physics().Step(0.02f);
}

BENCHMARK(BM_PhysicsCrowds)->Args({396, 1})->Args({44, 9})->Args({1, 400})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep)
    ->Args({300, 100})
    ->Args({50, 20})
    ->Args({300, 0})
    ->Args({1000, 300})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsEngineFixedStep)->Args({300, 100})->Args({1000, 300})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wx
