/*
 * Runs the skins menu: a scrolling row of slots, one per catalogue skin, each with a live snake
 * preview and a lock icon. OnPreInit builds the slots once in catalogue order, so a scroll index
 * is also a catalogue index; OnPostInit picks the skin to open on. StateUpdate then reads the
 * scroll position into _currentSkin, moves the bodies and draws them, and the button handlers act
 * on that same _currentSkin. A skin is unlocked with horns at once, or by adverts through a
 * confirmation popup whose answer returns in OnResume. Choosing an unlocked skin writes it to the
 * profile and leaves for the main menu or a game.
 */
#include "shell/skins/SkinsMenu2.h"

#include <algorithm>
#include <cmath>

#include "arena/legacy/Snake.h"
#include "arena/legacy/SnakeRenderer.h"
#include "arena/data/GameplayConstants.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/world/GameModeServices.h"
#include "arena/world/GameWorldNew.h"
#include "engine/core/Delegate.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/TimeUtils.h"
#include "framework/view/CanvasUtils.h"
#include "sdk/portals/SN.h"
#include "shared_data/variables/ShellVariables.h"
#include "shell/AdManager.h"
#include "shell/GameDataModule.h"
#include "shell/NotificationPopup.h"
#include "shell/PlaySession.h"
#include "shell/RewardGate.h"
#include "shell/RewardedConfirmationPopup.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/menu/MenuEconomy.h"
#include "shell/menu/ShopPopup.h"
#include "shell/profile/GameSettings.h"
#include "shell/profile/PlayerData.h"
#include "shell/skins/SkinsDb.h"
#include "shell/terms/ScriptLocalization.h"
#include "ui/ScrollSnap.h"

namespace Shell {

namespace {
constexpr Engine::LogTag kTag{"[SkinsMenu2] "};
using Framework::Utils::TimeUtils;

// Accepts null and skips objects already in the wanted state, so callers can run it each frame
// without toggling anything.
void Show(Engine::SceneObject* o, bool shown) {
    if (o != nullptr && o->ActiveSelf() != shown) o->SetActive(shown);
}

// The skin id travels as the event's float value. Without a GameDataModule the event is dropped
// silently.
void Track(const char* name, int skinId) {
    if (GameDataModule* data = SNLibrary::SN::Module<GameDataModule>()) data->Track_Event(name, static_cast<float>(skinId));
}

// May return null after logging a warning, so callers test the result.
IMenuScreens* Screens() {
    IMenuScreens* screens = ::ServiceLocator::ResolveAny<IMenuScreens>();
    if (screens == nullptr) kTag.Warning("no menu screens registered");
    return screens;
}
}  // namespace

// ---- SelectSkinButton --------------------------------------------------------

void SelectSkinButton::SetText(const std::string& text, bool active, bool showIcon) {
    _active = active;
    Engine::Text* label = _text.Get();
    // The text must be set before preferredWidth is read below, or the label would be sized for
    // its previous text.
    if (label != nullptr) label->SetText(text);
    Engine::HorizontalLayoutGroup* layout = _horizontalLayout.Get();
    if (showIcon) {
        if (label != nullptr) {
            // With an icon the label shrinks to its text and the layout stops stretching its
            // children, so icon and text stay side by side. Without one the label is stretched and
            // centred instead.
            label->GetSceneObject()->GetRectTransform()->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, label->preferredWidth());
            label->SetAlignment(Engine::TextAnchor::MiddleLeft);
        }
        if (layout != nullptr) layout->SetChildForceExpandWidth(false);
    } else {
        if (layout != nullptr) layout->SetChildForceExpandWidth(true);
        if (label != nullptr) label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    }
    Show(_icon.Get(), showIcon);
    Show(_normalBackground.Get(), active);
    Show(_greyscaleBackground.Get(), !active);
}

// ---- SkinsButton ------------------------------------------------------------

void SkinsButton::LateUpdate() {
    // Either service may be registered after this button wakes, so a missing one is looked up
    // again on the next frame.
    if (_playerData.Get() == nullptr) _playerData = Engine::Ref<PlayerData>(::ServiceLocator::ResolveAny<PlayerData>());
    if (_skinsDb.Get() == nullptr) _skinsDb = Engine::Ref<SkinsDb>(::ServiceLocator::ResolveAny<SkinsDb>());
    PlayerData* profile = _playerData.Get();
    SkinsDb* skins = _skinsDb.Get();
    // The badge stays off once the profile's flag is set, which OnPostInit does when the menu
    // opens normally. Until then an affordable locked skin lights it.
    const bool badge = profile != nullptr && skins != nullptr && skins->IsHaveSkinsToUnlock() &&
                       !profile->Data().skinsMenuOpenedAfterNewSkin;
    if (Engine::RectTransform* s = sign.Get()) Show(s->GetSceneObject(), badge);
}

// ---- SkinsMenu2 --------------------------------------------------------------

