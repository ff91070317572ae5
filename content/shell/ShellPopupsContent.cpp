/*
 * Builds the object trees of the shell's notification, advert, question and shop popups in code
 * and registers the builders under their template names. Each builder starts from a full-screen
 * overlay at its own sorting order, hangs the visible parts below it and puts the popup's
 * component on the root. Where the component has to reach a label, button or badge, the builder
 * stores the new child in one of its fields, so layout and wiring change together. Click handlers
 * are not attached here. The registered functions run a builder later and hold just a pointer to
 * the font, so the font has to outlive them.
 */
#include "content/shell/ShellPopupsContent.h"

#include "content/shell/ChallengeScreensContent.h"
#include "content/shell/MenuContent.h"
#include "content/shell/SkinsMenuContent.h"
#include "content/shell/RewardPopupsContent.h"
#include "content/shell/UiBuilders.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "shell/NotificationPopup.h"
#include "shell/PreloadingAdsPopup.h"
#include "shell/RewardedConfirmationPopup.h"
#include "shell/menu/ShopPopup.h"
#include "shell/terms/ScriptLocalization.h"

namespace Content {

using namespace Ui;

namespace {

// Above the menus; the advert overlay above everything of the shell.
constexpr int kShopSortingOrder = 800;
// A higher order lies on top: a question at 900 covers the shop at 800 it may be asked from, and a
// message at 950 covers both.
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

// A square with a notch: its turning shows.
Engine::SceneObject* Loader(Engine::SceneObject* parent, Engine::Vector2 position) {
    // The notch is centred 26 above the middle of the 64-unit square, so it spans 19 to 33 and
    // breaks the upper edge at 32. Without an off-centre mark a quarter turn would look like no
    // turn.
    auto* loader = Child("Loader", parent, position, {64.0f, 64.0f});
    loader->AddComponent<Engine::Image>()->SetColor(kLoaderColor);
    Child("Notch", loader, {0.0f, 26.0f}, {14.0f, 14.0f})->AddComponent<Engine::Image>()->SetColor(Engine::Color::Black());
    return loader;
}

}  // namespace

Engine::SceneObject* BuildNotificationPopupTemplate(Engine::Font* font) {
    auto* root = Overlay("NotificationPopup", kNotificationSortingOrder, 0.6f);
    auto* panel = Panel(root, {kPanelWidth, kNoticeHeight}, Engine::Color::White());
    auto* popup = root->AddComponent<Shell::NotificationPopup>();
    // The text starts empty and is filled when the popup is shown. Its box spans -80 to 190 in a
    // panel that reaches from -210 to 210, which keeps it clear of the loader and the button
    // below.
    popup->message = Label(Child("Message", panel, {0.0f, 55.0f}, {kPanelWidth - 60.0f, 270.0f}), "", 26, font,
                           Engine::Color::Black());
    popup->loadingAnimation = Loader(panel, {0.0f, -140.0f});
    // This field keeps the button's object, not the Button component as the other popups' button
    // fields do, so code that wants onClick has to get the component first.
    popup->buttonOk =
        TextButton("ButtonOk", panel, {0.0f, -150.0f}, {200.0f, 72.0f}, kButtonGreen, font, Shell::ScriptTerms::OK)
            ->GetSceneObject();
    return root;
}

Engine::SceneObject* BuildPreloadingAdsPopupTemplate() {
    auto* root = Overlay("PreloadingAdsPopup", kAdvertOverlaySortingOrder, 0.85f);
    // The loader hangs on the overlay itself, without a panel, and no field of the popup is
    // pointed at it. With no text to draw, this builder needs no font.
    Loader(root, {0.0f, 0.0f});
    root->AddComponent<Shell::PreloadingAdsPopup>();
    return root;
}

Engine::SceneObject* BuildRewardedConfirmationPopupTemplate(Engine::Font* font) {
    auto* root = Overlay("RewardedConfirmationPopup", kQuestionSortingOrder, 0.6f);
    auto* panel = Panel(root, {kPanelWidth, kPanelHeight}, Engine::Color::White());
    auto* popup = root->AddComponent<Shell::RewardedConfirmationPopup>();
    popup->message = Label(Child("Message", panel, {0.0f, 50.0f}, {kPanelWidth - 60.0f, 160.0f}), "", 30, font,
                           Engine::Color::Black());
    popup->watchButton = TextButton("ButtonWatch", panel, {0.0f, -100.0f}, {240.0f, 72.0f}, kButtonGreen, font,
                                    Shell::ScriptTerms::WATCH);
    // Half the panel less 36 gives the centre (284, 124); the 56-unit square then ends 8 units
    // short of the panel's right and top edges. The X is passed as plain text with a null term.
    popup->closeButton = TextButton("ButtonClose", panel, {kPanelWidth / 2.0f - 36.0f, kPanelHeight / 2.0f - 36.0f},
                                    {56.0f, 56.0f}, kButtonGrey, font, nullptr, "X");
    return root;
}

Engine::SceneObject* BuildShopPopupTemplate(Engine::Font* font) {
    auto* root = Overlay("ShopPopup", kShopSortingOrder, 0.6f);
    // Zero scales by width alone: on a 720x1280 screen the factor is 720 / 1280 = 0.5625, and the
    // 640-unit panel takes 360 of the 720 pixels.
    root->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 0.0f;  // the panel fits a tall screen too
    auto* panel = Panel(root, {kPanelWidth, kPanelHeight + 40.0f}, Engine::Color::White());
    auto* shop = root->AddComponent<Shell::ShopPopup>();
    TermLabel(Child("Help", panel, {0.0f, 70.0f}, {kPanelWidth - 60.0f, 140.0f}), Shell::ScriptTerms::HORNS_HELP, 28,
              font, Engine::Color::Black());

    auto* freeObject = Child("FreeCoins", panel, {0.0f, -90.0f}, {300.0f, 96.0f});
    auto* image = freeObject->AddComponent<Engine::Image>();
    image->SetColor(kButtonGreen);
    auto* button = freeObject->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    button->colors.disabledColor = kButtonGrey;
    auto* free = freeObject->AddComponent<Shell::FreeCoinsButton>();
    free->button = button;
    // Ready and TimerBadge are two faces of one button, the same size in the same place, so just
    // one of them may be active at a time. The template starts on the ready face.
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
                                   {56.0f, 56.0f}, kButtonGrey, font, nullptr, "X");
    return root;
}

// The lambdas copy the font pointer, and a null one is passed on to the builders as it is. The
// calls to the other register functions make this the single entry for those templates too.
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
