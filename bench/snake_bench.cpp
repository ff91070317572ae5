// The live snakes at full size: both ticks of 30 snakes of 350 points (the
// points re-filed in the snakes' grid at every shift), and a 350-point spline
// fit as the curved layout does it. Each reports its share of a 60 fps frame
// (16.67 ms) as frame_share.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "arena/data_structures/CubicSpline.h"
#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakeGenerator.h"
#include "arena/snake/SnakeViewConfig.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"

namespace {

// Frame budget in double for the share. The float below it is the same 1/60 s as the step passed
// to the ticks.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSnakes = 30;
constexpr int kBodyPoints = 349;  // plus the head: 350

using Clock = std::chrono::steady_clock;

// Thirty initialised snakes with the configs and the grid they point to. The snakes are declared
// last and so destroyed first, while those targets still exist; moving them up would reverse that.
struct Field {
    Arena::SnakeConfig config;
    Arena::SnakeViewConfig viewConfig;
    // Covers -20000 to 20000 on both axes in cells of 100, which makes 400 x 400 cells of 128
    // slots.
    DataStructures::SpatialGrid grid{-20000.0f, -20000.0f, 40000.0f, 40000.0f, 100.0f, 100.0f, 128};
    std::vector<std::unique_ptr<Arena::SnakeFast>> snakes;

    Field() {
        // Console logging is a process-wide switch and is not turned back on here, so it stays off
        // for the benchmarks that run afterwards.
        Engine::Log::SetConsoleEnabled(false);
        // The end keys are (5960 - 10) / 350 = 17 weight units per point apart.
        config.snakeLengthToWeightCurve = Engine::AnimationCurve{Engine::Keyframe(0.0f, 10.0f), Engine::Keyframe(350.0f, 5960.0f)};
        config.snakeReduceSizeSpeedCurve = Engine::AnimationCurve{Engine::Keyframe(0.0f, 21.0f)};
        config.steeringSensitivityNormalSpeed = Engine::AnimationCurve{Engine::Keyframe(0.0f, 5.0f), Engine::Keyframe(1.0f, 2.2f)};
        config.steeringSensitivityBoost = Engine::AnimationCurve{Engine::Keyframe(0.0f, 4.0f), Engine::Keyframe(1.0f, 1.8f)};
        config.OnInit();
        viewConfig.renderParticlesSize = Engine::AnimationCurve{Engine::Keyframe(0.0f, 40.0f), Engine::Keyframe(1.0f, 100.0f),
                                                                Engine::Keyframe(2.0f, 150.0f)};
        viewConfig.OnInit();
        for (int i = 0; i < kSnakes; ++i) {
            auto s = std::make_unique<Arena::SnakeFast>();
            s->ResetSnake();
            s->SetSnakeConfig(&config);
            s->SetSnakeViewConfig(&viewConfig);
            s->EarlyInitialize();
            // Snakes start 1000 units apart along x, from -15000 for the first to 14000 for the
            // thirtieth, which leaves at least 5000 units to the grid's side edges.
            Arena::SnakeGenerator::MakeStraightLine(&grid, config, viewConfig, *s,
                                                    {-15000.0f + 1000.0f * static_cast<float>(i), 0.0f}, 1.0f,
                                                    kBodyPoints, kBodyPoints);
            s->SetSpatialGrid(&grid);
            s->Initialize(0.0f, nullptr);
            s->CalculateWeightBasedOnSize();
            snakes.push_back(std::move(s));
        }
    }
    ~Field() {
        // Each snake is disposed by hand while the grid and both configs are still alive.
        for (auto& s : snakes) s->Dispose();
    }
};

// Takes the summed seconds of all iterations; kAvgIterations makes the library divide by their
// number. For example, 0.5 s over 1000 iterations is 0.5 ms each, reported as 0.03 of a frame.
void Report(benchmark::State& state, double seconds) {
    state.counters["frame_share"] = benchmark::Counter(seconds / kFrameSeconds, benchmark::Counter::kAvgIterations);
}

// Only the fixed tick lies between the clock reads. Steering and the frame tick run untimed to
// keep the simulation moving, so the library's own time column is larger than frame_share
// suggests.
void BM_SnakeFixedTick30x350(benchmark::State& state) {
    Field arena;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (auto it = arena.snakes.rbegin(); it != arena.snakes.rend(); ++it) (*it)->SnakeFixedUpdate(kDt, 0.0f);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        // Circle so the snakes stay inside the grid.
        for (auto& s : arena.snakes) s->Steering(s->Head().Angle() + 0.5f);
        for (auto& s : arena.snakes) s->SnakeUpdate(kDt);
    }
    Report(state, seconds);
}
BENCHMARK(BM_SnakeFixedTick30x350);

// The mirror image of the fixed-tick benchmark: here the frame tick is timed, while steering,
// boosting and the fixed tick stay outside the clock.
void BM_SnakeFrameTick30x350(benchmark::State& state) {
    Field arena;
    double seconds = 0.0;
    int frame = 0;
    for (auto _ : state) {
        for (auto& s : arena.snakes) {
            // The target is always 0.5 rad ahead of the present heading, so the turn never
            // finishes and the snake keeps circling.
            s->Steering(s->Head().Angle() + 0.5f);
            // Boosts in alternate blocks of 30 frames: 0 to 29 on, 30 to 59 off, 60 to 89 on
            // again. The average therefore covers both cases.
            if ((frame / 30) % 2 == 0) s->Accelerate();
        }
        const auto start = Clock::now();
        for (auto it = arena.snakes.rbegin(); it != arena.snakes.rend(); ++it) (*it)->SnakeUpdate(kDt);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        for (auto& s : arena.snakes) s->SnakeFixedUpdate(kDt, 0.0f);
        ++frame;
        if (frame % 600 == 0) {
            for (auto& s : arena.snakes) s->SetWeight(3000.0f);  // keep burning without running dry
        }
    }
    Report(state, seconds);
}
BENCHMARK(BM_SnakeFrameTick30x350);

void BM_SplineFit350(benchmark::State& state) {
    constexpr int kCount = 60;  // a random path of 60 points, 350 samples along it
    std::vector<float> x(kCount), y(kCount), d(kCount);
    for (int i = 0; i < kCount; ++i) {
        const float a = 0.2f * static_cast<float>(i);
        // The sine changes x by at most 8 per index against the steady 60, so x always grows and
        // no two points coincide.
        x[static_cast<std::size_t>(i)] = 60.0f * static_cast<float>(i) + 40.0f * std::sin(a);
        y[static_cast<std::size_t>(i)] = 80.0f * std::cos(a * 1.3f);
        // Running chord length: 0 at the first point, then the previous sum plus the straight
        // distance to this point. It is strictly increasing, and its last entry is the length of
        // the whole path.
        d[static_cast<std::size_t>(i)] =
            i == 0 ? 0.0f
                   : d[static_cast<std::size_t>(i - 1)] + std::hypot(x[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(i - 1)],
                                                                    y[static_cast<std::size_t>(i)] - y[static_cast<std::size_t>(i - 1)]);
    }
    const float total = d.back();
    const float step = total / 350.0f;
    // Declared outside the loop, so later fits get the same two vectors again.
    std::vector<float> xs, ys;
    double seconds = 0.0;
    for (auto _ : state) {
        int n = 0;
        const auto start = Clock::now();
        DataStructures::CubicSpline::FitParametricDt(kCount, x.data(), y.data(), d.data(), total, step, n, xs, ys,
                                                     NAN, NAN, NAN, NAN);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        // Marks the result as used, so the compiler can't drop the fit.
        benchmark::DoNotOptimize(xs.data());
    }
    Report(state, seconds);
}
BENCHMARK(BM_SplineFit350);

}  // namespace