SkinsMenu2::SkinsMenu2(const SkinsMenu2& other)
    : MenuWithBackgroundBase(other),
      ShellStateMembers<SkinsMenu2, SkinsMenu2Data>(),
      contentContainer(other.contentContainer),
      uiCamera(other.uiCamera),
      uiCameraWorldSpace(other.uiCameraWorldSpace),
      scrollSnap(other.scrollSnap),
      skinSlotTemplate(other.skinSlotTemplate),
      _snakeTemplate(other._snakeTemplate),
      snakeRenderer(other.snakeRenderer),
      _lockIconsContainer(other._lockIconsContainer),
      _linkedMenuControls(other._linkedMenuControls),
      selectSkinButton(other.selectSkinButton),
      watchAdButton(other.watchAdButton),
      useButton(other.useButton),
      hatsButton(other.hatsButton),
      useButtonText(other.useButtonText),
      closeButton(other.closeButton),
      snakeScale(other.snakeScale),
      snakePhysSize(other.snakePhysSize),
      swingMagnitudeMultiplier(other.swingMagnitudeMultiplier),
      swingAmplitude(other.swingAmplitude),
      swingSpeed(other.swingSpeed),
      swingFrequency(other.swingFrequency) {}

SkinsMenu2::~SkinsMenu2() = default;

// startBiggerMode has an effect only together with forcePlayAfterUse: Initialize ignores it
// otherwise.
std::shared_ptr<SkinsMenu2::StateInputData> SkinsMenu2::BuildStateData(bool forcePlayAfterUse, bool startBiggerMode) {
    auto data = std::make_shared<StateInputData>();
    data->forcePlayAfterUse = forcePlayAfterUse;
    data->startBiggerMode = startBiggerMode;
    return data;
}

std::string SkinsMenu2::CoolDownText(std::int64_t remainingSeconds) {
    return TimeUtils::FormatTimeHMS(static_cast<float>(remainingSeconds), "s", "m", "h", false, false, false, false, true);
}

// Gives the points their starting sway, zero at the head and growing towards the tail. With 4
// points, point 1 has b = 0.25, so its amplitude is 0.25^1.5 = 0.125 of MAX_AMPLITUDE and its
// phase -1.95 pi. An empty vector skips the loop, so nothing is divided by zero. UpdatePoints
// later eases amplitude away from these values.
void SkinsMenu2::RecalculatePointsParams(std::vector<SnakeParam>& points) {
    const float n = static_cast<float>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float b = std::min(1.0f, static_cast<float>(i) / n);
        points[i].defaultAmplitude = points[i].amplitude = std::pow(b, 1.5f) * MAX_AMPLITUDE;
        points[i].phase = b * -Engine::Mathf::PI * 7.8f;
    }
}

// Looked up on first use and again for as long as it is missing. Null is a normal answer that
// callers must handle.
PlayerData* SkinsMenu2::Profile() {
    if (_playerData.Get() == nullptr) _playerData = Engine::Ref<PlayerData>(::ServiceLocator::ResolveAny<PlayerData>());
    return _playerData.Get();
}

// Same lazy look-up as Profile: null until a catalogue is registered.
SkinsDb* SkinsMenu2::Skins() {
    if (_skinsDb.Get() == nullptr) _skinsDb = Engine::Ref<SkinsDb>(::ServiceLocator::ResolveAny<SkinsDb>());
    return _skinsDb.Get();
}

// The linked controls stay hidden until OnInit shows them for an open menu.
void SkinsMenu2::Awake() {
    MenuWithBackgroundBase::Awake();
    Show(_linkedMenuControls.Get(), false);
}

// Adds handlers and nothing here removes them, so it belongs in the one-time set-up, not in a
// method that runs at each opening. A button that is not assigned is skipped.
void SkinsMenu2::WireButtons() {
    auto On = [](Engine::Component* c) { return c != nullptr ? c->GetSceneObject()->GetComponent<Engine::Button>() : nullptr; };
    auto OnObject = [](Engine::SceneObject* o) { return o != nullptr ? o->GetComponent<Engine::Button>() : nullptr; };
    if (Engine::Button* b = On(selectSkinButton.Get())) b->onClick.Add(Engine::Delegate::Of<&SkinsMenu2::UnlockCoinsButton>(this));
    if (Engine::Button* b = On(watchAdButton.Get())) b->onClick.Add(Engine::Delegate::Of<&SkinsMenu2::OnWatchAdClick>(this));
    if (Engine::Button* b = OnObject(useButton.Get())) b->onClick.Add(Engine::Delegate::Of<&SkinsMenu2::OnUseSkinClick>(this));
    if (Engine::Button* b = OnObject(hatsButton.Get())) b->onClick.Add(Engine::Delegate::Of<&SkinsMenu2::OnMasksMenuClick>(this));
    if (Engine::Button* b = closeButton.Get()) b->onClick.Add(Engine::Delegate::Of<&SkinsMenu2::OnCloseClick>(this));
}

