/*
 * Builds the play scene and the game-over and revive menus in code, and runs the arena behind
 * them. BuildPlayScene makes the PlayArena, the HUD and the play state, then gives the arena
 * references to the others. PlayArena::Awake loads the arena and the meme screens from one folder,
 * and LinkScene passes the camera and the memes on to the HUD, the state and the enter animation.
 * Loading and referencing can finish in either order, so LinkScene is called after both and does
 * its work once the arena is there. RegisterPlayScene has to run before the scene or the two
 * templates are asked for by name.
 */
#include "content/shell/PlaySceneContent.h"

#include <array>
#include <cstdlib>

#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "audio_montage/audio/AudioGroup.h"
#include "content/hud/HudContent.h"
#include "content/montage/KraxMemeScreens.h"
#include "content/shell/MenuButton.h"
#include "content/shell/MenuContent.h"
#include "content/shell/UiBuilders.h"
#include "engine/io/Folders.h"
#include "arena/world/IScores.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/services/ServiceLocator.h"
#include "framework/view/CameraEx.h"
#include "gameplay/controls/GameInput.h"
#include "gameplay/emoji/Emoji.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/GameOverMenu.h"
#include "shell/GameplayEnterAnimation.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermText.h"
#include "shell/GameplayState.h"
#include "shell/RevivePopup.h"
#include "shell/QualityAdoption.h"
#include "shell/hud/Hud.h"
#include "shell/hud/ScoresNew.h"

namespace Content {

using Ui::Box;
using Ui::Child;
using Ui::OverlayCanvas;

namespace {

const Engine::LogTag kLog{"[PlayScene] "};

// Above the HUD; the loading meme above the game-over ones.
constexpr int kGameOverMemesSortingOrder = 700;
constexpr int kLoadingMemesSortingOrder = 720;
constexpr float kGameOverMemeDuration = 3.0f;
constexpr float kGameOverMemeDelay = 0.2f;
constexpr float kLoadingMemeDuration = 2.0f;
// Lowest of the four orders here, so a game-over meme at 700 covers this menu if both are on
// screen.
constexpr int kGameOverMenuSortingOrder = 100;
const Engine::Color kBackdrop{0.09f, 0.1f, 0.16f, 1.0f};
const Engine::Color kPlayGreen{0.2f, 0.72f, 0.3f, 1.0f};
const Engine::Color kShopBlue{0.2f, 0.45f, 0.85f, 1.0f};
const Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.5f};
const Engine::Color kAdvertMark{0.95f, 0.75f, 0.1f, 1.0f};
const Engine::Color kCloseGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Above the menus, below the notices and the advert overlay.
constexpr int kRevivePopupSortingOrder = 900;
constexpr float kPanelWidth = 640.0f;
constexpr float kPanelHeight = 360.0f;

// Makes the object as large as its parent at any screen size: the anchors sit in the parent's
// corners and the size adds nothing to them. The object must already have a RectTransform.
Engine::RectTransform* Stretch(Engine::SceneObject* o) {
    Engine::RectTransform* r = o->GetRectTransform();
    r->SetAnchorMin({0.0f, 0.0f});
    r->SetAnchorMax({1.0f, 1.0f});
    r->SetSizeDelta({0.0f, 0.0f});
    return r;
}

// Makes a white, centred text with no content yet; the caller, a TermText or the owning menu fills
// it. It takes no raycasts, so a click on a button's label reaches the button's image beneath.
Engine::Ref<Engine::Text> Label(Engine::SceneObject* o, int fontSize, Engine::Font* font) {
    auto* label = o->AddComponent<Engine::Text>();
    if (font != nullptr) label->SetFont(font);
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Engine::Color::White());
    label->raycastTarget = false;
    return Engine::Ref<Engine::Text>(label);
}

// The image is both the look and the click area, so it is made before the button that targets it.
// With a null term no TermText is added and the caller sets the label itself, as the close button
// does with its "X".
Engine::Button* Button(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size,
                       Engine::Color color, Engine::Font* font, const char* term) {
    auto* o = Child(name, parent, position, size);
    auto* image = Box(o, color);
    auto* button = o->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    Engine::Ref<Engine::Text> label = Label(Child("Text", o, {0.0f, 0.0f}, size), 32, font);
    if (term != nullptr) label->GetSceneObject()->AddComponent<Shell::TermText>()->term = term;
    return button;
}

