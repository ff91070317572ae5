// The food system's frame: update and render hand-off of every food with the
// visible ones drawn through reused views, at 1,600 foods (300 visible) and
// 16,000 (3,000 visible), each as a share of a 60 Hz frame and their ratio
// (linear in the count: near 10); a death burst of 350 remains queued into a
// queue of 1,500; the allocations of a warm frame (goal 0); and the draw
// calls of 300 visible foods with glows (a handful, not one per food).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/food/FoodContent.h"
#include "engine/core/Quaternion.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/HeadlessGraphics.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/EatTargetsController.h"
#include "gameplay/food/FoodRenderer.h"

namespace {

using namespace Gameplay;

// Drives the food controller with a constant time step of 1/60 s, so the simulated work does not
// depend on how fast the machine runs. BenchEngine starts the runtime and owns the art, the
// settings and the view template; a FoodWorld builds a food system on top of it, and its Frame is
// the unit of work that gets timed. The engine must be declared before the worlds that refer to
// it, so that they are torn down first. Shares of a frame come from steady_clock readings summed
// by hand and published as counters beside the library's own times.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kScreenW = 1280;
constexpr int kScreenH = 720;

// Stands in for the camera with a constant rectangle, x from -640 to 640 and y from -360 to 360.
// It is the same area that the orthographic view in BM_FoodDrawCalls shows.
class FixedArea : public IFoodVisibleArea {
public:
    Engine::Rect rect{-640.0f, -360.0f, 1280.0f, 720.0f};
    bool GetVisibleRect(Engine::Rect& out) override {
        out = rect;
        return true;
    }
};

Framework::RangedFloat Range(float a, float b) { return {a, b}; }

// The shipped shape of the settings: six food variants from one atlas, each
// kind with its idle animators.
void Fill(EatablesConfig& c, const std::vector<std::unique_ptr<Engine::Sprite>>& sprites) {
    // Makes a new animator at each call, so the glow can be given its own flag further down
    // without changing the offset or the squeeze.
    auto sin = [](float amp, float period) {
        auto a = std::make_shared<Animators::SinAnimator>();
        a->enabled = true;
        a->amplitude = {amp};
        a->periodTime = {period};
        return a;
    };
    // Takes `count` sprites in a row, starting at `first`. The references point at sprites the
    // caller owns, so those must outlive the settings.
    auto entity = [&](EatablesConfig::EntityConfig& e, int first, int count, bool lights) {
        e.sprites.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            e.sprites[static_cast<std::size_t>(i)].sprite = Engine::Ref<Engine::Sprite>(sprites[static_cast<std::size_t>(first + i)].get());
        }
        e.size = Range(18.0f, 28.0f);
        e.value = Range(1.0f, 3.99f);
        e.rotation = Range(0.0f, 359.9f);
        e.hasLights = lights;
        e.offsetAnimParams = sin(3.0f, 2.0f);
        e.squeezeAnimParams = sin(0.06f, 1.0f);
        auto spin = std::make_shared<Animators::LinearAnimator>();
        spin->changeSpeed = Range(15.0f, 40.0f);
        e.rotationAnimParams = spin;
        auto glow = sin(0.5f, 2.0f);
        glow->onlyPositiveValues = true;
        e.lightAlphaAnimParams = glow;
    };
    entity(c.foodConfig, 0, 6, true);
    entity(c.remainsConfig, 6, 1, true);
    entity(c.traceConfig, 7, 1, false);
    // Comes last, once all three kinds have their sprites, ranges and animators.
    c.Initialize();
}

// A running engine with the food art, settings and view template.
struct BenchEngine {
    // Members go in reverse order: the settings before the sprites they refer to, the sprites
    // before their atlas, and the runtime after all of them.
    Engine::Runtime runtime;
    std::unique_ptr<Engine::Texture2D> atlas;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    std::unique_ptr<Engine::Material> glowMaterial;
    EatablesConfig config;
    FoodConfig foodConfig;
    Engine::SceneObject* viewTemplate = nullptr;

