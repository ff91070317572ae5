// Pass-through pointer objects over buttons and scroll views, driven by real
// mouse input over whole frames; the handler calls are recorded in order.
#include "gameplay/controls/PreventBlockingUIRaycasts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Framework::Input {
namespace {

using namespace Engine;

// Shared by all recorders and by the trigger lambda in one test. SetUp empties it, so each test
// compares only its own calls.
std::vector<std::string> g_calls;

// Writes one entry per event as label and kind, for example "btn PointerDown", so a test can check
// the order of calls across several objects.
class Recorder : public Behaviour {
    SA_COMPONENT(Recorder, "Tests.PassThrough.Recorder", Behaviour)

public:
    Recorder() = default;
    Recorder(const Recorder&) = default;
    std::string label = "?";

protected:
    void Log(EventKind k) { g_calls.push_back(label + " " + EventKindName(k)); }
};

// Takes press, release and click but no drag or scroll events, so a drag that starts over it has
// to find its handler elsewhere.
class Clicker : public Recorder, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    SA_COMPONENT(Clicker, "Tests.PassThrough.Clicker", Recorder, IPointerDownHandler, IPointerUpHandler,
                 IPointerClickHandler)

public:
    Clicker() = default;
    Clicker(const Clicker&) = default;
    void OnPointerDown(PointerEventData&) override { Log(EventKind::PointerDown); }
    void OnPointerUp(PointerEventData&) override { Log(EventKind::PointerUp); }
    void OnPointerClick(PointerEventData&) override { Log(EventKind::PointerClick); }
};

// Stands in for a scroll view: it takes drag and wheel events but neither press nor click.
class Dragger : public Recorder,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IScrollHandler {
    SA_COMPONENT(Dragger, "Tests.PassThrough.Dragger", Recorder, IInitializePotentialDragHandler, IBeginDragHandler,
                 IDragHandler, IEndDragHandler, IScrollHandler)

public:
    Dragger() = default;
    Dragger(const Dragger&) = default;
    void OnInitializePotentialDrag(PointerEventData&) override { Log(EventKind::InitializePotentialDrag); }
    void OnBeginDrag(PointerEventData&) override { Log(EventKind::BeginDrag); }
    void OnDrag(PointerEventData&) override { Log(EventKind::Drag); }
    void OnEndDrag(PointerEventData&) override { Log(EventKind::EndDrag); }
    void OnScroll(PointerEventData&) override { Log(EventKind::Scroll); }
};

// Builds a scene with an event system, a canvas and a mouse, and gives the tests helpers to place
// boxes and play mouse input frame by frame.
class PassThroughTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        g_calls.clear();
        Render::FrameRenderer::DefaultUIMaterial();
        Screen::SetSize(200, 200);
        Screen::SetDpi(160.0f);
        EngineFixture::SetUp();
        Engine::Input::AddMouse();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        SceneObject* o = SceneObject::Create("Canvas", nullptr, true, true);
        canvas = o->AddComponent<Canvas>();
    }

    // Input and dpi are set through static calls, so they are reset here rather than carried into
    // the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Input::Reset();
        Screen::SetDpi(0.0f);
    }

    // Anchors and pivot are all at {0, 0}, so `pos` is a corner of the box and `size` its extent:
    // {0, 0} with {100, 100} covers (50, 50) but not (150, 150). Boxes made later under the same
    // parent lie on top, which is why the tests create the glass after the button.
    SceneObject* Box(Component* parent, const char* name, Vector2 pos, Vector2 size) {
        SceneObject* o = SceneObject::Create(name, parent->GetTransform(), true, true);
        RectTransform* rt = o->GetRectTransform();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        o->AddComponent<Image>();
        return o;
    }

    template <typename T>
    T* Rec(SceneObject* o, const char* label) {
        T* r = o->AddComponent<T>();
        r->label = label;
        return r;
    }

    enum class Op { Down, Move, Up };
    // The first Step gives the new scene a frame before input arrives. After that each operation
    // gets its own frame, so a Down and the following Up never share one, and the registry starts
    // afresh between them.
    void Run(std::initializer_list<std::pair<Op, Vector2>> ops) {
        Step();
        for (const auto& [op, at] : ops) {
            Engine::Input::QueueMouseMove(at);
            if (op == Op::Down) Engine::Input::QueueMouseButton(MouseButton::Left, true);
            if (op == Op::Up) Engine::Input::QueueMouseButton(MouseButton::Left, false);
            Step();
        }
    }

    Canvas* canvas = nullptr;
};

using Calls = std::vector<std::string>;

