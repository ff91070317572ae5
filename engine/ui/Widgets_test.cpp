// Widgets over the event system, driven by whole frames: toggles and their
// groups, and a button's colour tint through the states.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {

class WidgetsTest : public Testing::EngineFixture {
protected:
    // Sets up a 300 x 100 screen with a mouse, an event system and a canvas without a scaler, so a
    // box position and a mouse position are the same numbers. One test calls this again for each
    // of its rows, so the canvas pointer is replaced here.
    void SetUp() override {
        Render::FrameRenderer::DefaultUIMaterial();
        Screen::SetSize(300, 100);
        EngineFixture::SetUp();
        Input::AddMouse();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        SceneObject* o = SceneObject::Create("Canvas", nullptr, true, true);
        canvas = o->AddComponent<Canvas>();
    }

    SceneObject* Box(const char* name, Vector2 pos, Vector2 size) {
        SceneObject* o = SceneObject::Create(name, canvas->GetTransform(), true, true);
        RectTransform* rt = o->GetRectTransform();
        // Anchors and pivot at the lower left make pos the box's lower-left corner, measured from
        // the canvas's.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        // The image gives the pointer something to hit, and gives buttons something to tint.
        o->AddComponent<Image>();
        return o;
    }

    // Press and release go into separate frames, so the widget sees a full press before the click;
    // one call therefore advances two frames.
    void Click(Vector2 at) {
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(MouseButton::Left, true);
        Step();
        Input::QueueMouseButton(MouseButton::Left, false);
        Step();
    }

    // Three toggles side by side, 100 px each, in one group.
    void MakeGroup(bool allowSwitchOff) {
        group = SceneObject::Create("Group", canvas->GetTransform(), true, true)->AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            Toggle* t = Box("Toggle", {i * 100.0f, 0}, {100, 100})->AddComponent<Toggle>();
            t->SetGroup(group);
            // The -1 keeps toggle 0 readable: with plain negation its on and off would both be 0.
            // Toggle 2 turning off is recorded as -3.
            t->onValueChanged.Add(Delegate::Of(this, [this, i](bool on) { changes.push_back(on ? i : -1 - i); }));
            toggles.push_back(t);
        }
        // The group's Start calls EnsureValidState in this frame. The listeners are already
        // attached, so the first toggle being turned on is recorded as a change.
        Step();
    }

    std::vector<bool> States() const {
        std::vector<bool> s;
        for (const Toggle* t : toggles) s.push_back(t->isOn());
        return s;
    }

    Canvas* canvas = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    // i when toggle i turned on, -1-i when it turned off.
    std::vector<int> changes;
};

// The clicks {2, 0} without switching off read like this: the start turns 0 on (0), clicking 2
// gives -1 then 2, and clicking 0 gives -3 then 0. A second click on the toggle that is on adds
// nothing there, but with switching off allowed it adds its "off", as in {1, -2}.
TEST_F(WidgetsTest, ToggleGroupKeepsAtMostOneOn) {
    struct Row {
        bool allowSwitchOff;
        std::vector<int> clicks;
        std::vector<bool> states;
        std::vector<int> changes;
    } rows[] = {
        // Without switching off, the group turns the first toggle on at once.
        // The others hear "off" before the new one says "on".
        {false, {}, {true, false, false}, {0}},
        {false, {1}, {false, true, false}, {0, -1, 1}},
        {false, {1, 1}, {false, true, false}, {0, -1, 1}},
        {false, {2, 0}, {true, false, false}, {0, -1, 2, -3, 0}},
        {true, {}, {false, false, false}, {}},
        {true, {1, 1}, {false, false, false}, {1, -2}},
        {true, {0, 2}, {false, false, true}, {0, -1, 2}},
    };
    for (const Row& r : rows) {
        // Each row gets a new world by running the fixture's teardown and setup by hand. This
        // keeps the pairs balanced with gtest's own first setup and last teardown. The toggle
        // pointers belong to the old world, so the list is emptied before MakeGroup fills it
        // again.
        TearDown();
        toggles.clear();
        changes.clear();
        SetUp();
        MakeGroup(r.allowSwitchOff);
        // Aims at the middle of toggle c: 50, 150 or 250.
        for (int c : r.clicks) Click({c * 100.0f + 50.0f, 50.0f});
        EXPECT_EQ(States(), r.states) << "allowSwitchOff " << r.allowSwitchOff << ", clicks " << r.clicks.size();
        EXPECT_EQ(changes, r.changes) << "allowSwitchOff " << r.allowSwitchOff << ", clicks " << r.clicks.size();
    }
}

