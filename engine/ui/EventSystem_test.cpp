// Pointer dispatch driven headless over whole frames: mouse and touch input
// queued, Runtime::Step, and the handler calls recorded in order. One table
// holds the press, drag and release sequences; the cases after it cover
// selection, keys, throwing handlers and warm frames.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Raycast.h"

namespace Engine {
namespace {

// One log shared by all recorders, so it shows the order of calls across objects as well as within
// one. SetUp empties it.
std::vector<std::string> g_calls;

// Records "<label> <kind>" for every event it handles; non-left buttons add
// the button ("zone Drag R").
class Recorder : public Behaviour {
    SA_COMPONENT(Recorder, "Tests.UI.Recorder", Behaviour)

public:
    Recorder() = default;
    Recorder(const Recorder&) = default;
    std::string label = "?";
    // Runs after the call has been logged, so a callback that throws or changes the event data
    // still leaves its entry in g_calls.
    std::function<void(EventKind, PointerEventData&)> onEvent;
    // Skips the log and onEvent alike. The allocation test needs this, since building the entry's
    // string could allocate.
    bool quiet = false;

protected:
    void Log(EventKind k, PointerEventData& e) {
        if (quiet) return;
        std::string s = label + " " + EventKindName(k);
        if (e.button == InputButton::Right) s += " R";
        if (e.button == InputButton::Middle) s += " M";
        g_calls.push_back(s);
        if (onEvent) onEvent(k, e);
    }
};

// Defines one handler method that forwards to Log with its kind. The method name and the kind are
// given separately because they differ, as in OnDrag and Drag.
#define SA_REC_(Method, Kind) \
    void Method(PointerEventData& e) override { Log(EventKind::Kind, e); }

// Down, up and click: a button.
class Clicker : public Recorder, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    SA_COMPONENT(Clicker, "Tests.UI.Clicker", Recorder, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler)

public:
    Clicker() = default;
    Clicker(const Clicker&) = default;
    SA_REC_(OnPointerDown, PointerDown)
    SA_REC_(OnPointerUp, PointerUp)
    SA_REC_(OnPointerClick, PointerClick)
};

// Only clicks.
class ClickOnly : public Recorder, public IPointerClickHandler {
    SA_COMPONENT(ClickOnly, "Tests.UI.ClickOnly", Recorder, IPointerClickHandler)

public:
    ClickOnly() = default;
    ClickOnly(const ClickOnly&) = default;
    SA_REC_(OnPointerClick, PointerClick)
};

// Drags without presses: a scroll view.
class Dragger : public Recorder,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IScrollHandler {
    SA_COMPONENT(Dragger, "Tests.UI.Dragger", Recorder, IInitializePotentialDragHandler, IBeginDragHandler,
                 IDragHandler, IEndDragHandler, IScrollHandler)

public:
    Dragger() = default;
    Dragger(const Dragger&) = default;
    SA_REC_(OnInitializePotentialDrag, InitializePotentialDrag)
    SA_REC_(OnBeginDrag, BeginDrag)
    SA_REC_(OnDrag, Drag)
    SA_REC_(OnEndDrag, EndDrag)
    void OnScroll(PointerEventData& e) override {
        // Copied out because the event data belongs to the pointer and its scrollDelta is set back
        // to zero at the next refresh.
        lastScroll = e.scrollDelta;
        Log(EventKind::Scroll, e);
    }
    Vector2 lastScroll;
};

// Presses and drags on one object: a touch zone.
class PressDragger : public Recorder,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
    // Handling drop as well means that a drag released over this same object logs Drop between
    // PointerUp and EndDrag.
    SA_COMPONENT(PressDragger, "Tests.UI.PressDragger", Recorder, IPointerDownHandler, IPointerUpHandler,
                 IPointerClickHandler, IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler,
                 IEndDragHandler, IDropHandler)

public:
    PressDragger() = default;
    PressDragger(const PressDragger&) = default;
    SA_REC_(OnPointerDown, PointerDown)
    SA_REC_(OnPointerUp, PointerUp)
    SA_REC_(OnPointerClick, PointerClick)
    SA_REC_(OnInitializePotentialDrag, InitializePotentialDrag)
    SA_REC_(OnBeginDrag, BeginDrag)
    SA_REC_(OnDrag, Drag)
    SA_REC_(OnEndDrag, EndDrag)
    SA_REC_(OnDrop, Drop)
};

