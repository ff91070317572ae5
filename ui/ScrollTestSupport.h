#pragma once
// A scroll view on an overlay canvas for tests, and synthetic pointer and
// wheel events sent straight to it between frames.
//   Screen 400 x 400; the scroll view is 200 x 200 in its middle (screen
//   100..300 on both axes), its viewport fills it, and the content hangs from
//   the viewport's top-left corner (anchor and pivot (0, 1)).
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "ui/ScrollRectEx.h"

namespace Framework::UI::Testing {

class ScrollFixture : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(400, 400);
        EngineFixture::SetUp();
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }

    static Engine::RectTransform* Child(Engine::Transform* parent, const char* name) {
        return Engine::SceneObject::Create(name, parent, true, true)->GetRectTransform();
    }

    // A scroll view with its viewport and a content of the given size.
    ScrollRectEx* MakeList(Engine::Vector2 contentSize, bool horizontal, bool vertical) {
        Engine::RectTransform* own = Child(canvas->GetTransform(), "Scroll");
        own->SetAnchorMin({0.5f, 0.5f});
        own->SetAnchorMax({0.5f, 0.5f});
        own->SetSizeDelta({200, 200});
        viewport = Child(own, "Viewport");
        viewport->SetAnchorMin({0, 0});
        viewport->SetAnchorMax({1, 1});
        viewport->SetSizeDelta({0, 0});
        content = Child(viewport, "Content");
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta(contentSize);
        scroll = own->GetSceneObject()->AddComponent<ScrollRectEx>();
        scroll->m_Horizontal = horizontal;
        scroll->m_Vertical = vertical;
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        return scroll;
    }

    // Pointer down and drag start at a screen point.
    Engine::PointerEventData Press(Engine::Vector2 at, int pointerId = 0) {
        Engine::PointerEventData e;
        e.pointerId = pointerId;
        e.button = Engine::InputButton::Left;
        e.position = at;
        e.pressPosition = at;
        scroll->OnInitializePotentialDrag(e);
        scroll->OnBeginDrag(e);
        return e;
    }

    // A drag of `frames` equal moves, one per frame, then the release.
    void Fling(Engine::Vector2 from, Engine::Vector2 perFrame, int frames) {
        Engine::PointerEventData e = Press(from);
        for (int i = 0; i < frames; ++i) {
            e.position = e.position + perFrame;
            scroll->OnDrag(e);
            Step();
        }
        scroll->OnEndDrag(e);
    }

    void Wheel(Engine::Vector2 delta) {
        Engine::PointerEventData e;
        e.position = {200, 200};
        e.scrollDelta = delta;
        scroll->OnScroll(e);
    }

    Engine::Canvas* canvas = nullptr;
    ScrollRectEx* scroll = nullptr;
    Engine::RectTransform* viewport = nullptr;
    Engine::RectTransform* content = nullptr;
};

}  // namespace Framework::UI::Testing
