/*
 * Runs the main menu from its first layout to the hand-over to a game. OnInit fills the name,
 * snake and best length from the profile and queues the popups that are due; one starts there and
 * another at each OnResume. Both play buttons need CanStartPlay and end in PrepareAndPlay, which
 * pops the menu state and asks the play session for a game. Waits are bracketed by
 * PushInputDisabled and PopInputDisabled, and input must be back on before PrepareAndPlay runs.
 * Neighbouring menus are looked up as services at each use and may be absent.
 */
#include "shell/menu/MainMenu.h"

#include <string>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/portals/SocialPlatforms.h"
#include "sdk/portals/SN.h"
#include "shared_data/variables/SharedVars.h"
#include "shared_data/variables/ShellVariables.h"
#include "shell/AdManager.h"
#include "shell/GameDataModule.h"
#include "shell/LocalNotificationManager.h"
#include "shell/NotificationPopup.h"
#include "shell/PlaySession.h"
#include "shell/RewardGate.h"
#include "shell/challenges/ChallengeMenus.h"
#include "shell/menu/MenuEconomy.h"
#include "shell/menu/PlayerName.h"
#include "shell/profile/DataFileNotice.h"
#include "shell/profile/PlayerData.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"

namespace Shell {

namespace {
constexpr Engine::LogTag kTag{"[MainMenu] "};

using SharedDataSystem::Variables::Generated::SharedVars;

// Looks a service up by its interface. The result is null when nothing is registered for it, so
// each caller tests it before use.
template <typename I>
I* Side() {
    return ::ServiceLocator::ResolveAny<I>();
}

void Notice(std::string_view term) { NotificationPopup::Show(TermService::GetTranslation(term), false, true); }

bool OnPoki() { return SNLibrary::SN::Platform() == &SNLibrary::PokiSocialPlatform::StaticType(); }

// Leaves a missing object alone and skips one already in the wanted state, so Update can call it
// every frame without activating anything again.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get(); o != nullptr && o->ActiveSelf() != active) o->SetActive(active);
}
}  // namespace

// Copies the references set on the component and nothing of the running state: the popup queue,
// name subscription, decor, music and cached profile start afresh in the copy.
MainMenu::MainMenu(const MainMenu& other)
    : Framework::States::GameStateMenuBase(other),
      ShellStateMembers<MainMenu, MainMenuData>(),
      newMasksIndicator(other.newMasksIndicator),
      kraxManager(other.kraxManager),
      decorContainer(other.decorContainer),
      decorSprites(other.decorSprites),
      startBiggerPanel(other.startBiggerPanel),
      challengesPanel(other.challengesPanel),
      previewSnake(other.previewSnake),
      shopButton(other.shopButton),
      TextBestScore(other.TextBestScore),
      spiral(other.spiral),
      loader(other.loader),
      _nicknameInput(other._nicknameInput) {}

// Looks the profile up again for as long as none has been found, then keeps the pointer. Callers
// must still handle null.
PlayerData* MainMenu::Profile() {
    if (_playerData == nullptr) _playerData = ::ServiceLocator::ResolveAny<PlayerData>();
    return _playerData;
}

// A popup still waiting in the queue blocks play as well as disabled input does, so a reward that
// is due cannot be skipped by a quick click.
bool MainMenu::CanStartPlay() const { return InputEnabled() && _popupsQueue.empty(); }

void MainMenu::OnPreInit() {
    SetActive(loader, false);
    _playerData = ::ServiceLocator::ResolveAny<PlayerData>();
    if (_playerData == nullptr) kTag.Warning("no profile registered: the menu shows no name or best length");
    _parentCanvas = Engine::Ref<Engine::Canvas>(GetComponentInParent<Engine::Canvas>(true));
    // Before the portal layer is initialised the shop button keeps the state it has; afterwards it
    // shows only if the game data is there and names a shop.
    if (SNLibrary::SN::Initialized()) {
        const auto* data = SNLibrary::SN::Module<GameDataModule>();
        SetActive(shopButton, data != nullptr && data->hasShop);
    }
    if (auto* notifications = ::ServiceLocator::ResolveAny<LocalNotificationManager>()) {
        notifications->RegisterReturnNotifications();
    }
}

