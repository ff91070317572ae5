// Scroll views and carousels stepped as whole headless frames.
//   BM_ListFling: a 200-item vertical list with occlusion on, flung again
//     every 90 frames: time per frame, its share of a 60 fps frame, heap
//     allocations per warm frame (must be 0).
//   BM_LoopingCarouselSnap: a 30-item looping carousel snapping to the next
//     item every 30 frames: the same counters.
//   BM_OcclusionDrawCalls: the same list drawn on the headless display with
//     and without occlusion: draw calls, triangles and their ratios.
// The list's items carry a test placeholder that hides its child image while
// not Visible (the game ships none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/HeadlessGraphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "ui/ScrollRectEx.h"
#include "ui/ScrollSnap.h"
#include "ui/ScrollTestPlaceholder.h"

namespace {

using namespace Engine;
using Framework::UI::ScrollRectEx;
using Framework::UI::ScrollSnap;
using Framework::UI::Testing::TestItemPlaceholder;

// Builds scroll views in code, steps a runtime by a fixed 1/60 s and reports what each frame
// costs. Host owns the runtime and the canvas, List builds the scrolling content and plays the
// pointer input, and Measure wraps the timed loop for the two scrolling benchmarks. Both warm up
// before Measure, so first-time work stays out of the figures. The draw-call benchmark skips
// Measure and reads the renderer's statistics instead.
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kScreenW = 720;
constexpr int kScreenH = 1280;

// Creates the object already active and returns its rectangle. With anchors apart on an axis, size
// is added to the parent's extent there, so 0 means the same size as the parent.
RectTransform* Child(Transform* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 size) {
    RectTransform* rt = SceneObject::Create(name, parent, true, true)->GetRectTransform();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    return rt;
}

// Input, the screen size and the sorting layers are static state shared by every Host, so the
// constructor sets them again before its runtime starts.
struct Host {
    std::unique_ptr<Runtime> runtime;
    Transform* canvas = nullptr;

    explicit Host(bool draw) {
        Input::Reset();
        if (draw) Graphics::Attach(nullptr);
        Screen::SetSize(kScreenW, kScreenH);
        SortingLayer::ResetToProjectLayers();
        RuntimeOptions options;
        runtime = std::make_unique<Runtime>(options);
        // Needs the runtime to exist, and comes before Start so that the first frame already has
        // graphics.
        if (draw) Graphics::Install(*runtime);
        runtime->Start();
        canvas = SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Canvas>()->GetTransform();
    }
    ~Host() {
        // Quit is requested while the runtime still exists; input is cleared last, so nothing held
        // here reaches the next Host.
        runtime->RequestQuit();
        runtime.reset();
        Input::Reset();
    }
    void Step() { runtime->Step(kFrame); }
};

// A 600 x 900 list of 200 rows of 80, each an image on a placeholder's child.
struct List {
    ScrollRectEx* scroll = nullptr;
    int frame = 0;

