// Start-up: the entry point and the loading state's steps over a real state
// stack (with a stand-in for the main menu), then the small start-up pieces:
// the atlas cache, the nicknames, the quality flags, the loading-screen
// keeper and application pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arena/data/GameplayConstants.h"
#include "arena/world/GameModeServices.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlasManager.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/AsyncOperation.h"
#include "engine/time/Time.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/App.h"
#include "framework/utils/ScriptHooks.h"
#include "sdk/analytics/ABTestsData.h"
#include "engine/io/Files.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/text/Text.h"
#include "shell/LocalNotificationManager.h"
#include "shell/NotificationPopup.h"
#include "shell/menu/MenuServices.h"
#include "shell/profile/GameSettings.h"
#include "shell/profile/PlayerData.h"
#include "shell/FakeNames.h"
#include "shell/LoadingMenu.h"
#include "shell/LoadingScreen.h"
#include "shell/Main.h"
#include "shell/QualityAdoption.h"
#include "shell/SpriteAtlasLoader.h"
#include "states/GameStateManager.h"
#include "states/localization/Language.h"

namespace Shell::Tests {

using Framework::States::GameStateManager;
using Framework::States::GameStatesListSO;
using Framework::States::StateContentType;
using Framework::States::StateDefinition;

// Takes the main menu's place on the state stack and counts its starts. The count is static
// because the state system makes the instances, so a test has no object of its own to ask.
class MainMenuDouble : public Framework::States::GameStateBase {
    SA_COMPONENT(MainMenuDouble, "Shell.Tests.MainMenuDouble", Framework::States::GameStateBase)

public:
    MainMenuDouble() = default;
    MainMenuDouble(const MainMenuDouble& other) : Framework::States::GameStateBase(other) {}
    static inline int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

namespace {

constexpr const char* kMenuTemplate = "Tests/MainMenuDouble";
constexpr const char* kPopupTemplate = "Tests/NotificationPopup";

// The definition keeps its default push method; a caller that needs another one sets it on the
// result, as the popup's entry does.
StateDefinition TemplateState(const Engine::TypeInfo& type, const char* templatePath) {
    StateDefinition def;
    def.stateScript.scriptType = Framework::Utils::SerializableType(&type);
    def.contentType = StateContentType::Template;
    def.contentTemplateRef.templatePath = templatePath;
    return def;
}

// The game's start-up with the outside work of each step written to a journal
// as "<frames after OnInit> <what>".
class LoadingTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        // The static count survives from one test to the next, and the tests compare it with
        // exactly 0 or 1.
        MainMenuDouble::inits = 0;
        Engine::LocalNotifications::Reset();
        EngineFixture::SetUp();
        // The test's asset folder ships no nickname list: loading says so.
        ExpectError("[FakeNames] The nickname list \"nicknames_bin\" is missing");
        // Nor the challenge sets: the managers start without them.
        ExpectError("[ChallengeContent] LevelChallenges: the file settings/LevelChallenges.json can't be read");
        ExpectError("[ChallengeContent] HatChallenges: the file settings/HatChallenges.json can't be read");
        ExpectError("[ChallengesManager] No challenge set is assigned to ServicesBinder");
    }
    // The atlas loader is reset on both sides of the engine's tear-down: the first call lets go of
    // cached atlases while the engine still exists, the second leaves its statics at their
    // defaults for the next test.
    void TearDown() override {
        GameStateManager::ReInitStatic();
        SpriteAtlasLoader::ReInitStatic();
        EngineFixture::TearDown();
        // The replaced steps capture this fixture. Putting the defaults back here keeps the
        // process-wide table from holding a pointer to a fixture that is about to be destroyed.
        LoadingMenu::ReInitStatic();
        SpriteAtlasLoader::ReInitStatic();
        FakeNames::ResetStatics();
        Engine::LocalNotifications::Reset();
        Framework::Utils::ScriptHooks::Clear();
    }

