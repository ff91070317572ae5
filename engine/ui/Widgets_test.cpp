// Widgets over the event system, driven by whole frames: toggles and their
// groups, and a button's colour tint through the states.
#include <gtest/gtest.h>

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
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {

class WidgetsTest : public Testing::EngineFixture {
protected:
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
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        o->AddComponent<Image>();
        return o;
    }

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
            t->onValueChanged.Add(Delegate::Of(this, [this, i](bool on) { changes.push_back(on ? i : -1 - i); }));
            toggles.push_back(t);
        }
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
        TearDown();
        toggles.clear();
        changes.clear();
        SetUp();
        MakeGroup(r.allowSwitchOff);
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
    EXPECT_EQ(check->CanvasTint().a, 0.0f);
    Step();
    Click({50, 50});
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(check->CanvasTint().a, 1.0f);
    t->SetIsOnWithoutNotify(false);
    EXPECT_EQ(check->CanvasTint().a, 0.0f);
}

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
    EventSystem::current()->SetSelectedGameObject(nullptr);
    Input::QueueMouseButton(MouseButton::Right, true);
    Step();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(img->CanvasTint(), b->colors.highlightedColor);
}

}  // namespace
}  // namespace Engine