// Names looked up in the meme screens by LinkScene. The size has to match the list: with fewer
// names than 7 the last entries would be null pointers.
constexpr std::array<const char*, 7> kGameOverMemes = {"BSODMeme",         "BustedMeme",      "DirectedByMeme",
                                                        "NoSignalMeme",     "PoliceLightsMeme", "ScreenCrackMeme",
                                                        "ToBeContinuedMeme"};
// The first is the few-moments-later screen.
constexpr std::array<const char*, 2> kLoadingMemes = {"FewMomentsLaterMeme", "NoSignalNoise"};

void BuildPlayScene(Engine::Scene& /*scene*/) {
    auto* arenaObject = Engine::SceneObject::Create("PlayArena");
    auto* arena = arenaObject->AddComponent<PlayArena>();

    Shell::Hud* hud = BuildHud(nullptr, nullptr);

    auto* stateObject = Engine::SceneObject::Create(PlayStateObject);
    auto* state = stateObject->AddComponent<Shell::GameplayState>();
    auto* enter = stateObject->AddComponent<Shell::GameplayEnterAnimation>();
    state->hud = Engine::Ref<Engine::Behaviour>(hud);
    state->enterAnimation = Engine::Ref<Shell::GameplayEnterAnimation>(enter);
    // Looked up once, as the scene is built, with inactive objects included; the reference is
    // empty if there is none at that moment.
    state->qualityAdoption =
        Engine::Ref<Framework::Quality::QualityAdaptionBase>(Engine::FindObjectOfType<Shell::QualityAdoption>(true));
    state->gameOverMemesParent =
        Engine::Ref<Engine::SceneObject>(OverlayCanvas("GameOverMemes", kGameOverMemesSortingOrder));
    enter->canvasObject = Engine::Ref<Engine::SceneObject>(OverlayCanvas("LoadingMemes", kLoadingMemesSortingOrder));
    // LinkScene fills the animation's list in the order of kLoadingMemes, so 0 means
    // FewMomentsLaterMeme. Reordering that array means changing this index too.
    enter->fewMomentsLaterMemeIndex = 0;

    arena->playState = Engine::Ref<Shell::GameplayState>(state);
    arena->enterAnimation = Engine::Ref<Shell::GameplayEnterAnimation>(enter);
    arena->hud = Engine::Ref<Shell::Hud>(hud);
    // If Awake has already run, it found these references empty and linked nothing, so the work is
    // done here. If it has not, this call returns at once and Awake links later.
    arena->LinkScene();
}

// Keeps the action and target as data in a component on the button instead of adding a listener at
// build time. In both uses the target is the menu on the root of the same template.
void Bind(Engine::Button* button, MenuButton::Action action, Engine::Behaviour* target) {
    auto* bind = button->GetSceneObject()->AddComponent<MenuButton>();
    bind->action = action;
    bind->target = Engine::Ref<Engine::Behaviour>(target);
}

}  // namespace

PlayArena::PlayArena() = default;
// Copies the settings and references but not the loaded arena, the memes or the scores
// registration. A copy makes its own in Awake; had it taken over the layer number, destroying it
// would unregister the other object's scores.
PlayArena::PlayArena(const PlayArena& other)
    : Engine::Behaviour(other),
      assetsFolder(other.assetsFolder),
      playState(other.playState),
      enterAnimation(other.enterAnimation),
      hud(other.hud) {}
// Defined here, where the arena and meme screen types are complete, as deleting them through their
// owning pointers requires.
PlayArena::~PlayArena() = default;

