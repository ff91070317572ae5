#include "content/shell/SkinsMenuContent.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "arena/legacy/Snake.h"
#include "arena/legacy/SnakeRenderer.h"
#include "content/shell/UiBuilders.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "shell/skins/SkinsMenu2.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermText.h"
#include "ui/ScrollRectEx.h"
#include "ui/ScrollSnap.h"

namespace Content {

namespace {

using Ui::Child;

constexpr int kMenuSortingOrder = 500;
const Engine::Color kBackground{0.12f, 0.16f, 0.22f, 1.0f};
const Engine::Color kSlot{1.0f, 1.0f, 1.0f, 0.08f};
const Engine::Color kGreen{0.2f, 0.72f, 0.3f, 1.0f};
const Engine::Color kBlue{0.2f, 0.45f, 0.9f, 1.0f};
const Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Engine::Color kHorn{0.95f, 0.75f, 0.1f, 1.0f};

Engine::Text* Label(Engine::SceneObject* o, int fontSize, Engine::Font* font, const char* term = nullptr) {
    auto* label = o->AddComponent<Engine::Text>();
    if (font != nullptr) label->SetFont(font);
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Engine::Color::White());
    label->raycastTarget = false;
    if (term != nullptr) o->AddComponent<Shell::TermText>()->term = term;
    return label;
}

// The menu wires each button to its handler when it is first made (a copy of
// this template gets its own).
Engine::SceneObject* Button(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size,
                            Engine::Color color) {
    auto* o = Child(name, parent, position, size);
    auto* image = o->AddComponent<Engine::Image>();
    image->SetColor(color);
    auto* button = o->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    return o;
}

// A price or advert counter: coloured or grey, a label and an icon in a row.
Shell::SelectSkinButton* CounterButton(const char* name, Engine::SceneObject* parent, Engine::Vector2 position,
                                       Engine::Color color, Engine::Font* font) {
    const Engine::Vector2 size{240.0f, 84.0f};
    Engine::SceneObject* o = Button(name, parent, position, size, Engine::Color(1, 1, 1, 0));
    auto* counter = o->AddComponent<Shell::SelectSkinButton>();
    auto* normal = Child("Normal", o, {0, 0}, size);
    normal->AddComponent<Engine::Image>()->SetColor(color);
    auto* grey = Child("Greyscale", o, {0, 0}, size);
    grey->AddComponent<Engine::Image>()->SetColor(kGrey);
    auto* row = Child("Row", o, {0, 0}, size);
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    layout->SetSpacing(10.0f);
    counter->_text = Label(Child("Text", row, {0, 0}, {150.0f, 70.0f}), 34, font);
    auto* icon = Child("Icon", row, {0, 0}, {44.0f, 44.0f});
    icon->AddComponent<Engine::Image>()->SetColor(kHorn);
    counter->_normalBackground = normal;
    counter->_greyscaleBackground = grey;
    counter->_icon = icon;
    counter->_horizontalLayout = layout;
    return counter;
}

// The sprites of the skins drawn without a texture: a white disc that each
// body part tints with its skin's colour, and the head's eyes, looking along +x.
struct PreviewArt : Ui::DrawnSprites {
    Engine::Sprite* disc = nullptr;
    Engine::Sprite* eyes = nullptr;
};

class PreviewArtHolder : public Engine::Behaviour {
    SA_COMPONENT(PreviewArtHolder, "Content.SkinsPreviewArtHolder", Engine::Behaviour)

public:
    PreviewArtHolder() = default;
    PreviewArtHolder(const PreviewArtHolder&) = default;
    std::shared_ptr<PreviewArt> art;
};

// Made once for the process's skins menus; kept alive by their templates.
std::shared_ptr<PreviewArt> SharedPreviewArt() {
    static std::weak_ptr<PreviewArt> shared;
    std::shared_ptr<PreviewArt> art = shared.lock();
    if (art) return art;
    art = std::make_shared<PreviewArt>();
    // Edges eased over the outer tenth, so that the overlapping parts blend.
    auto Disc = [](float d, float radius) { return Engine::Mathf::Clamp01((radius - d) / (radius * 0.1f)); };
    auto Alpha = [](float a) { return static_cast<std::uint8_t>(std::lround(a * 255.0f)); };
    art->disc = art->Draw("skins_preview_part", 64, 64.0f, [&](float u, float v) {
        return Engine::Color32{255, 255, 255, Alpha(Disc(std::sqrt(u * u + v * v), 1.0f))};
    });
    art->eyes = art->Draw("skins_preview_eyes", 64, 64.0f, [&](float u, float v) {
        for (const float side : {-0.4f, 0.4f}) {
            const float du = u - 0.35f, dv = v - side;
            const float pupil = Disc(std::sqrt((du - 0.07f) * (du - 0.07f) + dv * dv), 0.1f);
            const float ball = Disc(std::sqrt(du * du + dv * dv), 0.22f);
            if (pupil > 0.0f) return Engine::Color32{20, 20, 20, 255};
            if (ball > 0.0f) return Engine::Color32{255, 255, 255, Alpha(ball)};
        }
        return Engine::Color32{0, 0, 0, 0};
    });
    shared = art;
    return art;
}

Engine::SceneObject* SpriteTemplate(const char* name, Engine::SceneObject* parent, Engine::Sprite* sprite) {
    auto* o = Engine::SceneObject::Create(name, parent->GetTransform(), false);
    o->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
    return o;
}

}  // namespace