    List(Host& host, bool occlude) {
        RectTransform* own = Child(host.canvas, "Scroll", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 900});
        RectTransform* view = Child(own, "Viewport", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        // Hangs from the viewport's top edge, 16,000 tall against a view of 900, so only about a
        // dozen rows can be in sight at once.
        RectTransform* content = Child(view, "Content", {0, 1}, {1, 1}, {0, 1}, {0, 200 * 80});
        for (int i = 0; i < 200; ++i) {
            RectTransform* item = Child(content, "Row", {0, 1}, {1, 1}, {0, 1}, {0, 76});
            // Rows go downwards, hence the minus sign: row 3 sits at -240. A height of 76 in a
            // step of 80 leaves a gap of 4.
            item->SetAnchoredPosition({0, -80.0f * static_cast<float>(i)});
            item->GetSceneObject()->AddComponent<TestItemPlaceholder>();
            RectTransform* g = Child(item, "Image", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
            g->GetSceneObject()->AddComponent<Image>()->SetColor(Color(0.2f, 0.4f + 0.002f * static_cast<float>(i), 0.8f, 1.0f));
        }
        scroll = own->GetSceneObject()->AddComponent<ScrollRectEx>();
        scroll->m_Horizontal = false;
        scroll->SetViewport(view);
        scroll->SetContent(content);
        if (occlude) scroll->SetAutohideInvisibleChildren(true);
        // Starting halfway leaves about 7,550 units of travel on either side, so the first flings
        // begin far from both ends.
        scroll->SetVerticalNormalizedPosition(0.5f);
    }

    // Every 90 frames a 4-frame drag, alternately up and down, then release.
    void Frame(Host& host) {
        // Kept between calls because the drag frames add to the position that phase 0 set; a cycle
        // therefore has to begin at phase 0.
        static PointerEventData e;
        const int phase = frame % 90;
        // Frames 0 to 89 drag up, 90 to 179 down, and so on.
        const float dir = (frame / 90) % 2 == 0 ? 1.0f : -1.0f;
        if (phase == 0) {
            e.pointerId = 0;
            e.button = InputButton::Left;
            e.position = {360, 640};
            scroll->OnInitializePotentialDrag(e);
            scroll->OnBeginDrag(e);
        } else if (phase <= 4) {
            // Four moves of 25 take the pointer from 640 to 740, or to 540 on a downward cycle.
            // Phase 5 releases it, and phases 6 to 89 send no input, leaving the list to coast.
            e.position = e.position + Vector2{0, 25.0f * dir};
            scroll->OnDrag(e);
        } else if (phase == 5) {
            scroll->OnEndDrag(e);
        }
        host.Step();
        ++frame;
    }
};

// Runs frame once per iteration and divides the totals by the iteration count, so work done only
// on some frames, such as starting a drag or a snap, is averaged in.
template <typename F>
void Measure(benchmark::State& state, F&& frame) {
    const Testing::AllocationScope scope;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(scope.Allocations()) / n;
    // A share of the frame budget: 0.0005 s per frame gives 0.03, or 3 percent.
    state.counters["share_of_60fps_frame"] = seconds / n / kFrameSeconds;
}

void BM_ListFling(benchmark::State& state) {
    Host host(false);
    List list(host, true);
    for (int i = 0; i < 360; ++i) list.Frame(host);  // warm: four flings both ways
    // 360 warm frames are four whole cycles, so the measured run starts at phase 0 with an upward
    // drag.
    Measure(state, [&] { list.Frame(host); });
    state.counters["velocity_y"] = list.scroll->velocity().y;
}
BENCHMARK(BM_ListFling)->Unit(benchmark::kMicrosecond);

void BM_LoopingCarouselSnap(benchmark::State& state) {
    Host host(false);
    // Created inactive and activated only once the content, the items and the loop setting are in
    // place, so the components wake up to a complete carousel.
    SceneObject* root = SceneObject::Create("Carousel", host.canvas, false, true);
    root->GetRectTransform()->SetSizeDelta({700, 300});
    RectTransform* content = Child(root->GetTransform(), "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    auto* scroll = root->AddComponent<ScrollRectEx>();
    scroll->SetContent(content);
    for (int i = 0; i < 30; ++i) {
        RectTransform* item = Child(content, "Skin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        item->GetSceneObject()->AddComponent<Image>();
    }
    auto* snap = root->AddComponent<ScrollSnap>();
    snap->SetLoop(true);
    root->SetActive(true);
    int frame = 0;
    auto step = [&] {
        // The switch is asked for before the step, then 30 frames, half a second, pass before the
        // next one.
        if (frame % 30 == 0) snap->SwitchToNextSmooth();
        host.Step();
        ++frame;
    };
    // 1,200 frames make 40 switches and end on a multiple of 30, so the first measured frame
    // starts a new snap.
    for (int i = 0; i < 30 * 40; ++i) step();  // warm: past the loop's wrap more than once
    Measure(state, step);
    state.counters["current_item"] = snap->CurrentItemIndex();
}
BENCHMARK(BM_LoopingCarouselSnap)->Unit(benchmark::kMicrosecond);

void BM_OcclusionDrawCalls(benchmark::State& state) {
    std::string error;
    if (Testing::HeadlessDisplay(kScreenW, kScreenH, &error) == nullptr) {
        state.SkipWithError(("no headless GL context: " + error).c_str());
        return;
    }
    RenderStats with;
    RenderStats without;
    for (auto _ : state) {
        // Each pass has its own Host, destroyed before the next is made, so the two lists never
        // share a scene.
        for (int occlude = 0; occlude < 2; ++occlude) {
            Host host(true);
            List list(host, occlude == 1);
            // The statistics are read after the third step, so they describe a later frame and not
            // the one that first shows the list.
            for (int i = 0; i < 3; ++i) host.Step();
            (occlude == 1 ? with : without) = Render::FrameRenderer::Instance().FrameStats();
        }
    }
    state.counters["draw_calls_occluded"] = with.drawCalls;
    state.counters["draw_calls_all"] = without.drawCalls;
    // Lower means occlusion saves more: 30 draws against 200 give 0.15. The result is 0 when the
    // full list drew nothing, which avoids dividing by zero.
    state.counters["draw_calls_ratio"] =
        without.drawCalls > 0 ? static_cast<double>(with.drawCalls) / static_cast<double>(without.drawCalls) : 0.0;
    state.counters["triangles_ratio"] =
        without.triangles > 0 ? static_cast<double>(with.triangles) / static_cast<double>(without.triangles) : 0.0;
}
// One iteration is enough: the results are counts, and a repeat would overwrite them, not average
// them.
BENCHMARK(BM_OcclusionDrawCalls)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
