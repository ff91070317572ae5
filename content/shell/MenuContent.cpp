/*
 * Builds the main, settings, credits and effects-question menus in code and registers them as
 * templates. Each builder starts from MenuRoot, which gives it a canvas, a backdrop, a safe-area
 * panel and a hold on the shared drawn art, then adds the menu component and fills that
 * component's references as the children are made. Buttons carry a MenuButton with an action and a
 * target, so the component has to exist before its buttons. In the main menu a layout component
 * moves the listed items between their landscape and portrait places.
 */
#include "content/shell/MenuContent.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/shell/ChallengeScreensContent.h"
#include "content/shell/MenuButton.h"
#include "content/shell/UiBuilders.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/view/SafeArea.h"
#include "shell/LoadingScreen.h"
#include "shell/challenges/ChallengeWidgets.h"
#include "shell/menu/AskEnableKraxEffects.h"
#include "shell/menu/CreditsMenu.h"
#include "shell/menu/HornsPanel.h"
#include "shell/menu/MainMenu.h"
#include "shell/menu/PlayerName.h"
#include "shell/menu/SettingsMenu.h"
#include "shell/menu/SwitchableButton.h"
#include "shell/skins/SkinsDb.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermText.h"
#include "ui/SpritesAnimation.h"
#include "ui/UISpline.h"

namespace Content {

// The stand-in art of the menus, shared by a template and its copies; it goes
// with the last of them.
struct MenuArt : Ui::DrawnSprites {
    // Templates hand out plain references to this material, so it lives only as long as some
    // MenuArtHolder keeps the art.
    std::unique_ptr<Engine::Material> snakeMaterial;
    Engine::Sprite* spiral = nullptr;
    Engine::Sprite* horn = nullptr;
    Engine::Sprite* spinner = nullptr;
    std::vector<Engine::Sprite*> decor;
};

// Copying the component copies the shared pointer, so a menu made from a template becomes one more
// owner of the art and can outlive that template.
class MenuArtHolder : public Engine::Behaviour {
    SA_COMPONENT(MenuArtHolder, "Content.MenuArtHolder", Engine::Behaviour)

public:
    MenuArtHolder() = default;
    MenuArtHolder(const MenuArtHolder&) = default;
    std::shared_ptr<MenuArt> art;
};

// Places its items for the canvas's orientation whenever that changes.
class MenuOrientationLayout : public Engine::Behaviour {
    SA_COMPONENT(MenuOrientationLayout, "Content.MenuOrientationLayout", Engine::Behaviour)

public:
    MenuOrientationLayout() = default;
    MenuOrientationLayout(const MenuOrientationLayout&) = default;

    // The three lists run in parallel: entry i of each belongs to the same item. Place() adds to
    // all three at once, and anything else that fills them must do the same, as Apply() indexes
    // the positions by the item's number.
    std::vector<Engine::Ref<Engine::RectTransform>> items;
    std::vector<Engine::Vector2> landscape;
    std::vector<Engine::Vector2> portrait;

    // The references sit in a vector, so they are handed to the remapper here. Otherwise the
    // layout of a copied menu would go on moving the template's items.
    void VisitRefs(Engine::RefRemapper& remapper) override {
        Behaviour::VisitRefs(remapper);
        remapper.Remap(items);
    }

protected:
    // Forced, because a copy also takes over _applied and may have been resized while disabled, so
    // the remembered value cannot be relied on.
    void OnEnable() override { Apply(true); }
    // Checked each frame but cheap: unless the orientation has flipped, Apply() returns after one
    // comparison.
    void LateUpdate() override { Apply(false); }

private:
    void Apply(bool force) {
        Engine::RectTransform* root = GetSceneObject()->GetRectTransform();
        if (root == nullptr) return;
        const Engine::Rect r = root->GetRect();
        // 2 is portrait and 1 landscape. A square rectangle counts as landscape, since its height
        // is not greater than its width.
        const int orientation = r.height > r.width ? 2 : 1;
        if (!force && orientation == _applied) return;
        _applied = orientation;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // An item that is gone is skipped, and the others keep their own index.
            if (Engine::RectTransform* item = items[i].Get()) {
                item->SetAnchoredPosition(orientation == 2 ? portrait[i] : landscape[i]);
            }
        }
    }
    // 0 means that nothing has been applied yet; it matches neither orientation.
    int _applied = 0;
};

