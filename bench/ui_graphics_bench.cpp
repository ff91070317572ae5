// The menus' moving UI graphics, stepped as whole headless frames without
// drawing (layout, mesh rebuilds and the effects on them):
//   BM_DashedLine: a dashed line along a 200-point spline, its dashes moving
//     every frame (the control tutorial's outline);
//   BM_JitterTitle: a 100-character title with the character jitter on (it
//     regenerates every frame);
//   BM_TileScroller: a full-screen image tile scroller scrolling diagonally
//     (a meme background).
// Each reports its share of a 60 fps frame and heap allocations per warm
// frame (must be 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TestFont.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "ui/ImageTileScroller.h"
#include "ui/RichTextEffects.h"
#include "ui/UILineRenderer.h"
#include "ui/UISpline.h"

namespace {

using namespace Engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameSeconds = 1.0 / 60.0;

struct Scene {
    std::unique_ptr<Runtime> runtime;
    Transform* canvas = nullptr;

    Scene() {
        Screen::SetSize(1280, 720);
        Testing::UseBuildFont();
        RuntimeOptions options;
        runtime = std::make_unique<Runtime>(options);
        runtime->Start();
        canvas = SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Canvas>()->GetTransform();
    }
    ~Scene() {
        runtime->RequestQuit();
        runtime.reset();
    }

    SceneObject* FullScreen(const char* name) {
        SceneObject* o = SceneObject::Create(name, canvas, true, true);
        RectTransform* rt = o->GetRectTransform();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        return o;
    }
};

// Warm frames first, then timed ones; `frame` runs before each step.
void Run(benchmark::State& state, Scene& scene, const std::function<void(int)>& frame) {
    int i = 0;
    for (; i < 120; ++i) {
        frame(i);
        scene.runtime->Step(kFrame);
    }
    const Testing::AllocationScope scope;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame(i++);
        scene.runtime->Step(kFrame);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(scope.Allocations()) / n;
    state.counters["share_of_60fps_frame"] = seconds / n / kFrameSeconds;
}

void BM_DashedLine(benchmark::State& state) {
    Scene scene;
    SceneObject* o = scene.FullScreen("Outline");
    auto* spline = o->AddComponent<Framework::UI::UISpline>();
    spline->mode = Framework::UI::UISpline::SplineType::Linear;
    spline->closedLoop = true;
    spline->automaticallyResizePoints = false;
    for (int k = 0; k < 200; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / 200.0f;
        spline->AddPoint({300.0f * std::cos(a), 200.0f * std::sin(a), 0.0f}, k);
    }
    spline->GeneratePoints();
    o->AddComponent<Framework::UI::UILineRenderer>()->width = 4.0f;
    auto* dashes = o->AddComponent<Framework::UI::UIDashedLineRenderer>();
    Run(state, scene, [&](int i) { dashes->offset = static_cast<float>(i) * 0.5f; });
    state.counters["points"] = dashes->LineRenderer()->NumPoints();
}
BENCHMARK(BM_DashedLine)->Unit(benchmark::kMicrosecond);

void BM_JitterTitle(benchmark::State& state) {
    Scene scene;
    SceneObject* o = scene.FullScreen("Title");
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(18);
    text->SetText(std::string(100, 'M'));
    auto* effects = o->AddComponent<Framework::UI::RichText::RichTextAdvancedEffects>();
    effects->characterJitterEffect.SetEnabled(true);
    Run(state, scene, [](int) {});
    state.counters["characters"] = text->GetTextInfo().characterCount;
}
BENCHMARK(BM_JitterTitle)->Unit(benchmark::kMicrosecond);

void BM_TileScroller(benchmark::State& state) {
    Scene scene;
    auto texture = std::make_unique<Texture2D>(128, 128, TextureFormat::RGBA32, "tile");
    auto sprite = Sprite::Create(texture.get(), {0, 0, 128, 128}, {64, 64}, 100.0f);
    SceneObject* o = scene.FullScreen("Background");
    auto* scroller = o->AddComponent<Framework::UGUI::ImageTileScroller>();
    scroller->SetTileSprite(sprite.get());
    Run(state, scene, [&](int i) {
        scroller->SetOffsetX(static_cast<float>(i) * 3.0f);
        scroller->SetOffsetY(static_cast<float>(i) * 1.5f);
    });
    state.counters["tiles"] = static_cast<double>(scroller->UsedTiles().size());
    DestroyImmediate(o);  // before its sprite goes
}
BENCHMARK(BM_TileScroller)->Unit(benchmark::kMicrosecond);

}  // namespace