    BenchEngine() {
        Framework::Utils::RandomHelper::SetSeed(42);
        runtime.Start();
        atlas = std::make_unique<Engine::Texture2D>(256, 64);
        // Nine cells of 21 x 21, four to a row: sprite 5 starts at (64, 21) and sprite 8 at (0,
        // 42), which ends at y 63 and still fits the height of 64. Sprites 0 to 5 are the foods, 6
        // the remains, 7 the trace and 8 goes to the view template.
        for (int i = 0; i < 9; ++i) {
            sprites.push_back(Engine::Sprite::Create(atlas.get(), Engine::Rect(static_cast<float>((i % 4) * 64),
                                                                              static_cast<float>((i / 4) * 21), 21, 21),
                                                     {10.5f, 10.5f}, 1.0f));
        }
        Fill(config, sprites);
        glowMaterial = std::make_unique<Engine::Material>(Content::FoodGlowShader);
        viewTemplate = Content::BuildFoodViewTemplate(sprites[8].get(), glowMaterial.get());
    }
    // The template is destroyed here by hand, while the runtime and the sprites it was built from
    // still exist.
    ~BenchEngine() {
        Engine::DestroyImmediate(viewTemplate);
        runtime.RequestQuit();
    }
};

// A food system with count foods, the first `visible` of them inside the camera's rectangle.
struct FoodWorld {
    BenchEngine& engine;
    // The controller is given the address of this member, so a FoodWorld must stay where it was
    // built and not be copied or moved.
    FixedArea area;
    Content::FoodSystemObjects objects;

    FoodWorld(BenchEngine& e, int count, int visible) : engine(e) {
        objects = Content::CreateFoodSystem(nullptr, e.viewTemplate);
        Foods().Initialize(&e.foodConfig, &e.config);
        Foods().SetVisibleArea(&area);
        for (int i = 0; i < count; ++i) {
            // Visible ones on a grid inside the camera, the others far outside it.
            const bool inView = i < visible;
            // The visible grid has 30 columns from x -600 to 560 and 17 rows from y -340 to 300,
            // which is 510 places. Food 510 lands on place 0 again, so 3,000 visible foods lie
            // about six deep. The others start at x 5000, far right of the rectangle's edge at
            // 640.
            const float x = inView ? static_cast<float>(i % 30) * 40.0f - 600.0f : 5000.0f + static_cast<float>(i % 200) * 30.0f;
            const float y = inView ? static_cast<float>(i / 30 % 17) * 40.0f - 340.0f : static_cast<float>(i / 200) * 30.0f;
            Foods().AddFoodAtPos(x, y, false);
        }
    }
    ~FoodWorld() {
        // The clean-up goes through the controller, so it has to run before the root object is
        // destroyed.
        Foods().CleanUp();
        Engine::DestroyImmediate(objects.root);
    }
    EatTargetsController& Foods() { return *objects.controller; }
    void Frame() { Foods().UpdateFoods(kDt, true, nullptr); }
};

// One pair of clock readings spans all the frames, which spreads the cost of reading the clock.
// `frames` must be above zero, as it is the divisor.
double MeanFrameSeconds(FoodWorld& w, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) w.Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

constexpr int kAllocationFrames = 600;

// The first argument is the number of foods, the second how many of them are visible. Allocations
// are counted in a loop of their own before the timed one, so the benchmark library's bookkeeping
// cannot add to them.
void BM_FoodFrame(benchmark::State& state) {
    BenchEngine engine;
    FoodWorld w(engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 120; ++i) w.Frame();  // warm: every view made, every clock running
    Engine::Testing::AllocationScope allocations;
    for (int i = 0; i < kAllocationFrames; ++i) w.Frame();
    const auto warmAllocations = allocations.Allocations();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_share"] = seconds / frames / kFrameSeconds;
    state.counters["allocs_per_warm_frame"] = static_cast<double>(warmAllocations) / kAllocationFrames;
    // Judged on the raw count, not the mean: a single allocation in 600 frames is about 0.0017 per
    // frame, easily read as zero, yet it misses the goal.
    state.counters["goal_met"] = warmAllocations == 0 ? 1.0 : 0.0;
    state.counters["drawn"] = w.objects.renderer->NumRendered();
}
BENCHMARK(BM_FoodFrame)->Args({1600, 300})->Args({16000, 3000})->Unit(benchmark::kMicrosecond);