// Refuses every point: a custom raycast filter.
class RefuseAll : public Behaviour, public ICanvasRaycastFilter {
    SA_COMPONENT(RefuseAll, "Tests.UI.RefuseAll", Behaviour, ICanvasRaycastFilter)

public:
    RefuseAll() = default;
    RefuseAll(const RefuseAll&) = default;
    // Refuses whatever the point or camera, so the object carrying it and, as the table shows, its
    // children cannot be hit.
    bool IsRaycastLocationValid(Vector2, const Camera*) override { return false; }
};

#undef SA_REC_

// Width and height in pixels. It leaves room beside the usual 100 pixel boxes for points that hit
// nothing, such as (180, 180).
constexpr int kScreen = 200;

class EventSystemTest : public Testing::EngineFixture {
protected:
    // Builds the world that the tests start from: a 200 by 200 screen, a mouse, a keyboard, one
    // event system and one canvas of order 0. At 160 dpi the drag threshold is exactly 10 pixels,
    // which the distances in the table rely on.
    void SetUp() override {
        g_calls.clear();
        // Shared for the process: made before the fixture counts live objects.
        Render::FrameRenderer::DefaultUIMaterial();
        Screen::SetSize(kScreen, kScreen);
        Screen::SetDpi(160.0f);
        EngineFixture::SetUp();
        Input::AddMouse();
        Input::AddKeyboard();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas(0);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        Input::Reset();
        // Puts the dpi back to 0, the unknown value, so the setting made in SetUp does not carry
        // over into tests outside this fixture.
        Screen::SetDpi(0.0f);
    }

public:
    Canvas* MakeCanvas(int order) {
        SceneObject* o = SceneObject::Create("Canvas", nullptr, true, true);
        Canvas* c = o->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }

    // A raycast target at the parent's lower-left + pos.
    SceneObject* Box(Component* parent, const char* name, Vector2 pos, Vector2 size) {
        SceneObject* o = SceneObject::Create(name, parent->GetTransform(), true, true);
        RectTransform* rt = o->GetRectTransform();
        // With both anchors and the pivot at the lower-left corner, position and size are plain
        // pixels. A box at (100, 0) of size (100, 100) in a full-screen canvas covers x from 100
        // to 200.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        // The image is what the raycast hits; a box without it would let the pointer through, as
        // clearing raycastTarget does in later tests.
        o->AddComponent<Image>();
        return o;
    }

    // Adds a recorder and names it. It may be called twice on one object, and the order of the
    // calls is then the component order.
    template <typename T>
    T* Rec(SceneObject* o, const char* label) {
        T* r = o->AddComponent<T>();
        r->label = label;
        return r;
    }

    static void Move(Vector2 p) { Input::QueueMouseMove(p); }
    static void Button(MouseButton b, bool down) { Input::QueueMouseButton(b, down); }

    Canvas* canvas = nullptr;
};

// ---- the table -------------------------------------------------------------------

struct Op {
    // Down and Up carry a position too and move the mouse there before the button changes. The
    // touch kinds go straight into the event system's queue.
    enum Kind { Move, Down, Up, TouchDown, TouchMove, TouchUp } kind;
    Vector2 at{};
    // Used only by Down and Up; moves and touches ignore it.
    MouseButton button = MouseButton::Left;
};

// One row of the table. The expected list is compared with the whole log, so an extra or misplaced
// call fails the row just as a missing one does.
struct SequenceCase {
    const char* name;
    std::function<void(EventSystemTest&)> build;
    std::vector<Op> ops;
    std::vector<std::string> expected;
};

