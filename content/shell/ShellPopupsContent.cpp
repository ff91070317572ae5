#include "content/shell/ShellPopupsContent.h"

#include "content/shell/ChallengeScreensContent.h"
#include "content/shell/MenuContent.h"
#include "content/shell/SkinsMenuContent.h"
#include "content/shell/RewardPopupsContent.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "shell/NotificationPopup.h"
#include "shell/PreloadingAdsPopup.h"
#include "shell/RewardedConfirmationPopup.h"
#include "shell/menu/ShopPopup.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermText.h"

namespace Content {

namespace {

// Above the menus; the advert overlay above everything of the shell.
constexpr int kShopSortingOrder = 800;
constexpr int kQuestionSortingOrder = 900;
constexpr int kNotificationSortingOrder = 950;
constexpr int kAdvertOverlaySortingOrder = 990;
constexpr float kPanelWidth = 640.0f;
constexpr float kPanelHeight = 320.0f;
// The message box holds up to seven lines of its text.
constexpr float kNoticeHeight = 420.0f;

const Engine::Color kButtonGreen{0.2f, 0.72f, 0.3f, 1.0f};
const Engine::Color kButtonGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Engine::Color kLoaderColor{0.95f, 0.75f, 0.1f, 1.0f};

Engine::RectTransform* Rect(Engine::SceneObject* o) { return dynamic_cast<Engine::RectTransform*>(o->GetTransform()); }

Engine::SceneObject* Child(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size) {
    auto* o = Engine::SceneObject::Create(name, parent->GetTransform(), true, true);
    Engine::RectTransform* r = Rect(o);
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return o;
}

Engine::SceneObject* Overlay(const char* name, int sortingOrder, float dim) {
    auto* root = Engine::SceneObject::Create(name, nullptr, true, true);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    // Half width, half height: a panel sized for landscape still fits a portrait screen.
    scaler->matchWidthOrHeight = 0.5f;
    auto* dimLayer = Engine::SceneObject::Create("Dim", root->GetTransform(), true, true);
    Engine::RectTransform* r = Rect(dimLayer);
    r->SetAnchorMin({0.0f, 0.0f});
    r->SetAnchorMax({1.0f, 1.0f});
    r->SetSizeDelta({0.0f, 0.0f});
    dimLayer->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, dim));  // blocks clicks below
    return root;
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

Engine::Button* TextButton(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size,
                           Engine::Color color, const std::string& text, Engine::Font* font, const char* term = nullptr) {
    auto* o = Child(name, parent, position, size);
    auto* image = o->AddComponent<Engine::Image>();
    image->SetColor(color);
    auto* button = o->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    button->colors.normalColor = Engine::Color::White();
    button->colors.highlightedColor = Engine::Color::White();
    button->colors.selectedColor = Engine::Color::White();
    Engine::Text* label = Label(Child("Text", o, {0.0f, 0.0f}, size), text, 30, font, Engine::Color::White());
    if (term != nullptr) label->GetSceneObject()->AddComponent<Shell::TermText>()->term = term;
    return button;
}

// A square with a notch: its turning shows.
Engine::SceneObject* Loader(Engine::SceneObject* parent, Engine::Vector2 position) {
    auto* loader = Child("Loader", parent, position, {64.0f, 64.0f});
    loader->AddComponent<Engine::Image>()->SetColor(kLoaderColor);
    Child("Notch", loader, {0.0f, 26.0f}, {14.0f, 14.0f})->AddComponent<Engine::Image>()->SetColor(Engine::Color::Black());
    return loader;
}

}  // namespace

Engine::SceneObject* BuildNotificationPopupTemplate(Engine::Font* font) {
    auto* root = Overlay("NotificationPopup", kNotificationSortingOrder, 0.6f);
    auto* panel = Child("Panel", root, {0.0f, 0.0f}, {kPanelWidth, kNoticeHeight});
    panel->AddComponent<Engine::Image>()->SetColor(Engine::Color::White());
    auto* popup = root->AddComponent<Shell::NotificationPopup>();
    popup->message = Label(Child("Message", panel, {0.0f, 55.0f}, {kPanelWidth - 60.0f, 270.0f}), "", 26, font,
                           Engine::Color::Black());
    popup->loadingAnimation = Loader(panel, {0.0f, -140.0f});
    popup->buttonOk = TextButton("ButtonOk", panel, {0.0f, -150.0f}, {200.0f, 72.0f}, kButtonGreen, "",
                                 font, Shell::ScriptTerms::OK)
                          ->GetSceneObject();
    return root;
}