    // Builds in code what the start-up looks up by name: the templates, the settings assets and
    // the list of states. ReplaceSteps is only queued here and runs as a start-up hook, so its
    // entries aren't in place yet when this returns.
    void Register(Engine::Runtime& rt) override {
        GameStateManager::ReInitStatic();
        // The entry point starts App itself.
        Framework::RegisterStartupHooks(rt, false);
        RegisterStartupHooks(rt, true);
        Engine::Templates::Register(kMenuTemplate, [] {
            Engine::SceneObject* o = Engine::SceneObject::Create("MainMenuDouble");
            o->AddComponent<MainMenuDouble>();
            return o;
        });
        Engine::Templates::Register(kPopupTemplate, [] {
            // A null parent makes a root object, any other parent makes the new object its child.
            const auto ui = [](const char* name, Engine::SceneObject* parent) {
                return Engine::SceneObject::Create(name, parent != nullptr ? parent->GetTransform() : nullptr, true, true);
            };
            Engine::SceneObject* o = ui("NotificationPopup", nullptr);
            auto* popup = o->AddComponent<NotificationPopup>();
            // This template is built in code, so the popup's references have to be filled by hand.
            // The damaged-files test reads the text and the button through them.
            popup->message = ui("Message", o)->AddComponent<Engine::Text>();
            popup->buttonOk = ui("Ok", o);
            popup->loadingAnimation = ui("Loader", o);
            return o;
        });
        // The game ships its settings asset as a file; this test's assets are code.
        Engine::Resources::RegisterSettings(GameSettings::AssetName, [] { return std::make_unique<GameSettings>(); });
        Engine::Resources::RegisterSettings(ZentiqSDK::ABTestsData::AssetName,
                                            [] { return std::make_unique<ZentiqSDK::ABTestsData>(); });
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<GameStatesListSO>();
            list->states.push_back(TemplateState(LoadingMenu::StaticType(), kLoadingMenuTemplate));
            list->states.push_back(TemplateState(MainMenuDouble::StaticType(), kMenuTemplate));
            StateDefinition popup = TemplateState(NotificationPopup::StaticType(), kPopupTemplate);
            // Lets the box lie over the main menu, so the menu below isn't started again and its
            // count stays at 1.
            popup.pushMethod = Framework::States::StatePushMethod::AddOnTop;
            list->states.push_back(popup);
            // The lambda's return type is deduced from this statement, so the list is rewrapped as
            // a pointer to the base type; release passes the ownership on.
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
        // After the statics are reset at start.
        rt.Startup().Add(Engine::StartupStage::Registry, "Tests.LoadingSteps", [this] { ReplaceSteps(); });
    }

    // Swaps every outside step for one that writes to the journal, which makes the frame and the
    // order of each visible. Steps 4 and 8 have no entry in LoadingSteps, so the step after each
    // looks for its effect. Virtual, so that a derived fixture can put some of the game's own
    // steps back.
    virtual void ReplaceSteps() {
        LoadingSteps& s = LoadingMenu::Steps();
        s.initSdk = [this] { Note("sdk"); };
        s.loadProfile = [this] {
            // AtlasRequested has a subscriber once SpriteAtlasLoader::Start has run, so the longer
            // text proves that the loader came first within step 3.
            Note(Engine::SpriteAtlasManager::AtlasRequested().IsEmpty() ? "profile" : "profile after atlases");
        };
        s.selectLanguage = [this](const std::string& language) {
            deviceLanguage = language;
            // Evidence for step 4: the constant is expected to read 7 once Consts::init has run.
            Note(Game::Scripts::Data::Consts::MAX_SNAKES == 7 ? "language after consts" : "language");
        };
        // Hands out whatever operation the member holds when step 6 runs. The one made with the
        // fixture is completed at the end of ReplaceSteps, so by default the wait is a single
        // frame.
        s.initCatalog = [this] {
            Note("catalog");
            return catalog;
        };
        s.loadTemplate = [this](const std::string& address) {
            Note("template " + address);
            // Completes on the next frame with the registered template, so step 7 also takes one
            // frame: asked for on frame 6, it lets step 8 run on frame 7.
            return Engine::ResourceStore::Get().CompleteNextFrame(Engine::Templates::Get(address));
        };
        s.initABTests = [this] {
            // Step 8 makes the loaded template a child of the state, so one child here means the
            // instance was made before step 9.
            const bool instanced = Menu() != nullptr && Menu()->GetTransform()->ChildCount() == 1;
            Note(instanced ? "abtests after the template's instance" : "abtests");
        };
        s.loadSettings = [this] { Note("settings"); };
        // Keeps the callback so that a test can complete the portal later, and also calls it
        // portalCompletesAtOnce times on the spot. The default of 2 exercises a repeated
        // completion in every test that doesn't change it.
        s.initPortal = [this](std::function<void()> done) {
            Note("portal");
            portalDone = std::move(done);
            for (int i = 0; i < portalCompletesAtOnce; ++i) portalDone();
        };
        // The capture copies the current entry before the assignment replaces it, so the wrapper
        // still runs the game's own push and passes its answer on.
        s.showMainMenu = [this, real = s.showMainMenu] {
            Note("main menu");
            return real();
        };
        // The default showMainMenu finds its state by this name, so the real lookup and push run
        // but land on the double.
        LoadingMenu::mainMenuStateName = MainMenuDouble::StaticType().FullName();
        catalog->Complete();
    }