void SkinsMenu2::OnPreInit() {
    WireButtons();
    // Resolved before the slots are built, since CreateSkinData hands the constants to each snake.
    _gameplayConstants = ::ServiceLocator::ResolveForBase<Game::Scripts::Data::GameplayConstants>();
    _hatChallengesManager = ::ServiceLocator::ResolveForBase<Arena::IHatChallengesManager>();
    PlayerData* profile = Profile();
    SkinsDb* skins = Skins();
    _parentCanvas = Engine::Ref<Engine::Canvas>(GetSceneObject()->GetComponentInParent<Engine::Canvas>());
    if (Engine::Canvas* canvas = _parentCanvas.Get()) {
        _canvasScaler = Engine::Ref<Engine::CanvasScaler>(canvas->GetComponent<Engine::CanvasScaler>());
    }
    // The buttons are already wired at this point, so a menu without skins can still be closed.
    if (skins == nullptr) {
        kTag.Error("no skin catalogue registered: the menu shows no skins");
        return;
    }
    Shell::HatChallenge* hat = nullptr;
    if (_hatChallengesManager != nullptr && profile != nullptr) hat = _hatChallengesManager->GetHat(profile->Data().hatId);
    // Slots must follow catalogue order with no gaps. OnPostInit scrolls to a catalogue index and
    // StateUpdate turns the scroll index back into a skin; reordering or filtering here would show
    // one skin and act on another.
    for (int i = 0; i < skins->GetSkinsNum(); ++i) {
        if (SkinDef* skin = skins->GetSkinAtIndex(i)) CreateSkinData(skin, hat);
    }
    // Scanned after the loop, when the slots to be found exist under the content.
    if (Framework::UI::ScrollSnap* snap = scrollSnap.Get()) snap->ScanAndAddChildrenItems(true);
}

// Builds one skin's slot and preview snake. The record is stored even when a template is missing,
// so the slot and snake in _skinsData can be null and the per-frame methods test them.
void SkinsMenu2::CreateSkinData(SkinDef* skin, Shell::HatChallenge* hat) {
    SnakeSkinData data;
    data.skin = Engine::Ref<SkinDef>(skin);
    SkinSlot* slotTemplate = skinSlotTemplate.Get();
    Engine::RectTransform* content = contentContainer.Get();
    if (slotTemplate != nullptr && content != nullptr) {
        Engine::SceneObject* o = Engine::Instantiate(slotTemplate->GetSceneObject(), content);
        o->SetActive(true);
        Engine::RectTransform* rect = o->GetRectTransform();
        // Only the vertical offsets are zeroed, which puts the slot's bottom and top edges on its
        // anchors. The horizontal offsets keep the template's values.
        rect->SetOffsetMin({rect->OffsetMin().x, 0.0f});
        rect->SetOffsetMax({rect->OffsetMax().x, 0.0f});
        rect->SetLocalScale({1.0f, 1.0f, 1.0f});
        data.slot = Engine::Ref<SkinSlot>(o->GetComponent<SkinSlot>());
        data.slotTransform = Engine::Ref<Engine::RectTransform>(rect);
        if (SkinSlot* slot = data.slot.Get(); slot != nullptr && slot->lockIcon.Get() != nullptr &&
                                              _lockIconsContainer.Get() != nullptr) {
            // Once moved out of the slot, the icon no longer follows it or hides with it.
            // LateUpdate copies the slot's position and scale, and DrawPreviews its visibility.
            slot->lockIcon->SetParent(_lockIconsContainer.Get(), true);
        }
        if (Arena::Snake* snakeTemplate = _snakeTemplate.Get()) {
            Engine::SceneObject* s = Engine::Instantiate(snakeTemplate->GetSceneObject(), rect);
            // The whole hierarchy changes layer, so child objects of the snake are on the preview
            // layer as well.
            s->SetLayerRecursively(PreviewLayer);
            s->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            s->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            s->SetActive(true);
            Arena::Snake* snake = s->GetComponent<Arena::Snake>();
            // Given before Initialize and makeWithLength, so the body is built with the constants
            // in place.
            if (_gameplayConstants != nullptr) snake->UseConstants(*_gameplayConstants);
            Arena::RuntimeSnakeSkin* runtime = Arena::RuntimeSnakeSkin::pool().Get();
            // The snake is initialized with a pooled skin object, so the definition and the hat
            // are filled in first. RefreshSnakesHat updates the hat later through the same object.
            runtime->skinDef = Engine::Ref<SkinDef>(skin);
            runtime->hat = hat;
            snake->Initialize(0.0f, runtime);
            // The preview's units are its slot's: the snake stands in the slot
            // at scale one, so the canvas's scale factor already reaches its
            // body through the slot and is not applied to the links again.
            snake->makeWithLength(0.0f, SNAKE_LEN, 0.0f, 0.0f, 0.0f, false, true, snakePhysSize);
            snake->growSpeed = 1.0f;
            if (Engine::SceneObject* name = snake->nameText.Get()) name->SetActive(false);
            data.snake = Engine::Ref<Arena::Snake>(snake);
        }
    }
    // Same count as the body length passed to makeWithLength: point i of this list drives link i
    // of the snake.
    data.points.resize(SNAKE_LEN);
    RecalculatePointsParams(data.points);
    // Moved into the list; data must not be used after this.
    _skinsData.push_back(std::move(data));
}