using namespace Ui;

namespace {

const Engine::Color kBackdrop{0.12f, 0.1f, 0.2f, 1.0f};
const Engine::Color kPanel{0.2f, 0.18f, 0.32f, 0.92f};
const Engine::Color kPlay{0.2f, 0.72f, 0.3f, 1.0f};
const Engine::Color kBigger{0.95f, 0.6f, 0.1f, 1.0f};
const Engine::Color kRowButton{0.32f, 0.36f, 0.62f, 1.0f};
const Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Shared by the menus built here; the effects question adds to it to lie on top.
constexpr int kMenuSortingOrder = 100;

// Clamps each channel to 0..1 before scaling, so a value out of range cannot wrap round in the
// byte. 0.5 becomes 127.5 and is rounded to 128.
Engine::Color32 C32(float r, float g, float b, float a) {
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f)); };
    return {q(r), q(g), q(b), q(a)};
}

// Draws the pictures from formulas, so the menus need no image files. The formulas take u and v as
// distances from the middle of the picture, with the edges near -1 and 1.
std::shared_ptr<MenuArt> MakeArt() {
    auto art = std::make_shared<MenuArt>();
    const float pi = 3.14159265f;
    art->spiral = art->Draw("menu_spiral", 256, 100.0f, [&](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        if (r > 1.0f) return C32(0, 0, 0, 0);
        const float a = std::atan2(v, u);
        // The angle adds -2 to 2 and the radius 0 to 3; the 8 keeps the sum positive, as fmod
        // would otherwise return negative values. At angle 0 and radius 0.2 the sum is 8.6, which
        // leaves 0.6 and gives the darker colour. The factor 4 makes four arms, and being whole it
        // lets them meet without a seam where the angle jumps from pi to -pi.
        const float arm = std::fmod(a / (2.0f * pi) * 4.0f + r * 3.0f + 8.0f, 1.0f);
        return arm < 0.5f ? C32(0.45f, 0.25f, 0.7f, 0.5f) : C32(0.25f, 0.15f, 0.45f, 0.5f);
    });
    art->horn = art->Draw("menu_horn", 64, 100.0f, [](float u, float v) {
        // A curved horn: a band of a ring, widening toward one end.
        const float cx = u + 0.3f, cy = v + 0.6f;
        const float r = std::sqrt(cx * cx + cy * cy);
        // The half width of the band grows from 0.12 at the left edge to 0.37 at the right. The
        // ring has its centre at (-0.3, -0.6) and a radius of 0.95, and the picture cuts it into a
        // horn.
        const float width = 0.12f + 0.25f * (u + 1.0f) * 0.5f;
        return (std::fabs(r - 0.95f) < width && v > -0.9f) ? C32(0.95f, 0.85f, 0.6f, 1) : C32(0, 0, 0, 0);
    });
    art->spinner = art->Draw("menu_spinner", 64, 100.0f, [&](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        // Shifted to 0..2 pi so that it can serve as the opacity: the ring goes from clear to
        // solid in one turn, and the hard edge between the two makes its rotation visible.
        const float a = std::atan2(v, u) + pi;
        return (r > 0.6f && r < 0.95f) ? C32(0.95f, 0.75f, 0.1f, a / (2.0f * pi)) : C32(0, 0, 0, 0);
    });
    art->decor.push_back(art->Draw("menu_decor_disc", 48, 100.0f, [](float u, float v) {
        return u * u + v * v < 0.9f ? C32(0.95f, 0.4f, 0.6f, 0.8f) : C32(0, 0, 0, 0);
    }));
    art->decor.push_back(art->Draw("menu_decor_triangle", 48, 100.0f, [](float u, float v) {
        // The half width shrinks with height: 0.88 at the base, where v is -0.8, and 0 at the tip,
        // where v is 0.8.
        return (v > -0.8f && std::fabs(u) < (0.8f - v) * 0.55f) ? C32(0.4f, 0.9f, 0.6f, 0.8f) : C32(0, 0, 0, 0);
    }));
    art->decor.push_back(art->Draw("menu_decor_square", 48, 100.0f, [](float u, float v) {
        return (std::fabs(u) < 0.7f && std::fabs(v) < 0.7f) ? C32(0.4f, 0.7f, 0.95f, 0.8f) : C32(0, 0, 0, 0);
    }));
    art->snakeMaterial = std::make_unique<Engine::Material>("Snake/Body", "MenuSnakeBody");
    return art;
}

