/*
 * Builds the challenge and wardrobe screens in code: two popups, the wardrobe menu, the HUD's
 * challenge widgets and a challenge panel. The builders create the objects and store references to
 * them in the fields of the screen's component; many texts start empty. The popups and the menu
 * are whole overlays registered as templates, while the HUD widgets and the panel are built
 * straight into a parent that the caller supplies. Wardrobe cells share one animator controller
 * whose states carry only names, and WardrobeCellLook turns the current state into colours and
 * visible parts every frame. Snake previews share one material, owned jointly by the objects that
 * show it.
 */
#include "content/shell/ChallengeScreensContent.h"

#include <memory>
#include <string>

#include "content/shell/UiBuilders.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "shell/challenges/ChallengeWidgets.h"
#include "shell/challenges/LevelUpPopup.h"
#include "shell/menu/UISnakePreview.h"
#include "shell/skins/SkinWardrobeMenu.h"
#include "shell/terms/ScriptLocalization.h"
#include "ui/ScrollRectEx.h"

namespace Content {

using namespace Ui;

namespace {

// The three orders rank the layers: menus at 500, the mission overlay at 700 above them, popups at
// 800 above both.
constexpr int kMenuSortingOrder = 500;
constexpr int kPopupSortingOrder = 800;
constexpr int kHudOverlaySortingOrder = 700;

const Engine::Color kPanel{0.13f, 0.16f, 0.24f, 0.96f};
const Engine::Color kGreen{0.2f, 0.72f, 0.3f, 1.0f};
const Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Engine::Color kGold{0.98f, 0.78f, 0.16f, 1.0f};
const Engine::Color kCellActive{0.25f, 0.75f, 0.35f, 1.0f};
const Engine::Color kCellUnlocked{0.3f, 0.4f, 0.62f, 1.0f};
const Engine::Color kCellLocked{0.22f, 0.22f, 0.26f, 1.0f};

// A display-only bar: the slider runs from 0 to 1 and is not interactable, so the player cannot
// drag it. Its value is a fraction, so 3 of 12 is set as 0.25.
Engine::Slider* Bar(Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size) {
    auto* o = Child("Progress", parent, position, size);
    Box(o, Engine::Color(0.05f, 0.05f, 0.08f, 1.0f));
    auto* fill = Stretched("Fill", o);
    Box(fill, kGreen);
    auto* slider = o->AddComponent<Engine::Slider>();
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetInteractable(false);
    return slider;
}

// The previews' body material, as the main menu's snake has: made once for
// the templates and their copies, it goes with the last of them.
std::shared_ptr<Engine::Material> SharedPreviewMaterial() {
    // The weak pointer does not keep the material alive, so lock() gives null once the last holder
    // is gone, and the next preview then makes a new one.
    static std::weak_ptr<Engine::Material> shared;
    std::shared_ptr<Engine::Material> material = shared.lock();
    if (!material) {
        material = std::make_shared<Engine::Material>("Snake/Body", "PreviewSnakeBody");
        shared = material;
    }
    return material;
}

// A preview of the worn skin, drawn by the snake mesh of the menus, centred
// in its rectangle with the head to the right.
Shell::UISnakePreview* Preview(Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size) {
    auto* o = Child("SnakePreview", parent, position, size);
    // The holder's shared_ptr keeps the material alive as long as this object has the component.
    // The preview's reference is made from a raw pointer, so without the holder the first material
    // would be gone as soon as the call's result was dropped.
    auto* holder = o->AddComponent<PreviewMaterialHolder>();
    holder->material = SharedPreviewMaterial();
    auto* preview = o->AddComponent<Shell::UISnakePreview>();
    preview->mainAxis = Shell::UISnakePreview::AlignAxis::Horizontal;
    preview->fitMode = Shell::UISnakePreview::RectFitMode::Middle;
    preview->snakeMaterial = Engine::Ref<Engine::Material>(holder->material.get());
    return preview;
}

}  // namespace

// Made on the first call and shared by all cells, so a change to the returned controller would
// reach every one of them. The states have no motion of their own; WardrobeCellLook gives them
// their look.
Engine::AnimatorControllerPtr WardrobeCellController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "WardrobeCell";
        for (const char* name : {Shell::HatItemWardrobe::Empty, Shell::HatItemWardrobe::EmptyActive,
                                 Shell::HatItemWardrobe::Unlocked, Shell::HatItemWardrobe::Active,
                                 Shell::HatItemWardrobe::Locked, Shell::HatItemWardrobe::LockedNoProgress}) {
            // One name serves as trigger, state and condition: firing the Active trigger leads to
            // the Active state. The names must stay equal, since LateUpdate recognises the state
            // by the same constants.
            c->parameters.push_back({name, Engine::AnimatorParameterType::Trigger});
            Engine::AnimatorState state;
            state.name = name;
            state.loop = true;
            c->states.push_back(state);
            // Only the target is filled in; no source state is named.
            Engine::AnimatorTransition t;
            t.to = name;
            t.conditions.push_back({Engine::AnimatorConditionMode::If, name, 0.0f});
            c->transitions.push_back(t);
        }
        c->defaultState = Shell::HatItemWardrobe::Empty;
        return Engine::AnimatorControllerPtr(c);
    }();
    return controller;
}

