/*
 * Fills the hat cells and carries picks between them, the snake preview and the player's profile.
 * OnPreInit finds the services and builds the cells, so it has to run before Initialize, which
 * chooses the skin and marks the worn hat. A click goes from the button through the cell to
 * OnHatItemClick, which changes only the preview, the marks and the pending id; OnCleanUp writes
 * that id to the profile. The popup shares the same services but puts its hat on at once, when its
 * use button is pressed.
 */
#include "shell/skins/SkinWardrobeMenu.h"

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/AnimatorExtensions.h"
#include "shell/challenges/HatChallengesManager.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/menu/UISnakePreview.h"
#include "shell/profile/PlayerData.h"
#include "shell/skins/SkinsDb.h"
#include "shell/skins/SkinsShopScreens.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermService.h"
#include "ui/RichTextAutoSizer.h"
#include "ui/ScrollRectEx.h"

namespace Shell {

namespace {

constexpr Engine::LogTag kTag{"[SkinWardrobeMenu] "};
constexpr const char* kTitleTerm = "HatsChallenges/TITLE_HATS_UNLOCKED";

template <typename T>
T* ResolveOnce(T*& cached) {
    // A pointer set beforehand is kept, and a failed lookup leaves null, so the next call tries
    // again.
    if (cached == nullptr) cached = ::ServiceLocator::ResolveAny<T>();
    return cached;
}

// The registered catalogue, or the shipped one, registered then: the
// skins menu may not have been opened yet in this run.
SkinsDb* Catalogue(SkinsDb*& cached) {
    // Loading can fail and leave null, so callers still check the result.
    if (cached == nullptr) cached = SkinsShopScreens::Catalogue();
    return cached;
}

}  // namespace

// ---- HatItemWardrobe ---------------------------------------------------------

HatItemWardrobe::HatItemWardrobe(const HatItemWardrobe& other)
    : Engine::Behaviour(other),
      spriteImage(other.spriteImage),
      descriptionText(other.descriptionText),
      progressText(other.progressText),
      animatorController(other.animatorController),
      button(other.button) {}

void HatItemWardrobe::Awake() {
    // A cell scrolled out and back keeps its look.
    if (Engine::Animator* a = animatorController.Get()) a->keepAnimatorStateOnDisable = true;
    // The button's click goes through OnClick, which filters out locked hats before raising the
    // cell's own event.
    if (Engine::Button* b = button.Get()) b->onClick.Add(Engine::Delegate::Of<&HatItemWardrobe::OnClick>(this));
}

void HatItemWardrobe::Trigger(const char* name) {
    // Stored even when there is no animator, so LastTrigger still tells which look was chosen.
    _lastTrigger = name;
    if (Engine::Animator* a = animatorController.Get()) AnimatorExtensions::SetTriggerResetAll(*a, name);
}

// Picks one of six looks from the hat's state. The active flag matters only for the no-hat cell
// and for won hats: a locked hat gets a locked look even when active is true.
void HatItemWardrobe::FillUIFromData(HatChallenge* hatInfo, bool active) {
    _hatInfo = hatInfo;
    // The no-hat cell leaves here, so its image and texts stay as the template has them.
    if (hatInfo == nullptr) {
        Trigger(active ? EmptyActive : Empty);
        return;
    }
    if (Engine::Image* image = spriteImage.Get()) image->SetSprite(hatInfo->sprite.Get());
    if (hatInfo->Achieved()) {
        Trigger(active ? Active : Unlocked);
        return;
    }
    if (hatInfo->showProgressBar) {
        Trigger(Locked);
        if (Engine::Text* t = progressText.Get()) t->SetText(hatInfo->GetFormattedProgress());
    } else {
        Trigger(LockedNoProgress);
    }
    // Reached only by locked hats; for a won hat the text is left as it was.
    if (Engine::Text* t = descriptionText.Get()) t->SetText(hatInfo->FormattedDescription());
}

void HatItemWardrobe::OnClick() {
    // A null hat passes on purpose: it is the pick that takes the hat off.
    if (_hatInfo != nullptr && !_hatInfo->Achieved()) return;  // locked: nothing
    onClick.Invoke(_hatInfo);
}

// ---- SkinWardrobeMenu --------------------------------------------------------

SkinWardrobeMenu::SkinWardrobeMenu(const SkinWardrobeMenu& other)
    : MenuWithBackgroundBase(other),
      uiCamera(other.uiCamera),
      titleText(other.titleText),
      hatItemTemplate(other.hatItemTemplate),
      itemsContainer(other.itemsContainer),
      scrollRect(other.scrollRect),
      closeButton(other.closeButton),
      _snakePreview(other._snakePreview),
      _hatChallengesManager(other._hatChallengesManager),
      _playerData(other._playerData),
      _skinsDb(other._skinsDb) {}

void SkinWardrobeMenu::OnPreInit() {
    // A second pass would subscribe the close button again and append a second set of cells. It
    // also means that a hat enabled after the first pass gets no cell.
    if (_built) return;
    _built = true;
    Catalogue(_skinsDb);
    ResolveOnce(_playerData);
    ResolveOnce(_hatChallengesManager);
    if (Engine::Button* b = closeButton.Get()) b->onClick.Add(Engine::Delegate::Of<&SkinWardrobeMenu::OnCloseClick>(this));
    GenerateHatItems();
}

void SkinWardrobeMenu::GenerateHatItems() {
    HatItemWardrobe* templ = hatItemTemplate.Get();
    if (templ == nullptr) {
        kTag.Error("No cell template: the list stays empty");
        return;
    }
    // The template only serves as the source of the clones; switched off, it doesn't show up as an
    // extra cell. Each clone is switched on after it is made.
    templ->GetSceneObject()->SetActive(false);
    // The leading null makes the no-hat cell, which is there even when no hat manager is found.
    std::vector<HatChallenge*> hats{nullptr};
    if (_hatChallengesManager != nullptr) {
        for (HatChallenge* h : _hatChallengesManager->Challenges())
            if (h != nullptr && h->Enabled()) hats.push_back(h);
    }
    Engine::Transform* parent = itemsContainer.Get();
    for (HatChallenge* hat : hats) {
        Engine::SceneObject* o = Engine::Instantiate(templ->GetSceneObject(), parent);
        o->SetActive(true);
        auto* cell = o->GetComponent<HatItemWardrobe>();
        if (cell == nullptr) continue;
        // Filled as not worn for now; Initialize marks the right cell through RefreshItems.
        cell->FillUIFromData(hat, false);
        cell->onClick.Add(Engine::Delegate::Of<&SkinWardrobeMenu::OnHatItemClick>(this));
        _items.push_back(cell);
    }
    if (Framework::UI::ScrollRectEx* s = scrollRect.Get()) s->SetNormalizedPosition({0.0f, 1.0f});
}

// Pairs with OnCleanUp, which switches this camera off again.
void SkinWardrobeMenu::OnInit() {
    MenuWithBackgroundBase::OnInit();
    if (Engine::SceneObject* cam = uiCamera.Get()) cam->SetActive(true);
}

void SkinWardrobeMenu::Initialize() {
    if (Engine::SceneObject* cam = uiCamera.Get()) cam->SetActive(true);
    // The skin from the input data wins, then the profile's skin. If neither can be had, _skinDef
    // stays null and is passed to the preview like that.
    _skinDef = InputData() != nullptr ? InputData()->skinDef : nullptr;
    if (_skinDef == nullptr && _playerData != nullptr && Catalogue(_skinsDb) != nullptr) {
        _skinDef = _skinsDb->GetSkinOrDefault(_playerData->Data().skin);
    }
    // The pending pick starts at the stored hat, so leaving without a click writes the same id
    // back. 0 stands for no hat.
    _currentHat = _playerData != nullptr ? _playerData->Data().hatId : 0u;
    HatChallenge* worn = _hatChallengesManager != nullptr ? _hatChallengesManager->GetById(_currentHat) : nullptr;
    ShowOnPreview(worn);
    if (Engine::Text* t = titleText.Get()) {
        const int unlocked = _hatChallengesManager != nullptr ? _hatChallengesManager->GetNumUnlocked() : 0;
        const int total = _hatChallengesManager != nullptr ? _hatChallengesManager->GetTotalHatsNum() : 0;
        // The translated title receives the won count first and the total second.
        t->SetText(TermService::Format(TermService::GetTranslation(kTitleTerm), unlocked, total));
    }
    // A stored hat that no longer exists is no hat.
    if (worn == nullptr) _currentHat = 0;
    // Runs after the reset above, so a stored id without a hat marks the no-hat cell, and
    // OnCleanUp then stores 0.
    RefreshItems(_currentHat);
}

void SkinWardrobeMenu::ShowOnPreview(HatChallenge* hat) {
    if (UISnakePreview* p = _snakePreview.Get()) p->SetSkin(_skinDef, hat);
}

// Refills the cells completely rather than only moving the mark, so locked hats also get their
// current progress text.
void SkinWardrobeMenu::RefreshItems(std::uint32_t activeId) {
    for (HatItemWardrobe* cell : _items) {
        HatChallenge* hat = cell->HatInfo();
        // With activeId 0 the no-hat cell is active; with activeId 7 it is the cell whose hat has
        // id 7, and the no-hat cell loses its mark.
        cell->FillUIFromData(hat, hat == nullptr ? activeId == 0 : hat->UniqueId() == activeId);
    }
}

// Nothing is stored here: the player can try several hats, and only the last pick reaches the
// profile.
void SkinWardrobeMenu::OnHatItemClick(HatChallenge* hat) {
    ShowOnPreview(hat);
    _currentHat = hat != nullptr ? hat->UniqueId() : 0u;
    RefreshItems(_currentHat);
}

void SkinWardrobeMenu::OnCleanUp() {
    MenuWithBackgroundBase::OnCleanUp();
    if (Engine::SceneObject* cam = uiCamera.Get()) cam->SetActive(false);
    if (_playerData != nullptr) {
        // _currentHat must still hold the pick at this point. The write and the save happen even
        // when the pick hasn't changed.
        _playerData->Data().hatId = _currentHat;
        _playerData->Save();
    }
}

void SkinWardrobeMenu::OnCloseClick() {
    // Goes back to the state that was open before, if its data is known; otherwise falls through
    // to the skins menu. Storing the hat is left to OnCleanUp.
    if (const auto& previous = PreviousStateInputData()) {
        previous->Show(nullptr, nullptr);
        return;
    }
    if (auto* screens = ::ServiceLocator::ResolveAny<IMenuScreens>()) {
        screens->ShowSkinsMenu(false, false);
    } else {
        kTag.Error("No menu screens registered: the skins menu can't be opened");
    }
}

// ---- NewHatUnlockedPopup -----------------------------------------------------

NewHatUnlockedPopup::NewHatUnlockedPopup(const NewHatUnlockedPopup& other)
    : GameStateMenuBase(other),
      challengeDescriptionText(other.challengeDescriptionText),
      descriptionAutoSizer(other.descriptionAutoSizer),
      _snakePreview(other._snakePreview),
      okButton(other.okButton),
      useButton(other.useButton),
      _playerData(other._playerData),
      _hatChallengesManager(other._hatChallengesManager),
      _skinsDb(other._skinsDb) {}

void NewHatUnlockedPopup::OnPreInit() {
    ResolveOnce(_playerData);
    ResolveOnce(_hatChallengesManager);
    Catalogue(_skinsDb);
    if (Engine::Button* b = okButton.Get()) {
        // There is no built flag here as in the wardrobe. Removing first keeps a single
        // subscription if this runs again; otherwise one click would call the handler twice.
        b->onClick.Remove(Engine::Delegate::Of<&NewHatUnlockedPopup::OnOkClick>(this));
        b->onClick.Add(Engine::Delegate::Of<&NewHatUnlockedPopup::OnOkClick>(this));
    }
    if (Engine::Button* b = useButton.Get()) {
        b->onClick.Remove(Engine::Delegate::Of<&NewHatUnlockedPopup::OnUseClick>(this));
        b->onClick.Add(Engine::Delegate::Of<&NewHatUnlockedPopup::OnUseClick>(this));
    }
}

void NewHatUnlockedPopup::OnInit() {
    // Seen: the main menu's hats indicator goes out (kept with the next save).
    if (_playerData != nullptr) _playerData->Data().hatsMenuIndicator = PlayerData::IndicatorState::Consumed;
}

void NewHatUnlockedPopup::Initialize() {
    // The hat is shown on the skin the player wears. Catalogue is asked again in case it could not
    // be loaded in OnPreInit.
    _currentSkin = _playerData != nullptr && Catalogue(_skinsDb) != nullptr
                       ? _skinsDb->GetSkinOrDefault(_playerData->Data().skin)
                       : nullptr;
    _hat = InputData() != nullptr ? InputData()->hatDescription : nullptr;
    // Without a hat in the input data the first challenge in the list stands in. With no
    // challenges _hat stays null, the preview gets no hat and the text is empty.
    if (_hat == nullptr && _hatChallengesManager != nullptr && !_hatChallengesManager->Challenges().empty()) {
        _hat = _hatChallengesManager->Challenges().front();
    }
    if (UISnakePreview* p = _snakePreview.Get()) p->SetSkin(_currentSkin, _hat);
    if (Engine::Text* t = challengeDescriptionText.Get()) t->SetText(_hat != nullptr ? _hat->FormattedDescription() : "");
    // Has to follow SetText, so that the size is worked out from the new text.
    if (auto* sizer = descriptionAutoSizer.Get()) sizer->ForceUpdate();
}

void NewHatUnlockedPopup::OnUseClick() {
    // Without a profile or a hat nothing is put on, but the popup still closes.
    if (_playerData != nullptr && _hat != nullptr) _playerData->SetHat(_hat->UniqueId());
    PopMe(std::make_shared<Return>());
}

// Leaves with the same kind of result as OnUseClick, so the result alone doesn't tell whether the
// hat was put on.
void NewHatUnlockedPopup::OnOkClick() { PopMe(std::make_shared<Return>()); }

}  // namespace Shell