// Made once for all menus of the process's templates; kept alive by them.
std::shared_ptr<MenuArt> SharedArt() {
    // Weak, so this variable alone does not keep the art alive. When the last holder is gone the
    // lock fails, and the next menu built draws a new set.
    static std::weak_ptr<MenuArt> shared;
    std::shared_ptr<MenuArt> art = shared.lock();
    if (!art) {
        art = MakeArt();
        shared = art;
    }
    return art;
}

// Makes a tinted button with its label and binds the click. A caller gives either a term to be
// looked up or a plain text, with a null term for the latter. The target must already exist.
Engine::SceneObject* Button(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size,
                            Engine::Color color, Engine::Font* font, const std::string& text, const char* term,
                            MenuButton::Action action, Engine::Behaviour* target, int fontSize = 30) {
    auto* o = TintedButton(name, parent, position, size, color)->GetSceneObject();
    auto* bind = o->AddComponent<MenuButton>();
    bind->action = action;
    bind->target = Engine::Ref<Engine::Behaviour>(target);
    // The label has to stay the button's first child, because Switch() finds it by that position.
    ButtonText(o, size, term, text, fontSize, font);
    return o;
}

// The overlay canvas every menu sits on, its backdrop, and the safe-area panel.
Engine::SceneObject* MenuRoot(const char* name, MenuArtHolder*& holder, Engine::SceneObject*& safe) {
    // Sets both out parameters for the caller: the holder for the art, and the safe-area panel
    // under which the menu's content belongs.
    auto* root = OverlayCanvas(name, kMenuSortingOrder);
    holder = root->AddComponent<MenuArtHolder>();
    holder->art = SharedArt();
    // Made before the safe area, so it is drawn behind the content, and placed on the root, so it
    // also covers the margins that the safe area leaves free.
    Box(Stretched("Backdrop", root), kBackdrop);
    safe = Stretched("SafeArea", root);
    safe->AddComponent<Framework::View::SafeArea>();
    return root;
}

// The one place that adds to the layout's lists, which keeps them equally long.
void Place(MenuOrientationLayout* layout, Engine::SceneObject* o, Engine::Vector2 landscape, Engine::Vector2 portrait) {
    layout->items.emplace_back(o->GetRectTransform());
    layout->landscape.push_back(landscape);
    layout->portrait.push_back(portrait);
}

// A loop round the snake's rectangle, in its local units.
void SnakePath(Framework::UI::UISpline* spline, float rx, float ry) {
    // Switched off before the points are added, so they keep the sizes given here.
    spline->automaticallyResizePoints = false;
    constexpr int kPoints = 12;
    for (int i = 0; i < kPoints; ++i) {
        // Twelve points at steps of 30 degrees: point 0 lies at (rx, 0) and point 3 at (0, ry).
        // The last one stands at 330 degrees, so the start is not repeated.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(kPoints);
        spline->points.emplace_back(Engine::Vector3{rx * std::cos(a), ry * std::sin(a), 0.0f});
    }
}

}  // namespace