void SkinsMenu2::OnInit() {
    MenuWithBackgroundBase::OnInit();
    // The previews' camera runs only while the menu is open: OnCleanUp switches it off again.
    if (Engine::Camera* camera = uiCamera.Get()) camera->GetSceneObject()->SetActive(true);
    Show(_linkedMenuControls.Get(), true);
    if (PlayerData* profile = Profile()) profile->Save();
    // The snakes were dressed in OnPreInit, and the player may have changed hats since.
    RefreshSnakesHat();
}

// Turns the input data into the menu's mode. Without data it is the plain menu with a "use"
// button. OnPostInit reads _firstTimeOpen and OnUseSkinClick reads the other two flags, so this
// has to run before them.
void SkinsMenu2::Initialize() {
    const std::shared_ptr<StateInputData>& data = InputData();
    const bool play = data != nullptr && data->forcePlayAfterUse;
    _firstTimeOpen = play;
    _isPlayButton = play;
    _startBigger = play && data->startBiggerMode;
    if (Engine::Text* text = useButtonText.Get()) text->SetText(play ? ScriptLocalization::PLAY() : ScriptLocalization::USE());
}

// Picks the skin to open on, a later rule overriding an earlier one: the profile's skin, then the
// skin last viewed when coming back from the shop, then the first unlocked skin if there is none
// so far, and last a locked skin the player can now afford.
void SkinsMenu2::OnPostInit() {
    PlayerData* profile = Profile();
    SkinsDb* skins = Skins();
    if (skins == nullptr) return;
    SkinDef* current = profile != nullptr ? skins->GetSkin(profile->Data().skin) : nullptr;
    const Framework::States::InputDataPtr& before = PreviousStateInputData();
    // The player left for the shop while looking at a skin that was probably locked and so is not
    // the profile's. The types are compared by address, which identifies the state just left.
    if (_lastTimeSelectedSkin.Get() != nullptr && before != nullptr && before->StateType() == &ShopPopup::StaticType()) {
        current = _lastTimeSelectedSkin.Get();
    }
    if (current == nullptr) current = skins->GetFirstUnlockedSkin();
    // Jumps once to something affordable, then sets the flag, even when nothing was found, which
    // also puts out the badge on the menu's button. With 500 horns the jump goes to the first
    // locked skin in catalogue order costing 500 or less, not to the cheapest. Skipped when the
    // menu was opened to start a game.
    if (!_firstTimeOpen && profile != nullptr && !profile->Data().skinsMenuOpenedAfterNewSkin) {
        if (SkinDef* affordable = skins->GetFirstAvailableForUnlockSkin(profile->Data().NumHorns())) current = affordable;
        profile->Data().skinsMenuOpenedAfterNewSkin = true;
    }
    _currentSkin = Engine::Ref<SkinDef>(current);
    // GetSkinIndexById answers 0 for an unknown id, so the scroll never receives -1 as it could
    // from GetSkinIndexByID.
    const int index = current != nullptr ? skins->GetSkinIndexById(current->ID()) : 0;
    // The scroll has to match _currentSkin, because StateUpdate overwrites _currentSkin from the
    // scroll index.
    if (Framework::UI::ScrollSnap* snap = scrollSnap.Get()) snap->SwitchItemFast(index);
    RefreshButtons();
}

void SkinsMenu2::OnResume() {
    // Another popup's return data, or none, makes the cast null and is ignored.
    auto* answer = dynamic_cast<const RewardedConfirmationPopup::Return*>(GetReturnData().get());
    // Uses the skin remembered at the click, not _currentSkin, so the advert counts for the skin
    // the player was asked about.
    if (answer != nullptr && answer->gotReward && _askedSkinId >= 0) ShowRewardedForSkin(_askedSkinId);
    // Cleared whatever the answer was, so a later resume cannot start an advert for an old
    // question.
    _askedSkinId = -1;
    RefreshButtons();
    RefreshSnakesHat();
}

void SkinsMenu2::OnCleanUp() {
    MenuWithBackgroundBase::OnCleanUp();
    // Kept for OnPostInit, which returns to this skin after a visit to the shop.
    _lastTimeSelectedSkin = _currentSkin;
    if (Engine::Camera* camera = uiCamera.Get()) camera->GetSceneObject()->SetActive(false);
    Show(_linkedMenuControls.Get(), false);
    if (Arena::SnakeRenderer* renderer = snakeRenderer.Get()) renderer->Clear();
}

void SkinsMenu2::StateUpdateInput() {
    const Engine::Keyboard* keyboard = Engine::Keyboard::current();
    // There may be no keyboard device. The press is tested for this frame only, so holding Escape
    // closes once.
    if (keyboard != nullptr && (*keyboard)[Engine::Key::Escape].wasPressedThisFrame()) OnCloseClick();
}