    // Frames are counted from OnInit so that the expected texts don't depend on how long start-up
    // took: with OnInit on frame 40, work done on frame 41 is written as "1 sdk".
    void Note(const std::string& what) {
        journal.push_back(Engine::Format("{0} {1}", Engine::Time::FrameCount() - initFrame, what));
    }

    LoadingMenu* Menu() { return Engine::FindObjectOfType<LoadingMenu>(true); }

    // Steps to the frame of OnInit and remembers it.
    void StepToOnInit() {
        // CurrentStep turns 1 as soon as the routine starts, and step 1 does no outside work, so
        // clearing the journal afterwards loses no step. An ASSERT in a helper leaves the helper
        // and not the calling test.
        ASSERT_TRUE(StepUntil([this] { return Menu() != nullptr && Menu()->CurrentStep() >= 1; }, 10));
        initFrame = Engine::Time::FrameCount();
        journal.clear();
    }

    std::vector<std::string> journal;
    std::int64_t initFrame = 0;
    std::shared_ptr<Engine::AsyncOperation> catalog = std::make_shared<Engine::AsyncOperation>();
    std::function<void()> portalDone;
    // Read when step 10 runs, so a test can still change it after SetUp; 0 leaves the completion
    // to the test.
    int portalCompletesAtOnce = 2;
    std::string deviceLanguage;
};

TEST_F(LoadingTest, EntryPointSetsTheRatesAndTheTenStepsRunOnePerFrameInOrder) {
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(Engine::Application::VSyncCount(), 1);
    EXPECT_EQ(Engine::Time::FixedDeltaTime(), 1.0f / 60.0f);
    StepToOnInit();
    // Two frames more than the last expected entry needs, so a second main menu would have time to
    // show up in the journal.
    Step(12);
    // Step n begins on frame n - 1 when nothing stretches. Frames 3 and 7 are missing because
    // steps 4 and 8 write nothing themselves, and frame 8 appears twice because step 9 calls two
    // entries. The portal completes within frame 9, yet the menu follows on frame 10, since
    // StateUpdate makes the push.
    const std::vector<std::string> expected = {
        "1 sdk",      "2 profile after atlases", "4 language after consts", "5 catalog",
        "6 template Shell/ForceUIAtlasesRequest", "8 abtests after the template's instance", "8 settings", "9 portal", "10 main menu",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(deviceLanguage, Framework::Localization::LanguageUtils::GetSystemLanguage());
    EXPECT_EQ(MainMenuDouble::inits, 1) << "the portal completed twice; the menu is shown once";
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Game '" + Engine::Application::ProductName() + " " +
                                                    Engine::Application::Version() + "' started"),
              1u);
    EXPECT_EQ(GameStateManager::ActiveStateType(), &MainMenuDouble::StaticType());
}