// Queues in a fixed order: daily reward, level-up, new hat. The queue is emptied first, so running
// this again does not queue a popup twice.
void MainMenu::OnInit() {
    _popupsQueue.clear();
    PlayerData* profile = Profile();
    if (Engine::InputField* field = _nicknameInput.Get()) {
        field->SetTextWithoutNotify(profile != nullptr ? profile->Data().playerName : std::string());
        // Guards against a second listener when OnInit runs again without OnCleanUp between; two
        // would save the name twice for each edit.
        if (!_nameSubscribed) {
            field->onEndEdit.Add(Engine::Delegate::Of(this, [this](const std::string& text) { OnPlayerNameChanged(text); }));
            _nameSubscribed = true;
        }
    }
    GenerateDecor();
    TryPlayBackgroundMusic();
    if (profile != nullptr && profile->Data().HasDailyReward()) {
        _popupsQueue.emplace_back([this] { return ShowDailyRewardPopup(); });
    }
    // A level goal whose reward flag a crash lost gets it back first.
    ChallengeMenus::RepairLevelRewardFlag();
    // Levels count from 1 and challenges from 0, so level 3 looks at challenge 2. The test for
    // level >= 1 comes before the index is used, which keeps level 0 from asking for challenge -1.
    const int level = SharedVars::Persistent::PlayerLevel.Value();
    if (auto* challenges = Side<ILevelChallengesMenu>(); challenges != nullptr && profile != nullptr && level >= 1 &&
                                                          level - 1 < challenges->NumLevelChallenges() &&
                                                          challenges->HasLevelChallenge(level - 1) &&
                                                          profile->Data().shouldReceiveRewardForLevelComplete) {
        _popupsQueue.emplace_back([this] { return ShowLevelUpPopup(); });
    }
    SetActive(newMasksIndicator,
              profile != nullptr && profile->Data().hatsMenuIndicator == PlayerData::IndicatorState::Ready);
    // One entry is queued however many hats are waiting, and ShowAchievedHatPopup takes a single
    // hat from their own queue.
    if (auto* hats = Side<IHatsMenu>(); hats != nullptr && hats->NumQueuedAchievedHats() > 0) {
        _popupsQueue.emplace_back([this] { return ShowAchievedHatPopup(); });
    }
    // OnExitAnimationsStarted switches the snake off, so it has to be switched on again here.
    if (UISplineMovementSnake* snake = previewSnake.Get()) {
        snake->GetSceneObject()->SetActive(true);
        if (profile != nullptr) {
            snake->skinId = profile->Data().skin;
            snake->hatId = profile->Data().hatId;
        }
    }
    if (Engine::Text* best = TextBestScore.Get()) {
        best->SetText(TermService::Format("{YOUR_BEST_LENGTH}", std::to_string(profile != nullptr ? profile->Data().bestScore : 0)));
    }
    ShowPendingDataFileNotice();
    // Comes last, when the queue is complete and its order settled.
    ProcessNextQueuedPopup();
}

void MainMenu::OnCleanUp() {
    if (_nameSubscribed) {
        if (Engine::InputField* field = _nicknameInput.Get()) {
            field->onEndEdit.Remove(Engine::Delegate::Of(this, [this](const std::string& text) { OnPlayerNameChanged(text); }));
        }
        _nameSubscribed = false;
    }
}

void MainMenu::OnResume() {
    // The panel is held as a general component; one that does not implement IChallengesPanel is
    // passed over.
    if (auto* panel = dynamic_cast<IChallengesPanel*>(challengesPanel.Get())) panel->Refresh();
    if (UISplineMovementSnake* snake = previewSnake.Get()) {
        if (PlayerData* profile = Profile()) snake->hatId = profile->Data().hatId;
    }
    TryPlayBackgroundMusic();
    // Returning from one popup starts the next, so the queued popups follow one another and do not
    // pile up.
    ProcessNextQueuedPopup();
}

void MainMenu::OnExitAnimationsStarted() {
    if (UISplineMovementSnake* snake = previewSnake.Get()) snake->GetSceneObject()->SetActive(false);
    if (Krax::KraxManager* krax = Montage()) krax->ClearAll();
}

