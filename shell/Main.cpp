/*
 * Registers the game's start-up work with the runtime's stages and builds the first objects in
 * code. Early stages reset static state and register templates, data files and a script command.
 * The entry point then starts the app and shows the loading state before any state manager object
 * exists. Once the first scene is there, the services, the pointer input, the application object
 * and the loading screen are made, and the state manager wakes last to pick up the waiting state.
 * Without the game, a smaller service object with the bot names is made instead.
 */
#include "shell/Main.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "arena/data/GameplayConstants.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/utils/App.h"
#include "framework/utils/ScriptHooks.h"
#include "sdk/analytics/ABTestsData.h"
#include "shell/FakeNames.h"
#include "shell/FakeNamesGenerator.h"
#include "shell/LoadingMenu.h"
#include "shell/LoadingScreen.h"
#include "shell/LocalNotificationManager.h"
#include "shell/NotificationPopup.h"
#include "shell/QualityAdoption.h"
#include "shell/ServicesBinders.h"
#include "shell/challenges/ChallengeContent.h"
#include "shell/challenges/ChallengesManager.h"
#include "shell/challenges/HatChallengesManager.h"
#include "shell/ShellServices.h"
#include "shell/SpriteAtlasLoader.h"
#include "shell/profile/DataDumps.h"
#include "shell/profile/GameSettings.h"
#include "shell/profile/PlayerData.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"

namespace Shell {

namespace {

constexpr int kLoadingScreenSortingOrder = 500;
constexpr int kSpinnerDots = 8;
constexpr float kSpinnerRadius = 36.0f;
constexpr float kSpinnerDotSize = 14.0f;

// Anchors on the parent's opposite corners with a zero size delta make the rectangle exactly as
// large as its parent, at any resolution.
Engine::RectTransform* Stretch(Engine::SceneObject* o) {
    Engine::RectTransform* rt = o->GetRectTransform();
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    return rt;
}

Engine::SceneObject* BuildLoadingScreen() {
    auto* root = Engine::SceneObject::Create("LoadingScreen", nullptr, true, true);
    // The high order draws the screen over canvases with a lower one.
    root->AddComponent<Engine::Canvas>()->sortingOrder = kLoadingScreenSortingOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    // 0.5 weighs width and height equally against the reference size; a 2560 x 1440 screen is
    // twice 1280 x 720 both ways, so the scale is 2.
    scaler->matchWidthOrHeight = 0.5f;
    // Sits on the root, so the backdrop and spinner survive the scene load with it and one destroy
    // removes them all.
    root->AddComponent<LoadingStateLoader>();

    auto* backdrop = Engine::SceneObject::Create("Backdrop", root->GetTransform(), true, true);
    Stretch(backdrop);
    backdrop->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.11f, 0.13f, 0.2f, 1.0f));

    // Dots round a circle, fading along it; the whole ring turns.
    auto* spinner = Engine::SceneObject::Create("Spinner", root->GetTransform(), true, true);
    Engine::RectTransform* spin = spinner->GetRectTransform();
    spin->SetAnchorMin({0.5f, 0.5f});
    spin->SetAnchorMax({0.5f, 0.5f});
    // The ring's full extent: the circle's diameter plus half a dot on either side, 2 * 36 + 14 =
    // 86.
    spin->SetSizeDelta({2.0f * kSpinnerRadius + kSpinnerDotSize, 2.0f * kSpinnerRadius + kSpinnerDotSize});
    spin->SetAnchoredPosition({0.0f, 0.0f});
    spinner->AddComponent<LoadingSpinner>();
    for (int i = 0; i < kSpinnerDots; ++i) {
        // The dots are children of the spinner, so turning that one transform carries the whole
        // ring.
        auto* dot = Engine::SceneObject::Create("Dot", spinner->GetTransform(), true, true);
        Engine::RectTransform* rt = dot->GetRectTransform();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta({kSpinnerDotSize, kSpinnerDotSize});
        // Steps of an eighth of a full turn in radians, counter-clockwise from the right: i = 2
        // gives a quarter turn and the position (0, 36).
        const float a = 6.2831855f * static_cast<float>(i) / kSpinnerDots;
        rt->SetAnchoredPosition({kSpinnerRadius * std::cos(a), kSpinnerRadius * std::sin(a)});
        auto* image = dot->AddComponent<Engine::Image>();
        // Opacity falls from 1.0 at the first dot to 0.3 at the eighth. The dots are laid
        // counter-clockwise while the spinner turns clockwise, so the brightest leads and the
        // faint ones trail.
        image->SetColor(Engine::Color(1.0f, 0.82f, 0.25f, 1.0f - 0.1f * static_cast<float>(i)));
        // Keeps the dots out of pointer hit tests.
        image->raycastTarget = false;
    }
    return root;
}