TEST_F(LoadingTest, WaitedStepsStretchAndALateDoubleCompletionShowsTheMenuOnceTheFrameAfter) {
    // A fresh operation that nobody has completed, so step 6 has something to wait for.
    catalog = std::make_shared<Engine::AsyncOperation>();
    portalCompletesAtOnce = 0;
    // ReplaceSteps completed the first one at start-up: this one waits.
    LoadingMenu::Steps().initCatalog = [this] {
        Note("catalog");
        return catalog;
    };
    StepToOnInit();
    // Reaches frame 8, three frames after the catalogue was asked for on frame 5.
    Step(8);
    EXPECT_EQ(journal.back(), "5 catalog") << "step 6 waits for the catalogue";
    EXPECT_EQ(Menu()->CurrentStep(), 6);
    // Completed between two frames: the routine wakes on frame 9, finds the operation done, leaves
    // its loop and begins step 7 without another yield.
    catalog->Complete();
    Step();
    EXPECT_EQ(journal.back(), "9 template Shell/ForceUIAtlasesRequest") << "step 7 on the frame the wait ends";
    // Goes to frame 15. The template was asked for on frame 9, so step 10 runs on frame 12 and the
    // portal has been waiting for three frames by now.
    Step(6);
    ASSERT_TRUE(portalDone);
    EXPECT_EQ(MainMenuDouble::inits, 0) << "no menu before the portal completes";
    // Two completions in the same frame raise _step to 2 before StateUpdate next looks at it,
    // which must still give one menu.
    portalDone();
    portalDone();
    const std::int64_t completedAt = Engine::Time::FrameCount() - initFrame;
    Step(5);
    // With the completion on frame 15 the entry reads "16 main menu". The four further frames
    // would reveal a second push.
    EXPECT_EQ(journal.back(), Engine::Format("{0} main menu", completedAt + 1));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), journal.back()), 1);
    EXPECT_EQ(MainMenuDouble::inits, 1);
}

TEST_F(LoadingTest, AStepOverTenSecondsWarnsOnceNamingItAndLoadingGoesOn) {
    catalog = std::make_shared<Engine::AsyncOperation>();
    LoadingMenu::Steps().initCatalog = [this] { return catalog; };
    StepToOnInit();
    // Step 6 began on frame 5, so this stops inside its wait with the step's start time already
    // taken.
    Step(6);
    // Moves the clock instead of waiting. The 11 s alone pass the limit of 10 s, however little
    // time the frames themselves took.
    Engine::Time::SetRealTimeSinceStart(Engine::Time::RealTimeSinceStartAsDouble() + 11.0);
    // The check runs again on each of these frames, so a count of 1 shows that _slowWarned holds
    // the repeats back.
    Step(30);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "[LoadingMenu] Loading step 6 (asset catalogue) has taken over 10 s and goes on"),
              1u);
    // Steps 7 to 10 take the next four frames and the menu the one after, well within the 20
    // allowed.
    catalog->Complete();
    ASSERT_TRUE(StepUntil([] { return MainMenuDouble::inits == 1; }, 20)) << "no time-out: loading finishes";
}

TEST_F(LoadingTest, TheFirstSceneHoldsTheLoadingScreenAndTheBotNamesService) {
    Step();
    Engine::SceneObject* screen = LoadingStateLoader::Instance();
    ASSERT_NE(screen, nullptr);
    auto* spinner = Engine::FindObjectOfType<LoadingSpinner>();
    ASSERT_NE(spinner, nullptr);
    const float before = spinner->Angle();
    // The spinner turns while game time stands still.
    Engine::Time::SetTimeScale(0.0f);
    Step(10);
    EXPECT_NE(spinner->Angle(), before);
    Engine::Time::SetTimeScale(1.0f);
    // With a single known nickname in the list, a draw from it can be recognised.
    FakeNames::SetNicknames({"Zed"});
    auto* names = ServiceLocator::ResolveAny<Arena::IBotNameGenerator>();
    ASSERT_NE(names, nullptr);
    bool sawNickname = false;
    // One match among up to 50 draws is enough, so the test doesn't depend on which draw brings
    // the nickname.
    for (int i = 0; i < 50 && !sawNickname; ++i) sawNickname = names->GetRandom() == "Zed";
    EXPECT_TRUE(sawNickname);
}