// The upper glass finds itself registered, skips to the lower glass and executes it; the lower one
// skips both and reaches the button. The release follows the same chain through _pressed, from
// upper to lower to button, so each kind is recorded once.
TEST_F(PassThroughTest, TwoStackedPassThroughObjectsDeliverOnePressToTheButton) {
    Rec<Clicker>(Box(canvas, "Button", {0, 0}, {100, 100}), "btn");
    Box(canvas, "LowerGlass", {0, 0}, {100, 100})->AddComponent<PreventBlockingUIRaycasts>();
    Box(canvas, "UpperGlass", {0, 0}, {100, 100})->AddComponent<PreventBlockingUIRaycasts>();
    Run({{Op::Down, {50, 50}}, {Op::Up, {50, 50}}});
    EXPECT_EQ(g_calls, (Calls{"btn PointerDown", "btn PointerUp", "btn PointerClick"}));
}

// The trigger is logged before the button's click because OnPointerClick runs the base class
// before it repeats the event.
TEST_F(PassThroughTest, OwnTriggersStillRunAndTheClickReachesTheButtonBelow) {
    Rec<Clicker>(Box(canvas, "Button", {0, 0}, {100, 100}), "btn");
    auto* glass = Box(canvas, "Glass", {0, 0}, {100, 100})->AddComponent<PreventBlockingUIRaycasts>();
    glass->EntryFor(EventKind::PointerClick).callback.Add(Delegate::Of(glass, [](BaseEventData&) {
        g_calls.push_back("glass trigger");
    }));
    Run({{Op::Down, {50, 50}}, {Op::Up, {50, 50}}});
    EXPECT_EQ(g_calls, (Calls{"btn PointerDown", "btn PointerUp", "glass trigger", "btn PointerClick"}));
    EXPECT_FALSE(glass->IsPressed());
}

// The move from x 50 to 75 starts the drag, and the button gets its PointerUp right after "sv
// BeginDrag" because the glass is released as the pressed object. At (180, 180) the pointer is
// outside the 150 by 150 boxes, yet Drag and EndDrag still arrive through the stored targets. The
// final Up adds no second release and no click.
TEST_F(PassThroughTest, DragOverAScrollViewCancelsThePressBelow) {
    SceneObject* scroll = Box(canvas, "Scroll", {0, 0}, {150, 150});
    Rec<Dragger>(scroll, "sv");
    Rec<Clicker>(Box(scroll->GetTransform(), "Button", {0, 0}, {100, 100}), "btn");
    auto* glass = Box(canvas, "Glass", {0, 0}, {150, 150})->AddComponent<PreventBlockingUIRaycasts>();
    Run({{Op::Down, {50, 50}}, {Op::Move, {75, 50}}, {Op::Move, {180, 180}}, {Op::Up, {180, 180}}});
    EXPECT_EQ(g_calls, (Calls{"btn PointerDown", "sv InitializePotentialDrag", "sv BeginDrag", "btn PointerUp",
                              "sv Drag", "sv Drag", "sv EndDrag"}));
    EXPECT_FALSE(glass->IsDragged());
}

// Scroll is unpaired, so a single event is enough: the glass raycasts at once and needs no earlier
// press.
TEST_F(PassThroughTest, WheelPassesToTheScrollViewBelow) {
    Rec<Dragger>(Box(canvas, "Scroll", {0, 0}, {150, 150}), "sv");
    Box(canvas, "Glass", {0, 0}, {150, 150})->AddComponent<PreventBlockingUIRaycasts>();
    Step();
    Engine::Input::QueueMouseMove({50, 50});
    Engine::Input::QueueMouseScroll({0, 1});
    Step();
    EXPECT_EQ(g_calls, (Calls{"sv Scroll"}));
}

// Checks both limits of an entry: it counts for its own kind only, and it is gone after one Step
// although nothing was registered in the new frame.
TEST_F(PassThroughTest, TheRegistryForgetsAtTheNextFrame) {
    SceneObject* o = SceneObject::Create("Any");
    Step();
    PreventBlockingUIRaycasts::RegisterExecution(EventKind::PointerDown, o);
    EXPECT_TRUE(PreventBlockingUIRaycasts::AlreadyExecuted(EventKind::PointerDown, o));
    EXPECT_FALSE(PreventBlockingUIRaycasts::AlreadyExecuted(EventKind::PointerUp, o));
    Step();
    EXPECT_FALSE(PreventBlockingUIRaycasts::AlreadyExecuted(EventKind::PointerDown, o));
}

// The target has no image of its own and gets its events through the pad. The second press, at
// (150, 150), misses the 100 by 100 pad and so adds no calls.
TEST_F(PassThroughTest, RedirectorForwardsPressesToItsTarget) {
    SceneObject* target = SceneObject::Create("Target", canvas->GetTransform(), true, true);
    Rec<Clicker>(target, "target");
    auto* redirector = Box(canvas, "Pad", {0, 0}, {100, 100})->AddComponent<PointerInputRedirector>();
    redirector->inputTarget = target;
    Run({{Op::Down, {50, 50}}, {Op::Up, {50, 50}}, {Op::Down, {150, 150}}, {Op::Up, {150, 150}}});
    EXPECT_EQ(g_calls, (Calls{"target PointerDown", "target PointerUp", "target PointerClick"}));
}

}  // namespace
}  // namespace Framework::Input