Engine::SceneObject* BuildLoadingMenu() {
    auto* root = Engine::SceneObject::Create("LoadingMenu");
    root->AddComponent<LoadingMenu>()->forceUIAtlasesRequestTemplate = kForceUIAtlasesTemplate;
    return root;
}

// Our UI draws no atlas sprites yet: the template only has to exist.
Engine::SceneObject* BuildForceUIAtlasesRequest() { return Engine::SceneObject::Create("ForceUIAtlasesRequest"); }

// Static state outlives a runtime, so a second one in the same process would otherwise start with
// the first one's values. The loading screen's reference is just dropped here; nothing is
// destroyed.
void ResetStatics() {
    FakeNames::ResetStatics();
    ChallengeContent::ResetStatics();
    QualitySettings::ReInitStatic();
    LoadingMenu::ReInitStatic();
    LoadingStateLoader::ReInitStatic();
}

// The shell's services under its binder: the bot names; for the whole game
// also the profile and settings assets (the loading state loads their files),
// the A/B tests, the local notifications and the level and hat challenge
// sets. They live for the process.
void CreateServices(bool wholeGame) {
    // Created inactive, so nothing on it wakes while components are being added and the binder's
    // lists are still filling. SetActive at the end wakes it with the lists complete.
    auto* object = Engine::SceneObject::Create("ServicesBinder", nullptr, false);
    auto* binder = object->AddComponent<ServicesBinder>();
    binder->managersToBind.push_back(Engine::Ref<Engine::Behaviour>(object->AddComponent<FakeNamesGenerator>()));
    if (wholeGame) {
        binder->servicesToBind.push_back(
            Engine::Ref<Engine::SettingsAsset>(Engine::Resources::Load<PlayerData>(PlayerData::AssetName)));
        binder->servicesToBind.push_back(
            Engine::Ref<Engine::SettingsAsset>(Engine::Resources::Load<GameSettings>(GameSettings::AssetName)));
        // The A/B tests: the loading state starts them, the montage asks its music flag.
        binder->servicesToBind.push_back(Engine::Ref<Engine::SettingsAsset>(
            Engine::Resources::Load<ZentiqSDK::ABTestsData>(ZentiqSDK::ABTestsData::AssetName)));
        // Not put in the binder's lists, because it registers itself on waking, under a layer of
        // its own.
        object->AddComponent<LocalNotificationManager>();
        binder->managersToBind.push_back(Engine::Ref<Engine::Behaviour>(object->AddComponent<ChallengesManager>()));
        binder->managersToBind.push_back(Engine::Ref<Engine::Behaviour>(object->AddComponent<HatChallengesManager>()));
        // The menus' snake and the play state read the world's constants.
        binder->defaultConstants = Engine::Ref<Game::Scripts::Data::GameplayConstants>(
            Engine::Resources::Load<Game::Scripts::Data::GameplayConstants>("GameplayConstants"));
        Engine::SceneManager::SurviveSceneLoads(object);
    }
    object->SetActive(true);
}

}  // namespace

void Main::EntryPoint() {
    Framework::App::Start(60, false);
    // Shown before the state manager object exists; the push waits until that object wakes after
    // the first scene.
    LoadingMenu::BuildStateData()->Show();
    Engine::Application::SetVSyncCount(1);
    // The rate is read back after App::Start, so the physics step follows the target in force: at
    // 60 it is 1000 / 60 * 0.001, about 0.0167 s.
    Engine::Time::SetFixedDeltaTime(
        static_cast<float>(1000.0 / static_cast<double>(Engine::Application::TargetFrameRate()) * 0.001));
}