class EventSequenceTest : public EventSystemTest {
protected:
    // Plays one row, with one frame for each operation. A press and its release therefore never
    // share a frame here, and a drag gets at most one Drag call per move.
    void Run(const SequenceCase& c) {
        c.build(*this);
        Step();  // the canvases are placed before the first pointer frame
        for (const Op& op : c.ops) {
            switch (op.kind) {
                case Op::Move: Input::QueueMouseMove(op.at); break;
                case Op::Down:
                    Input::QueueMouseMove(op.at);
                    Input::QueueMouseButton(op.button, true);
                    break;
                case Op::Up:
                    Input::QueueMouseMove(op.at);
                    Input::QueueMouseButton(op.button, false);
                    break;
                // Touches in the table use id 0, so they form a single finger going down, moving
                // and lifting.
                case Op::TouchDown: EventSystem::QueueTouch(0, TouchPhase::Began, op.at); break;
                case Op::TouchMove: EventSystem::QueueTouch(0, TouchPhase::Moved, op.at); break;
                case Op::TouchUp: EventSystem::QueueTouch(0, TouchPhase::Ended, op.at); break;
            }
            Step();
        }
    }
};

std::vector<SequenceCase> Sequences() {
    using E = EventSystemTest;
    const Vector2 in{50, 50};
    // Past the 10 px threshold at 160 dpi in two moves, then out of every box.
    const Vector2 near{56, 50};
    // This is 25 pixels from the press point, squared 625 against a limit of 100, while the 6
    // pixel move before it gives only 36.
    const Vector2 far{75, 50};
    const Vector2 outside{180, 180};
    // The second row shows the rules together. The 6 pixel move logs nothing, the 25 pixel move
    // begins the drag and drags, and the move back to the press point still drags. The release
    // then gives PointerUp, no click because dragging took it away, Drop on the object itself, and
    // EndDrag.
    return {
        {"ClickOnAButton",
         [](E& t) { t.Rec<Clicker>(t.Box(t.canvas, "B", {0, 0}, {100, 100}), "btn"); },
         {{Op::Down, in}, {Op::Up, in}},
         {"btn PointerDown", "btn PointerUp", "btn PointerClick"}},
        {"PressDragReleaseOnOneObject",
         [](E& t) { t.Rec<PressDragger>(t.Box(t.canvas, "Z", {0, 0}, {100, 100}), "z"); },
         {{Op::Down, in}, {Op::Move, near}, {Op::Move, far}, {Op::Move, in}, {Op::Up, in}},
         {"z PointerDown", "z InitializePotentialDrag", "z BeginDrag", "z Drag", "z Drag", "z PointerUp", "z Drop",
          "z EndDrag"}},
        {"MovesUnderTheThresholdStillClick",
         [](E& t) { t.Rec<PressDragger>(t.Box(t.canvas, "Z", {0, 0}, {100, 100}), "z"); },
         {{Op::Down, in}, {Op::Move, near}, {Op::Up, near}},
         {"z PointerDown", "z InitializePotentialDrag", "z PointerUp", "z PointerClick"}},
        {"ButtonInsideAScrollViewDragged",
         [](E& t) {
             // The button has no drag handler, so the drag target is the scroll view above it.
             // Since press and drag targets differ, the button gets its PointerUp right after
             // BeginDrag and before the first Drag. The release hits nothing, so there is no drop.
             SceneObject* sv = t.Box(t.canvas, "Scroll", {0, 0}, {150, 150});
             t.Rec<Dragger>(sv, "sv");
             t.Rec<Clicker>(t.Box(sv->GetTransform(), "Btn", {0, 0}, {100, 100}), "btn");
         },
         {{Op::Down, in}, {Op::Move, far}, {Op::Move, outside}, {Op::Up, outside}},
         {"btn PointerDown", "sv InitializePotentialDrag", "sv BeginDrag", "btn PointerUp", "sv Drag", "sv Drag",
          "sv EndDrag"}},
        {"RightButtonDragOnAZone",
         [](E& t) { t.Rec<PressDragger>(t.Box(t.canvas, "Z", {0, 0}, {100, 100}), "zone"); },
         {{Op::Down, in, MouseButton::Right}, {Op::Move, far}, {Op::Up, far, MouseButton::Right}},
         {"zone PointerDown R", "zone InitializePotentialDrag R", "zone BeginDrag R", "zone Drag R",
          "zone PointerUp R", "zone Drop R", "zone EndDrag R"}},
        {"DragsFollowThePointerOutOfTheTarget",
         [](E& t) {
             // The release lands on the other box, which handles no drop and was never pressed, so
             // it stays silent. The dragged object still gets both Drag calls outside its own
             // area.
             t.Rec<PressDragger>(t.Box(t.canvas, "Z", {0, 0}, {100, 100}), "z");
             t.Rec<Clicker>(t.Box(t.canvas, "Other", {150, 150}, {50, 50}), "other");
         },
         {{Op::Down, in}, {Op::Move, {120, 120}}, {Op::Move, {170, 170}}, {Op::Up, {170, 170}}},
         {"z PointerDown", "z InitializePotentialDrag", "z BeginDrag", "z Drag", "z Drag", "z PointerUp",
          "z EndDrag"}},
        {"PressOnOneReleaseOnAnother",
         [](E& t) {
             // Nothing here handles drags, so the 53 pixel move leaves the press eligible. The
             // click is refused only because the click handler under the release is b and not a.
             t.Rec<Clicker>(t.Box(t.canvas, "A", {0, 0}, {100, 100}), "a");
             t.Rec<Clicker>(t.Box(t.canvas, "B", {100, 0}, {100, 100}), "b");
         },
         {{Op::Down, in}, {Op::Up, {103, 50}}},
         {"a PointerDown", "a PointerUp"}},
        {"ClickOnlyHandlerIsThePressTarget",
         [](E& t) { t.Rec<ClickOnly>(t.Box(t.canvas, "C", {0, 0}, {100, 100}), "c"); },
         {{Op::Down, in}, {Op::Up, in}},
         {"c PointerClick"}},
        {"TheNearestAncestorHandles",
         [](E& t) {
             // The label covers its parent and takes the hit but handles nothing, so the search
             // climbs one level.
             SceneObject* parent = t.Box(t.canvas, "Parent", {0, 0}, {100, 100});
             t.Rec<Clicker>(parent, "parent");
             t.Box(parent->GetTransform(), "Label", {0, 0}, {100, 100});
         },
         {{Op::Down, in}, {Op::Up, in}},
         {"parent PointerDown", "parent PointerUp", "parent PointerClick"}},
        {"BlocksRaycastsOffLetsThePressThrough",
         [](E& t) {
             // The group's own box and its child both lie above this one and would take the press.
             // Turning blocksRaycasts off on the group removes both from the hits.
             t.Rec<Clicker>(t.Box(t.canvas, "Below", {0, 0}, {100, 100}), "below");
             SceneObject* group = t.Box(t.canvas, "Group", {0, 0}, {100, 100});
             group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             t.Rec<Clicker>(t.Box(group->GetTransform(), "Above", {0, 0}, {100, 100}), "above");
         },
         {{Op::Down, in}, {Op::Up, in}},
         {"below PointerDown", "below PointerUp", "below PointerClick"}},
        {"HigherSortingOrderIsOnTop",
         [](E& t) {
             // The three canvases have orders 0, 5 and -5. Creation order alone would put the last
             // one on top, so a win for the middle one proves that sorting decides.
             t.Rec<Clicker>(t.Box(t.canvas, "Low", {0, 0}, {100, 100}), "low");
             Canvas* high = t.MakeCanvas(5);
             t.Rec<Clicker>(t.Box(high, "High", {0, 0}, {100, 100}), "high");
             // Created later, sorted lower: order wins over creation.
             Canvas* under = t.MakeCanvas(-5);
             t.Rec<Clicker>(t.Box(under, "Under", {0, 0}, {100, 100}), "under");
         },
         {{Op::Down, in}, {Op::Up, in}},
         {"high PointerDown", "high PointerUp", "high PointerClick"}},
        {"LaterSiblingIsOnTop",
         [](E& t) {
             // Both boxes cover the same area on one canvas, so only their order under the parent
             // separates them.
             t.Rec<Clicker>(t.Box(t.canvas, "First", {0, 0}, {100, 100}), "first");
             t.Rec<Clicker>(t.Box(t.canvas, "Second", {0, 0}, {100, 100}), "second");
         },
         {{Op::Down, in}, {Op::Up, in}},
         {"second PointerDown", "second PointerUp", "second PointerClick"}},
        {"AFilterThatRefusesMisses",
         [](E& t) {
             // Drawn beneath the other two, so it can only be hit when the filter takes out both
             // the masked box and its child.
             t.Rec<Clicker>(t.Box(t.canvas, "Below", {0, 0}, {100, 100}), "below");
             SceneObject* masked = t.Box(t.canvas, "Masked", {0, 0}, {100, 100});
             masked->AddComponent<RefuseAll>();
             t.Rec<Clicker>(t.Box(masked->GetTransform(), "Child", {0, 0}, {100, 100}), "child");
         },
         {{Op::Down, in}, {Op::Up, in}},
         {"below PointerDown", "below PointerUp", "below PointerClick"}},
        {"APointClippedByARectMaskMisses",
         [](E& t) {
             // The viewport is 40 pixels wide and its item 100. A press at x 50 lies in the item
             // but outside the mask and falls through to this box; at x 20 it is inside the mask
             // and reaches the item.
             t.Rec<Clicker>(t.Box(t.canvas, "Below", {0, 0}, {100, 100}), "below");
             SceneObject* viewport = t.Box(t.canvas, "Viewport", {0, 0}, {40, 100});
             viewport->AddComponent<RectMask2D>();
             // Without this the viewport's own image could be hit, and the row would no longer
             // depend on the item alone.
             viewport->GetComponent<Image>()->raycastTarget = false;
             t.Rec<Clicker>(t.Box(viewport->GetTransform(), "Item", {0, 0}, {100, 100}), "item");
         },
         {{Op::Down, in}, {Op::Up, in}, {Op::Down, {20, 50}}, {Op::Up, {20, 50}}},
         {"below PointerDown", "below PointerUp", "below PointerClick", "item PointerDown", "item PointerUp",
          "item PointerClick"}},
        {"TwoHandlersOfOneKindRunInComponentOrder",
         [](E& t) {
             // Both components get one kind before either gets the next, so the log alternates
             // instead of listing one component's calls first.
             SceneObject* o = t.Box(t.canvas, "Both", {0, 0}, {100, 100});
             t.Rec<Clicker>(o, "first");
             t.Rec<Clicker>(o, "second");
         },
         {{Op::Down, in}, {Op::Up, in}},
         {"first PointerDown", "second PointerDown", "first PointerUp", "second PointerUp", "first PointerClick",
          "second PointerClick"}},
        {"ScrollViewAndCarouselOnOneObjectBothDrag",
         [](E& t) {
             // The drag target is an object, not a component, so both components on it hear every
             // step. Neither handles presses or drops, which is why the log holds drag kinds only.
             SceneObject* o = t.Box(t.canvas, "List", {0, 0}, {100, 100});
             t.Rec<Dragger>(o, "scroll");
             t.Rec<Dragger>(o, "carousel");
         },
         {{Op::Down, in}, {Op::Move, far}, {Op::Up, far}},
         {"scroll InitializePotentialDrag", "carousel InitializePotentialDrag", "scroll BeginDrag",
          "carousel BeginDrag", "scroll Drag", "carousel Drag", "scroll EndDrag", "carousel EndDrag"}},
        {"ClearingThePressCancelsTheClick",
         [](E& t) {
             // The callback clears the press objects during PointerDown. At the release there is
             // then no press target left, so neither PointerUp nor PointerClick is sent.
             auto* c = t.Rec<Clicker>(t.Box(t.canvas, "B", {0, 0}, {100, 100}), "btn");
             c->onEvent = [](EventKind k, PointerEventData& e) {
                 if (k != EventKind::PointerDown) return;
                 e.pointerPress = nullptr;
                 e.rawPointerPress = nullptr;
             };
         },
         {{Op::Down, in}, {Op::Up, in}},
         {"btn PointerDown"}},
        {"TouchTapClicks",
         [](E& t) { t.Rec<Clicker>(t.Box(t.canvas, "B", {0, 0}, {100, 100}), "btn"); },
         {{Op::TouchDown, in}, {Op::TouchUp, in}},
         {"btn PointerDown", "btn PointerUp", "btn PointerClick"}},
        {"TouchDragInAScrollView",
         [](E& t) {
             // Same layout as the mouse row, with the same order of calls. The finger lifts over
             // the button, which handles no drop and has already lost its press, so only EndDrag
             // follows.
             SceneObject* sv = t.Box(t.canvas, "Scroll", {0, 0}, {150, 150});
             t.Rec<Dragger>(sv, "sv");
             t.Rec<Clicker>(t.Box(sv->GetTransform(), "Btn", {0, 0}, {100, 100}), "btn");
         },
         {{Op::TouchDown, in}, {Op::TouchMove, far}, {Op::TouchUp, far}},
         {"btn PointerDown", "sv InitializePotentialDrag", "sv BeginDrag", "btn PointerUp", "sv Drag",
          "sv EndDrag"}},
    };
}

