// One iteration of the start-place packing (pair pass, then zone pass) over
// the 14 start places of a fresh game and over 300 circles, timed beside an
// all-pairs version of the same iteration in the same run. The counters
// report the grid iteration's time as a share of the all-pairs one
// ("grid_share") and the heap allocations per iteration after set-up, which
// must be 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "arena/world/CirclesPacker.h"
#include "engine/core/Mathf.h"
#include "engine/testing/AllocationCounter.h"
#include "framework/utils/RandomHelper.h"

namespace {

using Framework::Utils::RandomHelper;
using Packing::PackedCircle;
using Packing::PackingRelaxation;
using Packing::PackZoneSquare;

constexpr float kFieldRadius = 3500.0f;
constexpr float kZoneShare = 0.91f;
constexpr float kScatterShare = 0.92f;
constexpr float kMaxSnakeLength = 350.0f;

// Radii of the snakes' start places: lerp(30, 2000, length / max length).
float RadiusForLength(float length) { return Engine::Mathf::Lerp(30.0f, 2000.0f, length / kMaxSnakeLength); }

struct Scene {
    std::vector<std::unique_ptr<PackedCircle>> owned;
    std::vector<PackedCircle*> circles;
    std::vector<Engine::Vector2> start;
    float maxRadius = 0.0f;

    explicit Scene(int count) {
        RandomHelper::SetSeed(42);
        // The start bands (player, 3 large, 5 medium, 5 small) repeated up to count.
        const float bands[] = {5, 180, 180, 180, 85, 95, 105, 115, 122, 44, 44, 44, 44, 44};
        for (int i = 0; i < count; ++i) {
            const float r = RadiusForLength(bands[i % 14]) * (count > 14 ? 0.25f : 1.0f);
            const float s = (kFieldRadius - r) * kScatterShare;
            owned.push_back(std::make_unique<PackedCircle>(RandomHelper::PointInRect(-s, -s, s, s), r));
            circles.push_back(owned.back().get());
            start.push_back(circles.back()->position);
            maxRadius = Engine::Mathf::Max(maxRadius, r);
        }
    }
    void Restore() {
        for (std::size_t i = 0; i < circles.size(); ++i) {
            circles[i]->position = start[i];
            circles[i]->energy = 0.0f;
        }
    }
};

// What the grid replaces: every circle against every other one.
float AllPairsIteration(std::vector<PackedCircle*>& circles, const PackZoneSquare& zone, float f) {
    float total = 0.0f;
    for (PackedCircle* a : circles) {
        for (PackedCircle* b : circles) {
            if (a == b) continue;
            float overlap = 0.0f;
            if (PackingRelaxation::PushPair(*a, *b, f, overlap)) total += overlap;
        }
    }
    for (PackedCircle* c : circles) {
        float overlap = 0.0f;
        if (PackingRelaxation::PushIntoZone(zone, *c, overlap)) total += overlap;
    }
    return total;
}

double AllPairsNanos(Scene& scene, const PackZoneSquare& zone) {
    constexpr int kRuns = 200;
    const auto t0 = std::chrono::steady_clock::now();
    float sink = 0.0f;
    for (int i = 0; i < kRuns; ++i) {
        scene.Restore();
        sink += AllPairsIteration(scene.circles, zone, 2.0f);
    }
    benchmark::DoNotOptimize(sink);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / kRuns;
}

void BM_PackingIteration(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto zone = std::make_shared<PackZoneSquare>(kFieldRadius * kZoneShare, Engine::Vector2());
    const double allPairs = AllPairsNanos(scene, *zone);

    scene.Restore();
    PackingRelaxation packing(scene.circles, zone, scene.maxRadius, 1 << 30);
    packing.SetUp();
    // Warm: a cell that first takes more circles than its default capacity
    // grows once; after that an iteration allocates nothing.
    for (int i = 0; i < 16; ++i) {
        scene.Restore();
        packing.Iterate();
    }

    std::uint64_t allocations = 0;
    std::int64_t iterations = 0;
    double gridNanos = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Restore();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        Engine::Testing::AllocationScope scope;
        packing.Iterate();
        allocations += scope.Allocations();
        gridNanos += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++iterations;
    }
    const double perIteration = iterations > 0 ? gridNanos / static_cast<double>(iterations) : 0.0;
    state.counters["grid_share"] = allPairs > 0.0 ? perIteration / allPairs : 0.0;
    state.counters["all_pairs_ns"] = allPairs;
    state.counters["allocs_per_iteration"] =
        iterations > 0 ? static_cast<double>(allocations) / static_cast<double>(iterations) : 0.0;
}
BENCHMARK(BM_PackingIteration)->Arg(14)->Arg(300);

}  // namespace