// Works out the canvas area, its centre and its scale, and scatters the decor over it once in the
// menu's life. Without a canvas it goes on with an empty area and a scale of 1.
void MainMenu::GenerateDecor() {
    if (_decorTried) return;
    Engine::Canvas* canvas = _parentCanvas.Get();
    Engine::Rect rect{};
    float scale = 1.0f;
    Engine::Vector2 centre{0.0f, 0.0f};
    if (canvas != nullptr) {
        // The scaler is run by hand first, since scaleFactor is read just below and may not be up
        // to date before the canvas's first layout.
        if (auto* scaler = canvas->GetSceneObject()->GetComponent<Engine::CanvasScaler>()) scaler->Handle();
        Engine::RectTransform* r = canvas->GetSceneObject()->GetRectTransform();
        if (canvas->renderMode == Engine::RenderMode::ScreenSpaceOverlay && canvas->IsRootCanvas()) {
            // The screen over the scale factor, its origin at the lower-left;
            // known before the canvas's first layout.
            scale = canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
            const float sw = static_cast<float>(Engine::Screen::Width());
            const float sh = static_cast<float>(Engine::Screen::Height());
            // A 1920 x 1080 screen at scale 2 gives an area of 960 x 540 canvas units starting at
            // (-480, -270), while the centre stays in pixels at (960, 540).
            rect = Engine::Rect{-sw / scale / 2.0f, -sh / scale / 2.0f, sw / scale, sh / scale};
            centre = {sw / 2.0f, sh / 2.0f};
        } else if (r != nullptr) {
            rect = r->GetRect();
            scale = r->LossyScale().x;
            const Engine::Vector3 p = r->Position();
            const Engine::Vector2 pivot = r->Pivot();
            // The position is that of the pivot, so the centre lies (0.5 - pivot) of the size
            // away, scaled to world units. A pivot of 0.5 adds nothing; a pivot of 0 adds half the
            // size.
            centre = {p.x + (0.5f - pivot.x) * rect.width * scale, p.y + (0.5f - pivot.y) * rect.height * scale};
        }
    }
    _decorTried = true;
    _decor.Generate(decorContainer.Get(), rect, decorSprites, centre, scale);
}

void MainMenu::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (Krax::KraxManager* krax = Montage()) krax->UpdateManager(dt);
    if (Engine::RectTransform* s = spiral.Get()) s->Rotate({0.0f, 0.0f, SpiralDegreesPerSecond * dt});
    _decor.Update(dt);
    // Checked every frame because a rewarded video can become ready, or be used up, while the menu
    // is open.
    SetActive(startBiggerPanel, AdManager::HasRewardedVideo());
}

// The data returned by the state just left decides whether its music carries on; starting the
// effect again would cut into it.
void MainMenu::TryPlayBackgroundMusic() {
    if (!MenuMusicContinuesAfter(GetReturnData().get())) PlayBackgroundMusic();
}

// The manager set on the component wins over the registered one; the result can still be null.
Krax::KraxManager* MainMenu::Montage() const {
    if (Krax::KraxManager* krax = kraxManager.Get()) return krax;
    return ::ServiceLocator::ResolveAny<Krax::KraxManager>();
}

void MainMenu::PlayBackgroundMusic() {
    Krax::KraxManager* krax = Montage();
    if (krax == nullptr) return;
    // Keeps hold of this one effect so that StopMainMusic can end it without touching other
    // sounds.
    _musicEffect = Engine::Ref<Krax::KraxEffectBase>(krax->PlayEffectCenter(krax->mainMenuMusic.Get()));
}

void MainMenu::StopMainMusic() {
    if (Krax::KraxEffectBase* music = _musicEffect.Get()) music->Stop();
}

void MainMenu::ProcessNextQueuedPopup() {
    if (_popupsQueue.empty()) return;
    // The entry leaves the queue before it runs, because CanStartPlay counts what is still
    // waiting. Holding factories means a coroutine is not created until its turn; it runs on the
    // menu itself, so it does not need the local factory afterwards.
    PopupFactory next = std::move(_popupsQueue.front());
    _popupsQueue.pop_front();
    StartRoutine(next());
}

// Input is off from the start of the delay until the popup has been asked for, so no click can
// start a game in between. The pop is reached whether or not a daily reward menu is registered.
Engine::Routine MainMenu::ShowDailyRewardPopup() {
    PushInputDisabled();
    co_yield Engine::WaitSeconds{DailyRewardDelay};
    StopMainMusic();
    if (auto* daily = Side<IDailyRewardMenu>()) {
        daily->ShowDailyRewardPopup();
    } else {
        kTag.Warning("no daily reward screens registered");
    }
    PopInputDisabled();
}

Engine::Routine MainMenu::ShowLevelUpPopup() {
    PushInputDisabled();
    co_yield Engine::WaitSeconds{LevelUpDelay};
    StopMainMusic();
    if (auto* level = Side<ILevelChallengesMenu>()) level->ShowLevelUpPopup();
    PopInputDisabled();
}

Engine::Routine MainMenu::ShowAchievedHatPopup() {
    PushInputDisabled();
    co_yield Engine::WaitSeconds{AchievedHatDelay};
    // Input comes back before the checks below, so the early return cannot leave it disabled.
    PopInputDisabled();
    auto* hats = Side<IHatsMenu>();
    // Looked at again after the delay, as the hats queue may have changed since OnInit.
    if (hats == nullptr || hats->NumQueuedAchievedHats() <= 0) co_return;
    if (HatChallenge* hat = hats->LastAchievedHat()) hats->ShowNewHatUnlockedPopup(hat);
    // Popped even when LastAchievedHat gave null, so such an entry is not met again at the next
    // visit.
    hats->PopQueuedLastAchievedHat();
}