// Derives the whole look from the animator's state on each pass, so a colour or visibility set
// elsewhere on these parts is overwritten. Unlocked shows the hat on the plain frame, Active the
// same on the green one; Empty and EmptyActive do likewise without a hat. Locked shows the hat,
// lock, description and progress on the dark frame, and LockedNoProgress drops the progress. A
// part whose reference is empty is skipped.
void WardrobeCellLook::LateUpdate() {
    Engine::Animator* a = animator.Get();
    // Without an animator there is no state to read, so the parts stay as they were.
    if (a == nullptr) return;
    const Engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // EmptyActive counts as both empty and active: a green frame with no hat in it.
    const bool empty = info.IsName(Shell::HatItemWardrobe::Empty) || info.IsName(Shell::HatItemWardrobe::EmptyActive);
    const bool active = info.IsName(Shell::HatItemWardrobe::Active) || info.IsName(Shell::HatItemWardrobe::EmptyActive);
    const bool locked = info.IsName(Shell::HatItemWardrobe::Locked) || info.IsName(Shell::HatItemWardrobe::LockedNoProgress);
    if (Engine::SceneObject* f = frame.Get()) {
        if (auto* image = f->GetComponent<Engine::Image>()) {
            image->SetColor(active ? kCellActive : (locked ? kCellLocked : kCellUnlocked));
        }
    }
    if (Engine::SceneObject* o = lockIcon.Get()) o->SetActive(locked);
    if (Engine::SceneObject* o = hatImage.Get()) o->SetActive(!empty);
    if (Engine::SceneObject* o = description.Get()) o->SetActive(locked);
    if (Engine::SceneObject* o = progress.Get()) o->SetActive(info.IsName(Shell::HatItemWardrobe::Locked));
}

// The root carries the popup component and the panel holds the visible parts. Positions count from
// the centre of the direct parent, so the icon and the amount move together with the reward row.
Engine::SceneObject* BuildLevelUpPopupTemplate(Engine::Font* font) {
    auto* root = Overlay("LevelUpPopup", kPopupSortingOrder, 0.7f);
    auto* panel = Panel(root, {600.0f, 460.0f}, kPanel);
    auto* popup = root->AddComponent<Shell::LevelUpPopup>();
    auto* star = Child("LevelStar", panel, {0.0f, 140.0f}, {150.0f, 150.0f});
    Box(star, kGold);
    // A child of the star, so the number stays centred on it and draws over it.
    popup->levelText = Label(Child("Level", star, {0.0f, 0.0f}, {150.0f, 150.0f}), "", 72, font,
                             Engine::Color(0.2f, 0.12f, 0.02f, 1.0f));
    popup->challengeNameText = Label(Child("Challenge", panel, {0.0f, 20.0f}, {540.0f, 70.0f}), "", 30, font);
    popup->challengeProgressText = TermLabel(Child("ChallengeProgress", panel, {0.0f, -30.0f}, {540.0f, 40.0f}),
                                             Shell::ScriptTerms::Challenges::CHALLENGE_COMPLETED, 24, font);
    auto* reward = Child("Reward", panel, {0.0f, -80.0f}, {540.0f, 50.0f});
    // The icon spans -170 to -130 and the amount's rectangle starts at 20 - 150 = -130, so the two
    // meet without overlapping.
    popup->hornIcon = Child("HornIcon", reward, {-150.0f, 0.0f}, {40.0f, 40.0f});
    Box(popup->hornIcon.Get(), kGold);
    popup->rewardNumText = Label(Child("RewardNum", reward, {20.0f, 0.0f}, {300.0f, 50.0f}), "", 32, font, kGold);
    popup->claimButton =
        TextButton("ButtonClaim", panel, {0.0f, -170.0f}, {260.0f, 80.0f}, kGreen, font, Shell::ScriptTerms::CLAIM);
    return root;
}