// Can also serve a root that MenuRoot did not make: such a root gets its own holder here, because
// the sprites handed to the menu must stay alive as long as it does. A root that already has a
// holder keeps it.
void AddMenuDecor(Shell::MainMenu* menu, Engine::SceneObject* root, Engine::SceneObject* parent) {
    auto* holder = root->GetComponent<MenuArtHolder>();
    if (holder == nullptr) {
        holder = root->AddComponent<MenuArtHolder>();
        holder->art = SharedArt();
    }
    auto* decor = Stretched("Decor", parent);
    menu->decorContainer = Engine::Ref<Engine::RectTransform>(decor->GetRectTransform());
    for (Engine::Sprite* s : holder->art->decor) menu->decorSprites.emplace_back(s);
}

// The order of creation is also the drawing order of siblings: decor and spiral come first and lie
// at the back, the loader comes last and covers the rest.
Engine::SceneObject* BuildMainMenuTemplate(Engine::Font* font) {
    MenuArtHolder* holder = nullptr;
    Engine::SceneObject* safe = nullptr;
    auto* root = MenuRoot("MainMenu", holder, safe);
    MenuArt& art = *holder->art;
    auto* menu = root->AddComponent<Shell::MainMenu>();
    // Sits on the safe-area panel, so it is that panel's shape, and not the whole screen's, which
    // decides the orientation.
    auto* layout = safe->AddComponent<MenuOrientationLayout>();
    // The kept loading screen goes once the menu is up.
    Engine::SceneObject::Create("LoaderDestroyer", root->GetTransform(), true, false)
        ->AddComponent<Shell::LoadingStateLoaderDestroyer>();

    AddMenuDecor(menu, root, safe);
    auto* spiral = Child("Spiral", safe, {0.0f, 0.0f}, {1100.0f, 1100.0f});
    auto* spiralImage = spiral->AddComponent<Engine::Image>();
    spiralImage->SetSprite(art.spiral);
    // The spiral is only a picture and must not catch taps, as it spreads over most of the menu.
    spiralImage->raycastTarget = false;
    menu->spiral = Engine::Ref<Engine::RectTransform>(spiral->GetRectTransform());

    auto* name = Child("Name", safe, {-330.0f, 260.0f}, {480.0f, 64.0f});
    name->AddComponent<Engine::Image>()->SetColor(kPanel);
    auto* field = name->AddComponent<Engine::InputField>();
    field->SetTextComponent(Label(Child("Text", name, {0.0f, 0.0f}, {460.0f, 60.0f}), "", 34, font, Engine::Color::White()));
    // The same limit as the stored name has, so the field cannot take more than the name may hold.
    field->SetCharacterLimit(Shell::PlayerName::MaxCodePoints);
    menu->_nicknameInput = Engine::Ref<Engine::InputField>(field);
    // The landscape place repeats the position used at creation, so the two have to be changed
    // together. The same goes for the other placed items.
    Place(layout, name, {-330.0f, 260.0f}, {0.0f, 540.0f});

    auto* best = Child("Best", safe, {-330.0f, 195.0f}, {480.0f, 50.0f});
    menu->TextBestScore = Engine::Ref<Engine::Text>(Label(best, "", 30, font, Engine::Color::White()));
    Place(layout, best, {-330.0f, 195.0f}, {0.0f, 475.0f});

    auto* snakeObject = Child("Snake", safe, {-330.0f, -30.0f}, {520.0f, 320.0f});
    auto* spline = snakeObject->AddComponent<Framework::UI::UISpline>();
    SnakePath(spline, 170.0f, 95.0f);
    auto* snake = snakeObject->AddComponent<Shell::UISplineMovementSnake>();
    snake->particleRadius = 22.0f;
    // A plain pointer into the shared art; the holder on the root keeps it valid.
    snake->snakeMaterial = Engine::Ref<Engine::Material>(art.snakeMaterial.get());
    // The shipped skins may fail to load. The snake is then left without a skin table, and the
    // menu is still built.
    if (Shell::SkinsDb* db = Shell::SkinsDb::LoadShipped()) snake->_skinsDb = Engine::Ref<Shell::SkinsDb>(db);
    menu->previewSnake = Engine::Ref<Shell::UISplineMovementSnake>(snake);
    Place(layout, snakeObject, {-330.0f, -30.0f}, {0.0f, 190.0f});

    // The current level's goal, above the play button (under the best length in portrait).
    Shell::ChallengesPanel* goal = BuildChallengesPanel(safe, font);
    // At 0.7 the 420 x 150 panel takes 294 x 105 units. In landscape its lower edge is then at
    // 137.5, just above the play button, whose top is at 125.
    goal->GetSceneObject()->GetTransform()->SetLocalScale({0.7f, 0.7f, 1.0f});
    menu->challengesPanel = Engine::Ref<Engine::Behaviour>(goal);
    Place(layout, goal->GetSceneObject(), {300.0f, 190.0f}, {0.0f, 400.0f});

    auto* play = Button("Play", safe, {300.0f, 70.0f}, {360.0f, 110.0f}, kPlay, font, "", Shell::ScriptTerms::PLAY,
                        MenuButton::Action::Play, menu, 44);
    Place(layout, play, {300.0f, 70.0f}, {0.0f, -110.0f});
    // The button sits inside a plain parent. The menu gets that parent as its panel and the layout
    // moves it, so the button itself can stay at the middle.
    auto* bigger = Child("StartBigger", safe, {300.0f, -70.0f}, {360.0f, 90.0f});
    Button("Button", bigger, {0.0f, 0.0f}, {360.0f, 90.0f}, kBigger, font, "", Shell::ScriptTerms::START_BIGGER,
           MenuButton::Action::PlayBigger, menu);
    menu->startBiggerPanel = Engine::Ref<Engine::SceneObject>(bigger);
    Place(layout, bigger, {300.0f, -70.0f}, {0.0f, -240.0f});

    // The row: shop, wheel, daily, skins, settings.
    struct RowButton {
        const char* name;
        const char* text;
        const char* term;
        MenuButton::Action action;
    };
    const RowButton rowButtons[] = {
        {"Shop", "$", nullptr, MenuButton::Action::Shop},
        {"Wheel", "(*)", nullptr, MenuButton::Action::LuckyWheel},
        {"Daily", "", Shell::ScriptTerms::DAILY_REWARD, MenuButton::Action::DailyReward},
        {"Skins", "~S~", nullptr, MenuButton::Action::Skins},
        {"Settings", "[=]", nullptr, MenuButton::Action::Settings},
    };
    for (int i = 0; i < 5; ++i) {
        const RowButton& b = rowButtons[i];
        // Five columns centred on zero: 220 apart in landscape, from -440 to 440, and 138 apart in
        // portrait, from -276 to 276. As the buttons are 128 wide, the portrait row leaves gaps of
        // 10.
        const float lx = -440.0f + 220.0f * static_cast<float>(i);
        const float px = -276.0f + 138.0f * static_cast<float>(i);
        auto* o = Button(b.name, safe, {lx, -285.0f}, {128.0f, 80.0f}, kRowButton, font, b.text, b.term, b.action, menu, 20);
        Place(layout, o, {lx, -285.0f}, {px, -430.0f});
        if (b.action == MenuButton::Action::Shop) menu->shopButton = Engine::Ref<Engine::SceneObject>(o);
        // The button was bound to the main menu like the others, but the Settings action answers
        // only to a SettingsButton. That component can be added only once the object exists, so
        // the target is replaced afterwards; with the old one a click would do nothing.
        if (b.action == MenuButton::Action::Settings) {
            auto* settingsButton = o->AddComponent<Shell::SettingsButton>();
            auto* sign = Child("Badge", o, {56.0f, 32.0f}, {22.0f, 22.0f});
            sign->AddComponent<Engine::Image>()->SetColor({0.95f, 0.2f, 0.2f, 1.0f});
            settingsButton->sign = Engine::Ref<Engine::RectTransform>(sign->GetRectTransform());
            o->GetComponent<MenuButton>()->target = Engine::Ref<Engine::Behaviour>(settingsButton);
        }
        // The menu gets the dot itself, so it can be shown or hidden without touching the button.
        if (b.action == MenuButton::Action::Skins) {
            auto* dot = Child("NewHats", o, {56.0f, 32.0f}, {22.0f, 22.0f});
            dot->AddComponent<Engine::Image>()->SetColor({0.3f, 0.95f, 0.3f, 1.0f});
            menu->newMasksIndicator = Engine::Ref<Engine::SceneObject>(dot);
        }
    }

    auto* horns = Child("Horns", safe, {500.0f, 300.0f}, {200.0f, 64.0f});
    horns->AddComponent<Engine::Image>()->SetColor(kPanel);
    // Made before the icon so that it shines from behind it.
    auto* glow = Child("Glow", horns, {-70.0f, 0.0f}, {56.0f, 56.0f});
    auto* hornIcon = Child("Icon", horns, {-70.0f, 0.0f}, {48.0f, 48.0f});
    hornIcon->AddComponent<Engine::Image>()->SetSprite(art.horn);
    auto* panel = horns->AddComponent<Shell::HornsPanel>();
    panel->glowImage = Engine::Ref<Engine::Image>(glow->AddComponent<Engine::Image>());
    // The two ends of the glow's colour range: a stronger yellow and a faint orange.
    for (const Engine::Color& c : {Engine::Color{1.0f, 0.85f, 0.3f, 0.4f}, Engine::Color{1.0f, 0.5f, 0.2f, 0.1f}}) {
        panel->glowColor.AddColor(c);
    }
    panel->numHorns =
        Engine::Ref<Engine::Text>(Label(Child("Count", horns, {30.0f, 0.0f}, {120.0f, 56.0f}), "0", 30, font, Engine::Color::White()));
    // Put together by hand, since this button shows an icon and a count where Button() would add a
    // text label. MenuButton looks for the button on its own object, so both are added to the same
    // one.
    auto* hornsButton = horns->AddComponent<Engine::Button>();
    auto* hornsBind = horns->AddComponent<MenuButton>();
    hornsBind->action = MenuButton::Action::Horns;
    hornsBind->target = Engine::Ref<Engine::Behaviour>(panel);
    (void)hornsButton;
    Place(layout, horns, {500.0f, 300.0f}, {230.0f, 600.0f});

    auto* loader = Child("Loader", safe, {0.0f, 0.0f}, {80.0f, 80.0f});
    loader->AddComponent<Engine::Image>()->SetSprite(art.spinner);
    loader->AddComponent<Shell::LoadingSpinner>();
    menu->loader = Engine::Ref<Engine::SceneObject>(loader);
    return root;
}