TEST_F(WidgetsTest, ToggleShowsItsCheckmarkWhileOn) {
    Toggle* t = Box("Toggle", {0, 0}, {100, 100})->AddComponent<Toggle>();
    Image* check = Box("Check", {200, 0}, {10, 10})->GetComponent<Image>();
    check->raycastTarget = false;
    t->SetGraphic(check);
    // SetGraphic applies the current state at once, so the checkmark is hidden before a frame has
    // run.
    EXPECT_EQ(check->CanvasTint().a, 0.0f);
    Step();
    Click({50, 50});
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(check->CanvasTint().a, 1.0f);
    // Leaving out the notification does not leave out the checkmark: its tint follows in the same
    // call.
    t->SetIsOnWithoutNotify(false);
    EXPECT_EQ(check->CanvasTint().a, 0.0f);
}

// Walks one button through its states with the pointer resting on it from the first move on. Tints
// are compared exactly after a single frame, and after SetInteractable(false) without a frame.
TEST_F(WidgetsTest, ButtonTintFollowsItsState) {
    SceneObject* o = Box("Button", {0, 0}, {100, 100});
    auto* b = o->AddComponent<Button>();
    Image* img = o->GetComponent<Image>();
    Step();
    EXPECT_EQ(img->CanvasTint(), b->colors.normalColor);
    Input::QueueMouseMove({50, 50});
    Step();
    EXPECT_EQ(img->CanvasTint(), b->colors.highlightedColor);
    Input::QueueMouseButton(MouseButton::Left, true);
    Step();
    EXPECT_EQ(img->CanvasTint(), b->colors.pressedColor);
    Input::QueueMouseButton(MouseButton::Left, false);
    Step();
    // Pressed selects it; selected shows over highlighted.
    EXPECT_EQ(img->CanvasTint(), b->colors.selectedColor);
    b->SetInteractable(false);
    EXPECT_EQ(img->CanvasTint(), b->colors.disabledColor);
    // A right-button press neither selects nor shows pressed.
    b->SetInteractable(true);
    // The earlier left click left the button selected. Clearing that first means a selection seen
    // after the right press could come only from that press, and lets the highlighted tint show
    // again.
    EventSystem::current()->SetSelectedGameObject(nullptr);
    Input::QueueMouseButton(MouseButton::Right, true);
    Step();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(img->CanvasTint(), b->colors.highlightedColor);
}

