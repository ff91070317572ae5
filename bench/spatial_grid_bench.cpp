// The spatial grids at the arena's scale: a 7,000 x 7,000 field, the snake
// grid at 70 x 70 cells of 128 slots with ~15,000 body points, the food grid
// at 88 x 88 cells of 32 slots with ~1,600 foods. Each grid operation is
// timed beside a brute-force scan of all points in the same run; the
// counters report grid time as a fraction of the scan's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "engine/testing/AllocationCounter.h"

namespace {

using DataStructures::SpatialGrid;
using DataStructures::SpatialGridEntityBase;

struct Point : SpatialGridEntityBase {
    float x = 0.0f, y = 0.0f;
};

constexpr float kField = 7000.0f;
constexpr float kHalf = kField / 2.0f;

struct Arena {
    SpatialGrid snakes{-kHalf, -kHalf, kField, kField, kField / 70.0f, kField / 70.0f, 128};
    SpatialGrid food{-kHalf, -kHalf, kField, kField, kField / 88.0f, kField / 88.0f, 32};
    std::vector<std::unique_ptr<Point>> bodyPoints;
    std::vector<std::unique_ptr<Point>> foods;
    std::vector<Point*> results;

    Arena() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-kHalf, kHalf - 1.0f);
        for (int i = 0; i < 15000; ++i) {
            auto p = std::make_unique<Point>();
            p->x = pos(rng);
            p->y = pos(rng);
            snakes.Add(p.get(), p->x, p->y);
            bodyPoints.push_back(std::move(p));
        }
        for (int i = 0; i < 1600; ++i) {
            auto p = std::make_unique<Point>();
            p->x = pos(rng);
            p->y = pos(rng);
            food.Add(p.get(), p->x, p->y);
            foods.push_back(std::move(p));
        }
        results.reserve(4096);
    }

    // What the grid replaces: test every point against the box.
    int BruteForce(const std::vector<std::unique_ptr<Point>>& points, float l, float b, float r, float t) {
        results.clear();
        for (const auto& p : points) {
            if (p->x >= l && p->x <= r && p->y >= b && p->y <= t) results.push_back(p.get());
        }
        return static_cast<int>(results.size());
    }
};

Arena& TheArena() {
    static Arena arena;
    return arena;
}

// A head-sized box (a fat snake's head, ~60 units) and a bot's sensing
// sector (~64 units of reach around the head, 128 wide).
constexpr float kHeadBox = 60.0f;
constexpr float kSectorBox = 128.0f;

// Brute force for the same kind of query, timed in the same run; the
// counter "speedup" is scan time / grid time per operation.
double ScanNanosPerQuery(Arena& a, bool foodGrid, float size) {
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> pos(-kHalf, kHalf - size);
    constexpr int kQueries = 300;
    int sink = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kQueries; ++i) {
        const float l = pos(rng);
        const float b = pos(rng);
        sink += a.BruteForce(foodGrid ? a.foods : a.bodyPoints, l, b, l + size, b + size);
    }
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / kQueries;
}

// The speed goal holds for the snake grid, where a scan covers 15,000 points;
// the food grid's scan of 1,600 foods is reported for comparison only.
void Report(benchmark::State& state, double gridNanos, double scanNanos, long allocations, bool speedGoal = true) {
    state.counters["grid_ns"] = gridNanos;
    state.counters["scan_ns"] = scanNanos;
    state.counters["speedup"] = scanNanos / gridNanos;
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The goals: at least 100 times faster than the scan, and no allocation.
    state.counters["goal_met"] = ((!speedGoal || scanNanos / gridNanos >= 100.0) && allocations == 0) ? 1.0 : 0.0;
}

void QueryBox(benchmark::State& state, float size, bool foodGrid) {
    Arena& a = TheArena();
    SpatialGrid& grid = foodGrid ? a.food : a.snakes;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-kHalf, kHalf - size);
    grid.Retrieve<Point>(0.0f, 0.0f, size, size, a.results);  // warm-up
    Engine::Testing::AllocationScope allocations;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const float l = pos(rng);
        const float b = pos(rng);
        grid.Retrieve<Point>(l, b, l + size, b + size, a.results);
        benchmark::DoNotOptimize(a.results.data());
    }
    const auto t1 = std::chrono::steady_clock::now();
    const long allocs = static_cast<long>(allocations.Allocations());
    const double gridNanos =
        std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(state.iterations());
    Report(state, gridNanos, ScanNanosPerQuery(a, foodGrid, size), allocs, !foodGrid);
}

void BM_SnakeGrid_HeadBox(benchmark::State& s) { QueryBox(s, kHeadBox, false); }
void BM_SnakeGrid_SectorBox(benchmark::State& s) { QueryBox(s, kSectorBox, false); }
void BM_FoodGrid_HeadBox(benchmark::State& s) { QueryBox(s, kHeadBox, true); }

// A body point moving a few units per tick, crossing cells now and then,
// against the scan a grid-less collision test would need for that point.
void BM_SnakeGrid_PointMove(benchmark::State& state) {
    Arena& a = TheArena();
    std::size_t i = 0;
    float step = 7.0f;
    Engine::Testing::AllocationScope allocations;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Point* p = a.bodyPoints[i].get();
        p->x += step;
        if (p->x >= kHalf - 10.0f || p->x <= -kHalf + 10.0f) step = -step;
        a.snakes.AddOrUpdate(p, p->x, p->y);
        i = (i + 1) % a.bodyPoints.size();
    }
    const auto t1 = std::chrono::steady_clock::now();
    const long allocs = static_cast<long>(allocations.Allocations());
    const double gridNanos =
        std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(state.iterations());
    Report(state, gridNanos, ScanNanosPerQuery(a, false, kHeadBox), allocs);
}

BENCHMARK(BM_SnakeGrid_PointMove);
BENCHMARK(BM_SnakeGrid_HeadBox);
BENCHMARK(BM_SnakeGrid_SectorBox);
BENCHMARK(BM_FoodGrid_HeadBox);

}  // namespace