TEST_F(EventSequenceTest, HandlerSequences) {
    for (const SequenceCase& c : Sequences()) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each row first tears down the world
        // before it and then builds its own. The framework's closing TearDown takes care of the
        // last one.
        TearDown();
        SetUp();
        Run(c);
        EXPECT_EQ(g_calls, c.expected) << c.name;
    }
}

// ---- beyond the table ------------------------------------------------------------

TEST_F(EventSystemTest, WheelNotchSignsFollowTheDevice) {
    Dragger* d = Rec<Dragger>(Box(canvas, "List", {0, 0}, {100, 100}), "list");
    Step();
    // One notch along each direction of both axes. Neighbouring rows differ, so a frame that sent
    // no scroll event would leave the old value behind and fail, and so would a sum over frames.
    struct Row {
        Vector2 notch;
    } rows[] = {{{0, 1}}, {{0, -1}}, {{1, 0}}, {{-1, 0}}};
    for (const Row& r : rows) {
        Input::QueueMouseMove({50, 50});
        Input::QueueMouseScroll(r.notch);
        Step();
        EXPECT_EQ(d->lastScroll, r.notch) << r.notch.x << "," << r.notch.y;
    }
}

TEST_F(EventSystemTest, InteractableOffOnAGroupSwallowsTheClick) {
    // Lies under the disabled button and logs clicks, so a click that slipped through would show
    // up in g_calls.
    ClickOnly* below = Rec<ClickOnly>(Box(canvas, "Below", {0, 0}, {100, 100}), "below");
    (void)below;
    SceneObject* group = Box(canvas, "Group", {0, 0}, {100, 100});
    CanvasGroup* cg = group->AddComponent<CanvasGroup>();
    SceneObject* b = Box(group->GetTransform(), "Button", {0, 0}, {100, 100});
    // The class name is written with its namespace because the fixture's own Button function hides
    // it inside the tests.
    auto* button = b->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.Add(Delegate::Of(&clicks, [&clicks] { ++clicks; }));
    Step();
    // A whole click over two frames at one fixed point. The mouse stays put for the release, so no
    // second move is needed.
    auto click = [&] {
        Input::QueueMouseMove({50, 50});
        Input::QueueMouseButton(MouseButton::Left, true);
        Step();
        Input::QueueMouseButton(MouseButton::Left, false);
        Step();
    };
    click();
    EXPECT_EQ(clicks, 1);
    // The button must still take the hit while it refuses the click: the count stays at 1 and the
    // box below hears nothing.
    cg->interactable = false;
    click();
    EXPECT_EQ(clicks, 1);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(g_calls.empty()) << "the click went through to " << g_calls.front();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheNextStillRuns) {
    SceneObject* o = Box(canvas, "B", {0, 0}, {100, 100});
    auto* bad = Rec<ClickOnly>(o, "bad");
    // The recorder logs before it calls this, so the throwing component's own entry is still
    // expected below.
    bad->onEvent = [](EventKind, PointerEventData&) { throw std::runtime_error("boom"); };
    Rec<ClickOnly>(o, "good");
    // Announced before the frames that cause it. The text names the component type, the method and
    // the object's path, so a change to any of these breaks the match.
    ExpectError("Exception in ClickOnly.OnPointerClick on 'Canvas/B': boom");
    Step();
    Input::QueueMouseMove({50, 50});
    Input::QueueMouseButton(MouseButton::Left, true);
    Step();
    Input::QueueMouseButton(MouseButton::Left, false);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"bad PointerClick", "good PointerClick"}));
}