// Lays out the title, the preview and the scrolling hat grid from top to bottom, then builds one
// hidden cell for the menu to copy.
Engine::SceneObject* BuildSkinWardrobeMenuTemplate(Engine::Font* font) {
    auto* root = Overlay("SkinWardrobeMenu", kMenuSortingOrder, 0.0f);
    Box(Stretched("Background", root), Engine::Color(0.09f, 0.11f, 0.17f, 1.0f));
    auto* menu = root->AddComponent<Shell::SkinWardrobeMenu>();
    menu->uiCamera = Child("UICamera", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    menu->titleText = Label(Child("Title", root, {0.0f, 300.0f}, {640.0f, 60.0f}), "", 40, font, kGold);
    menu->_snakePreview = Preview(root, {0.0f, 190.0f}, {560.0f, 140.0f});
    auto* list = Child("Items", root, {0.0f, -90.0f}, {640.0f, 380.0f});
    auto* content = Stretched("Content", list);
    auto* grid = content->AddComponent<Engine::GridLayoutGroup>();
    // Five columns need 5 * 118 + 4 * 12 = 638 of the list's 640. Two rows take 2 * 178 + 12 = 368
    // of its 380, so a wider cell or gap breaks the fit.
    grid->SetCellSize({118.0f, 178.0f});
    grid->SetSpacing({12.0f, 12.0f});
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(5);
    menu->itemsContainer = content->GetTransform();
    auto* scroll = list->AddComponent<Framework::UI::ScrollRectEx>();
    scroll->m_Content = content->GetRectTransform();
    scroll->SetHorizontal(false);
    menu->scrollRect = scroll;

    // The cell template, off; the menu copies it once per hat.
    auto* cellObject = Child("HatItem", root, {0.0f, 0.0f}, {118.0f, 178.0f});
    // The cell hangs on the root rather than on the grid's content, so the grid does not give the
    // template a slot.
    auto* frame = Stretched("Frame", cellObject);
    auto* frameImage = Box(frame, kCellUnlocked);
    auto* cell = cellObject->AddComponent<Shell::HatItemWardrobe>();
    auto* hatImage = Child("Hat", cellObject, {0.0f, 40.0f}, {80.0f, 80.0f});
    cell->spriteImage = hatImage->AddComponent<Engine::Image>();
    // Made after the hat so that it draws over the hat's upper right corner.
    auto* lock = Child("Lock", cellObject, {36.0f, 64.0f}, {28.0f, 32.0f});
    Box(lock, kGold);
    // The parts stack without gaps: hat from 80 down to 0, description to -60, progress to -84,
    // inside a cell that reaches -89.
    cell->descriptionText = Label(Child("Description", cellObject, {0.0f, -30.0f}, {112.0f, 60.0f}), "", 15, font);
    cell->progressText = Label(Child("ProgressText", cellObject, {0.0f, -72.0f}, {112.0f, 24.0f}), "", 18, font, kGold);
    auto* animator = cellObject->AddComponent<Engine::Animator>();
    animator->SetController(WardrobeCellController());
    cell->animatorController = animator;
    auto* button = cellObject->AddComponent<Engine::Button>();
    // The frame is both the button's graphic and the place where WardrobeCellLook shows the state
    // colour, so the button's tint must not compete with it.
    button->SetTargetGraphic(frameImage);
    KeepOwnColour(button);
    cell->button = button;
    // All its references point to parts of this same cell, so the cell needs nothing from outside
    // to show its state.
    auto* look = cellObject->AddComponent<WardrobeCellLook>();
    look->animator = animator;
    look->frame = frame;
    look->lockIcon = lock;
    look->hatImage = hatImage;
    look->description = cell->descriptionText.Get()->GetSceneObject();
    look->progress = cell->progressText.Get()->GetSceneObject();
    menu->hatItemTemplate = cell;
    // Switched off only after everything is wired.
    cellObject->SetActive(false);

    menu->closeButton = TextButton("ButtonClose", root, {300.0f, 300.0f}, {64.0f, 64.0f}, kGrey, font, nullptr, "X");
    return root;
}

Engine::SceneObject* BuildNewHatUnlockedPopupTemplate(Engine::Font* font) {
    auto* root = Overlay("NewHatUnlockedPopup", kPopupSortingOrder, 0.7f);
    auto* panel = Panel(root, {600.0f, 440.0f}, kPanel);
    auto* popup = root->AddComponent<Shell::NewHatUnlockedPopup>();
    popup->_snakePreview = Preview(panel, {0.0f, 110.0f}, {520.0f, 150.0f});
    popup->challengeDescriptionText = Label(Child("Description", panel, {0.0f, -30.0f}, {540.0f, 80.0f}), "", 30, font);
    // Centres at -130 and 130 with a width of 220 leave a gap of 40 between the two buttons.
    popup->useButton =
        TextButton("ButtonUse", panel, {-130.0f, -150.0f}, {220.0f, 80.0f}, kGreen, font, Shell::ScriptTerms::USE);
    popup->okButton =
        TextButton("ButtonOk", panel, {130.0f, -150.0f}, {220.0f, 80.0f}, kGrey, font, Shell::ScriptTerms::OK);
    return root;
}

// With no container the result comes back as constructed, with nothing built, so the caller should
// check its fields before use.
ChallengeHudWidgets BuildChallengeHudWidgets(Engine::SceneObject* container, Engine::Font* font) {
    ChallengeHudWidgets out;
    if (container == nullptr) return out;
    auto* widget = Child("ChallengeProgress", container, {0.0f, 0.0f}, {420.0f, 80.0f});
    auto* progress = widget->AddComponent<Shell::HudChallengeProgress>();
    progress->challengeDescription = Label(Child("Description", widget, {0.0f, 22.0f}, {420.0f, 32.0f}), "", 22, font);
    progress->progressBar = Bar(widget, {0.0f, -18.0f}, {360.0f, 22.0f});
    // Same rectangle as the bar and made after it, so the text reads on top of the fill.
    progress->progressText = Label(Child("ProgressText", widget, {0.0f, -18.0f}, {360.0f, 22.0f}), "", 18, font);
    out.progress = progress;

    // The overlay sits on a canvas of its own, over the whole screen.
    auto* overlay = Engine::SceneObject::Create("MissionPassed", container->GetTransform(), true, true);
    auto* canvas = overlay->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kHudOverlaySortingOrder;
    auto* mission = overlay->AddComponent<Shell::MissionPassedText>();
    auto* holder = Child("Holder", overlay, {0.0f, 0.0f}, {900.0f, 260.0f});
    mission->holder = holder;
    mission->missionPassedText = Label(Child("MissionPassed", holder, {0.0f, 50.0f}, {900.0f, 110.0f}),
                                       "MISSION PASSED!", 84, font, kGold);
    mission->respectText = Label(Child("Respect", holder, {0.0f, -60.0f}, {900.0f, 70.0f}), "RESPECT +", 48, font);
    // Only the holder is hidden. The overlay with the MissionPassedText component stays active, so
    // the component can still run and show the holder.
    holder->SetActive(false);
    out.missionPassed = mission;
    return out;
}

// Returns null when there is no parent; otherwise the panel belongs to the parent's tree and the
// pointer is only a reference to it.
Shell::ChallengesPanel* BuildChallengesPanel(Engine::SceneObject* parent, Engine::Font* font) {
    if (parent == nullptr) return nullptr;
    auto* o = Child("ChallengesPanel", parent, {0.0f, 0.0f}, {420.0f, 150.0f});
    Box(o, kPanel);
    auto* panel = o->AddComponent<Shell::ChallengesPanel>();
    panel->challengeNameText = Label(Child("Challenge", o, {0.0f, 40.0f}, {400.0f, 50.0f}), "", 24, font);
    panel->challengeProgress = Bar(o, {0.0f, -10.0f}, {360.0f, 24.0f});
    // Lies exactly over the bar, so both must be moved or resized together.
    panel->challengeProgressText = Label(Child("ProgressText", o, {0.0f, -10.0f}, {360.0f, 24.0f}), "", 18, font);
    panel->hornIcon = Child("HornIcon", o, {-40.0f, -50.0f}, {30.0f, 30.0f});
    Box(panel->hornIcon.Get(), kGold);
    panel->rewardNumText = Label(Child("RewardNum", o, {20.0f, -50.0f}, {100.0f, 36.0f}), "", 26, font, kGold);
    return panel;
}

// The lambdas keep the bare font pointer, which must stay valid for as long as any of these
// templates can be built.
void RegisterChallengeScreenTemplates(Engine::Font* font) {
    Engine::Templates::Register(LevelUpPopupTemplate, [font] { return BuildLevelUpPopupTemplate(font); });
    Engine::Templates::Register(SkinWardrobeMenuTemplate, [font] { return BuildSkinWardrobeMenuTemplate(font); });
    Engine::Templates::Register(NewHatUnlockedPopupTemplate, [font] { return BuildNewHatUnlockedPopupTemplate(font); });
}

}  // namespace Content
