// One skins-menu frame: a carousel of 12 preview snakes of 35 points (bent,
// sized, regenerated and drawn as meshes by the preview renderer) plus one
// long UI preview of 411 render points rebuilt through the shared lists, as a
// share of a 16.67 ms frame, with the allocations of a warm frame (goal 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "arena/legacy/Snake.h"
#include "arena/legacy/SnakeMesh.h"
#include "arena/legacy/SnakeRenderer.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/view/SnakeRender.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/ui/VertexHelper.h"
#include "shell/skins/SkinDef.h"

namespace {

// Serves both as the step of the sway animation and as the budget that the timing is divided by:
// 1/60 s, or 16.67 ms.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kCarousel = 12;
constexpr int kPreviewPoints = 35;
constexpr int kLongPreview = 411;

// Builds the scene once, then times a lambda that plays one menu frame. The benchmark loop holds
// its own clock and allocation scope, so setup, warm-up and teardown stay out of the counters.
void SkinsMenuFrame(benchmark::State& state) {
    Engine::RuntimeOptions options;
    Engine::Runtime runtime(options);
    runtime.Start();
    // One 128 x 64 sheet carries both sprites: the body in x 0 to 64, the head in x 64 to 96. The
    // sprites get a raw pointer to it. Locals are destroyed in reverse order, so skin, head, body
    // and sheet go in that order, all before the runtime.
    auto sheet = std::make_unique<Engine::Texture2D>(128, 64, Engine::TextureFormat::RGBA32, "sheet");
    auto body = Engine::Sprite::Create(sheet.get(), {0, 0, 64, 32}, {32, 16}, 1.0f);
    auto head = Engine::Sprite::Create(sheet.get(), {64, 0, 32, 32}, {16, 16}, 1.0f);
    Shell::SkinDef skin;
    skin.SetSkinTexture(body.get());
    skin.SetHeadTexture(head.get());
    skin.OnInit();

    Engine::SceneObject* rendererObject = Engine::SceneObject::Create("SnakeRenderer");
    auto* renderer = rendererObject->AddComponent<Arena::SnakeRenderer>();
    std::vector<Arena::Snake*> previews;
    for (int i = 0; i < kCarousel; ++i) {
        auto* s = Engine::SceneObject::Create("Preview")->AddComponent<Arena::Snake>();
        Arena::RuntimeSnakeSkin* runtimeSkin = Arena::RuntimeSnakeSkin::pool().Get();
        // All twelve previews share the one skin on this stack frame, so it has to outlive them.
        // That is why the snakes are destroyed explicitly at the end.
        runtimeSkin->skinDef = Engine::Ref<Shell::SkinDef>(&skin);
        s->Initialize(0.0f, runtimeSkin);
        s->makeWithLength(0.0f, kPreviewPoints, 0.0f, 0.0f, 0.0f, false, true, 0.5f);
        previews.push_back(s);
    }
    std::vector<Arena::SnakeRenderPoint> points(kLongPreview);
    Arena::SnakeMesh longPreview;
    Arena::SnakeMesh::InputData in;
    in.skin = &skin;
    // Points at the vector instead of holding the points, so each frame can overwrite the 411
    // entries in place. The count passed next has to match the vector's size.
    in.renderPoints = &points;
    in.numRenderPoints = kLongPreview;
    in.size = 30.0f;
    in.radius = 15.0f;
    Engine::VertexHelper ui;
    float t = 0.0f;
    auto frame = [&] {
        // Time advances by a fixed step and not by the clock, so every run goes through the same
        // poses.
        t += static_cast<float>(kFrameSeconds);
        renderer->PreRender();
        for (std::size_t k = 0; k < previews.size(); ++k) {
            Arena::Snake& s = *previews[k];
            // The menu's swaying column.
            for (int i = 0; i < s.NumBodyPoints(); ++i) {
                Arena::SnakePoint& p = *s.Body()[static_cast<std::size_t>(i)];
                // Neighbouring points are 0.2 rad apart in phase, so the 34 gaps span 6.8 rad,
                // slightly more than one full wave. The last point sits at y = -12.5 * 34 = -425.
                p.posX = 20.0f * std::sin(t * 2.0f + 0.2f * static_cast<float>(i));
                p.posY = -12.5f * static_cast<float>(i);
                p.SetHeadAngle(-1.5707964f);
            }
            // The body is posed first, then sized, then turned into render points, and only then
            // drawn. Another order would draw the preceding frame's shape.
            s.calcSizeSkinMenu(0.4f);
            s.GenerateRenderPoints();
            skin.GetHeadRotation(s.headVisualRotation);
            renderer->RenderAsMesh(s, nullptr, false);
        }
        renderer->postRender();
        for (int i = 0; i < kLongPreview; ++i) {
            points[static_cast<std::size_t>(i)].pos = {-2.0f * static_cast<float>(i),
                                                       10.0f * std::sin(t + 0.05f * static_cast<float>(i))};
        }
        // The fill call below takes no mesh argument: it reads the lists that GenerateMesh has
        // just filled. No other mesh may be generated between the two.
        longPreview.GenerateMesh(in, false, 0.0f);
        // Drops the last frame's vertices, so the helper holds one preview and not a growing pile,
        // and ui_vertices counts a single frame.
        ui.Clear();
        Arena::SnakeMesh::FillVertexHelperWithBodyInfo(ui);
    };
    for (int i = 0; i < 30; ++i) frame();
    double total = 0.0;
    std::int64_t frames = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // A new scope for each iteration counts that frame alone.
        Engine::Testing::AllocationScope scope;
        const auto start = std::chrono::steady_clock::now();
        frame();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Allocations();
        ++frames;
    }
    const double perFrame = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["share_of_16_67ms_frame"] = perFrame / kFrameSeconds;
    state.counters["allocations_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["ui_vertices"] = static_cast<double>(ui.CurrentVertCount());
    // The snakes go while the skin they refer to still exists, and the shared render state is
    // reset before the runtime is told to quit.
    for (Arena::Snake* s : previews) Engine::DestroyImmediate(s->GetSceneObject());
    Engine::DestroyImmediate(rendererObject);
    Arena::SnakeRender::InitStatic();
    Arena::SnakeMesh::InitStatic();
    runtime.RequestQuit();
}
BENCHMARK(SkinsMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
