// Spawning and despawning a warm pooled object: no allocation per cycle.
#include <benchmark/benchmark.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "framework/pooling/PoolManager.h"
#include "framework/pooling/PoolObject.h"

namespace {

using Framework::ObjectPooling::PoolManager;
using Framework::ObjectPooling::PoolManagerEngine;
using Framework::ObjectPooling::PoolObject;

// Brings up a runtime with a registered template whose root carries a PoolObject and has one
// child, runs one full spawn and despawn, then times the same pair in the loop. Instantiate and
// Destroy must stay paired: each cycle hands its copy back, so the next one finds it idle and the
// pool need not grow.
void BM_PoolSpawnDespawnWarm(benchmark::State& state) {
    Engine::Runtime runtime;
    PoolManager::RegisterStartupHooks(runtime);
    Engine::Templates::Register("BenchEffect", [] {
        auto* root = Engine::SceneObject::Create("BenchEffect");
        root->AddComponent<PoolObject>();
        Engine::SceneObject::Create("Sprite", root->GetTransform());
        return root;
    });
    runtime.Start();
    Engine::SceneObject::Create("Pools")->AddComponent<PoolManagerEngine>();
    Engine::SceneObject* original = Engine::Templates::Get("BenchEffect");
    auto* parent = Engine::SceneObject::Create("Parent");

    // Warm: the pool, its container and one idle copy exist.
    PoolManager::Destroy(PoolManager::Instantiate(original, parent->GetTransform()));

    Engine::Testing::AllocationScope allocations;
    for (auto _ : state) {
        Engine::SceneObject* copy = PoolManager::Instantiate(original, parent->GetTransform());
        benchmark::DoNotOptimize(copy);
        PoolManager::Destroy(copy);
    }
    // Read before the first counter is stored, because inserting into state.counters can allocate
    // too.
    const auto allocs = allocations.Allocations();
    state.counters["allocs_per_cycle"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    // Judged on the total, not the rate: one allocation in a million cycles is a tiny 0.000001 per
    // cycle, yet the goal is missed.
    state.counters["goal_met"] = allocs == 0 ? 1.0 : 0.0;
    runtime.RequestQuit();
}
BENCHMARK(BM_PoolSpawnDespawnWarm);

}  // namespace