namespace {

// A settings row whose label starts empty and is handed to the SwitchableButton, which can then
// write the current state into it.
Shell::SwitchableButton* Switch(const char* name, Engine::SceneObject* parent, float y, Engine::Font* font,
                                MenuButton::Action action, Shell::SettingsMenu* menu) {
    auto* o = Button(name, parent, {0.0f, y}, {520.0f, 72.0f}, kRowButton, font, "", nullptr, action, menu);
    auto* sw = o->AddComponent<Shell::SwitchableButton>();
    // Relies on Button() having made the label as the first child; a child added before it would
    // leave the wrong text here, or none.
    sw->_text = Engine::Ref<Engine::Text>(o->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<Engine::Text>());
    return sw;
}

}  // namespace

Engine::SceneObject* BuildSettingsMenuTemplate(Engine::Font* font) {
    MenuArtHolder* holder = nullptr;
    Engine::SceneObject* safe = nullptr;
    auto* root = MenuRoot("SettingsMenu", holder, safe);
    auto* menu = root->AddComponent<Shell::SettingsMenu>();
    // The rows below stand 85 apart, from 230 down to -110. Being 72 high, they leave gaps of 13,
    // so a new row means moving the ones under it.
    auto* panel = Panel(safe, {600.0f, 640.0f}, kPanel);
    menu->soundButton = Engine::Ref<Shell::SwitchableButton>(Switch("Sound", panel, 230.0f, font, MenuButton::Action::SettingsSound, menu));
    menu->vibrationButton =
        Engine::Ref<Shell::SwitchableButton>(Switch("Vibration", panel, 145.0f, font, MenuButton::Action::SettingsVibration, menu));
    menu->enableKraxMontageButton =
        Engine::Ref<Shell::SwitchableButton>(Switch("Montage", panel, 60.0f, font, MenuButton::Action::SettingsMontage, menu));
    menu->controlModeButton =
        Engine::Ref<Shell::SwitchableButton>(Switch("ControlMode", panel, -25.0f, font, MenuButton::Action::SettingsControlMode, menu));
    // Not made with Switch(), because its label is a fixed term: the SwitchableButton is added
    // without a reference to the text.
    auto* side = Button("ControlSide", panel, {0.0f, -110.0f}, {520.0f, 72.0f}, kRowButton, font, "",
                        Shell::ScriptTerms::JOYSTICK_SIDE, MenuButton::Action::SettingsControlSide, menu);
    menu->controlSideButton = Engine::Ref<Shell::SwitchableButton>(side->AddComponent<Shell::SwitchableButton>());
    Button("Credits", panel, {-135.0f, -200.0f}, {250.0f, 64.0f}, kGrey, font, "", Shell::ScriptTerms::CREDITS,
           MenuButton::Action::SettingsCredits, menu, 26);
    Button("Privacy", panel, {135.0f, -200.0f}, {250.0f, 64.0f}, kGrey, font, "", Shell::ScriptTerms::PRIVACY_POLICY,
           MenuButton::Action::SettingsPrivacy, menu, 22);
    menu->textVersion = Engine::Ref<Engine::Text>(
        Label(Child("Version", panel, {0.0f, -280.0f}, {520.0f, 40.0f}), "", 20, font, {0.8f, 0.8f, 0.8f, 1.0f}));
    // Reaches to 298 and 318 from the middle, so it stays just inside the panel's corner at 300
    // and 320.
    Button("Close", panel, {270.0f, 290.0f}, {56.0f, 56.0f}, kGrey, font, "X", nullptr, MenuButton::Action::SettingsClose,
           menu);
    return root;
}

