/*
 * Brings the game up through a coroutine that does one piece of start-up work per frame, then
 * opens the main menu when the portal reports back. OnInit starts the routine, and each stretch
 * between two yields marks its step with BeginStep and does its work, largely through the
 * process-wide table that Steps() returns. The routine doesn't open the menu itself: the portal's
 * callback raises _step, and StateUpdate sees that on a later update and calls showMainMenu.
 * CheckSlowStep measures against the start time BeginStep stored, so BeginStep has to come first
 * in a step.
 */
#include "shell/LoadingMenu.h"

#include "arena/data/GameplayConstants.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/analytics/ABTestsData.h"
#include "sdk/portals/SN.h"
#include "sdk/zentiq/MediationService.h"
#include "sdk/zentiq/Zentiq.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/FakeNames.h"
#include "shell/LocalNotificationManager.h"
#include "shell/SpriteAtlasLoader.h"
#include "shell/profile/DataFileNotice.h"
#include "shell/profile/GameSettings.h"
#include "shell/profile/PlayerData.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"
#include "states/localization/Language.h"

namespace Shell {

namespace {

constexpr Engine::LogTag kTag{"[LoadingMenu] "};

// Text for the slow-step warning. CheckSlowStep lets steps 2 to 10 through, so a step added later
// needs a case here and a wider range there.
const char* StepName(int step) {
    switch (step) {
        case 2: return "SDK start";
        case 3: return "sprite atlases and player profile";
        case 4: return "world constants and nicknames";
        case 5: return "language";
        case 6: return "asset catalogue";
        case 7: return "UI atlases template load";
        case 8: return "UI atlases template";
        case 9: return "A/B tests and game settings";
        case 10: return "portal start";
        default: return "first frame";
    }
}

}  // namespace

// None of these defaults captures anything: they look their services up when they run, so an entry
// can be copied out and outlive this object.
void LoadingSteps::Reset() {
    initSdk = [] {
        // The SDK object lives for the process once made.
        if (ZentiqSDK::Zentiq::Instance() == nullptr) {
            Engine::SceneObject::Create("Zentiq")->AddComponent<ZentiqSDK::Zentiq>();
        }
        ZentiqSDK::Zentiq::InitWithMediation(ZentiqSDK::MediationType::AdMob);
    };
    loadProfile = [] {
        PlayerData* profile = ServiceLocator::Resolve<PlayerData>();
        if (profile == nullptr) {
            kTag.Error("No player profile is registered: the game runs without one and saves nothing");
            return;
        }
        // The profile's containers reach the shared variables through their registry.
        SharedDataSystem::Variables::Generated::SharedVars::_InitVars();
        profile->LoadData();
        // The daily-reward reminder counts down to the profile's next reward.
        LocalNotificationManager::SetDailyRewardCountdown([] {
            // Resolved on each call instead of captured, so a countdown asked for after the
            // profile is gone gives 0 and touches no stale pointer.
            PlayerData* p = ServiceLocator::Resolve<PlayerData>();
            return p != nullptr ? static_cast<double>(p->Data().GetNextDailyRewardSeconds()) : 0.0;
        });
    };
    selectLanguage = [](const std::string& language) {
        if (!TermService::IsInitialized()) TermService::Initialize();
        TermService::SetLanguage(language);
    };
    initCatalog = [] {
        // The desktop and web builds ship their whole catalogue: nothing to fetch.
        return Engine::AsyncOperationPtr(Engine::ResourceStore::Get().CompleteNextFrame(nullptr));
    };
    loadTemplate = [](const std::string& address) { return Engine::Resources::LoadBg<Engine::SceneObject>(address); };
    initABTests = [] {
        if (auto* tests = ServiceLocator::Resolve<ZentiqSDK::ABTestsData>()) {
            tests->InitializeTests();
        } else {
            kTag.Info("No A/B tests are registered");
        }
    };
    loadSettings = [] {
        GameSettings* settings = ServiceLocator::Resolve<GameSettings>();
        if (settings == nullptr) {
            kTag.Error("No game settings are registered: the options keep their defaults and are not saved");
            return;
        }
        settings->LoadData();
    };
    initPortal = [](std::function<void()> onComplete) { SNLibrary::SN::Initialize(std::move(onComplete)); };
    showMainMenu = [] {
        const Engine::TypeInfo* type = Engine::TypeInfo::Find(LoadingMenu::mainMenuStateName);
        if (type == nullptr) {
            kTag.Warning(Engine::Format("No state is named {0}: the loading screen stays", LoadingMenu::mainMenuStateName));
            return false;
        }
        if (!Framework::States::GameStateManager::PushState(type)) return false;
        // Queued behind the menu's push: the box opens over the menu.
        ShowPendingDataFileNotice();
        return true;
    };
}

LoadingSteps& LoadingMenu::Steps() {
    // Reset later assigns into this same object, so the reference LoadingRoutine holds across its
    // yields stays valid and sees replaced entries.
    static LoadingSteps steps = [] {
        LoadingSteps s;
        s.Reset();
        return s;
    }();
    return steps;
}

void LoadingMenu::ReInitStatic() {
    Steps().Reset();
    mainMenuStateName = "Shell.MainMenu";
}

// Of this class's own fields only the template address is carried over. Progress, timing and the
// pending request take their initial values, and the input data base starts afresh, so a copy made
// in mid-load begins from nothing.
LoadingMenu::LoadingMenu(const LoadingMenu& other)
    : Framework::States::GameStateBase(other),
      ShellStateMembers<LoadingMenu, LoadingMenuStateInputData>(),
      forceUIAtlasesRequestTemplate(other.forceUIAtlasesRequestTemplate) {}

void LoadingMenu::OnInit() {
    _step = 0;
    _finished = false;
    StartRoutine(LoadingRoutine());
}

// Real time keeps running when game time is stopped. Clearing _slowWarned gives each step its own
// single warning.
void LoadingMenu::BeginStep(int step) {
    _current = step;
    _stepStart = Engine::Time::RealTimeSinceStartAsDouble();
    _slowWarned = false;
}

// Runs when called and interrupts nothing: a step that blocks for 12 s is reported after it
// returns, while a waited step is checked every frame. Exactly 10.0 s is still quiet.
void LoadingMenu::CheckSlowStep() {
    if (_slowWarned || _current < 2 || _current > 10) return;
    const double took = Engine::Time::RealTimeSinceStartAsDouble() - _stepStart;
    if (took <= kSlowStepSeconds) return;
    _slowWarned = true;
    kTag.Warning(Engine::Format("Loading step {0} ({1}) has taken over {2} s and goes on", _current, StepName(_current),
                                static_cast<int>(kSlowStepSeconds)));
}

Engine::Routine LoadingMenu::LoadingRoutine() {
    LoadingSteps& steps = Steps();
    BeginStep(1);
    co_yield Engine::Next{};

    BeginStep(2);
    if (steps.initSdk) steps.initSdk();
    CheckSlowStep();
    co_yield Engine::Next{};

    BeginStep(3);
    SpriteAtlasLoader::Start();
    if (steps.loadProfile) steps.loadProfile();
    CheckSlowStep();
    co_yield Engine::Next{};

    BeginStep(4);
    Game::Scripts::Data::Consts::init();
    FakeNames::LoadFakeNames();
    CheckSlowStep();
    co_yield Engine::Next{};

    BeginStep(5);
    if (steps.selectLanguage) steps.selectLanguage(Framework::Localization::LanguageUtils::GetSystemLanguage());
    CheckSlowStep();
    co_yield Engine::Next{};

    // Steps 6 and 7 wait at least a frame for their operation; the next step
    // runs on the frame the wait ends.
    BeginStep(6);
    // An unset entry and a null operation both take the else branch and cost one frame. The
    // do-while yields before it first asks IsDone, so even a finished operation waits a frame:
    // begun on frame 5, step 7 runs on frame 6 at the earliest.
    if (Engine::AsyncOperationPtr catalog = steps.initCatalog ? steps.initCatalog() : nullptr) {
        do {
            co_yield Engine::Next{};
            CheckSlowStep();
        } while (!catalog->IsDone());
    } else {
        co_yield Engine::Next{};
    }

    BeginStep(7);
    _uiAtlasesForceRequestOp = steps.loadTemplate ? steps.loadTemplate(forceUIAtlasesRequestTemplate) : nullptr;
    if (_uiAtlasesForceRequestOp != nullptr) {
        do {
            co_yield Engine::Next{};
            CheckSlowStep();
        } while (!_uiAtlasesForceRequestOp->IsDone());
    } else {
        co_yield Engine::Next{};
    }

    BeginStep(8);
    if (_uiAtlasesForceRequestOp != nullptr) {
        if (auto* loaded = _uiAtlasesForceRequestOp->AssetAs<Engine::SceneObject>()) {
            Engine::Instantiate(loaded, GetTransform());
        }
    }
    _uiAtlasesForceRequestOp.reset();
    CheckSlowStep();
    co_yield Engine::Next{};

    BeginStep(9);
    if (steps.initABTests) steps.initABTests();
    if (steps.loadSettings) steps.loadSettings();
    CheckSlowStep();
    co_yield Engine::Next{};

    BeginStep(10);
    if (steps.initPortal) {
        // The portal may answer after this state is destroyed, so the callback holds a Ref, whose
        // Get then gives null, and not a bare this. It just counts: two calls leave _step at 2,
        // which StateUpdate treats like 1.
        Engine::Ref<LoadingMenu> self(this);
        steps.initPortal([self] {
            if (LoadingMenu* menu = self.Get()) ++menu->_step;
        });
    }
    // The routine ends here with _current still at 10, which is how StateUpdate knows to go on
    // timing the portal.
    CheckSlowStep();
}

void LoadingMenu::StateUpdate() {
    if (_step > 0 && !_finished) {
        // Set before the push, so later updates don't push a second menu, whatever showMainMenu
        // returns.
        _finished = true;
        _current = 11;
        if (Steps().showMainMenu) Steps().showMainMenu();
        return;
    }
    // The portal's start: waited for without limit.
    if (_current == 10 && !_finished) CheckSlowStep();
}

}  // namespace Shell