// The same start-up with the game's own profile and settings steps.
class LoadingDataTest : public LoadingTest {
protected:
    // The base call has already overwritten the process-wide entries, so the game's own are taken
    // from a separate table filled by Reset. Each wrapper holds a copy, which lets that table go
    // at the end of this function.
    void ReplaceSteps() override {
        LoadingTest::ReplaceSteps();
        LoadingSteps game;
        game.Reset();
        LoadingSteps& s = LoadingMenu::Steps();
        s.loadProfile = [this, real = game.loadProfile] {
            // Written before the real step runs: the longer text needs a profile that is
            // registered but not yet loaded, which proves that this step does the loading. The
            // settings below work the same way.
            Note(Profile() != nullptr && !Profile()->IsLoaded() ? "profile registered" : "no profile");
            real();
        };
        s.loadSettings = [this, real = game.loadSettings] {
            Note(Settings() != nullptr && !Settings()->IsLoaded() ? "settings registered" : "no settings");
            real();
        };
        s.initABTests = [this, real = game.initABTests] {
            Note(ServiceLocator::Resolve<ZentiqSDK::ABTestsData>() != nullptr ? "abtests registered" : "no abtests");
            real();
        };
    }

    // Looked up on each call, since the steps ask during loading and the tests ask again
    // afterwards.
    static PlayerData* Profile() { return ServiceLocator::Resolve<PlayerData>(); }
    static GameSettings* Settings() { return ServiceLocator::Resolve<GameSettings>(); }
    std::string DataFile(const char* name) const { return TempDir() + "/data/" + name; }
    static NotificationPopup* Box() { return GameStateManager::GetFirstStateInstanceOfType<NotificationPopup>(); }
};