Engine::SceneObject* BuildCreditsMenuTemplate(Engine::Font* font) {
    MenuArtHolder* holder = nullptr;
    Engine::SceneObject* safe = nullptr;
    auto* root = MenuRoot("CreditsMenu", holder, safe);
    auto* menu = root->AddComponent<Shell::CreditsMenu>();
    auto* panel = Panel(safe, {600.0f, 640.0f}, kPanel);
    // A group of its own for the credit lines. The menu gets this group and not the panel, so the
    // close button stays where it is when the lines are moved.
    auto* items = Child("Items", panel, {0.0f, 0.0f}, {560.0f, 500.0f});
    TermLabel(Child("Title", items, {0.0f, 180.0f}, {520.0f, 60.0f}), Shell::ScriptTerms::CREDITS, 40, font);
    TermLabel(Child("App", items, {0.0f, 100.0f}, {520.0f, 50.0f}), Shell::ScriptTerms::APP_NAME, 30, font);
    TermLabel(Child("Developer", items, {0.0f, 30.0f}, {520.0f, 50.0f}), "Credits/DEV_NAME", 26, font,
              {0.85f, 0.85f, 0.95f, 1.0f});
    menu->items = Engine::Ref<Engine::RectTransform>(items->GetRectTransform());
    Button("Close", panel, {270.0f, 290.0f}, {56.0f, 56.0f}, kGrey, font, "X", nullptr, MenuButton::Action::CreditsClose,
           menu);
    return root;
}

