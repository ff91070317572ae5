#pragma once
// The first state of the game: brings every service up, one step a frame,
// then shows the main menu once the portal layer reports it is ready.
//
//   frame 1   nothing (the routine yields on the frame of OnInit)
//         2   SDK start with the AdMob mediation (not waited for)
//         3   sprite-atlas loader; the player profile's file
//         4   the older world's constant tables; the nickname list
//         5   the term table in the device's language
//         6   the asset catalogue's start (waited for)
//         7   the forced UI-atlas template's load (waited for)
//         8   that template as a child of this state, when it loaded
//         9   A/B tests; the game settings' file
//        10   the portal layer's start; its completion shows the main menu
//
// A step that runs over kSlowStepSeconds (real time) logs a warning naming
// it, once; loading never gives up. What a step reaches outside the state
// (the SDK, the profile and settings files, the term table, the portal, the
// main menu) goes through LoadingSteps, which tests replace.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/time/AsyncOperation.h"
#include "engine/time/Routine.h"
#include "shell/ShellState.h"
#include "states/GameStateBase.h"

namespace Shell {

class LoadingMenu;

struct LoadingMenuStateInputData : ShellStateData<LoadingMenu> {};

// The outside work of the steps; each has the game's default (see Reset).
struct LoadingSteps {
    // Step 2: puts the SDK object in the scene when there is none and starts the SDK.
    std::function<void()> initSdk;
    // Step 3, after the atlas loader: the registered PlayerData's file (the
    // shared variables registered first), and the reminders' countdown to
    // its next daily reward.
    std::function<void()> loadProfile;
    // Step 5: the term table in the device language's code ("en", "de"...).
    std::function<void(const std::string& language)> selectLanguage;
    // Step 6.
    std::function<Engine::AsyncOperationPtr()> initCatalog;
    // Step 7: the template by its address; the request's asset is null when it failed.
    std::function<Engine::ResourceRequestPtr(const std::string& address)> loadTemplate;
    // Step 9: the A/B tests, then the registered GameSettings' file.
    std::function<void()> initABTests;
    std::function<void()> loadSettings;
    // Step 10: calls onComplete once the portal layer is ready (possibly more than once).
    std::function<void(std::function<void()> onComplete)> initPortal;
    // Shows the main menu, then any notice of a damaged data file over it;
    // false when the push was refused.
    std::function<bool()> showMainMenu;

    // The game's defaults for every entry.
    void Reset();
};

class LoadingMenu : public Framework::States::GameStateBase,
                    public ShellStateMembers<LoadingMenu, LoadingMenuStateInputData> {
    SA_COMPONENT(LoadingMenu, "Shell.LoadingMenu", Framework::States::GameStateBase)

public:
    using StateInputData = LoadingMenuStateInputData;
    using ShellStateMembers<LoadingMenu, LoadingMenuStateInputData>::InputData;
    using ShellStateMembers<LoadingMenu, LoadingMenuStateInputData>::SetInputData;

    static constexpr double kSlowStepSeconds = 10.0;
    // The state the default showMainMenu pushes, by its registered name (ReInitStatic restores it).
    static inline std::string mainMenuStateName = "Shell.MainMenu";

    LoadingMenu() = default;
    LoadingMenu(const LoadingMenu& other);

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    // Process-wide; ReInitStatic puts the defaults back.
    static LoadingSteps& Steps();
    static void ReInitStatic();

    // Editor data: the game settings asset is reached through Steps().loadSettings.
    std::string forceUIAtlasesRequestTemplate = "Shell/ForceUIAtlasesRequest";

    int CompletedSteps() const { return _step; }
    bool Finished() const { return _finished; }
    // The step the routine is on (1 to 10; 0 before it starts, 11 after the last).
    int CurrentStep() const { return _current; }

protected:
    void OnInit() override;
    void StateUpdate() override;

private:
    Engine::Routine LoadingRoutine();
    void BeginStep(int step);
    // Warns once when the current step has run too long.
    void CheckSlowStep();

    int _step = 0;
    bool _finished = false;
    int _current = 0;
    double _stepStart = 0.0;
    bool _slowWarned = false;
    Engine::ResourceRequestPtr _uiAtlasesForceRequestOp;
};

}  // namespace Shell
