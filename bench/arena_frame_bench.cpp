// A full arena frame drawn on the headless display: the lit floor and 30
// snakes of one skin, all on screen, boosting (lights on every second point),
// shielded and named, against one such snake in the same run. The draw calls
// must be the same for both, at most 8, never one per snake or segment; the
// frame's cost (views, meshes, canvases and the software-rasterised draw) is
// given as a share of a 16.67 ms frame, with the views' own share apart, and
// a warm frame allocates nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "arena/view/ArenaFrameScene.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/HeadlessGraphics.h"
#include "engine/testing/TestFont.h"

namespace {

constexpr int kScreenW = 1280;
constexpr int kScreenH = 720;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameSeconds = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

// The tests' tuning: spacing 10, body size 40 .. 100 .. 150.
struct Tuning {
    Arena::SnakeConfig config;
    Arena::SnakeViewConfig viewConfig;
    Tuning() {
        config.maxSnakeLength = 360;
        config.snakeLengthToWeightCurve =
            Engine::AnimationCurve{Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(360.0f, 3600.0f)};
        config.snakeReduceSizeSpeedCurve = Engine::AnimationCurve{Engine::Keyframe(0.0f, 10.0f)};
        config.OnInit();
        viewConfig.renderParticlesSize = Engine::AnimationCurve{
            Engine::Keyframe(0.0f, 40.0f), Engine::Keyframe(1.0f, 100.0f), Engine::Keyframe(2.0f, 150.0f)};
        viewConfig.OnInit();
    }
};

int DrawCalls() { return Engine::Render::FrameRenderer::Instance().FrameStats().drawCalls; }

void BM_ArenaFrameDrawCalls(benchmark::State& state) {
    const int snakes = static_cast<int>(state.range(0));
    std::string error;
    if (Engine::Testing::HeadlessDisplay(kScreenW, kScreenH, &error) == nullptr) {
        state.SkipWithError(("no headless GL context: " + error).c_str());
        return;
    }
    // Drawn without presenting, as the render tests draw.
    Engine::Graphics::Attach(nullptr);
    Engine::Screen::SetSize(kScreenW, kScreenH);
    Engine::SortingLayer::ResetToProjectLayers();
    if (Engine::Testing::UseBuildFont(&error) == nullptr) {
        state.SkipWithError(("no font for the names: " + error).c_str());
        return;
    }
    Engine::RuntimeOptions options;
    options.temporaryCachePath = "/tmp";
    options.persistentDataPath = "/tmp";
    Engine::Runtime runtime(options);
    Engine::Graphics::Install(runtime);
    runtime.Start();
    Tuning tuning;

    auto frame = [&](Arena::Testing::ArenaFrameScene& scene) {
        scene.UpdateViews(kDt);
        runtime.Step(kDt);
    };
    int oneSnakeDrawCalls = 0;
    {
        Arena::Testing::ArenaFrameScene one(tuning.config, tuning.viewConfig, 1);
        for (int f = 0; f < 20; ++f) frame(one);
        oneSnakeDrawCalls = DrawCalls();
    }

    Arena::Testing::ArenaFrameScene scene(tuning.config, tuning.viewConfig, snakes);
    for (int f = 0; f < 30; ++f) frame(scene);  // warm: every list, mesh and canvas at its size
    double total = 0.0;
    double views = 0.0;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Engine::Testing::AllocationScope scope;
        const auto t0 = Clock::now();
        scene.UpdateViews(kDt);
        const auto t1 = Clock::now();
        runtime.Step(kDt);
        const auto t2 = Clock::now();
        allocations += scope.Allocations();
        views += std::chrono::duration<double>(t1 - t0).count();
        total += std::chrono::duration<double>(t2 - t0).count();
        ++frames;
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["snakes"] = snakes;
    state.counters["draw_calls"] = DrawCalls();
    state.counters["draw_calls_one_snake"] = oneSnakeDrawCalls;
    state.counters["same_as_one_snake"] = DrawCalls() == oneSnakeDrawCalls ? 1.0 : 0.0;
    state.counters["triangles"] = Engine::Render::FrameRenderer::Instance().FrameStats().triangles;
    state.counters["share_of_16_67ms_frame"] = total / n / kFrameSeconds;
    state.counters["views_share_of_frame"] = views / n / kFrameSeconds;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
    runtime.RequestQuit();
    runtime.Step(0.0f);
}
BENCHMARK(BM_ArenaFrameDrawCalls)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