Engine::SceneObject* BuildAskEnableKraxEffectsTemplate(Engine::Font* font) {
    MenuArtHolder* holder = nullptr;
    Engine::SceneObject* safe = nullptr;
    auto* root = MenuRoot("AskEnableKraxEffects", holder, safe);
    // 900 instead of 100, so the question lies above any of the other menus built here that is
    // open at the same time.
    root->GetComponent<Engine::Canvas>()->sortingOrder = kMenuSortingOrder + 800;
    auto* ask = root->AddComponent<Shell::AskEnableKraxEffects>();
    // Both steps have the same place and size and their own CanvasGroup, so each can be faded or
    // blocked without the other. The second is made later and lies on top while both are visible.
    auto* first = Child("FirstStep", safe, {0.0f, 0.0f}, {600.0f, 320.0f});
    first->AddComponent<Engine::Image>()->SetColor(kPanel);
    ask->firstStep = Engine::Ref<Engine::CanvasGroup>(first->AddComponent<Engine::CanvasGroup>());
    TermLabel(Child("Question", first, {0.0f, 60.0f}, {560.0f, 120.0f}), Shell::ScriptTerms::ASK_ENABLE_KRAX_MONTAGE, 32,
              font);
    Button("Yes", first, {-130.0f, -90.0f}, {200.0f, 72.0f}, kPlay, font, "", Shell::ScriptTerms::YES,
           MenuButton::Action::AskYes, ask);
    Button("No", first, {130.0f, -90.0f}, {200.0f, 72.0f}, kGrey, font, "", Shell::ScriptTerms::NO,
           MenuButton::Action::AskNo, ask);
    auto* second = Child("SecondStep", safe, {0.0f, 0.0f}, {600.0f, 320.0f});
    second->AddComponent<Engine::Image>()->SetColor(kPanel);
    ask->secondStep = Engine::Ref<Engine::CanvasGroup>(second->AddComponent<Engine::CanvasGroup>());
    ask->secondStepText = Engine::Ref<Engine::Text>(
        Label(Child("Hint", second, {0.0f, 50.0f}, {560.0f, 140.0f}), "", 28, font, Engine::Color::White()));
    Button("Ok", second, {0.0f, -100.0f}, {200.0f, 72.0f}, kPlay, font, "", Shell::ScriptTerms::OK,
           MenuButton::Action::AskOk, ask);
    auto* frog = Child("Frog", second, {230.0f, 100.0f}, {80.0f, 80.0f});
    frog->AddComponent<Engine::Image>()->SetColor({0.3f, 0.8f, 0.3f, 1.0f});
    ask->frog = Engine::Ref<Framework::Graphics::SpritesAnimation>(frog->AddComponent<Framework::Graphics::SpritesAnimation>());
    // A child of the safe area and not of a step, so fading a step does not fade it. Made last, it
    // is drawn over both.
    auto* explosion = Child("Explosion", safe, {0.0f, 0.0f}, {400.0f, 400.0f});
    explosion->AddComponent<Engine::Image>()->SetSprite(holder->art->decor[0]);
    auto* boom = explosion->AddComponent<Framework::Graphics::SpritesAnimation>();
    // Plays once and only when started from outside. The three decor sprites at 6 frames a second
    // last half a second.
    boom->loop = false;
    boom->_playOnStart = false;
    for (Engine::Sprite* s : holder->art->decor) boom->sprites.emplace_back(s);
    boom->fps = 6.0f;
    ask->explosionAnimation = Engine::Ref<Framework::Graphics::SpritesAnimation>(boom);
    return root;
}

// Registers functions that build the menus, not finished objects. They keep the bare font pointer,
// so the font has to live for as long as a template may still be built.
void RegisterMenuTemplates(Engine::Font* font) {
    Engine::Templates::Register(MainMenuTemplate, [font] { return BuildMainMenuTemplate(font); });
    Engine::Templates::Register(SettingsMenuTemplate, [font] { return BuildSettingsMenuTemplate(font); });
    Engine::Templates::Register(CreditsMenuTemplate, [font] { return BuildCreditsMenuTemplate(font); });
    Engine::Templates::Register(AskEnableKraxEffectsTemplate, [font] { return BuildAskEnableKraxEffectsTemplate(font); });
}

}  // namespace Content