TEST_F(EventSystemTest, DragThresholdGrowsWithTheScreensDpi) {
    auto* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    EXPECT_FLOAT_EQ(es->pixelDragThreshold(), 10.0f);
    // The threshold is worked out on each call, so a new dpi takes effect at once on a system that
    // is already enabled.
    Screen::SetDpi(480.0f);
    EXPECT_FLOAT_EQ(es->pixelDragThreshold(), 30.0f);
    Screen::SetDpi(0.0f);
    EXPECT_FLOAT_EQ(es->pixelDragThreshold(), 10.0f);
}

TEST_F(EventSystemTest, PressSelectsAndEnterSubmitsOnTheSelection) {
    SceneObject* b = Box(canvas, "Button", {0, 0}, {100, 100});
    auto* button = b->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.Add(Delegate::Of(&clicks, [&clicks] { ++clicks; }));
    // Has an image but no select handler, so it can be hit and pressed without becoming the
    // selection.
    Box(canvas, "Empty", {120, 120}, {50, 50});
    Step();
    Input::QueueMouseMove({50, 50});
    Input::QueueMouseButton(MouseButton::Left, true);
    Step();
    // The button is selected by the press alone, before the release and before any click.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), b);
    Input::QueueMouseButton(MouseButton::Left, false);
    Step();
    Input::QueueKey(Key::Enter, true);
    Step();
    // One click came from the mouse and one from Enter, which is sent to the selected object and
    // not to whatever lies under the pointer.
    EXPECT_EQ(clicks, 2);
    // A press on something that cannot be selected clears the selection.
    Input::QueueMouseMove({150, 150});
    Input::QueueMouseButton(MouseButton::Left, true);
    Step();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, HoverEntersAndExitsTheChain) {
    // The child covers 0 to 50 and the parent 0 to 100, so (20, 20) hits the child, (80, 80) only
    // the parent and (150, 150) neither.
    SceneObject* parent = Box(canvas, "Parent", {0, 0}, {100, 100});
    SceneObject* child = Box(parent->GetTransform(), "Child", {0, 0}, {50, 50});
    auto* pb = parent->AddComponent<Engine::Button>();
    auto* cb = child->AddComponent<Engine::Button>();
    Step();
    Input::QueueMouseMove({20, 20});
    Step();
    EXPECT_TRUE(cb->IsHighlighted());
    EXPECT_TRUE(pb->IsHighlighted());
    Input::QueueMouseMove({80, 80});
    Step();
    // Leaving the child for its parent ends the hover below the common object only: the parent was
    // entered along with the child and must not be exited.
    EXPECT_FALSE(cb->IsHighlighted());
    EXPECT_TRUE(pb->IsHighlighted());
    Input::QueueMouseMove({150, 150});
    Step();
    EXPECT_FALSE(pb->IsHighlighted());
}