// Refreshes the buttons, takes the skin from the scroll, then moves the bodies and draws them.
// UpdatePoints must come before DrawPreviews, which builds its render points from the positions
// just written.
void SkinsMenu2::StateUpdate() {
    MenuWithBackgroundBase::StateUpdate();
    // Without a world-space camera the slots sit in screen pixels: the
    // previews' camera frames the screen the same way.
    if (Engine::Camera* camera = uiCamera.Get(); camera != nullptr && uiCameraWorldSpace.Get() == nullptr) {
        const float w = static_cast<float>(Engine::Screen::Width());
        const float h = static_cast<float>(Engine::Screen::Height());
        // On a 1920 x 1080 screen the camera stands at (960, 540) with a half height of 540, so
        // the view is 1080 units tall and one unit is one pixel.
        camera->GetTransform()->SetPosition({w * 0.5f, h * 0.5f, -10.0f});
        camera->SetOrthographicSize(h * 0.5f);
    }
    // Refreshed continuously because the advert delay counts down on its button.
    RefreshButtons();
    RefreshSnakesHat();
    if (SkinsDb* skins = Skins()) {
        const Framework::UI::ScrollSnap* snap = scrollSnap.Get();
        // Without a scroll the skin chosen in OnPostInit stays current.
        if (snap != nullptr) _currentSkin = Engine::Ref<SkinDef>(skins->GetSkinAtIndex(snap->CurrentItemIndex()));
    }
    UpdatePoints();
    DrawPreviews();
}

void SkinsMenu2::DrawPreviews() {
    Arena::SnakeRenderer* renderer = snakeRenderer.Get();
    SkinsDb* skins = Skins();
    if (renderer != nullptr) {
        // PreRender and postRender bracket the whole loop, so the snakes of all visible slots go
        // into one pass.
        renderer->PreRender();
        renderer->drawSilhouette = false;
    }
    const float scale = snakeScale;  // in the slot's units, as the links are
    for (SnakeSkinData& data : _skinsData) {
        Arena::Snake* snake = data.snake.Get();
        SkinDef* skin = data.skin.Get();
        if (SkinSlot* slot = data.slot.Get(); slot != nullptr && slot->lockIcon.Get() != nullptr) {
            // Without a catalogue nothing counts as locked, so no icon shows. The slot's own
            // visibility is included because the icon is no longer its child.
            const bool locked = skins != nullptr && skin != nullptr && !skins->IsSkinUnlocked(skin);
            Show(slot->lockIcon->GetSceneObject(), slot->GetSceneObject()->ActiveInHierarchy() && locked);
        }
        // Comes after the lock icon step, so an icon is still switched off when its slot's snake
        // is hidden.
        if (snake == nullptr || skin == nullptr || !snake->GetSceneObject()->ActiveInHierarchy()) continue;
        // The size is set before the render points are generated, and both before either draw
        // call.
        snake->calcSizeSkinMenu(scale);
        snake->GenerateRenderPoints();
        if (renderer == nullptr) continue;
        if (skin->textured) {
            // A textured skin is drawn as a mesh and may set the head's rotation. For other skins
            // the simple drawing is used and the rotation is left alone.
            skin->GetHeadRotation(snake->headVisualRotation);
            renderer->RenderAsMesh(*snake, nullptr, false);
        } else {
            renderer->RenderAsSimple(*snake, nullptr, false);
        }
    }
    if (renderer != nullptr) renderer->postRender();
}

void SkinsMenu2::LateUpdate() {
    // Lock icons live above the snakes; each follows its slot.
    for (SnakeSkinData& data : _skinsData) {
        SkinSlot* slot = data.slot.Get();
        Engine::RectTransform* rect = data.slotTransform.Get();
        if (slot == nullptr || rect == nullptr || slot->lockIcon.Get() == nullptr) continue;
        // The icon has another parent than the slot, so the slot's world position is copied, not
        // its local one.
        slot->lockIcon->SetPosition(rect->Position());
        const Engine::Vector3 global = rect->LossyScale();
        const Engine::Vector3 parent = slot->lockIcon->Parent() != nullptr ? slot->lockIcon->Parent()->LossyScale()
                                                                          : Engine::Vector3{1.0f, 1.0f, 1.0f};
        // Dividing by the parent's scale gives the icon the slot's world scale: a slot at 0.5
        // under a container at 2 needs a local 0.25. A zero parent scale keeps the slot's value
        // instead of dividing by zero.
        auto Div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        slot->lockIcon->SetLocalScale({Div(global.x, parent.x), Div(global.y, parent.y), Div(global.z, parent.z)});
    }
}