// Both sizes in one run, so their ratio compares like with like.
void BM_FoodFrameScaling(benchmark::State& state) {
    BenchEngine engine;
    FoodWorld small(engine, 1600, 300);
    FoodWorld large(engine, 16000, 3000);
    for (int i = 0; i < 60; ++i) {
        small.Frame();
        large.Frame();
    }
    double s = 0.0;
    double l = 0.0;
    // The two sizes take turns in blocks of 30 frames, so a slow spell of the machine tends to
    // touch both. Each term added is already a mean per frame, and the number of iterations
    // cancels out in the ratio.
    for (auto _ : state) {
        s += MeanFrameSeconds(small, 30);
        l += MeanFrameSeconds(large, 30);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["share_1600"] = s / n / kFrameSeconds;
    state.counters["share_16000"] = l / n / kFrameSeconds;
    state.counters["ratio"] = l / s;
}
// Ten iterations give 300 timed frames of each size; the time the library prints is for one block
// of both together.
BENCHMARK(BM_FoodFrameScaling)->Iterations(10)->Unit(benchmark::kMillisecond);

// A big snake dies: 350 remains go into a queue of 1,500 pending spawns.
void BM_DeathBurst(benchmark::State& state) {
    BenchEngine engine;
    FoodWorld w(engine, 0, 0);
    EatTargetsController& foods = w.Foods();
    double seconds = 0.0;
    for (auto _ : state) {
        // Refilling happens with the timer stopped, and starts from a clean-up so that the bursts
        // of earlier iterations do not pile up in the queue.
        state.PauseTiming();
        foods.CleanUp();
        foods.Initialize(&engine.foodConfig, &engine.config);
        for (int i = 0; i < 1500; ++i) {
            foods.EnqueueFoodForSpawn(static_cast<float>(i), 0.0f, 5.0f + static_cast<float>(i % 97) * 0.13f, false,
                                      nullptr, true);
        }
        state.ResumeTiming();
        // Timed by hand as well, which keeps the cost of pausing and resuming the library's timer
        // out of frame_share.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 350; ++i) {
            EatTargetsSpawnData d;
            d.foodType = FoodType::Remains;
            d.smoothAppear = true;
            d.posX = static_cast<float>(i);
            // The time is absolute, counted from the controller's clock: 0.40 to 0.74 s ahead in
            // 35 steps, so ten remains share each step and the queue has to deal with ties.
            foods.EnqueueSpawnData(d, foods.Clock() + 0.15f + 0.25f + static_cast<float>(i % 35) * 0.01f);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_share"] = seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
    state.counters["queued"] = foods.QueueCount();
}
BENCHMARK(BM_DeathBurst)->Unit(benchmark::kMicrosecond);

// The drawing of 300 visible foods with glows: one frame through the renderer.
void BM_FoodDrawCalls(benchmark::State& state) {
    std::string error;
    // The display comes before the engine and the foods are made; without one the benchmark is
    // skipped and nothing needs undoing.
    if (Engine::Testing::HeadlessDisplay(kScreenW, kScreenH, &error) == nullptr) {
        state.SkipWithError(("no headless GL context: " + error).c_str());
        return;
    }
    BenchEngine engine;
    FoodWorld w(engine, 300, 300);
    w.Frame();
    Engine::Render::PassDesc pass;
    pass.view.worldToCamera = Engine::Render::CameraView::WorldToCameraFrom({0, 0, -10}, Engine::Quaternion::Identity());
    // Half the screen height as the half size gives a view 720 units high and 1,280 wide, one unit
    // to a pixel. The camera sits at z -10, so foods at z 0 lie between the near plane at 0.3 and
    // the far one at 1,000.
    pass.view.projection = Engine::Render::CameraView::OrthographicProjection(
        kScreenH / 2.0f, static_cast<float>(kScreenW) / static_cast<float>(kScreenH), 0.3f, 1000.0f);
    pass.view.pixelRect = {0, 0, kScreenW, kScreenH};
    auto& frame = Engine::Render::FrameRenderer::Instance();
    Engine::RenderStats stats;
    int submitted = 0;
    for (auto _ : state) {
        w.Frame();
        frame.BeginFrame(kScreenW, kScreenH);
        frame.BeginPass(pass);
        // Reset in each iteration, and the statistics are overwritten too, so the counters
        // describe the last frame and not a sum.
        submitted = 0;
        // Walks all renderers of the engine, not just those of the foods, so anything else left
        // drawable would be counted too.
        for (const Engine::Renderer* r : Engine::Renderer::All()) {
            if (!r->ShouldDraw()) continue;
            r->SubmitTo(frame);
            ++submitted;
        }
        frame.EndPass();
        frame.EndFrame();
        stats = frame.FrameStats();
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["sprites"] = submitted;
}
BENCHMARK(BM_FoodDrawCalls)->Unit(benchmark::kMillisecond);

}  // namespace
