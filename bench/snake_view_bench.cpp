// The snake views' per-frame cost: render points, body mesh build and upload
// for 30 visible snakes of 50 and of 350 points (the longest a snake gets),
// as a share of a 16.67 ms frame, with the points, vertices and triangles made.
// The goal at 350 points is under 10 % of the frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeViewConfig.h"
#include "arena/view/SnakeRender.h"
#include "arena/view/SnakeView.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/food/FoodServices.h"
#include "shell/skins/SkinDef.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSnakes = 30;

// Runs once per point count, each time with a new runtime, skin and set of snakes. Only the view
// updates and the Accelerate calls are timed.
void ViewFrames(benchmark::State& state) {
    // Body points per snake, taken from the Arg values at the registration: 50 or 350.
    const int points = static_cast<int>(state.range(0));
    Engine::RuntimeOptions options;
    Engine::Runtime runtime(options);
    runtime.Start();
    Gameplay::QualitySettings::drawBoostLightEveryNPart = 2;

    // The tests' tuning: spacing 10, body size 40 .. 100 .. 150.
    Arena::SnakeConfig config;
    // Leaves room above the longest case of 350 points. The weight curve ends at the same 360,
    // with 3600 / 360 = 10 units per point.
    config.maxSnakeLength = 360;
    config.snakeLengthToWeightCurve = Engine::AnimationCurve{Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(360.0f, 3600.0f)};
    config.snakeReduceSizeSpeedCurve = Engine::AnimationCurve{Engine::Keyframe(0.0f, 10.0f)};
    config.OnInit();
    Arena::SnakeViewConfig viewConfig;
    viewConfig.renderParticlesSize = Engine::AnimationCurve{Engine::Keyframe(0.0f, 40.0f), Engine::Keyframe(1.0f, 100.0f),
                                                            Engine::Keyframe(2.0f, 150.0f)};
    viewConfig.OnInit();
    auto sheet = std::make_unique<Engine::Texture2D>(128, 64, Engine::TextureFormat::RGBA32, "sheet");
    // Body and head are cut from the same sheet without overlapping, at x 0 to 64 and x 64 to 96.
    // The sheet is declared first, so it is destroyed after both sprites.
    auto body = Engine::Sprite::Create(sheet.get(), {0, 0, 64, 32}, {32, 16}, 1.0f);
    auto head = Engine::Sprite::Create(sheet.get(), {64, 0, 32, 32}, {16, 16}, 1.0f);
    Shell::SkinDef skin;
    skin.SetSkinTexture(body.get());
    skin.SetHeadTexture(head.get());
    skin.OnInit();

    std::vector<Arena::SnakeView*> views;
    std::vector<Arena::SnakeFast*> snakes;
    for (int s = 0; s < kSnakes; ++s) {
        // Renderer, view and snake sit on one scene object. The view isn't handed the other two
        // here, so splitting them over several objects would break that link.
        Engine::SceneObject* o = Engine::SceneObject::Create("Snake");
        o->AddComponent<Arena::SnakeRender>();
        auto* view = o->AddComponent<Arena::SnakeView>();
        auto* snake = o->AddComponent<Arena::SnakeFast>();
        snake->ResetSnake();
        snake->SetSnakeConfig(&config);
        snake->SetSnakeViewConfig(&viewConfig);
        snake->EarlyInitialize();
        // A gentle arc, so the spline has work to do.
        for (int i = 0; i < points; ++i) {
            // Points come from the shared pool instead of being allocated by hand. The first one
            // added is at x = 0, and each later one joins the tail 10 units further left.
            Arena::SnakePoint* p = Arena::Pools::snakePart().Get();
            p->spawning = false;
            const float a = 0.01f * static_cast<float>(i);
            // With a = 0.01 * i, the last of 50 points has turned 0.49 rad and lies about 71 units
            // above the first; the last of 350 has turned 3.49 rad and lies about 1164 above it.
            // Each further snake is shifted up by 80.
            p->SetPosition({-10.0f * static_cast<float>(i), 600.0f * (1.0f - std::cos(a)) + 80.0f * static_cast<float>(s)});
            // Previous and current position start out equal, so the point has no movement to blend
            // on the first frame.
            p->SetPrevPos(p->Position());
            p->SetHeadAngle(0.0f);
            snake->AddTailPoint(p);
        }
        snake->SetWeightScore(500.0f);  // weight to boost with: the lights are built too
        Arena::RuntimeSnakeSkin* runtimeSkin = Arena::RuntimeSnakeSkin::pool().Get();
        // Refers to the skin on this stack frame, so the snakes must be gone before the function
        // returns.
        runtimeSkin->skinDef = Engine::Ref<Shell::SkinDef>(&skin);
        snake->Initialize(0.0f, runtimeSkin);
        views.push_back(view);
        snakes.push_back(snake);
    }
    // The snakes' own ticks aren't run, so the figure holds view work and not simulation.
    // Accelerate is called again before each view update, so that the boost lights are part of the
    // load.
    auto frame = [&] {
        for (int s = 0; s < kSnakes; ++s) {
            snakes[static_cast<std::size_t>(s)]->Accelerate();
            views[static_cast<std::size_t>(s)]->UpdateView(static_cast<float>(kFrameSeconds));
        }
    };
    // Thirty untimed frames, half a second of view time, let buffers grow before the clock starts.
    for (int i = 0; i < 30; ++i) frame();
    double total = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    // Read once after the loop, so these totals describe the meshes of the last frame, summed over
    // the 30 snakes, and aren't averages.
    long long renderPoints = 0;
    long long vertices = 0;
    long long triangles = 0;
    for (int s = 0; s < kSnakes; ++s) {
        const Arena::SnakeView* v = views[static_cast<std::size_t>(s)];
        renderPoints += v->TotalNumRenderPoints();
        const auto* render = v->snakeRender.Get();
        vertices += render->BodyMesh().mesh->VertexCount() + render->LightsMesh().mesh->VertexCount();
        // Triangles are stored as a flat index list with three entries each: 600 body and 300
        // light indices make 300 triangles.
        triangles += static_cast<long long>(render->BodyMesh().mesh->Triangles().size() +
                                            render->LightsMesh().mesh->Triangles().size()) / 3;
    }
    const double perFrame = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["share_of_16_67ms_frame"] = perFrame / kFrameSeconds;
    state.counters["render_points"] = static_cast<double>(renderPoints);
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["triangles"] = static_cast<double>(triangles);
    // Destroys the objects while the configs and the skin they point to are still in scope.
    for (auto* s : snakes) Engine::DestroyImmediate(s->GetSceneObject());
    Arena::SnakeRender::InitStatic();
    runtime.RequestQuit();
}
// Registers two runs of the same function, reported separately as ViewFrames/50 and
// ViewFrames/350.
BENCHMARK(ViewFrames)->Arg(50)->Arg(350)->Unit(benchmark::kMicrosecond);

}  // namespace