TEST_F(LoadingDataTest, TheFilesLoadInTheirStepsAndServeEveryReader) {
    StepToOnInit();
    std::string error;
    // The routine stands on frame 0 and the profile loads on frame 2, so the dump has nothing to
    // show yet and gives its reason in error.
    EXPECT_FALSE(Framework::Utils::ScriptHooks::RunDump("profile", error));
    EXPECT_NE(error.find("not loaded yet"), std::string::npos) << error;
    Step(12);
    const std::vector<std::string> expected = {
        "1 sdk", "2 profile registered", "4 language after consts", "5 catalog",
        "6 template Shell/ForceUIAtlasesRequest", "8 abtests registered", "8 settings registered",
        "9 portal", "10 main menu",
    };
    EXPECT_EQ(journal, expected);

    // A first start: both files written, the profile's first-start values.
    PlayerData* profile = Profile();
    GameSettings* settings = Settings();
    ASSERT_NE(profile, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(profile->IsLoaded());
    EXPECT_TRUE(settings->IsLoaded());
    const Engine::Bytes profileBytes = Engine::ReadFile(DataFile("profile.dat")).bytes;
    // Stops the test here on a shorter file, because taking the first four bytes below would run
    // past its end.
    ASSERT_GE(profileBytes.size(), 4u);
    EXPECT_EQ(Engine::Bytes(profileBytes.begin(), profileBytes.begin() + 4), (Engine::Bytes{4, 0, 0, 0}));
    const Engine::Bytes settingsBytes = Engine::ReadFile(DataFile("settings.dat")).bytes;
    ASSERT_GE(settingsBytes.size(), 4u);
    EXPECT_EQ(Engine::Bytes(settingsBytes.begin(), settingsBytes.begin() + 4), (Engine::Bytes{2, 0, 0, 0}));
    EXPECT_EQ(settings->Data().controlMode, ControlMode::FloatingJoystick);

    // Every narrow view the other modules resolve is the one profile or settings.
    EXPECT_EQ(ServiceLocator::ResolveAny<Arena::IPlayerProfile>(), static_cast<Arena::IPlayerProfile*>(profile));
    EXPECT_EQ(ServiceLocator::ResolveAny<Arena::IMontageSettings>(), static_cast<Arena::IMontageSettings*>(settings));
    IPlayerBestScore* best = ServiceLocator::ResolveAny<IPlayerBestScore>();
    ASSERT_NE(best, nullptr);
    // Written through the profile and read back through the narrow interface: a view holding its
    // own copy would still give the old score.
    profile->Data().bestScore = 321;
    EXPECT_EQ(best->BestScore(), 321);

    // The reminders count down to the profile's reward: a day away, so five.
    auto* notifications = ServiceLocator::Resolve<LocalNotificationManager>();
    ASSERT_NE(notifications, nullptr);
    notifications->RegisterReturnNotifications();
    EXPECT_EQ(Engine::LocalNotifications::Pending().size(), 5u);
    // Empties the list so that the next count holds the second registration alone.
    Engine::LocalNotifications::CancelAllNotifications();
    // A reward time of 0 lies in the past, so one reminder fewer is expected. The changed value
    // takes effect because the countdown set in step 3 reads the profile each time it is asked.
    profile->Data().nextDailyReward = 0;
    notifications->RegisterReturnNotifications();
    EXPECT_EQ(Engine::LocalNotifications::Pending().size(), 4u) << "the reward is due";

    // The script runner's dumps read the decoded files.
    const auto dumped = Framework::Utils::ScriptHooks::RunDump("profile", error);
    // The dump is dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(dumped) << error;
    EXPECT_EQ((*dumped)["skin"], 32);
    // The score was changed in memory above with no save asked for since, so the dump must read
    // the live profile.
    EXPECT_EQ((*dumped)["bestScore"], 321);
    EXPECT_EQ((*dumped)["unlockedSkins"], nlohmann::ordered_json::parse("[0,1]"));
    EXPECT_EQ((*dumped)["variables"]["PlayerLevel"], "1");
    EXPECT_TRUE((*dumped)["sharedVariables"].contains("PlayedConsecutiveDays"));
    const auto dumpedSettings = Framework::Utils::ScriptHooks::RunDump("settings", error);
    ASSERT_TRUE(dumpedSettings) << error;
    EXPECT_EQ(dumpedSettings->begin().key(), "soundEnabled") << "the file's key order";
    // The mode is dumped as its number; the same data was compared with FloatingJoystick above.
    EXPECT_EQ((*dumpedSettings)["controlMode"], 3);

    // The montage's music flag asks the registered tests: none running, no error.
    EXPECT_FALSE(ZentiqSDK::ABTestID::IsTesting_G_Funk_music());

    // The notice would have been queued behind the menu's push, so a menu that is still on top
    // after the extra frames means that no box came.
    EXPECT_EQ(GameStateManager::ActiveStateType(), &MainMenuDouble::StaticType()) << "no notice for clean files";
    EXPECT_FALSE(ShowPendingDataFileNotice());
}

TEST_F(LoadingDataTest, DamagedFilesAreToldOnceOverTheMainMenuNamingTheKeptCopies) {
    // Both files are made to fail, which logs errors that the other tests would not expect.
    AllowErrors();
    // The two files fail in different ways: the three bytes are reported as too short, the other
    // file with an error that names version 1. Both paths must end in the same notice.
    const Engine::Bytes badProfile{4, 0, 0};
    const Engine::Bytes badSettings{1, 0, 0, 0, 2, 0, 0, 0, 9, 9};
    // Both files have to exist before the first frames run, since loading reads the profile on
    // frame 2 and the settings on frame 8.
    ASSERT_TRUE(Engine::WriteFile(DataFile("profile.dat"), badProfile).Ok());
    ASSERT_TRUE(Engine::WriteFile(DataFile("settings.dat"), badSettings).Ok());
    StepToOnInit();
    // Waits for the box and not for the menu, because the menu is on top first and the box follows
    // from the queue behind it.
    ASSERT_TRUE(StepUntil([] { return GameStateManager::ActiveStateType() == &NotificationPopup::StaticType(); }, 30));
    EXPECT_EQ(MainMenuDouble::inits, 1) << "the box opens over the menu";
    ASSERT_NE(Box(), nullptr);
    const std::string text = Box()->message->GetText();
    PlayerData* profile = Profile();
    GameSettings* settings = Settings();
    ASSERT_NE(profile, nullptr);
    ASSERT_NE(settings, nullptr);
    // One box has to cover both files, so every search below goes through the same text.
    EXPECT_NE(text.find("profile.dat"), std::string::npos) << text;
    EXPECT_NE(text.find("settings.dat"), std::string::npos) << text;
    EXPECT_NE(text.find("new profile"), std::string::npos) << text;
    EXPECT_NE(text.find("options are back to their defaults"), std::string::npos) << text;
    EXPECT_TRUE(Box()->buttonOk->ActiveSelf());
    // The kept copies hold the original bytes; play runs on a first-start profile.
    EXPECT_NE(text.find(std::filesystem::path(profile->SetAsidePath()).filename().string()), std::string::npos) << text;
    // The text is searched for the file name alone, without its folder.
    EXPECT_NE(text.find(std::filesystem::path(settings->SetAsidePath()).filename().string()), std::string::npos) << text;
    EXPECT_EQ(Engine::ReadFile(profile->SetAsidePath()).bytes, badProfile);
    EXPECT_EQ(Engine::ReadFile(settings->SetAsidePath()).bytes, badSettings);
    // The same skin as in the first-start test: the damaged file has contributed nothing to the
    // profile.
    EXPECT_EQ(profile->Data().skin, 32);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, "too short for its version"));
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, "version 1"));
    // Told once.
    EXPECT_FALSE(ShowPendingDataFileNotice());
}