// Eases each preview towards its pose, places its snake on its slot and lays the body out in a
// vertical line. The selected skin swings and the others settle straight.
void SkinsMenu2::UpdatePoints() {
    const float t = Engine::Time::ScaledTime();
    const float dt = Engine::Time::DeltaTime();
    // The share of the remaining distance covered this frame. At 60 frames a second that is about
    // 0.17 for idle snakes and 0.33 for the selected one. The clamp stops a long frame from
    // overshooting: idle reaches 1 at 0.1 s, selected at 0.05 s.
    const float kIdle = Engine::Mathf::Clamp01(dt * 10.0f);
    const float kSelected = Engine::Mathf::Clamp01(dt * 20.0f);
    Engine::Canvas* canvas = _parentCanvas.Get();
    // The slots map onto the plane of the camera that draws the previews, never
    // onto whichever camera is the main one (a game's world camera stays
    // loaded under the menu once a game has been played).
    Engine::Camera* mapping = uiCameraWorldSpace.Get() != nullptr ? uiCameraWorldSpace.Get() : uiCamera.Get();
    for (SnakeSkinData& data : _skinsData) {
        const bool selected = data.skin.Get() != nullptr && data.skin.Get() == _currentSkin.Get();
        const float n = static_cast<float>(data.points.size());
        for (std::size_t i = 0; i < data.points.size(); ++i) {
            const float u = static_cast<float>(i) / n;
            // A sine wave along the body that moves with time, its height shaped by the
            // swingAmplitude curve at u, which runs from 0 at the head to just under 1. Idle
            // snakes aim at 0.
            const float target = selected ? std::sin(u * swingFrequency + t * swingSpeed) * swingAmplitude.Evaluate(u) : 0.0f;
            SnakeParam& p = data.points[i];
            // Moving part of the way each frame keeps the body from jumping when the selection
            // changes.
            p.amplitude += (selected ? kSelected : kIdle) * (target - p.amplitude);
        }
        Arena::Snake* snake = data.snake.Get();
        Engine::RectTransform* rect = data.slotTransform.Get();
        if (snake == nullptr) continue;
        // Repeated each frame because slots move as the list scrolls. Body points are set below
        // relative to this, so they need no scroll offset.
        if (canvas != nullptr && rect != nullptr) {
            snake->GetTransform()->SetPosition(
                Framework::View::CanvasUtils::RectToWorldPosition(*canvas, *rect, mapping));
        }
        const auto& body = snake->Body();
        // The snake may have fewer or more links than there are parameters; the smaller count
        // keeps both indexes in range.
        const int count = std::min(snake->NumBodyPoints(), static_cast<int>(data.points.size()));
        for (int i = 0; i < count; ++i) {
            Arena::SnakePoint& p = *body[static_cast<std::size_t>(i)];
            p.posX = data.points[static_cast<std::size_t>(i)].amplitude;
            // Links stand 30 units apart upwards from the head: -130, -100, -70 and so on. Only
            // posX carries the swing.
            p.posY = static_cast<float>(i) * 30.0f - 130.0f;
            if (i == 0) {
                // The head has no link before it, so it faces straight down for now. This stays
                // the answer for a body of one link.
                p.SetHeadAngle(-Engine::Mathf::HalfPI);
            } else {
                const Arena::SnakePoint& prev = *body[static_cast<std::size_t>(i - 1)];
                // Each link turns towards the one before it. In a straight body that is (0, -30),
                // an angle of -pi/2.
                p.SetHeadAngle(std::atan2(prev.posY - p.posY, prev.posX - p.posX));
            }
        }
        // The head's real angle needs the new position of link 1, so it is set after the loop,
        // looking away from that link.
        if (count >= 2) {
            Arena::SnakePoint& head = *body[0];
            const Arena::SnakePoint& next = *body[1];
            head.SetHeadAngle(std::atan2(head.posY - next.posY, head.posX - next.posX));
        }
    }
}

// Puts the profile's hat on each preview through its runtime skin. Without a profile or a hat
// manager the snakes keep what they wear.
void SkinsMenu2::RefreshSnakesHat() {
    PlayerData* profile = Profile();
    if (profile == nullptr || _hatChallengesManager == nullptr) return;
    Shell::HatChallenge* hat = _hatChallengesManager->GetHat(profile->Data().hatId);
    for (SnakeSkinData& data : _skinsData) {
        if (Arena::Snake* snake = data.snake.Get()) {
            if (Arena::RuntimeSnakeSkin* skin = snake->Skin()) skin->hat = hat;
        }
    }
}

// Seconds until another advert may be watched; zero or less means ready. Watched at 1000 with a
// delay of 180, the answer at 1060 is 120, and at 1180 it is 0. Without a profile there is no
// wait.
std::int64_t SkinsMenu2::CoolDownLeft() {
    PlayerData* profile = Profile();
    const int delay = _gameplayConstants != nullptr ? _gameplayConstants->unlockSkinWatchAdsDelay : 180;
    if (profile == nullptr) return 0;
    return profile->Data().lastAdForSkinWatchedTime + delay - TimeUtils::GetTotalSecondsNow();
}