Engine::SceneObject* BuildPreloadingAdsPopupTemplate() {
    auto* root = Overlay("PreloadingAdsPopup", kAdvertOverlaySortingOrder, 0.85f);
    Loader(root, {0.0f, 0.0f});
    root->AddComponent<Shell::PreloadingAdsPopup>();
    return root;
}

Engine::SceneObject* BuildRewardedConfirmationPopupTemplate(Engine::Font* font) {
    auto* root = Overlay("RewardedConfirmationPopup", kQuestionSortingOrder, 0.6f);
    auto* panel = Child("Panel", root, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight});
    panel->AddComponent<Engine::Image>()->SetColor(Engine::Color::White());
    auto* popup = root->AddComponent<Shell::RewardedConfirmationPopup>();
    popup->message = Label(Child("Message", panel, {0.0f, 50.0f}, {kPanelWidth - 60.0f, 160.0f}), "", 30, font,
                           Engine::Color::Black());
    popup->watchButton = TextButton("ButtonWatch", panel, {0.0f, -100.0f}, {240.0f, 72.0f}, kButtonGreen, "",
                                    font, Shell::ScriptTerms::WATCH);
    popup->closeButton = TextButton("ButtonClose", panel, {kPanelWidth / 2.0f - 36.0f, kPanelHeight / 2.0f - 36.0f},
                                    {56.0f, 56.0f}, kButtonGrey, "X", font);
    return root;
}

Engine::SceneObject* BuildShopPopupTemplate(Engine::Font* font) {
    auto* root = Overlay("ShopPopup", kShopSortingOrder, 0.6f);
    root->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 0.0f;  // the panel fits a tall screen too
    auto* panel = Child("Panel", root, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight + 40.0f});
    panel->AddComponent<Engine::Image>()->SetColor(Engine::Color::White());
    auto* shop = root->AddComponent<Shell::ShopPopup>();
    Engine::Text* help = Label(Child("Help", panel, {0.0f, 70.0f}, {kPanelWidth - 60.0f, 140.0f}), "", 28, font,
                               Engine::Color::Black());
    help->GetSceneObject()->AddComponent<Shell::TermText>()->term = Shell::ScriptTerms::HORNS_HELP;

    auto* freeObject = Child("FreeCoins", panel, {0.0f, -90.0f}, {300.0f, 96.0f});
    auto* image = freeObject->AddComponent<Engine::Image>();
    image->SetColor(kButtonGreen);
    auto* button = freeObject->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    button->colors.disabledColor = kButtonGrey;
    auto* free = freeObject->AddComponent<Shell::FreeCoinsButton>();
    free->button = button;
    auto* ready = Child("Ready", freeObject, {0.0f, 0.0f}, {300.0f, 96.0f});
    free->activeButtonBadge = ready;
    free->numHornsText = Label(Child("Horns", ready, {-30.0f, 0.0f}, {160.0f, 80.0f}), "", 40, font, Engine::Color::White());
    Child("Icon", ready, {70.0f, 0.0f}, {44.0f, 44.0f})->AddComponent<Engine::Image>()->SetColor(kLoaderColor);
    auto* waiting = Child("TimerBadge", freeObject, {0.0f, 0.0f}, {300.0f, 96.0f});
    free->timerBadge = waiting;
    free->timerText = Label(Child("Timer", waiting, {0.0f, 0.0f}, {280.0f, 80.0f}), "", 36, font, Engine::Color::White());
    waiting->SetActive(false);
    shop->freeCoinsButton = free;
    shop->closeButton = TextButton("ButtonClose", panel, {kPanelWidth / 2.0f - 36.0f, (kPanelHeight + 40.0f) / 2.0f - 36.0f},
                                   {56.0f, 56.0f}, kButtonGrey, "X", font);
    return root;
}

void RegisterShellPopupTemplates(Engine::Font* font) {
    Engine::Templates::Register(ShopPopupTemplate, [font] { return BuildShopPopupTemplate(font); });
    Engine::Templates::Register(SkinsMenuTemplate, [font] { return BuildSkinsMenuTemplate(font); });
    RegisterChallengeScreenTemplates(font);
    Engine::Templates::Register(NotificationPopupTemplate, [font] { return BuildNotificationPopupTemplate(font); });
    Engine::Templates::Register(PreloadingAdsPopupTemplate, [] { return BuildPreloadingAdsPopupTemplate(); });
    Engine::Templates::Register(RewardedConfirmationPopupTemplate,
                                [font] { return BuildRewardedConfirmationPopupTemplate(font); });
    RegisterMenuTemplates(font);
    RegisterRewardPopupTemplates(font);
}

}  // namespace Content