void PlayArena::Awake() {
    Gameplay::GameInputMaker::RegisterInServices();
    // The board's ranks: registered before the world is made, which looks them up.
    auto* scoresObject = Engine::SceneObject::Create("Scores", GetSceneObject()->GetTransform());
    // The scores sit on a child of this object, so they are destroyed along with it.
    _scores = Engine::Ref<Shell::ScoresNew>(scoresObject->AddComponent<Shell::ScoresNew>());
    if (ServicesHub* hub = ::ServiceLocator::Hub()) {
        // Kept so that OnDestroy can remove exactly this registration; without a hub nothing is
        // registered.
        _scoresLayer = ::ServiceLocator::GetUniqueBinderLayer();
        hub->RegisterService(Engine::TypeOf<IScores>(), _scores.Get(), _scoresLayer);
    }
    const std::string folder = assetsFolder.empty() ? Engine::Folders::StreamingAssetsPath() : assetsFolder;
    auto arena = std::make_unique<Arena::ArenaHarness>();
    arena->drawSnakes = true;
    arena->withMontage = true;
    std::string error;
    // On failure the half-loaded arena dies with this function, and _arena and _memes stay null,
    // which makes LinkScene do nothing. The scores remain registered until OnDestroy.
    if (!arena->Load(folder, error)) {
        kLog.Error("The arena cannot be set up: " + error);
        return;
    }
    // The other half of a two-way link: the world needs the scores while it is made, and the
    // scores can get the world only once Load has succeeded.
    if (Shell::ScoresNew* scores = _scores.Get()) scores->SetGameWorld(arena->world);
    // Stored after a successful load, so a non-null _arena means a loaded one.
    _arena = std::move(arena);
    _memes = std::make_unique<KraxMemeScreens>(folder);
    LinkScene();
}

// May be called repeatedly. Both lists are cleared before they are filled, so a second call still
// leaves 7 game-over memes and not 14. Each target is checked by itself, so a missing HUD does not
// keep the state or the animation from being linked.
void PlayArena::LinkScene() {
    const KraxMemeScreens* screens = _memes.get();
    if (_arena == nullptr || screens == nullptr) return;
    if (Shell::Hud* h = hud.Get(); h != nullptr && _arena->camera != nullptr) {
        if (Gameplay::EmojiSpawner* spawner = h->emojiSpawner.Get()) {
            // The spawner gets the Camera component that sits on the same object as the arena's
            // own camera.
            spawner->worldCamera = _arena->camera->GetSceneObject()->GetComponent<Engine::Camera>();
        }
    }
    if (Shell::GameplayState* state = playState.Get()) {
        state->_gameOverMemesTemplates.clear();
        for (const char* name : kGameOverMemes) {
            Shell::GameplayState::GameOverMemeInfo meme;
            meme.template_ = Engine::Ref<Engine::SceneObject>(screens->Template(name));
            meme.duration = kGameOverMemeDuration;
            meme.beforeShowDelay = kGameOverMemeDelay;
            state->_gameOverMemesTemplates.push_back(meme);
        }
    }
    if (Shell::GameplayEnterAnimation* enter = enterAnimation.Get()) {
        enter->memes.clear();
        for (const char* name : kLoadingMemes) {
            Shell::GameplayEnterAnimation::Item item;
            item.memeTemplate = Engine::Ref<Engine::SceneObject>(screens->Template(name));
            item.duration = kLoadingMemeDuration;
            enter->memes.push_back(item);
        }
    }
}

// Undoes Awake in reverse: the memes and the arena go first, so the scores service is still
// registered while the world is taken down. A layer of 0 means nothing was registered, and setting
// it back to 0 makes a second call harmless.
void PlayArena::OnDestroy() {
    _memes.reset();
    _arena.reset();
    if (_scoresLayer != 0) {
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<IScores>(), _scoresLayer);
        _scoresLayer = 0;
    }
}