// Sets the buttons from the current skin and profile without changing either. A locked skin can
// show the advert button, the price button, both or neither, while the use button needs an
// unlocked skin.
void SkinsMenu2::RefreshButtons() {
    SkinsDb* skins = Skins();
    PlayerData* profile = Profile();
    SkinDef* skin = _currentSkin.Get();
    if (skins == nullptr || skin == nullptr) return;
    const bool unlocked = skins->IsSkinUnlocked(skin);
    int watched = 0;
    if (profile != nullptr) {
        // A skin without a record has had no adverts watched, so the count stays 0.
        if (const PlayerData::SkinData* record = profile->Data().FindSkinData(skin->ID())) watched = record->numWatchedAds;
    }
    if (SelectSkinButton* ad = watchAdButton.Get()) {
        const bool shown = !unlocked && skin->canUnlockByAds;
        Show(ad->GetSceneObject(), shown);
        if (shown) {
            const std::int64_t left = CoolDownLeft();
            // While the delay runs the button is grey and shows the time left. Afterwards it shows
            // progress: one of three adverts reads "1/3".
            if (left > 0) {
                ad->SetText(CoolDownText(left), false, true);
            } else {
                ad->SetText(Engine::Format("{0}/{1}", watched, skin->numWatchAds), true, true);
            }
        }
    }
    if (SelectSkinButton* price = selectSkinButton.Get()) {
        const bool shown = !unlocked && skin->canUnlockByCoins;
        Show(price->GetSceneObject(), shown);
        if (shown) {
            const int horns = profile != nullptr ? profile->Data().NumHorns() : 0;
            // Grey when the horns fall short. UnlockCoinsButton checks the balance for itself and
            // leads to the shop in that case.
            price->SetText(std::to_string(skin->unlockCost), horns >= skin->unlockCost, true);
        }
    }
    Show(useButton.Get(), unlocked);
    Show(hatsButton.Get(), true);
}

void SkinsMenu2::UnlockCoinsButton() {
    SkinsDb* skins = Skins();
    PlayerData* profile = Profile();
    SkinDef* skin = _currentSkin.Get();  // the skin on screen at the click
    // A skin that is already unlocked is refused here, so a repeated click is not charged twice.
    if (skins == nullptr || profile == nullptr || skin == nullptr || skins->IsSkinUnlocked(skin)) return;
    // A failed payment opens the shop and ends the purchase. This menu's input data goes along,
    // and OnPostInit finds the same skin again on return.
    if (!profile->Data().TrySpendHorns(skin->unlockCost)) {
        ShopPopup::BuildStateData(InputData())->Show();
        return;
    }
    profile->Data().UnlockSkin(skin->ID());  // spent and unlocked in one save
    profile->Save();
    Track("UnlockSkinWithMoney", skin->ID());
    RefreshButtons();
}

void SkinsMenu2::OnWatchAdClick() {
    SkinsDb* skins = Skins();
    SkinDef* skin = _currentSkin.Get();
    // One advert at a time, and none for an unlocked skin or before the delay is over. The delay
    // is tested here as well because a grey button is still wired to this handler.
    if (_advertRunning || skins == nullptr || skin == nullptr || skins->IsSkinUnlocked(skin) || CoolDownLeft() > 0) return;
    if (!RewardGate::HasInternet(InternetCheck::EngineReachability)) {
        NotificationPopup::Show(ScriptLocalization::NO_INTERNET(), false, true);
        return;
    }
    if (!AdManager::HasRewardedVideo()) {
        NotificationPopup::Show(ScriptLocalization::NO_REWARDED_VIDEO(), false, true);
        return;
    }
    PlayerData* profile = Profile();
    int watched = 0;
    if (profile != nullptr) {
        if (const PlayerData::SkinData* record = profile->Data().FindSkinData(skin->ID())) watched = record->numWatchedAds;
    }
    // The popup's answer arrives in OnResume, which needs to know which skin was asked about.
    _askedSkinId = skin->ID();
    const int target = skin->numWatchAds;
    // The counts are captured by value, as the callback may run after this method has returned.
    // The popup's state can be missing, so it is tested before use.
    RewardedConfirmationPopup::BuildStateData()->ShowTyped(
        [watched, target](const Framework::States::GameStateInfo<RewardedConfirmationPopup>& info) {
            if (RewardedConfirmationPopup* popup = info.State()) {
                popup->InitPopup("{" + std::string(ScriptTerms::ASK_WATCH_REWARDED_FOR_SKIN) + "}", watched, target);
            }
        });
}

