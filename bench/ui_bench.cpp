// A menu-sized canvas (about 200 graphics: buttons with labels, a slider, a
// text field, a 50-row vertical list in a masked viewport) with the pointer
// moving over it and the slider dragged, stepped as whole headless frames
// without drawing: what pointer dispatch, layout and mesh rebuilds cost.
//   BM_MenuFrame: time per frame, its share of a 60 fps frame, heap
//     allocations per warm frame (must be 0).
//   BM_ListRelayout: a frame that relays out the 50-row list against a warm
//     frame with nothing dirty, as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TestFont.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"

namespace {

using namespace Engine;

// The float is the step handed to the runtime; the double below it is the budget used in the share
// counter.
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Anchors and pivot are all at the lower left corner, so pos is the offset from the parent's
// corner and size is the real size. The slider track, at {500, 40} with size {400, 20}, thus
// covers x 500 to 900 and y 40 to 60.
SceneObject* Rect(Transform* parent, const char* name, Vector2 pos, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent, true, true);
    RectTransform* rt = o->GetRectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
}

// Anchors from 0 to 1 with a zero size delta stretch the text over its whole parent. It isn't a
// raycast target, so the pointer reaches the button or field behind it.
Text* Label(Transform* parent, const char* value) {
    SceneObject* o = SceneObject::Create("Label", parent, true, true);
    RectTransform* rt = o->GetRectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    Text* t = o->AddComponent<Text>();
    t->SetText(value);
    t->raycastTarget = false;
    return t;
}

// Owns the runtime and the scene for one benchmark. The slider and row pointers are plain borrowed
// ones, valid only as long as the runtime's scene exists.
struct Menu {
    std::unique_ptr<Runtime> runtime;
    Slider* slider = nullptr;
    std::vector<LayoutElement*> rows;

    Menu() {
        // Input is global, so devices and queued events from an earlier Menu are cleared before
        // the new runtime starts.
        Input::Reset();
        Screen::SetSize(1280, 720);
        Testing::UseBuildFont();
        RuntimeOptions options;
        runtime = std::make_unique<Runtime>(options);
        runtime->Start();
        Input::AddMouse();
        Input::AddKeyboard();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        Transform* canvas = SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Canvas>()->GetTransform();
        // Two columns of buttons with labels.
        for (int i = 0; i < 24; ++i) {
            // The remainder picks the column (x 20 or 240) and the quotient the row. Button 23
            // lands at x 240, y 20 + 11 * 50 = 570, and ends at 610, within the 720-high screen.
            SceneObject* b = Rect(canvas, "Button", {20.0f + static_cast<float>(i % 2) * 220.0f,
                                                      20.0f + static_cast<float>(i / 2) * 50.0f},
                                  {200, 40});
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            Label(b->GetTransform(), "PLAY");
        }
        // The slider: track, fill, handle.
        SceneObject* track = Rect(canvas, "Slider", {500, 40}, {400, 20});
        track->AddComponent<Image>();
        slider = track->AddComponent<Slider>();
        SceneObject* fillArea = Rect(track->GetTransform(), "Fill Area", {0, 0}, {400, 20});
        SceneObject* fill = Rect(fillArea->GetTransform(), "Fill", {0, 0}, {0, 0});
        fill->AddComponent<Image>();
        slider->SetFillRect(fill->GetRectTransform());
        SceneObject* handleArea = Rect(track->GetTransform(), "Handle Area", {0, 0}, {400, 20});
        SceneObject* handle = Rect(handleArea->GetTransform(), "Handle", {0, 0}, {20, 20});
        handle->AddComponent<Image>();
        slider->SetHandleRect(handle->GetRectTransform());
        // The nickname field.
        SceneObject* f = Rect(canvas, "Nickname", {500, 100}, {300, 40});
        f->AddComponent<Image>();
        auto* field = f->AddComponent<InputField>();
        field->SetTextComponent(Label(f->GetTransform(), "Player"));
        // A masked viewport over a 50-row list that fits its rows.
        SceneObject* viewport = Rect(canvas, "Viewport", {500, 160}, {300, 500});
        viewport->AddComponent<Image>();
        viewport->AddComponent<RectMask2D>();
        // The height of 10 is only a starting value. The size fitter grows it to the rows'
        // preferred total, 50 * 30 + 49 * 4 = 1696, far more than the 500 the viewport shows.
        SceneObject* list = Rect(viewport->GetTransform(), "Content", {0, 0}, {300, 10});
        list->AddComponent<VerticalLayoutGroup>()->SetSpacing(4);
        list->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 50; ++i) {
            SceneObject* row = Rect(list->GetTransform(), "Row", {0, 0}, {300, 30});
            row->AddComponent<Image>();
            // Kept so that BM_ListRelayout can change single row heights later.
            rows.push_back(row->AddComponent<LayoutElement>());
            rows.back()->SetPreferredHeight(30);
            Label(row->GetTransform(), "Challenge");
        }
        // Lets layout and the slider's handle settle before the pointer presses on them.
        for (int i = 0; i < 10; ++i) runtime->Step(kFrame);
        // Grab the slider's handle and keep the button down.
        Input::QueueMouseMove({510, 50});
        // The press is queued after the move to (510, 50), which lies within the track, and both
        // are handled by the next step. No release follows until the destructor, so every later
        // move is a drag.
        Input::QueueMouseButton(MouseButton::Left, true);
        runtime->Step(kFrame);
    }

    ~Menu() {
        // The release needs one more step to be delivered, so it comes before the quit. The
        // runtime is destroyed next, and input is reset last, when nothing reads it any more.
        Input::QueueMouseButton(MouseButton::Left, false);
        runtime->Step(kFrame);
        runtime->RequestQuit();
        runtime.reset();
        Input::Reset();
    }

    // The pointer sweeps along the slider, dragging it.
    void Frame(int i) {
        // x runs from 500 to 890 in steps of 10 and then jumps back: i = 39 gives 890, i = 40
        // gives 500. y stays at 50, the middle of the track.
        Input::QueueMouseMove({500.0f + static_cast<float>(i % 40) * 10.0f, 50.0f});
        runtime->Step(kFrame);
    }
};