// --- the small pieces ----------------------------------------------------------------

class StartupPiecesTest : public Engine::Testing::EngineFixture {
protected:
    void TearDown() override {
        // The cached atlases are engine objects: gone before the leak check.
        SpriteAtlasLoader::ReInitStatic();
        EngineFixture::TearDown();
        FakeNames::ResetStatics();
        // The quality test begins by checking the flags' defaults, so changes must not carry over
        // from one test to another.
        QualitySettings::ReInitStatic();
        LoadingStateLoader::ReInitStatic();
    }

    // Parses a minimal atlas that has a tag and no sprites. The texture callback ignores the name
    // and makes a blank 4 by 4 texture, so no image file is needed. A parse failure is reported
    // with its reason and gives null.
    static std::unique_ptr<Engine::SpriteAtlas> MakeAtlas(const std::string& tag) {
        std::string error;
        auto atlas = Engine::SpriteAtlas::Parse(
            R"({"tag":")" + tag + R"(","texture":"t.png","sprites":[]})",
            [](const std::string&, std::string&) { return std::make_unique<Engine::Texture2D>(4, 4); }, error);
        EXPECT_NE(atlas, nullptr) << error;
        return atlas;
    }
};

TEST_F(StartupPiecesTest, AtlasCacheHandsAHitOutAtOnceUnloggedAndCachesNoFailure) {
    // Loads finish when the test says, in any order.
    std::vector<std::pair<std::string, std::function<void(std::unique_ptr<Engine::SpriteAtlas>)>>> pending;
    // Keeps each completion instead of loading, so the test decides when a load ends, in which
    // order and with what.
    SpriteAtlasLoader::SetSource([&](const std::string& address, auto done) { pending.emplace_back(address, done); });
    SpriteAtlasLoader::Start();
    // A second subscription would send each request to the source twice, and the count of one
    // below would be two.
    SpriteAtlasLoader::Start();
    std::vector<Engine::SpriteAtlas*> got;
    const auto collect = [&](Engine::SpriteAtlas* a) { got.push_back(a); };

    // A failure hands null and caches nothing: the next request loads again.
    EXPECT_TRUE(Engine::SpriteAtlasManager::RequestAtlas("ui", collect));
    ASSERT_EQ(pending.size(), 1u) << "one subscription after two starts";
    pending[0].second(nullptr);
    EXPECT_EQ(got, std::vector<Engine::SpriteAtlas*>{nullptr});
    EXPECT_EQ(SpriteAtlasLoader::CachedCount(), 0u);

    // Two overlapping requests both load; the first to finish fills the cache.
    pending.clear();
    got.clear();
    Engine::SpriteAtlasManager::RequestAtlas("ui", collect);
    // Nothing is cached while the first load is still under way, so this request goes to the
    // source as well.
    Engine::SpriteAtlasManager::RequestAtlas("ui", collect);
    ASSERT_EQ(pending.size(), 2u);
    // Finished in reverse order: the second request's atlas fills the cache, and the first
    // request's load then delivers a separate object that must give way to the cached one.
    pending[1].second(MakeAtlas("ui"));
    pending[0].second(MakeAtlas("ui"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[1], got[0]) << "the later load hands out the cached atlas";
    EXPECT_EQ(SpriteAtlasLoader::CachedCount(), 1u);
    // One line for the failed load and two for the overlapping ones. The hit below must leave the
    // count at 3.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Load atlas ui"), 3u);

    // A hit: at once, no load, no line.
    got.clear();
    pending.clear();
    Engine::SpriteAtlasManager::RequestAtlas("ui", collect);
    EXPECT_TRUE(pending.empty());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], SpriteAtlasLoader::Cached("ui"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Load atlas ui"), 3u);
    // The answer depends on the machine running the test, so the expected line is built from the
    // same question.
    const std::string lowEnd = std::string("Low end device? ") + (QualityAdoption::IsLowEndDevice() ? "True" : "False");
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, lowEnd), 2u);
}