// Cleans the typed name, saves it and writes the cleaned form back, so the field shows what was
// stored. Without a profile the shared event is still raised, but nothing is saved.
void MainMenu::OnPlayerNameChanged(const std::string& text) {
    SharedDataSystem::ShellVariables::OnPlayerNameChanged();
    PlayerData* profile = Profile();
    if (profile == nullptr) return;
    profile->Data().playerName = PlayerName::Clean(text);
    profile->Save();
    if (Engine::InputField* field = _nicknameInput.Get()) field->SetTextWithoutNotify(profile->Data().playerName);
}

// On Poki an interstitial comes before the game, and play goes on whatever its result; elsewhere
// the game is prepared at once.
void MainMenu::OnPlayClick() {
    if (!CanStartPlay()) return;
    if (!OnPoki()) {
        StartRoutine(PrepareAndPlay(false));
        return;
    }
    PushInputDisabled();
    // The callback may come after the menu is gone, so it holds a Ref and checks it, not a bare
    // this.
    Engine::Ref<MainMenu> self(this);
    AdManager::ShowInterstitial([self](bool) {
        MainMenu* menu = self.Get();
        if (menu == nullptr) return;
        // Must come before PrepareAndPlay, which begins with CanStartPlay and would quit at once
        // with input still off.
        menu->PopInputDisabled();
        menu->StartRoutine(menu->PrepareAndPlay(false));
    });
}

void MainMenu::OnStartPlayBiggerClick() {
    if (!CanStartPlay()) return;
    Engine::Ref<MainMenu> self(this);
    // The first callback turns input off for the advert and the second turns it back on with the
    // result. A failed advert leaves the player in the menu, with no game started in either mode.
    RewardGate::ShowRewarded(
        InternetCheck::EngineReachability,
        [self] {
            if (MainMenu* menu = self.Get()) menu->PushInputDisabled();
        },
        [self](bool ok) {
            MainMenu* menu = self.Get();
            if (menu == nullptr) return;
            menu->PopInputDisabled();
            if (ok) menu->StartRoutine(menu->PrepareAndPlay(true));
        });
}

// Checks again on entry, since an advert may have run since the click. Without internet it shows a
// notice and returns before the menu state is popped, so the player can try again.
Engine::Routine MainMenu::PrepareAndPlay(bool startBiggerMode, bool /*ignoreDisabledInput*/) {
    if (!CanStartPlay()) co_return;
    if (!RewardGate::HasInternet(InternetCheck::InternetChecker)) {
        Notice(ScriptTerms::NO_INTERNET);
        co_return;
    }
    co_yield Engine::Next{};
    PushInputDisabled();
    // The menu leaves the state stack before PlayGame is called, so the game is not started on top
    // of it.
    Framework::States::GameStateManager::PopState();
    if (auto* session = Side<IPlaySession>()) {
        session->PlayGame(startBiggerMode ? Arena::PlayerSnakeStartMode::Bigger : Arena::PlayerSnakeStartMode::Normal);
    } else {
        kTag.Warning("no play state registered: no game starts");
    }
}

void MainMenu::OnShowShopClick() {
    if (!InputEnabled()) return;
    if (auto* shop = Side<ISkinsShopMenu>()) {
        // Hands over the menu's own input data along with the request.
        shop->ShowShopPopup(InputData());
    } else {
        kTag.Warning("no shop registered");
    }
}

void MainMenu::OnShowLuckyWheelClick() {
    if (!InputEnabled()) return;
    // Stopped before the lookup, so the music ends even when no lucky wheel is registered and just
    // a warning is logged.
    StopMainMusic();
    if (auto* daily = Side<IDailyRewardMenu>()) {
        daily->ShowLuckyWheelPopup();
    } else {
        kTag.Warning("no lucky wheel registered");
    }
}

// The same popup as the queued one, but asked for at once: no delay, and no need to hold input
// off.
void MainMenu::OnShowDailyRewardPopupClick() {
    if (!InputEnabled()) return;
    StopMainMusic();
    if (auto* daily = Side<IDailyRewardMenu>()) {
        daily->ShowDailyRewardPopup();
    } else {
        kTag.Warning("no daily reward screens registered");
    }
}

}  // namespace Shell
