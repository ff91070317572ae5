/*
 * Builds the rating dialog as a complete overlay with its own canvas, and registers a builder for
 * it under a template name. Small helpers place objects, add centred texts and make tinted
 * buttons; the main builder puts a dim layer and a panel under the root and hangs the title, stars
 * and buttons on the panel. The dialog component sits on the root and is given references to the
 * stars, the buttons and the confirm text as they are made. The sprites and the font are only
 * passed through as pointers, never owned here.
 */
#include "content/sdk/RateUsContent.h"

#include <string>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "sdk/zentiq/RateUsStarDialog.h"

namespace Content {

namespace {

constexpr int kDialogSortingOrder = 1000;  // above the menus
constexpr float kStarSize = 80.0f;
constexpr float kStarGap = 16.0f;
constexpr float kStarsY = 20.0f;
constexpr float kCloseSize = 56.0f;

const Engine::Color kConfirmGreen{0.2f, 0.72f, 0.3f, 1.0f};
// Serves as the disabled tint, as the dialog's inactive rate colour and as the close button's
// normal tint, so a change here shows in all three.
const Engine::Color kDisabledGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The object must have a RectTransform: the cast gives null for any other transform, and the
// callers use the result directly.
Engine::RectTransform* Rect(Engine::SceneObject* o) { return dynamic_cast<Engine::RectTransform*>(o->GetTransform()); }

// Using one point for both anchors keeps the size fixed; position is then measured from that point
// of the parent.
void Place(Engine::SceneObject* o, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* r = Rect(o);
    r->SetAnchorMin(anchor);
    r->SetAnchorMax(anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
}

// The text gets a child object of its own because the buttons that use it already carry an Image
// as their graphic. It takes no raycasts, so clicks on the letters reach the button.
Engine::Text* Label(Engine::SceneObject* parent, const char* text, Engine::Vector2 size, int fontSize,
                    Engine::Font* font) {
    auto* o = Engine::SceneObject::Create("Text", parent->GetTransform(), true, true);
    Place(o, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto* label = o->AddComponent<Engine::Text>();
    if (font != nullptr) label->SetFont(font);
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->raycastTarget = false;
    return label;
}

// Normal, highlighted and selected share one tint, so hovering or selecting changes nothing
// visible; the pressed colour stays as the Button has it.
Engine::Button* TintedButton(Engine::SceneObject* o, Engine::Color normal) {
    auto* image = o->AddComponent<Engine::Image>();
    auto* button = o->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    button->colors.normalColor = normal;
    button->colors.highlightedColor = normal;
    button->colors.selectedColor = normal;
    button->colors.disabledColor = kDisabledGrey;
    return button;
}

}  // namespace

Engine::SceneObject* BuildRateUsStarDialogTemplate(Engine::Sprite* activeStar, Engine::Sprite* disabledStar,
                                                   Engine::Font* font) {
    auto* root = Engine::SceneObject::Create("RateUsStarDialog", nullptr, true, true);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kDialogSortingOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    // 1 scales by height alone: a screen 1080 high gives 1080 / 720 = 1.5, however wide it is.
    scaler->matchWidthOrHeight = 1.0f;

    // Made before the panel so that it draws behind it. Anchors at opposite corners with a zero
    // size delta make it fill the root at any resolution.
    auto* dim = Engine::SceneObject::Create("Dim", root->GetTransform(), true, true);
    Engine::RectTransform* dimRect = Rect(dim);
    dimRect->SetAnchorMin({0.0f, 0.0f});
    dimRect->SetAnchorMax({1.0f, 1.0f});
    dimRect->SetSizeDelta({0.0f, 0.0f});
    dim->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.6f));

    auto* panel = Engine::SceneObject::Create("Panel", root->GetTransform(), true, true);
    Place(panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {RateUsPanelWidth, RateUsPanelHeight});
    panel->AddComponent<Engine::Image>()->SetColor(Engine::Color::White());
    auto* title = Engine::SceneObject::Create("Title", panel->GetTransform(), true, true);
    Place(title, {0.5f, 0.5f}, {0.0f, 140.0f}, {RateUsPanelWidth, 60.0f});
    Label(title, "Like the game?", {RateUsPanelWidth, 60.0f}, 36, font)->SetColor(Engine::Color::Black());

    auto* dialog = root->AddComponent<ZentiqSDK::RateUsStarDialog>();
    dialog->innactiveRateButtonColor = kDisabledGrey;
    dialog->activeRateButtonColor = Engine::Color::White();
    // Pointers to the dialog's own fields let the loop fill them in order; index 0 is star1, the
    // leftmost.
    Engine::Ref<ZentiqSDK::RateUsStar>* stars[] = {&dialog->star1, &dialog->star2, &dialog->star3, &dialog->star4,
                                                   &dialog->star5};
    // 5 * 80 + 4 * 16 = 464, and the centres step by 96: -192, -96, 0, 96, 192. The row is thus
    // centred on the panel.
    const float rowWidth = 5.0f * kStarSize + 4.0f * kStarGap;
    for (int i = 0; i < 5; ++i) {
        auto* o = Engine::SceneObject::Create("Star" + std::to_string(i + 1), panel->GetTransform(), true, true);
        const float x = -rowWidth / 2.0f + kStarSize / 2.0f + static_cast<float>(i) * (kStarSize + kStarGap);
        Place(o, {0.5f, 0.5f}, {x, kStarsY}, {kStarSize, kStarSize});
        auto* image = o->AddComponent<Engine::Image>();
        image->SetSprite(disabledStar);
        auto* button = o->AddComponent<Engine::Button>();
        button->SetTargetGraphic(image);
        auto* star = o->AddComponent<ZentiqSDK::RateUsStar>();
        star->button = button;
        star->image = image;
        star->activeSprite = activeStar;
        star->disabledSprite = disabledStar;
        *stars[i] = star;
    }

    auto* confirm = Engine::SceneObject::Create("RateButton", panel->GetTransform(), true, true);
    Place(confirm, {0.5f, 0.5f}, {0.0f, RateUsConfirmY}, {RateUsConfirmWidth, RateUsConfirmHeight});
    dialog->rateUsTextButton = TintedButton(confirm, kConfirmGreen);
    dialog->rateUsText = Label(confirm, "Rate", {RateUsConfirmWidth, RateUsConfirmHeight}, 32, font);

    auto* close = Engine::SceneObject::Create("CloseButton", panel->GetTransform(), true, true);
    // Anchored to the panel's top right corner and moved in by half its size, 28 each way, so its
    // edges lie flush with the panel's.
    Place(close, {1.0f, 1.0f}, {-kCloseSize / 2.0f, -kCloseSize / 2.0f}, {kCloseSize, kCloseSize});
    dialog->closeButton = TintedButton(close, kDisabledGrey);
    Label(close, "X", {kCloseSize, kCloseSize}, 32, font);
    return root;
}

void RegisterRateUsTemplates(Engine::Sprite* activeStar, Engine::Sprite* disabledStar, Engine::Font* font) {
    // The captured pointers are used when the builder runs, not now, so the sprites and the font
    // must still be alive then.
    Engine::Templates::Register(RateUsStarDialogTemplate,
                                [activeStar, disabledStar, font] { return BuildRateUsStarDialogTemplate(activeStar, disabledStar, font); });
}

}  // namespace Content