// A 200-unit horizontal slider with its handle area over the whole track.
TEST_F(WidgetsTest, SliderFollowsPressAndDrag) {
    SceneObject* track = Box("Slider", {0, 0}, {200, 20});
    auto* slider = track->AddComponent<Slider>();
    SceneObject* area = SceneObject::Create("Handle Area", track->GetTransform(), true, true);
    area->GetRectTransform()->SetAnchorMin({0, 0});
    area->GetRectTransform()->SetAnchorMax({1, 1});
    area->GetRectTransform()->SetSizeDelta({0, 0});
    SceneObject* handle = SceneObject::Create("Handle", area->GetTransform(), true, true);
    handle->GetRectTransform()->SetSizeDelta({10, 20});
    handle->AddComponent<Image>();
    // The handle is set before the range, and the listener is added after it, so the recorded
    // values come from the pointer alone.
    slider->SetHandleRect(handle->GetRectTransform());
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<float> values;
    slider->onValueChanged.Add(Delegate::Of(this, [&values](float v) { values.push_back(v); }));
    Step();
    // A press on the track jumps there; a drag follows, past the ends too.
    Input::QueueMouseMove({50, 10});
    Input::QueueMouseButton(MouseButton::Left, true);
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    Input::QueueMouseMove({150, 10});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    Input::QueueMouseMove({290, 10});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    Input::QueueMouseButton(MouseButton::Left, false);
    Step();
    // Three changes and no fourth: the release does not raise the event again.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.0f}));
    // The handle sits at the value.
    EXPECT_EQ(handle->GetRectTransform()->AnchorMin().x, 1.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // NaN is not taken over; the slider keeps its last value.
    slider->SetValue(NAN);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // Other buttons do not move it.
    Input::QueueMouseMove({190, 10});
    Input::QueueMouseButton(MouseButton::Right, true);
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST_F(WidgetsTest, ScrollbarStepsAndListeners) {
    SceneObject* bar = Box("Scrollbar", {0, 0}, {200, 20});
    auto* sb = bar->AddComponent<Scrollbar>();
    SceneObject* area = SceneObject::Create("Sliding Area", bar->GetTransform(), true, true);
    area->GetRectTransform()->SetAnchorMin({0, 0});
    area->GetRectTransform()->SetAnchorMax({1, 1});
    area->GetRectTransform()->SetSizeDelta({0, 0});
    SceneObject* handle = SceneObject::Create("Handle", area->GetTransform(), true, true);
    handle->GetRectTransform()->SetSizeDelta({0, 0});
    handle->AddComponent<Image>();
    sb->SetHandleRect(handle->GetRectTransform());
    sb->SetSize(0.25f);
    int calls = 0;
    float last = -1;
    // Kept in a variable because Remove below needs the same delegate that was added.
    auto listener = Delegate::Of(this, [&](float v) {
        ++calls;
        last = v;
    });
    sb->onValueChanged.Add(listener);
    sb->SetValue(0.5f);
    // The handle covers a quarter, its start at half the free three quarters.
    EXPECT_FLOAT_EQ(handle->GetRectTransform()->AnchorMin().x, 0.375f);
    EXPECT_FLOAT_EQ(handle->GetRectTransform()->AnchorMax().x, 0.625f);
    // Three steps allow 0, 0.5 and 1. So 0.3 goes to 0.5, the nearest, and 0.8 goes to 1.
    sb->SetNumberOfSteps(3);
    sb->SetValue(0.3f);
    EXPECT_FLOAT_EQ(sb->value(), 0.5f);
    sb->SetValue(0.8f);
    EXPECT_FLOAT_EQ(sb->value(), 1.0f);
    EXPECT_EQ(last, 1.0f);
    const int before = calls;
    EXPECT_TRUE(sb->onValueChanged.Remove(listener));
    // A real change from 1 to 0, so a listener still attached would raise the count.
    sb->SetValue(0.0f);
    EXPECT_EQ(calls, before);
    // Dragging the handle moves the value; the grab point stays under the pointer.
    sb->SetNumberOfSteps(0);
    Step();
    // At value 0 the handle covers x 0 to 50, and 25 is its middle. Moving to 100 shifts it by 75
    // of the 150 free units, which gives 0.5.
    Input::QueueMouseMove({25, 10});
    Input::QueueMouseButton(MouseButton::Left, true);
    Step();
    Input::QueueMouseMove({100, 10});
    Step();
    EXPECT_NEAR(sb->value(), 0.5f, 0.001f);
}

// Paints every vertex blue.
class BlueEffect : public BaseMeshEffect {
    SA_COMPONENT(BlueEffect, "Tests.UI.BlueEffect", BaseMeshEffect)

public:
    BlueEffect() = default;
    BlueEffect(const BlueEffect&) = default;
    // PopulateUIVertex hands out a copy, so the changed vertex has to be written back. Position
    // and texture coordinates go through untouched, and the vertex count stays the same during the
    // loop.
    void ModifyMesh(VertexHelper& vh) override {
        UIVertex v;
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            vh.PopulateUIVertex(v, i);
            v.color = {0, 0, 255, 255};
            vh.SetUIVertex(v, i);
        }
    }
};

// Adding the effect and disabling it must each mark the vertices dirty by themselves, which is
// checked before the next frame clears the mark. White returning at the end shows that the mesh is
// built afresh and not painted over the blue one.
TEST_F(WidgetsTest, MeshEffectsRebuildTheirGraphicWhenSwitched) {
    SceneObject* o = Box("Image", {0, 0}, {10, 10});
    Image* img = o->GetComponent<Image>();
    Step();
    EXPECT_EQ(img->Mesh().Vertices()[0].color, (Color32{255, 255, 255, 255}));
    auto* effect = o->AddComponent<BlueEffect>();
    EXPECT_TRUE(img->IsVerticesDirty());
    Step();
    EXPECT_EQ(img->Mesh().Vertices()[0].color, (Color32{0, 0, 255, 255}));
    effect->SetEnabled(false);
    EXPECT_TRUE(img->IsVerticesDirty());
    Step();
    EXPECT_EQ(img->Mesh().Vertices()[0].color, (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace Engine