void BM_MenuFrame(benchmark::State& state) {
    Menu menu;
    // 120 frames are three full sweeps of 40, so every slider position has been visited before
    // allocations are counted. The sweep also ends where i = 0 resumes it.
    for (int i = 0; i < 120; ++i) menu.Frame(i);
    int i = 0;
    // One scope spans the whole loop, so even a single allocation in any frame makes the average
    // non-zero.
    const Testing::AllocationScope scope;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) menu.Frame(i++);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(scope.Allocations()) / n;
    // Mean frame time over the budget: 0.5 s for 1000 frames is 0.5 ms each, a share of 0.03.
    state.counters["share_of_60fps_frame"] = seconds / n / kFrameSeconds;
    // The slider's value after the last frame, a hint whether the drag really reached it.
    state.counters["slider"] = menu.slider->value();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// Each iteration steps two frames, one with nothing changed and one after a row height change. No
// pointer moves are queued in the loop, so the height change is what sets the two apart.
void BM_ListRelayout(benchmark::State& state) {
    Menu menu;
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < 60; ++i) menu.Frame(i);
    double warm = 0.0;
    double relayout = 0.0;
    int i = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // The quiet frame. The preceding iteration's height change has already had its own step,
        // so none is pending here.
        menu.runtime->Step(kFrame);
        auto t1 = Clock::now();
        LayoutElement* row = menu.rows[static_cast<std::size_t>(i % 50)];
        // Toggles between 30 and 31, so the new height always differs from the old one and the
        // list has to be laid out again. Row 0 goes to 31 in iteration 0 and back to 30 in
        // iteration 50.
        row->SetPreferredHeight(row->preferredHeight() == 30.0f ? 31.0f : 30.0f);
        menu.runtime->Step(kFrame);
        auto t2 = Clock::now();
        warm += std::chrono::duration<double>(t1 - t0).count();
        relayout += std::chrono::duration<double>(t2 - t1).count();
        ++i;
    }
    // A ratio of 1 means the relayout cost nothing extra; 3 ms against 2 ms would give 1.5.
    state.counters["relayout_over_warm"] = warm > 0.0 ? relayout / warm : 0.0;
}
BENCHMARK(BM_ListRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace
