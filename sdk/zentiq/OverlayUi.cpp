/*
 * Builds overlay UI from code: each builder creates a child object, places its rectangle, adds the
 * component and returns it for further changes. MakeButton is put together from MakePanel and
 * MakeLabel, and FindButton later finds such a button by its object name. Nothing is kept here
 * between calls; the objects belong to the scene.
 */
#include "sdk/zentiq/OverlayUi.h"

#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Font.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace ZentiqSDK::OverlayUi {

namespace {

// With the anchors on the parent's corners, the size delta is the difference from the parent's
// size, so zero fills it exactly and follows its changes.
void Stretch(Engine::RectTransform& rt) {
    rt.SetAnchorMin({0.0f, 0.0f});
    rt.SetAnchorMax({1.0f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    rt.SetAnchoredPosition({0.0f, 0.0f});
}

// Both anchors meet in the parent's middle, so the size delta is the size itself. The central
// pivot makes the position that of the centre: {0, 100} lies 100 units above the middle.
void Centre(Engine::RectTransform& rt, Engine::Vector2 centre, Engine::Vector2 size) {
    rt.SetAnchorMin({0.5f, 0.5f});
    rt.SetAnchorMax({0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
}

Engine::SceneObject* Child(Engine::Transform* parent, std::string_view name) {
    return Engine::SceneObject::Create(std::string(name), parent, true, true);
}

}  // namespace

Engine::Canvas* MakeCanvas(Engine::SceneObject& root, int sortingOrder) {
    auto* canvas = root.AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortingOrder;
    auto* scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    // Weighs width and height equally. A 2560 x 1440 screen is twice the reference both ways, so
    // one unit covers two pixels.
    scaler->matchWidthOrHeight = 0.5f;
    return canvas;
}

Engine::Image* MakeDim(Engine::Transform* parent, float alpha) {
    Engine::SceneObject* o = Child(parent, "Dim");
    Stretch(*o->GetRectTransform());
    auto* image = o->AddComponent<Engine::Image>();
    image->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, alpha));
    image->raycastTarget = true;
    return image;
}

Engine::Image* MakePanel(Engine::Transform* parent, std::string_view name, Engine::Vector2 centre,
                         Engine::Vector2 size, Engine::Color color) {
    Engine::SceneObject* o = Child(parent, name);
    Centre(*o->GetRectTransform(), centre, size);
    auto* image = o->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

Engine::Text* MakeLabel(Engine::Transform* parent, std::string_view text, int fontSize, Engine::Color color) {
    Engine::SceneObject* o = Child(parent, "Label");
    Stretch(*o->GetRectTransform());
    auto* label = o->AddComponent<Engine::Text>();
    label->SetFont(Engine::Font::GetDefault());
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    // The label covers its whole parent, so it must let touches through to the button it lies on.
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

Engine::Button* MakeButton(Engine::Transform* parent, std::string_view name, std::string_view label,
                           Engine::Vector2 centre, Engine::Vector2 size, Engine::Color color) {
    Engine::Image* background = MakePanel(parent, name, centre, size, color);
    // The button sits on the panel's own object, which carries `name`; that is the name FindButton
    // compares, not the label's text.
    auto* button = background->GetSceneObject()->AddComponent<Engine::Button>();
    MakeLabel(background->GetTransform(), label, 28, Engine::Color::White());
    return button;
}

Engine::Button* FindButton(Engine::SceneObject& root, std::string_view name) {
    std::vector<Engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (Engine::Button* b : buttons) {
        // With duplicate names the first in the collected order wins.
        if (b->GetSceneObject()->Name() == name) return b;
    }
    return nullptr;
}

}  // namespace ZentiqSDK::OverlayUi