// Children are drawn in the order they are made, so the backdrop comes first, the decor next, and
// the texts and buttons on top. Positions are offsets from the centre: play spans y -128 to -32
// and shop -236 to -164, leaving a gap of 36.
Engine::SceneObject* BuildGameOverMenuTemplate(Engine::Font* font) {
    auto* root = OverlayCanvas("GameOverMenu", kGameOverMenuSortingOrder);
    auto* backdrop = Engine::SceneObject::Create("Backdrop", root->GetTransform(), true, true);
    Stretch(backdrop)->GetSceneObject()->AddComponent<Engine::Image>()->SetColor(kBackdrop);
    auto* menu = root->AddComponent<Shell::GameOverMenu>();
    AddMenuDecor(menu, root, root);
    menu->TextScore = Label(Child("TextScore", root, {0.0f, 150.0f}, {900.0f, 90.0f}), 64, font);
    menu->TextBestScore = Label(Child("TextBestScore", root, {0.0f, 70.0f}, {900.0f, 60.0f}), 36, font);
    Engine::Button* play = Button("ButtonPlay", root, {0.0f, -80.0f}, {320.0f, 96.0f}, kPlayGreen, font,
                                  Shell::ScriptTerms::PLAY);
    // Bound as each copy wakes: a template's own listeners stay with the template.
    Bind(play, MenuButton::Action::GameOverPlay, menu);
    Engine::Button* shopButton = Button("ButtonShop", root, {0.0f, -200.0f}, {240.0f, 72.0f}, kShopBlue, font,
                                        Shell::ScriptTerms::Shop);
    Bind(shopButton, MenuButton::Action::GameOverShop, menu);
    menu->shopButton = Engine::Ref<Engine::SceneObject>(shopButton->GetSceneObject());
    return root;
}

// The dim layer is made before the panel so that it lies under it. The popup component gets
// references to its texts and buttons and no MenuButton is added, unlike in the game-over menu.
Engine::SceneObject* BuildRevivePopupTemplate(Engine::Font* font) {
    auto* root = OverlayCanvas("RevivePopup", kRevivePopupSortingOrder);
    auto* dim = Engine::SceneObject::Create("Dim", root->GetTransform(), true, true);
    Stretch(dim)->GetSceneObject()->AddComponent<Engine::Image>()->SetColor(kDim);  // blocks clicks below
    auto* panel = Child("Panel", root, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight});
    panel->AddComponent<Engine::Image>()->SetColor(Engine::Color::White());
    auto* popup = root->AddComponent<Shell::RevivePopup>();
    popup->titleText = Label(Child("Title", panel, {0.0f, 120.0f}, {kPanelWidth - 60.0f, 60.0f}), 40, font);
    // Label makes white text, which would not show on the white panel; the description is
    // recoloured for the same reason.
    popup->titleText->SetColor(Engine::Color::Black());
    popup->descText = Label(Child("Description", panel, {0.0f, 40.0f}, {kPanelWidth - 60.0f, 90.0f}), 28, font);
    popup->descText->SetColor(Engine::Color::Black());
    popup->watchButton = Engine::Ref<Engine::Button>(
        Button("ButtonRevive", panel, {0.0f, -100.0f}, {280.0f, 80.0f}, kPlayGreen, font, Shell::ScriptTerms::REVIVE));
    // The advert mark at the button's left end.
    auto* icon = Child("AdvertIcon", popup->watchButton->GetSceneObject(), {-110.0f, 0.0f}, {44.0f, 32.0f});
    icon->AddComponent<Engine::Image>()->SetColor(kAdvertMark);
    popup->reviveBtnIcon = Engine::Ref<Engine::SceneObject>(icon);
    // The centre is at (284, 144) and the size is 56, so the button ends at 312 and 172, 8 short
    // of the panel's edges at 320 and 180.
    Engine::Button* close = Button("ButtonClose", panel, {kPanelWidth / 2.0f - 36.0f, kPanelHeight / 2.0f - 36.0f},
                                   {56.0f, 56.0f}, kCloseGrey, font, nullptr);
    close->GetSceneObject()->GetComponentInChildren<Engine::Text>(true)->SetText("X");
    popup->closeButton = Engine::Ref<Engine::Button>(close);
    return root;
}

// The font pointer is captured and used whenever a template is built, so the font has to outlive
// these registrations. BuildPlayScene takes no font from here.
void RegisterPlayScene(Engine::Font* font) {
    Engine::Templates::Register(RevivePopupTemplate, [font] { return BuildRevivePopupTemplate(font); });
    Engine::SceneManager::Register(PlaySceneName, &BuildPlayScene);
    Engine::Templates::Register(GameOverMenuTemplate, [font] { return BuildGameOverMenuTemplate(font); });
}

}  // namespace Content