TEST_F(EventSystemTest, RaycastAllListsHitsTopmostFirst) {
    Box(canvas, "Back", {0, 0}, {100, 100});
    SceneObject* front = Box(canvas, "Front", {0, 0}, {100, 100});
    // Only 10 pixels wide and high, so it is part of the hits at (5, 5) but not at (50, 50).
    Box(front->GetTransform(), "Label", {0, 0}, {10, 10});
    // The last sibling would be the topmost hit. It is missing from the results because its image
    // is not a raycast target.
    SceneObject* off = Box(canvas, "NoTarget", {0, 0}, {100, 100});
    off->GetComponent<Image>()->raycastTarget = false;
    Step();
    std::vector<RaycastResult> hits;
    UI::RaycastAll({5, 5}, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject.Get()->Path());
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas/Front/Label", "Canvas/Front", "Canvas/Back"}));
    // The same vector is passed again. A size of 2 and not 5 shows that a call replaces the
    // earlier results instead of adding to them.
    UI::RaycastAll({50, 50}, hits);
    ASSERT_EQ(hits.size(), 2u);
    // The index counts places in the sorted result, starting from 0 at the topmost hit.
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_EQ(hits[1].index, 1);
}

TEST_F(EventSystemTest, WarmPointerFramesAllocateNothing) {
    // The items are 40 wide and placed 5 apart, so they overlap and one point yields several hits
    // to collect and sort.
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = Box(canvas, "Item", {static_cast<float>(i * 5), 0}, {40, 40});
        o->AddComponent<Engine::Button>();
    }
    Rec<Dragger>(Box(canvas, "Zone", {0, 100}, {200, 100}), "zone")->quiet = true;
    Step();
    std::vector<RaycastResult> hits;
    auto frame = [&](int i) {
        // Even frames sit at y 20 on the items and odd ones at y 120 in the zone, so the hovered
        // object changes all the time. Of every four frames the first presses and the third
        // releases.
        Input::QueueMouseMove({static_cast<float>(10 + (i % 10) * 8), static_cast<float>(20 + (i % 2) * 100)});
        if (i % 4 == 0) Input::QueueMouseButton(MouseButton::Left, true);
        if (i % 4 == 2) Input::QueueMouseButton(MouseButton::Left, false);
        Step();
        UI::RaycastAll({30, 30}, hits);
    };
    // Warms up the buffers. Positions repeat after 10 frames and buttons after 4, so the whole
    // pattern repeats after 20 and these 40 frames run it twice. The counted run then meets only
    // sizes already seen.
    for (int i = 0; i < 40; ++i) frame(i);
    Testing::AllocationScope scope;
    for (int i = 0; i < 40; ++i) frame(i);
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST_F(EventSystemTest, EventTriggerRunsItsEntriesAndStopsTheirKinds) {
    SceneObject* parent = Box(canvas, "List", {0, 0}, {100, 100});
    // Would receive drags from its child if the child did not handle them itself, so its silence
    // is what the last check measures.
    Rec<Dragger>(parent, "list");
    SceneObject* o = Box(parent->GetTransform(), "Trigger", {0, 0}, {50, 50});
    auto* trigger = o->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    // Only two kinds get an entry. The drag kinds have none, yet the last part of the test expects
    // the trigger to keep them from its parent.
    trigger->EntryFor(EventKind::PointerClick)
        .callback.Add(Delegate::Of(this, [&seen](BaseEventData&) { seen.push_back("click"); }));
    trigger->EntryFor(EventKind::PointerDown)
        .callback.Add(Delegate::Of(this, [&seen](BaseEventData&) { seen.push_back("down"); }, 1));
    Step();
    Input::QueueMouseMove({20, 20});
    Input::QueueMouseButton(MouseButton::Left, true);
    Step();
    Input::QueueMouseButton(MouseButton::Left, false);
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click"}));
    // Drags on the trigger stop there: the list below it hears nothing.
    Input::QueueMouseButton(MouseButton::Left, true);
    Step();
    // Moves 25 pixels along both axes, squared 1250 against a limit of 100, so this is a real
    // drag. The point is still inside the 50 pixel trigger.
    Input::QueueMouseMove({45, 45});
    Step();
    Input::QueueMouseButton(MouseButton::Left, false);
    Step();
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
}  // namespace Engine
