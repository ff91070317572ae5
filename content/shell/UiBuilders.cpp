/*
 * Builds UI objects in code from small functions that stack on one another. Child and Stretched
 * create an object and set its rect, Box and the label functions add the visible component to an
 * object that already exists, and the button functions combine the two steps. The functions that
 * create something return the new object or component, so a caller can hang further pieces under
 * it or adjust it. OverlayCanvas makes the parentless root that the rest hangs from; every other
 * parent is dereferenced unchecked and must not be null.
 */
#include "content/shell/UiBuilders.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "shell/terms/TermText.h"

namespace Content::Ui {

namespace {

// Under an OverlayCanvas root, positions and sizes count in these units, not in screen pixels.
constexpr Engine::Vector2 kReferenceResolution{1280.0f, 720.0f};
constexpr int kButtonFontSize = 30;

}  // namespace

Engine::SceneObject* Child(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size,
                           bool active) {
    auto* o = Engine::SceneObject::Create(name, parent->GetTransform(), active, true);
    Engine::RectTransform* r = o->GetRectTransform();
    // Both anchors sit on one point, so the size delta is the child's whole size and does not
    // follow the parent's.
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return o;
}

Engine::SceneObject* Stretched(const char* name, Engine::SceneObject* parent) {
    auto* o = Engine::SceneObject::Create(name, parent->GetTransform(), true, true);
    Engine::RectTransform* r = o->GetRectTransform();
    // The anchors are the parent's opposite corners, so a zero size delta means exactly the
    // parent's size, and the child follows when that changes.
    r->SetAnchorMin({0.0f, 0.0f});
    r->SetAnchorMax({1.0f, 1.0f});
    r->SetSizeDelta({0.0f, 0.0f});
    return o;
}

Engine::SceneObject* OverlayCanvas(const char* name, int sortingOrder) {
    auto* root = Engine::SceneObject::Create(name, nullptr, true, true);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReferenceResolution;
    scaler->matchWidthOrHeight = 0.5f;
    return root;
}

Engine::SceneObject* Overlay(const char* name, int sortingOrder, float dim) {
    auto* root = OverlayCanvas(name, sortingOrder);
    // Added before the caller's own pieces, so panels built on the returned root come after it.
    Box(Stretched("Dim", root), Engine::Color(0.0f, 0.0f, 0.0f, dim));
    return root;
}

Engine::SceneObject* Panel(Engine::SceneObject* parent, Engine::Vector2 size, Engine::Color color) {
    auto* panel = Child("Panel", parent, {0.0f, 0.0f}, size);
    Box(panel, color);
    return panel;
}

Engine::Image* Box(Engine::SceneObject* o, Engine::Color color) {
    auto* image = o->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

Engine::Text* Label(Engine::SceneObject* o, const std::string& text, int fontSize, Engine::Font* font, Engine::Color color) {
    auto* label = o->AddComponent<Engine::Text>();
    if (font != nullptr) label->SetFont(font);
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->raycastTarget = false;
    return label;
}

Engine::Text* TermLabel(Engine::SceneObject* o, const char* term, int fontSize, Engine::Font* font, Engine::Color color) {
    // The text starts empty because the words come from the TermText component, which is given the
    // term here.
    Engine::Text* label = Label(o, "", fontSize, font, color);
    o->AddComponent<Shell::TermText>()->term = term;
    return label;
}

void KeepOwnColour(Engine::Button* button) {
    // White is the neutral tint, so a green image stays green. Only these three states are set;
    // the rest of the button's colours stay as constructed.
    button->colors.normalColor = Engine::Color::White();
    button->colors.highlightedColor = Engine::Color::White();
    button->colors.selectedColor = Engine::Color::White();
}

Engine::Button* TintedButton(const char* name, Engine::SceneObject* parent, Engine::Vector2 position,
                             Engine::Vector2 size, Engine::Color color) {
    auto* o = Child(name, parent, position, size);
    // The image has to exist before the button can take it as its target graphic.
    auto* image = Box(o, color);
    auto* button = o->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    KeepOwnColour(button);
    return button;
}

Engine::Text* ButtonText(Engine::SceneObject* button, Engine::Vector2 size, const char* term, const std::string& text,
                         int fontSize, Engine::Font* font) {
    auto* face = Child("Text", button, {0.0f, 0.0f}, size);
    // A term wins over `text`, which is then ignored.
    if (term != nullptr) return TermLabel(face, term, fontSize, font);
    return Label(face, text, fontSize, font);
}

Engine::Button* TextButton(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size,
                           Engine::Color color, Engine::Font* font, const char* term, const std::string& text) {
    Engine::Button* button = TintedButton(name, parent, position, size, color);
    ButtonText(button->GetSceneObject(), size, term, text, kButtonFontSize, font);
    return button;
}

}  // namespace Content::Ui