TEST_F(StartupPiecesTest, QualityLevelsSetTheFlagsAndOtherLevelsLeaveThem) {
    // One call of ApplyLevel and the flags expected after it.
    struct Case {
        int level;
        bool dynamicLight, foodLights;
        int boostEvery;
    };
    // Each row starts from the flags of the row before.
    const Case cases[] = {
        {1, true, false, 2}, {3, true, true, 1}, {0, true, true, 1}, {2, true, false, 2}, {4, true, false, 2},
        {3, true, true, 1},  {-1, true, true, 1},
    };
    EXPECT_TRUE(QualitySettings::dynamicLightEffect);
    EXPECT_TRUE(QualitySettings::foodLights);
    EXPECT_EQ(QualitySettings::drawBoostLightEveryNPart, 1);
    QualitySettings::dynamicLightEffect = false;
    // Levels 0, 4 and -1 must repeat the row before them. Level 4 follows level 2 and so keeps the
    // food lights off and the interval at 2, which shows that it doesn't fall back to the defaults
    // of true and 1.
    for (const Case& c : cases) {
        // Every row expects this flag to be on, so it is switched off first to show that level 1
        // turns it on itself.
        if (c.level == 1) QualitySettings::dynamicLightEffect = false;
        QualityAdoption::ApplyLevel(c.level);
        EXPECT_EQ(QualitySettings::dynamicLightEffect, c.dynamicLight) << "level " << c.level;
        EXPECT_EQ(QualitySettings::foodLights, c.foodLights) << "level " << c.level;
        EXPECT_EQ(QualitySettings::drawBoostLightEveryNPart, c.boostEvery) << "level " << c.level;
    }
}

TEST_F(StartupPiecesTest, TheKeptLoadingScreenGoesFiveFramesAfterTheDestroyerStarts) {
    Engine::SceneObject* screen = Engine::SceneObject::Create("LoadingScreen");
    screen->AddComponent<LoadingStateLoader>();
    EXPECT_EQ(LoadingStateLoader::Instance(), screen);
    Engine::SceneObject* destroyer = Engine::SceneObject::Create("Destroyer");
    destroyer->AddComponent<LoadingStateLoaderDestroyer>();
    // A Ref gives null once its object is destroyed, so the checks below can ask after objects
    // that a raw pointer could no longer be used for.
    Engine::Ref<Engine::SceneObject> kept(screen);
    Engine::Ref<Engine::SceneObject> self(destroyer);
    Step();  // the destroyer starts
    // Stops one frame short of the limit, where the screen must still stand.
    Step(LoadingStateLoaderDestroyer::kFrames - 1);
    EXPECT_NE(kept.Get(), nullptr);
    // Two frames and not one, so the check doesn't hang on which of them the destruction lands on.
    Step(2);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(self.Get(), nullptr);
    EXPECT_EQ(LoadingStateLoader::Instance(), nullptr);
    LoadingStateLoader::DestroyLoader();  // nothing left: no effect
}

TEST_F(StartupPiecesTest, ApplicationPauseIsMinimisingNeverFocusLoss) {
    Engine::SceneObject::Create("AppController")->AddComponent<AppController>();
    Step();
    // Remembered so that the end of the test can ask for the same scale back, whatever it was, and
    // not for a fixed 1.
    const float scale = Engine::Time::TimeScale();
    runtime().SetFocused(false);
    Step();
    EXPECT_FALSE(Framework::App::Paused()) << "focus loss is no pause";
    // The focus is still away from the step before, so the pause that follows can be due to this
    // call alone.
    runtime().SetPaused(true);
    Step();
    EXPECT_TRUE(Framework::App::Paused());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    runtime().SetPaused(false);
    runtime().SetFocused(true);
    Step();
    EXPECT_FALSE(Framework::App::Paused());
    // Leaving the pause has to bring back the earlier scale, not merely some running one.
    EXPECT_EQ(Engine::Time::TimeScale(), scale);
}

}  // namespace
}  // namespace Shell::Tests