// Shows the advert and books its result. Input stays disabled until the callback has run.
void SkinsMenu2::ShowRewardedForSkin(int skinId) {
    PlayerData* profile = Profile();
    SkinsDb* skins = Skins();
    SkinDef* skin = skins != nullptr ? skins->GetSkin(skinId) : nullptr;
    if (profile == nullptr || skin == nullptr) return;
    // Set before ShowRewarded, so the callback finds the flag and the input lock in place even if
    // it runs at once.
    _advertRunning = true;
    PushInputDisabled();
    // The callback can outlive the menu or the profile, so it holds references and tests them, not
    // raw pointers.
    Engine::Ref<SkinsMenu2> self(this);
    Engine::Ref<PlayerData> owner(profile);
    const int needed = skin->numWatchAds;
    AdManager::ShowRewarded([self, owner, skinId, needed](bool ok) {
        // Written first, even when the menu is gone by now.
        if (PlayerData* p = owner.Get()) {
            PlayerData::PlayerInfoData& data = p->Data();
            // The delay restarts whatever ok says; the count below rises only for a rewarded view.
            data.lastAdForSkinWatchedTime = TimeUtils::GetTotalSecondsNow();
            bool unlocked = false;
            if (ok) {
                PlayerData::SkinData* record = data.FindSkinData(skinId);
                // The first advert for a skin has no record to count in, so one is created.
                if (record == nullptr) record = &data.RegisterDefaultSkinData(skinId);
                record->numWatchedAds += 1;
                // With three needed, the third view takes the count from 2 to 3 and unlocks. The
                // comparison also holds for a stored count already above the number needed.
                if (record->numWatchedAds >= needed) {
                    data.UnlockSkin(skinId);
                    unlocked = true;
                }
            }
            p->Save();
            if (unlocked) Track("UnlockSkinAds", skinId);
        }
        // The flag is cleared with the unlock of input, so one PushInputDisabled is matched by one
        // PopInputDisabled even if the callback runs again.
        if (SkinsMenu2* menu = self.Get(); menu != nullptr && menu->_advertRunning) {
            menu->_advertRunning = false;
            menu->PopInputDisabled();
            menu->RefreshButtons();
        }
    });
}

// Makes a skin the player's choice in both the session parameters and the profile. Callers check
// that it is unlocked; here only its existence is tested.
void SkinsMenu2::StoreSkin(SkinDef* skin) {
    SkinsDb* skins = Skins();
    PlayerData* profile = Profile();
    if (skins == nullptr || profile == nullptr) return;
    // A skin the catalogue lacks is replaced by the first one, and with an empty catalogue the id
    // becomes 0.
    SkinDef* stored = skin != nullptr && skins->IsSkinExist(skin->ID()) ? skin : skins->GetFirstSkin().Get();
    const int id = stored != nullptr ? stored->ID() : 0;
    // Compared before the record is overwritten, so choosing the same skin again is not reported
    // as a change.
    const bool changed = profile->Data().skin != id;
    Arena::GameSessionParams::skin = id;
    profile->Data().skin = id;
    // Counted after the skin is in the record: a hat won by this change saves
    // the profile at once, with the new skin.
    if (changed) SharedDataSystem::ShellVariables::OnSkinChanged();
    profile->Save();
}

// Ignores a locked skin. In plain mode it stores the skin and returns to the main menu; in play
// mode it stores the skin and starts a game.
void SkinsMenu2::OnUseSkinClick() {
    SkinsDb* skins = Skins();
    SkinDef* skin = _currentSkin.Get();
    if (skins == nullptr || skin == nullptr || !skins->IsSkinUnlocked(skin)) return;
    if (!_isPlayButton) {
        SaveSkinAndExit();
        return;
    }
    GameSettings* settings = ::ServiceLocator::ResolveAny<GameSettings>();
    if (settings == nullptr || !settings->Data().firstPlay) return;
    // Stored before PlayGame, so the session parameters already name this skin when the game
    // starts.
    StoreSkin(skin);
    if (IPlaySession* session = ::ServiceLocator::ResolveAny<IPlaySession>()) {
        session->PlayGame(_startBigger ? Arena::PlayerSnakeStartMode::Bigger : Arena::PlayerSnakeStartMode::Normal);
    } else {
        kTag.Warning("no play session registered: no game starts");
    }
}

// Goes to the main menu in either case; a missing or locked skin just leaves the stored choice as
// it was.
void SkinsMenu2::SaveSkinAndExit() {
    SkinsDb* skins = Skins();
    SkinDef* skin = _currentSkin.Get();
    if (skins != nullptr && skin != nullptr && skins->IsSkinUnlocked(skin)) {
        StoreSkin(skin);
        kTag.Info(Engine::Format("Skin: {0}", skin->ID()));
    }
    if (IMenuScreens* screens = Screens()) screens->ShowMainMenu();
}

// Leaves without storing the skin on screen. The Escape key takes the same path.
void SkinsMenu2::OnCloseClick() {
    if (IMenuScreens* screens = Screens()) screens->ShowMainMenu();
}

// A registered hats menu takes precedence. The general screens are looked up only when there is
// none, so their warning is not logged needlessly.
void SkinsMenu2::OnMasksMenuClick() {
    if (IHatsMenu* hats = ::ServiceLocator::ResolveAny<IHatsMenu>()) {
        hats->ShowWardrobe();
    } else if (IMenuScreens* screens = Screens()) {
        screens->ShowWardrobe();
    }
}

}  // namespace Shell