void RegisterStartupHooks(Engine::Runtime& runtime, bool startGame) {
    // Calls the overload that takes the runtime alone; this is not a recursion.
    RegisterStartupHooks(runtime);
    SpriteAtlasLoader::RegisterStartupHooks(runtime);
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "Shell.ResetStatics", &ResetStatics);
    runtime.Startup().Add(Engine::StartupStage::Registry, "Shell.Templates", [] {
        Engine::Templates::Register(kLoadingScreenTemplate, &BuildLoadingScreen);
        Engine::Templates::Register(kLoadingMenuTemplate, &BuildLoadingMenu);
        Engine::Templates::Register(kForceUIAtlasesTemplate, &BuildForceUIAtlasesRequest);
    });
    // The early return keeps the entry point, the data files, the script command and the
    // first-scene objects out of a run without the game. The resets and templates above apply to
    // both.
    if (!startGame) {
        runtime.Startup().Add(Engine::StartupStage::AfterFirstScene, "Shell.Services", [] {
            FakeNames::LoadFakeNames();
            CreateServices(false);
        });
        return;
    }
    runtime.Startup().Add(Engine::StartupStage::EntryPoint, "Main.EntryPoint", &Main::EntryPoint);
    // Done in the registry stage so that it comes before CreateServices, which loads the profile
    // asset by name after the first scene.
    runtime.Startup().Add(Engine::StartupStage::Registry, "Shell.DataFiles", [] {
        PlayerData::RegisterResources();
        RegisterDataDumps();
    });
    // Scripts show the message box with a term's text: hook notification TERM [loading] [close].
    runtime.Startup().Add(Engine::StartupStage::Registry, "Shell.ScriptHooks", [] {
        // The command answers with an empty string on success and with the reason on failure.
        Framework::Utils::ScriptHooks::AddCommand("notification", [](const std::vector<std::string>& args) {
            if (args.empty()) return std::string("notification needs a text");
            // The search starts after the term, so "notification loading close" shows the term
            // named loading with just the close flag set. The check for empty arguments above
            // keeps begin() + 1 valid.
            const auto has = [&](const char* word) { return std::find(args.begin() + 1, args.end(), word) != args.end(); };
            return NotificationPopup::Show(TermService::GetTranslation(args[0]), has("loading"), has("close"))
                       ? std::string()
                                                                                   : std::string("the popup was refused");
        });
    });
    runtime.Startup().Add(Engine::StartupStage::AfterFirstScene, "Shell.FirstScene", [] {
        CreateServices(true);
        // Every screen's pointer input, the SDK's dialogs' too.
        if (Engine::FindObjectOfType<Engine::EventSystem>() == nullptr) {
            Engine::SceneObject* events = Engine::SceneObject::Create("EventSystem");
            events->AddComponent<Engine::EventSystem>();
            Engine::SceneManager::SurviveSceneLoads(events);
        }
        Engine::SceneObject* app = Engine::SceneObject::Create("AppController");
        app->AddComponent<AppController>();
        app->AddComponent<QualityAdoption>();
        Engine::SceneManager::SurviveSceneLoads(app);
        // Made before the state manager wakes, so the screen is already up when the loading state
        // begins its work.
        Engine::Instantiate(Engine::Templates::Get(kLoadingScreenTemplate));
        // The stack wakes here and replays the loading state's push.
        Engine::SceneObject* states = Engine::SceneObject::Create("GameStateManager", nullptr, false);
        states->AddComponent<Framework::States::GameStateManagerEngine>();
        Engine::SceneManager::SurviveSceneLoads(states);
        // The object was created inactive so that its component and its survival across scene
        // loads are settled before this wakes it. Waking it any earlier would start the loading
        // state before the services and the loading screen are in place.
        states->SetActive(true);
    });
}

}  // namespace Shell