Engine::SceneObject* BuildSkinsMenuTemplate(Engine::Font* font) {
    auto* root = Engine::SceneObject::Create("SkinsMenu2", nullptr, true, true);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kMenuSortingOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.0f;  // by width: the buttons' row fits a tall screen
    auto* menu = root->AddComponent<Shell::SkinsMenu2>();

    // The previews' camera paints the background and sees only the preview layer, in screen pixels.
    auto* cameraObject = Engine::SceneObject::Create("PreviewCamera", root->GetTransform(), false);
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetBackgroundColor(kBackground);
    camera->SetCullingMask(1 << Shell::SkinsMenu2::PreviewLayer);
    camera->SetDepth(50.0f);
    menu->uiCamera = camera;

    Label(Child("Title", root, {0.0f, 300.0f}, {800.0f, 80.0f}), 48, font, Shell::ScriptTerms::SELECT_SKIN);

    // The carousel: slots in a row, one centred.
    auto* carousel = Child("Carousel", root, {0.0f, 40.0f}, {1100.0f, 420.0f}, false);
    auto* content = Child("Content", carousel, {0.0f, 0.0f}, {1100.0f, 420.0f});
    auto* scroll = carousel->AddComponent<Framework::UI::ScrollRectEx>();
    scroll->m_Horizontal = true;
    scroll->m_Vertical = false;
    scroll->SetContent(content->GetRectTransform());
    menu->scrollSnap = carousel->AddComponent<Framework::UI::ScrollSnap>();
    carousel->SetActive(true);
    menu->contentContainer = content->GetRectTransform();

    auto* slot = Child("SlotTemplate", root, {0.0f, 0.0f}, {240.0f, 0.0f}, false);
    slot->GetRectTransform()->SetAnchorMin({0.5f, 0.0f});
    slot->GetRectTransform()->SetAnchorMax({0.5f, 1.0f});
    slot->AddComponent<Engine::Image>()->SetColor(kSlot);
    auto* slotComponent = slot->AddComponent<Shell::SkinSlot>();
    auto* lock = Child("Lock", slot, {80.0f, 170.0f}, {56.0f, 56.0f});
    lock->AddComponent<Engine::Image>()->SetColor(kGrey);
    Child("Shackle", lock, {0.0f, 30.0f}, {34.0f, 18.0f})->AddComponent<Engine::Image>()->SetColor(kGrey);
    slotComponent->lockIcon = lock->GetRectTransform();
    menu->skinSlotTemplate = slotComponent;
    menu->_lockIconsContainer = Child("LockIcons", root, {0.0f, 0.0f}, {0.0f, 0.0f})->GetRectTransform();

    auto* snake = Engine::SceneObject::Create("PreviewSnakeTemplate", root->GetTransform(), false);
    menu->_snakeTemplate = snake->AddComponent<Arena::Snake>();
    // A preview's links, in slot units: its body is drawn along 0.9 of its 32
    // links of 25 x 0.375, 270 up from its head 130 under the slot's middle, so
    // that the body and its 100-wide rounded ends stay inside the 420-tall slot.
    menu->snakePhysSize = 0.375f;
    // The skins drawn as sprites are seen by the previews' camera too.
    auto* renderer = Engine::SceneObject::Create("PreviewRenderer", root->GetTransform(), false);
    renderer->SetLayer(Shell::SkinsMenu2::PreviewLayer);
    auto* previews = renderer->AddComponent<Arena::SnakeRenderer>();
    std::shared_ptr<PreviewArt> art = SharedPreviewArt();
    root->AddComponent<PreviewArtHolder>()->art = art;
    previews->snakePartTemplate = SpriteTemplate("PartTemplate", root, art->disc);
    previews->eyesTemplate = SpriteTemplate("EyesTemplate", root, art->eyes);
    menu->snakeRenderer = previews;
    renderer->SetActive(true);

    auto* controls = Child("Controls", root, {0.0f, -270.0f}, {1100.0f, 120.0f});
    menu->_linkedMenuControls = controls;
    menu->selectSkinButton = CounterButton("Price", controls, {-260.0f, 0.0f}, kGreen, font);
    menu->watchAdButton = CounterButton("Adverts", controls, {0.0f, 0.0f}, kBlue, font);
    auto* use = Button("Use", controls, {0.0f, 0.0f}, {240.0f, 84.0f}, kGreen);
    menu->useButton = use;
    menu->useButtonText = Label(Child("Text", use, {0, 0}, {220.0f, 70.0f}), 36, font);
    auto* hats = Button("Hats", controls, {300.0f, 0.0f}, {180.0f, 84.0f}, kBlue);
    menu->hatsButton = hats;
    // A hat for an icon: a brim and a crown.
    Child("Brim", hats, {0.0f, -18.0f}, {90.0f, 12.0f})->AddComponent<Engine::Image>()->SetColor(kHorn);
    Child("Crown", hats, {0.0f, 6.0f}, {50.0f, 40.0f})->AddComponent<Engine::Image>()->SetColor(kHorn);
    auto* close = Button("ButtonClose", root, {580.0f, 300.0f}, {64.0f, 64.0f}, kGrey);
    menu->closeButton = close->GetComponent<Engine::Button>();
    Label(Child("Text", close, {0, 0}, {60.0f, 60.0f}), 34, font)->SetText("X");
    return root;
}

}  // namespace Content
