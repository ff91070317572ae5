// The play session over a real state stack and a fake world: starting (one
// world step a frame, the counters, the enter animations), the world part
// under popups, the offline lag, game over with its meme, the revive table,
// the leaving paths with the profile on disk, the clean-up order with the
// analytics values, the revive popup and the game-over menu.
#include "shell/GameplayState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/data/GameplayConstants.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/GameWorldSignals.h"
#include "arena/world/WorldTestDoubles.h"
#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/audio/AudioGroup.h"
#include "audio_montage/krax/KraxManager.h"
#include "audio_montage/memes/MemeScreens.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AudioCapture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/ScriptHooks.h"
#include "sdk/portals/SocialModules.h"
#include "sdk/portals/SocialPlatforms.h"
#include "shared_data/variables/GameVariable.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/AdManager.h"
#include "shell/GameDataModule.h"
#include "shell/GameOverMenu.h"
#include "shell/GameplayEnterAnimation.h"
#include "shell/GameplayServices.h"
#include "shell/PlaySession.h"
#include "shell/PreloadingAdsPopup.h"
#include "shell/RevivePopup.h"
#include "shell/ShellServices.h"
#include "shell/ShellTestSupport.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/menu/MenuEconomy.h"
#include "shell/profile/GameSettings.h"
#include "shell/profile/PlayerData.h"
#include "shell/skins/SkinWardrobeMenu.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"

namespace Shell {
namespace {

using Arena::PlayerSnakeStartMode;
using Framework::States::GameStateManager;
using Framework::States::StateDefinition;
using Framework::States::StatePushMethod;
using Testing::Ui;
using SharedDataSystem::Variables::Generated::SharedVars;

// The fixture boots into this scene and Definition() gives the same path for each state in the
// list, so the two have to stay equal or the stack would look for its states in another scene.
constexpr const char* kScene = "Scenes/GameplayTest";
constexpr const char* kMemeTemplate = "Tests/GameplayMeme";
// One frame at 60 a second. The expected world steps, the tolerances and the frame counts in the
// analytics lines all assume this step, so 0.5 s is 30 frames.
constexpr float kFrame = 1.0f / 60.0f;

// Points at the running fixture's log, and is null before SetUp sets it and after TearDown clears
// it. The doubles write through it because the scene builds them without access to the fixture.
std::vector<std::string>* g_log = nullptr;
// The parent of the game-over memes, kept outside the Gameplay object. A test can therefore still
// count its children once the game-over menu has replaced the play state.
Engine::Ref<Engine::SceneObject> g_memes;
void Note(std::string line) {
    if (g_log != nullptr) g_log->push_back(std::move(line));
}

class TestMainMenu : public Framework::States::GameStateMenuBase {
    SA_COMPONENT(TestMainMenu, "Shell.Tests.GameplayMainMenu", Framework::States::GameStateMenuBase)
public:
    TestMainMenu() = default;
    TestMainMenu(const TestMainMenu& other) : GameStateMenuBase(other) {}
};

// An empty screen for covering the play state. It is listed as AddOnTop, so the session stays on
// the stack below it.
class TestPopup : public Framework::States::GameStateMenuBase {
    SA_COMPONENT(TestPopup, "Shell.Tests.GameplayPopup", Framework::States::GameStateMenuBase)
public:
    TestPopup() = default;
    TestPopup(const TestPopup& other) : GameStateMenuBase(other) {}
};

// A screen that ends `duration` seconds (scaled) after it is shown.
class TestMeme : public Krax::MemeScreenBase {
    SA_COMPONENT(TestMeme, "Shell.Tests.GameplayMeme", Krax::MemeScreenBase)
public:
    TestMeme() = default;
    TestMeme(const TestMeme& other) : MemeScreenBase(other) {}
    // The count starts here and not when the object is made. Update ignores frames before _shown
    // is set, so an instance that exists but isn't shown yet can't finish early.
    void Show(float duration) override {
        BeginShow();
        _left = duration;
        _shown = true;
    }

protected:
    void Update() override {
        // The _finished check keeps Finish from being called again on later frames, when _left is
        // still at or below zero.
        if (!_shown || _finished) return;
        _left -= Engine::Time::DeltaTime();
        if (_left <= 0.0f) Finish();
    }

private:
    float _left = 0.0f;
    bool _shown = false;
};

// Stands in for the real HUD and records what the state hands it. Input steps and update steps are
// kept apart because they differ offline: input keeps the frame time while HudUpdate gets the
// simulated lag.
class FakeHud : public Engine::Behaviour, public IGameplayHud {
    SA_COMPONENT(FakeHud, "Shell.Tests.FakeHud", Engine::Behaviour, IGameplayHud)
public:
    FakeHud() = default;
    FakeHud(const FakeHud& other) : Engine::Behaviour(other) {}
    void Initialize() override { ++initialized; }
    void UpdateInput(float dt) override { inputDts.push_back(dt); }
    void HudUpdate(float dt) override { hudDts.push_back(dt); }
    // Goes up by one for each session whose enter animations are over. Start() uses that rise to
    // tell a new session from the one it replaces.
    int initialized = 0;
    std::vector<float> inputDts;
    std::vector<float> hudDts;

protected:
    // Fires whenever the HUD object is switched off, both when a popup covers the game and during
    // clean-up. One session can therefore leave this line in the log twice.
    void OnDisable() override { Note("hud hidden"); }
};

// The world's initialisation takes `initSteps` steps, the first inside the call.
class SessionWorld : public Engine::Typed, public Arena::Testing::FakeGameWorld {
    SA_TYPE(SessionWorld, "Shell.Tests.SessionWorld", Engine::Typed, Arena::IGameWorld)

public:
    int initSteps = 3;
    bool initialized = false;
    // The frame number of each initialisation step of the latest session. With initSteps = 4 it
    // should hold four consecutive numbers, which proves that the state advances the routine once
    // a frame.
    std::vector<std::int64_t> stepFrames;
    std::vector<PlayerSnakeStartMode> modes;
    std::vector<float> fixedDts;
    std::vector<float> updateDts;
    int startPlays = 0;
    bool withPlayer = true;

    // A plain function, not a coroutine, so its body runs during the call and counts as the first
    // step. It also revives the player and clears gameOver, which lets the single world object of
    // the fixture serve one session after another.
    Engine::Routine Initialize(Arena::GameModeType, PlayerSnakeStartMode mode) override {
        modes.push_back(mode);
        initialized = false;
        // assign drops the steps of the previous session and leaves just this one, so the list
        // never mixes two starts.
        stepFrames.assign(1, Engine::Time::FrameCount());
        playerCreated = withPlayer;
        player.isDead = false;
        gameOver = false;
        // With a single step there is nothing left to wait for: the world is already initialised
        // and the caller gets an empty routine.
        if (initSteps <= 1) {
            initialized = true;
            return {};
        }
        return Steps();
    }
    // Runs steps 2 to initSteps. For initSteps = 4 the loop takes i = 1, 2, 3: it yields after 1
    // and 2, and at 3 it marks the world initialised and returns. Together with the step inside
    // Initialize that makes four recorded frames.
    Engine::Routine Steps() {
        for (int i = 1; i < initSteps; ++i) {
            stepFrames.push_back(Engine::Time::FrameCount());
            // The last step returns without yielding, so no extra frame passes between the work
            // being done and the routine ending.
            if (i == initSteps - 1) {
                initialized = true;
                co_return;
            }
            co_yield Engine::Next{};
        }
    }
    bool IsInitialized() const override { return initialized; }
    void StartPlay() override { ++startPlays; }
    void CleanUp() override {
        Note("world clean-up");
        initialized = false;
    }
    void FixedUpdateWorld(float dt) override { fixedDts.push_back(dt); }
    // As the world does: a dead player ends the game with the best weight it had.
    void UpdateWorld(float dt) override {
        // Recorded before the death check, so the tick that ends the game is counted as well.
        // Tests read the size of this list as the number of ticks so far.
        updateDts.push_back(dt);
        // gameOver makes this happen once per session, although the player stays dead on the
        // following ticks. Initialize clears it again.
        if (playerCreated && player.isDead && !gameOver) {
            gameOver = true;
            // The cast cuts the fraction off, so a weight of 450.7 would be stored as 450. The
            // score goes in before the signal is fired, because listeners read it from
            // GameSessionParams.
            Arena::GameSessionParams::SetSessionScore(static_cast<int>(player.weight));
            Arena::GameOverSignal::Get().Fire();
        }
    }
    // Only marks the player dead and notes how many ticks had run by then. The game over itself
    // comes from the next UpdateWorld, so a kill and its signal are one tick apart.
    void KillSnake(Arena::ISnake* victim, Arena::ISnake*, bool, bool, bool) override {
        kills.push_back({victim, updateDts.size()});
        if (victim == &player) player.isDead = true;
    }
    std::vector<std::pair<Arena::ISnake*, std::size_t>> kills;
};

class ScriptedAds : public Testing::ScriptedAdsModule {
    SA_TYPE(ScriptedAds, "Shell.Tests.GameplayAds", SNLibrary::AdsModule)
public:
    // The answer given to an interstitial request: false means that no advert was shown. The
    // revive offer depends on it, since a shown interstitial leads to an offer without a rewarded
    // advert.
    bool interstitialShown = false;
    bool rewardOk = true;

protected:
    void InterstitialImplementation(BoolCallback done) override {
        ++interstitials;
        // Logged when the advert is asked for, not when it is answered. Its place in the log
        // therefore holds even while a test keeps the answer back with answerAtOnce = false.
        Note("interstitial");
        Answer(std::move(done), interstitialShown);
    }
    void RewardedImplementation(BoolCallback done) override {
        ++rewardeds;
        Answer(std::move(done), rewardOk);
    }
};

class RecordingGameData : public GameDataModule {
    SA_TYPE(RecordingGameData, "Shell.Tests.RecordingGameData", GameDataModule)
public:
    void Track_Event(const std::string& eventName) override { Note("event " + eventName); }
    void Track_GamelpayStart() override { Note("start"); }
    // The play time is written as whole frames, rounded, so that the expected lines can be
    // compared as exact text: 0.5 s becomes 30 whatever small float error the sum carries.
    void Track_GamelpayStop(bool levelComplete, float score, float playDuration) override {
        Note(Engine::Format("stop {0} {1} {2}", levelComplete ? "true" : "false", score,
                            std::lround(playDuration * 60.0f)));
    }
};

class FakeScreens : public Engine::Typed, public IMenuScreens {
    SA_TYPE(FakeScreens, "Shell.Tests.GameplayScreens", Engine::Typed, IMenuScreens)
public:
    // The one call here that changes the stack. Leaving a session by Escape ends up in
    // TestMainMenu through it, which is what StackText is checked against.
    void ShowMainMenu() override { GameStateManager::PushState<TestMainMenu>(); }
    void ShowSkinsMenu(bool, bool) override {}
    void ShowCredits() override {}
    void ShowSettings() override {}
    void ShowWardrobe() override {}
    void ShowLuckyWheel() override {}
};

class FakeShop : public Engine::Typed, public ISkinsShopMenu {
    SA_TYPE(FakeShop, "Shell.Tests.GameplayShop", Engine::Typed, ISkinsShopMenu)
public:
    bool ShowSkinsMenu(bool, bool) override { return false; }
    bool ShowShopPopup(Framework::States::InputDataPtr returnTo) override {
        // Notes the type of the state the shop would return to, or null when the caller gives
        // none. The game-over menu has to pass itself here.
        openers.push_back(returnTo != nullptr ? returnTo->StateType() : nullptr);
        return true;
    }
    std::vector<const Engine::TypeInfo*> openers;
};

// Registered under ILevelChallengesPlay with no ChallengesManager beside it, so the state has to
// find its challenges through the registry. The count should match the number of sessions started.
class FakeChallenges : public Engine::Typed, public ILevelChallengesPlay {
    SA_TYPE(FakeChallenges, "Shell.Tests.GameplayChallenges", Engine::Typed, ILevelChallengesPlay)
public:
    void StartPlay() override { ++starts; }
    int starts = 0;
};

class GameplayStateTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& o) override { o.firstScene = kScene; }

    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        AudioMontage::RegisterStartupHooks(rt);
        Shell::RegisterStartupHooks(rt);
        GameStateManager::ReInitStatic();
        Engine::Templates::Register(kMemeTemplate, [] {
            Engine::SceneObject* o = Engine::SceneObject::Create("Meme", nullptr, true, true);
            o->AddComponent<TestMeme>();
            return o;
        });
        Engine::SceneManager::Register(kScene, [](Engine::Scene&) {
            Ui("MainMenu")->AddComponent<TestMainMenu>();
            Ui("Popup")->AddComponent<TestPopup>();
            Ui("PreloadingAdsPopup")->AddComponent<PreloadingAdsPopup>();
            // Created inactive, so a HUD seen active later was switched on by the state.
            Engine::SceneObject* hudObject = Engine::SceneObject::Create("Hud", nullptr, false);
            auto* fakeHud = hudObject->AddComponent<FakeHud>();
            Engine::SceneObject* play = Engine::SceneObject::Create("Gameplay");
            auto* state = play->AddComponent<GameplayState>();
            state->hud = Engine::Ref<Engine::Behaviour>(fakeHud);
            g_memes = Engine::Ref<Engine::SceneObject>(Ui("Memes"));
            state->gameOverMemesParent = g_memes;
            // An entry without a template, so no meme screen appears. The times are cut from the
            // defaults of 3.0 s and 0.2 s to keep each game over down to a few frames; tests that
            // need a real screen replace the whole list.
            GameplayState::GameOverMemeInfo meme;
            meme.duration = 0.1f;
            meme.beforeShowDelay = 0.05f;
            state->_gameOverMemesTemplates.push_back(meme);
            Engine::SceneObject* revive = Ui("RevivePopup");
            auto* popup = revive->AddComponent<RevivePopup>();
            popup->titleText = Engine::Ref<Engine::Text>(Ui("Title", revive)->AddComponent<Engine::Text>());
            popup->descText = Engine::Ref<Engine::Text>(Ui("Desc", revive)->AddComponent<Engine::Text>());
            popup->reviveBtnIcon = Engine::Ref<Engine::SceneObject>(Ui("Icon", revive));
            Engine::SceneObject* over = Ui("GameOverMenu");
            auto* menu = over->AddComponent<GameOverMenu>();
            menu->TextScore = Engine::Ref<Engine::Text>(Ui("Score", over)->AddComponent<Engine::Text>());
            menu->TextBestScore = Engine::Ref<Engine::Text>(Ui("Best", over)->AddComponent<Engine::Text>());
            // Starts inactive because the menu is expected to switch it on when shown and off
            // again when it leaves.
            menu->_uiCamera = Engine::Ref<Engine::SceneObject>(Engine::SceneObject::Create("UiCamera", nullptr, false));
            Ui("SkinWardrobeMenu")->AddComponent<SkinWardrobeMenu>();
        });
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            // The push methods decide what StackText reads later. ReplaceAll states end up alone,
            // as in "GameOverMenu", while AddOnTop ones keep the session below them, as in
            // "GameplayState RevivePopup".
            auto list = std::make_unique<Framework::States::GameStatesListSO>();
            list->states.push_back(Definition<TestMainMenu>(StatePushMethod::ReplaceAll, "MainMenu"));
            list->states.push_back(Definition<GameplayState>(StatePushMethod::ReplaceAll, "Gameplay"));
            list->states.push_back(Definition<TestPopup>(StatePushMethod::AddOnTop, "Popup"));
            list->states.push_back(Definition<RevivePopup>(StatePushMethod::AddOnTop, "RevivePopup"));
            list->states.push_back(Definition<GameOverMenu>(StatePushMethod::ReplaceAll, "GameOverMenu"));
            list->states.push_back(Definition<SkinWardrobeMenu>(StatePushMethod::ReplaceAll, "SkinWardrobeMenu"));
            list->states.push_back(Definition<PreloadingAdsPopup>(StatePushMethod::AddOnTop, "PreloadingAdsPopup"));
            // release() hands ownership to the pointer of the base type that the settings registry
            // expects; the list must not be used here after that.
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
        Engine::Resources::RegisterSettings(SNLibrary::SocialSettings::kResourceName, [] {
            auto s = std::make_unique<SNLibrary::SocialSettings>();
            const auto platform = Framework::Utils::SerializableType(&SNLibrary::DefaultSocialPlatform::StaticType());
            SNLibrary::SocialModuleDefinition ads;
            ads.moduleType = SNLibrary::AdsModule::StaticType();
            // The double is entered under the base AdsModule type, so code that asks for the
            // adverts module gets the scripted one without knowing about it.
            ads.networkModuleMap.Set(platform, std::make_shared<ScriptedAds>());
            s->activeModulesDefinition.push_back(std::move(ads));
            SNLibrary::SocialModuleDefinition game;
            game.moduleType = GameDataModule::StaticType();
            game.networkModuleMap.Set(platform, std::make_shared<RecordingGameData>());
            s->activeModulesDefinition.push_back(std::move(game));
            return std::unique_ptr<Engine::SettingsAsset>(s.release());
        });
    }

    template <typename T>
    static StateDefinition Definition(StatePushMethod method, const char* path) {
        return Testing::StateOn<T>(kScene, method, path);
    }

    void SetUp() override {
        // Set before the engine starts, so that no frame of the start-up runs as offline. An
        // offline test run earlier could otherwise begin the countdown to the end of the game.
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        EngineFixture::SetUp();
        g_log = &log;
        TermService::ResetStatic();
        // The terms carry a visible prefix, so the tests can tell the score line from the best
        // line: "Length 640" against "Best 640".
        ASSERT_TRUE(TermService::AddTable("en", R"({"YOUR_FINAL_LENGTH": "Length {0}", "YOUR_BEST_LENGTH": "Best {0}",
            "REVIVE_TITLE": "Revive?", "REVIVE_DESCRIPTION": "Watch a video"})", "test"));
        SNLibrary::SN::Initialize(nullptr);
        // A borrowed pointer into the registered module. It can be fetched only after
        // SN::Initialize, and every test steers the adverts through it.
        ads = dynamic_cast<ScriptedAds*>(SNLibrary::SN::Module<SNLibrary::AdsModule>());
        ASSERT_NE(ads, nullptr);
        Engine::Input::AddKeyboard();
        // The games-played counters are static and would carry over from an earlier test. The
        // tests expect the first session to bring them to 1.
        SharedVars::ResetStatics();
        SharedVars::_InitVars();
        StartProfile();
        settings = std::make_unique<GameSettings>();
        settings->OnEnable();
        settings->LoadData();
        constants = std::make_unique<Game::Scripts::Data::GameplayConstants>();
        // All services of the fixture go into this one layer. TearDown removes them with the same
        // number, so registrations made by the start-up hooks are left alone.
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        ServicesHub* hub = ::ServiceLocator::Hub();
        // The hub is given plain pointers; the fixture keeps ownership of the objects. That is why
        // TearDown unregisters them before it resets any of them.
        hub->RegisterService(Engine::TypeOf<Arena::IGameWorld>(), &world, layer);
        hub->RegisterService(Engine::TypeOf<Game::Scripts::Data::GameplayConstants>(), constants.get(), layer);
        hub->RegisterService(Engine::TypeOf<GameSettings>(), settings.get(), layer);
        hub->RegisterService(Engine::TypeOf<IMenuScreens>(), &screens, layer);
        hub->RegisterService(Engine::TypeOf<ILevelChallengesPlay>(), &challenges, layer);
        hub->RegisterService(Engine::TypeOf<ISkinsShopMenu>(), &shop, layer);
        RegisterProfile();
        Arena::GameSessionParams::SetSessionScore(0);
        manager = Testing::StartStateManager();
        ASSERT_TRUE(GameStateManager::PushState<TestMainMenu>());
        Settle();
        // Drops whatever was noted while the first menu came up, so each test starts with an empty
        // log.
        log.clear();
    }
    void TearDown() override {
        // Nothing is left to unregister if the hub is already gone.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) {
            for (const Engine::TypeInfo* t :
                 {&Engine::TypeOf<Arena::IGameWorld>(), &Engine::TypeOf<Game::Scripts::Data::GameplayConstants>(),
                  &Engine::TypeOf<GameSettings>(), &Engine::TypeOf<IMenuScreens>(),
                  &Engine::TypeOf<ILevelChallengesPlay>(), &Engine::TypeOf<PlayerData>(),
                  &Engine::TypeOf<ISkinsShopMenu>()}) {
                hub->UnregisterService(*t, layer);
            }
        }
        // Cleared before the scene is torn down, so the HUD and other doubles switched off on the
        // way out note nothing. The log is a member and dies with the fixture.
        g_log = nullptr;
        GameStateManager::ReInitStatic();
        Engine::Input::RemoveKeyboard();
        TermService::ResetStatic();
        // The profile goes before levelAsset because it was given a plain pointer to that
        // variable.
        profile.reset();
        levelAsset.reset();
        settings.reset();
        constants.reset();
        EngineFixture::TearDown();
        SharedVars::ResetStatics();
        Engine::Reachability::Reset();
        Arena::GameSessionParams::SetSessionScore(0);
    }

    // The profile as a fresh run of the game loads it.
    void StartProfile() {
        // The old profile is dropped first, as it still refers to the levelAsset that the next
        // line replaces.
        profile.reset();
        levelAsset = std::make_unique<SharedDataSystem::IntVariable>(1);
        levelAsset->SetName("PlayerLevel");
        levelAsset->OnEnable();
        profile = std::make_unique<PlayerData>();
        profile->UseGameContainers(levelAsset.get());
        profile->OnEnable();
        profile->LoadData();
    }
    void RegisterProfile() { ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<PlayerData>(), profile.get(), layer); }
    // The best score in the file, as the next run reads it.
    int BestOnDisk() {
        PlayerData fresh;
        SharedDataSystem::IntVariable level(1);
        level.SetName("PlayerLevel");
        level.OnEnable();
        fresh.UseGameContainers(&level);
        fresh.OnEnable();
        fresh.LoadData();
        return fresh.Data().bestScore;
    }
    // Reads from the file for the same reason as BestOnDisk: the flag must have been saved, not
    // merely changed in memory.
    bool FirstPlayOnDisk() {
        GameSettings fresh;
        fresh.OnEnable();
        fresh.LoadData();
        return fresh.Data().firstPlay;
    }

    // Waits until the stack has no change under way, for 60 frames at most, then gives the
    // resulting states one frame of their own. Tests that count frames must allow for the ones
    // spent here.
    void Settle() {
        StepUntil(Testing::StackSettled, 60);
        Step();
    }
    // Names the states from the bottom of the stack to the top, separated by spaces. An entry
    // whose object was destroyed reads "<gone>", so a stale entry fails the comparison instead of
    // crashing it.
    std::string StackText() const {
        std::string out;
        for (const auto& ref : manager->Stack()) out += (out.empty() ? "" : " ") + (ref ? ref->GetType().Name() : "<gone>");
        return out;
    }
    // Null whenever no play state is on the stack. PlayObject differs: it finds the component in
    // the scene even while inactive, so it can be set up before a session starts.
    static GameplayState* Play() { return GameStateManager::GetFirstStateInstanceOfType<GameplayState>(); }
    static FakeHud* Hud() { return Engine::FindObjectOfType<FakeHud>(true); }
    static Engine::SceneObject* HudObject() { return Hud()->GetSceneObject(); }
    static Engine::SceneObject* PlayObject() { return Engine::FindObjectOfType<GameplayState>(true)->GetSceneObject(); }

    // A session started and its enter animations over.
    GameplayState* Start(PlayerSnakeStartMode mode) {
        const int before = hudInitialized;
        EXPECT_TRUE(GameplayState::PlayGame(mode));
        // Play() and GameStarted() alone could still describe the session being replaced. The HUD
        // count has to rise too: after one session it is 1, so the restart waits until it reads 2.
        StepUntil([&] { return Play() != nullptr && Play()->GameStarted() && HudInits() > before; }, 120);
        Settle();
        hudInitialized = HudInits();
        return Play();
    }
    int HudInits() const {
        FakeHud* h = Hud();
        return h != nullptr ? h->initialized : 0;
    }
    // Does what the world does at the end of a game, score first and then the signal, without
    // going through the world. The fake player stays alive and world.gameOver stays false.
    static void Kill(int score) {
        Arena::GameSessionParams::SetSessionScore(score);
        Arena::GameOverSignal::Get().Fire();
    }
    // Game over with the score, through the meme and the advert, to the next screen.
    void KillAndSettle(int score) {
        Kill(score);
        // Three ways out of the meme and the advert: the play state has gone, something lies on
        // top of it, or another state has become active. Which screen that is gets checked by the
        // caller.
        StepUntil([&] { return Play() == nullptr || GameStateManager::StackSize() > 1 ||
                               GameStateManager::ActiveStateType() != &GameplayState::StaticType(); },
                  120);
        Settle();
    }
    void Offline(bool off) {
        Engine::Reachability::Set(off ? Engine::NetworkReachability::NotReachable
                                      : Engine::NetworkReachability::ViaLocalNetwork);
    }

    std::vector<std::string> log;
    SessionWorld world;
    std::unique_ptr<Game::Scripts::Data::GameplayConstants> constants;
    std::unique_ptr<GameSettings> settings;
    std::unique_ptr<SharedDataSystem::IntVariable> levelAsset;
    std::unique_ptr<PlayerData> profile;
    FakeScreens screens;
    FakeChallenges challenges;
    FakeShop shop;
    int layer = 0;
    // The HUD count as Start() last left it. A test that starts a session in another way has to
    // bring it up to date before calling Start() again.
    int hudInitialized = 0;
    Framework::States::GameStateManager* manager = nullptr;
    ScriptedAds* ads = nullptr;
};

// ---- starting ----

TEST_F(GameplayStateTest, EachModeStepsTheWorldOncePerFrameThenStartsPlayAndCountsTheGame) {
    struct Row {
        PlayerSnakeStartMode mode;
        int revivesAfter;
        bool playBigger;
    };
    // The order of the rows matters, since revives are counted in a row. Normal gives 0, the
    // revive after it 1, Bigger sets it back to 0, and the two revives that follow give 1 and then
    // 2.
    const Row rows[] = {{PlayerSnakeStartMode::Normal, 0, false},
                        {PlayerSnakeStartMode::Revive, 1, false},
                        {PlayerSnakeStartMode::Bigger, 0, true},
                        {PlayerSnakeStartMode::Revive, 1, false},
                        {PlayerSnakeStartMode::Revive, 2, false}};
    int games = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        log.clear();
        const int startPlays = world.startPlays;
        world.initSteps = 4;
        GameplayState* state = Start(row.mode);
        ASSERT_NE(state, nullptr);
        ++games;
        EXPECT_EQ(world.modes.back(), row.mode);
        ASSERT_EQ(world.stepFrames.size(), 4u);
        for (std::size_t i = 1; i < world.stepFrames.size(); ++i) {
            EXPECT_EQ(world.stepFrames[i], world.stepFrames[i - 1] + 1) << "step " << i << ": one a frame";
        }
        EXPECT_EQ(world.startPlays, startPlays + 1);
        EXPECT_EQ(state->ReviveCount(), row.revivesAfter);
        EXPECT_EQ(std::count(log.begin(), log.end(), "event PlayBigger"), row.playBigger ? 1 : 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 1);
        // Revived sessions count as games too, so after the five rows the challenges, both
        // counters and the HUD all stand at 5.
        EXPECT_EQ(challenges.starts, games);
        EXPECT_EQ(SharedVars::Persistent::GamesPlayed.Value(), games);
        EXPECT_EQ(SharedVars::PerDay::GamesPlayed.Value(), games);
        EXPECT_TRUE(HudObject()->ActiveSelf());
        EXPECT_EQ(HudInits(), games);
    }
    // The first finished start must have cleared the flag in the settings file, not only in the
    // loaded settings.
    EXPECT_FALSE(FirstPlayOnDisk());
}

TEST_F(GameplayStateTest, TheLoadingMemeHoldsPlayUntilItEndsAndANoWeightListShowsNoneWithOneError) {
    Engine::SceneObject* play = PlayObject();
    auto* enter = play->AddComponent<GameplayEnterAnimation>();
    Engine::SceneObject* canvas = Ui("Canvas");
    enter->canvasObject = Engine::Ref<Engine::SceneObject>(canvas);
    GameplayEnterAnimation::Item item;
    item.memeTemplate = Engine::Ref<Engine::SceneObject>(Engine::Templates::Get(kMemeTemplate));
    item.duration = 0.5f;
    enter->memes.push_back(item);
    play->GetComponent<GameplayState>()->enterAnimation = Engine::Ref<GameplayEnterAnimation>(enter);

    // Two steps are done within a couple of frames, far sooner than the 0.5 s meme. Whatever
    // delays the HUD beyond that is the animation.
    world.initSteps = 2;
    const float started = Engine::Time::ScaledTime();
    ASSERT_TRUE(GameplayState::PlayGame(PlayerSnakeStartMode::Normal));
    StepUntil([&] { return HudInits() > 0; }, 120);
    EXPECT_GE(Engine::Time::ScaledTime() - started, 0.5f - 1e-4f) << "the world was ready long before the meme ended";
    Step(2);
    EXPECT_EQ(canvas->GetTransform()->ChildCount(), 0) << "the meme goes with the animation";

    // Nothing to choose: one error each, and play starts with the world alone.
    struct Row {
        const char* name;
        int index;
        float weight;
        const char* error;
    };
    // The second game looks its meme up by the fixed index and the later ones choose by weight, so
    // each row reaches its own error. In the first row the weight is positive, which shows that a
    // bad index isn't replaced by a weighted choice.
    const Row rows[] = {
        {"bad index (second game)", 5, 1.0f,
         "[GameplayEnterAnimation] The few-moments-later meme index 5 is outside the 1 memes; no loading meme"},
        {"no positive weight (third game)", 0, 0.0f,
         "[GameplayEnterAnimation] No loading meme has a positive weight; no loading meme"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Escape leaves the running session for the main menu, so that the next Start() is a new
        // game and moves the choice of meme on.
        Engine::Input::QueueKey(Engine::Key::Escape, true);
        Settle();
        Engine::Input::QueueKey(Engine::Key::Escape, false);
        enter->fewMomentsLaterMemeIndex = row.index;
        enter->memes[0].SetWeight(row.weight);
        ExpectError(row.error);
        // The first session here was started with PlayGame directly, so the stored count is still
        // 0. Without this line Start() would take that earlier HUD start for the new one.
        hudInitialized = HudInits();
        const float before = Engine::Time::ScaledTime();
        Start(PlayerSnakeStartMode::Normal);
        // 0.3 s is well below the meme's 0.5 s, so passing means that no animation was waited for.
        EXPECT_LT(Engine::Time::ScaledTime() - before, 0.3f) << "no meme to wait for";
        EXPECT_EQ(canvas->GetTransform()->ChildCount(), 0);
    }
    EXPECT_EQ(HudInits(), 3);
}

TEST_F(GameplayStateTest, TheMenusStartASessionThroughTheRegisteredPlaySession) {
    IPlaySession* session = ::ServiceLocator::ResolveAny<IPlaySession>();
    ASSERT_NE(session, nullptr);
    session->PlayGame(PlayerSnakeStartMode::Bigger);
    StepUntil([&] { return Play() != nullptr && Play()->GameStarted(); }, 120);
    // Comparing with a list of one also shows that the world was initialised a single time, not
    // just with the right mode.
    EXPECT_EQ(world.modes, std::vector<PlayerSnakeStartMode>{PlayerSnakeStartMode::Bigger});
}

TEST_F(GameplayStateTest, TheScriptHookKillsThePlayerAfterOneTickAndTheWorldEndsTheGame) {
    using Framework::Utils::ScriptHooks;
    struct Row {
        std::vector<std::string> args;
        const char* error;
    };
    // The argument is checked before the session. No session runs in any of these rows, yet the
    // first three complain about the score and only the valid 400 gets as far as the missing play
    // state.
    const Row refused[] = {{{}, "game_over needs one whole score of 0 or more"},
                           {{"12x"}, "game_over needs one whole score of 0 or more"},
                           {{"-5"}, "game_over needs one whole score of 0 or more"},
                           {{"400"}, "no play session is on the stack"}};
    for (const Row& row : refused) EXPECT_EQ(ScriptHooks::RunCommand("game_over", row.args), row.error);

    Start(PlayerSnakeStartMode::Normal);
    world.player.weight = 450.0f;  // what the snake's weight would read once set
    // Taken before the command so the kill can be placed: it must be recorded after exactly one
    // more world tick.
    const std::size_t updates = world.updateDts.size();
    EXPECT_EQ(ScriptHooks::RunCommand("game_over", {"450"}), "");
    EXPECT_TRUE(world.kills.empty()) << "not before the world has ticked with the score";
    Step();
    ASSERT_EQ(world.kills.size(), 1u);
    EXPECT_EQ(world.kills[0].first, &world.player);
    EXPECT_EQ(world.kills[0].second, updates + 1);
    // The player died after the previous tick, so it takes this one for the world to notice, store
    // 450 and fire the signal. Only then is the state's game over set.
    Step();
    EXPECT_TRUE(Play()->GameOver());
    EXPECT_EQ(Arena::GameSessionParams::score, 450);
    EXPECT_EQ(BestOnDisk(), 450);
    EXPECT_EQ(ScriptHooks::RunCommand("game_over", {"500"}), "the play session has no live player");
    Settle();
}

// ---- every frame ----

TEST_F(GameplayStateTest, TheWorldIsTickedOncePerFrameOnTopAndUnderAPopupAndTheHudHidesWhileCovered) {
    Start(PlayerSnakeStartMode::Normal);
    FakeHud* hud = Hud();
    // The last pass pops the popup again, so the HUD must come back as well as go away.
    for (const bool covered : {false, true, false}) {
        SCOPED_TRACE(covered ? "under a popup" : "on top");
        if (covered) {
            GameStateManager::PushState<TestPopup>();
        } else if (GameStateManager::ActiveStateType() == &TestPopup::StaticType()) {
            GameStateManager::PopState();
        }
        Settle();
        EXPECT_EQ(HudObject()->ActiveSelf(), !covered);
        const std::size_t updates = world.updateDts.size();
        const std::size_t fixed = world.fixedDts.size();
        const std::size_t hudInputs = hud->inputDts.size();
        Step(5);
        EXPECT_EQ(world.updateDts.size() - updates, 5u);
        EXPECT_EQ(world.fixedDts.size() - fixed, 5u);
        // The HUD is fed its input even while the popup hides it, once a frame like the world.
        EXPECT_EQ(hud->inputDts.size() - hudInputs, 5u);
        EXPECT_FLOAT_EQ(world.updateDts.back(), kFrame);
    }
}

TEST_F(GameplayStateTest, OfflineTheWorldTakesTheLagTableAndTheLostTimeIsPaidBackOnline) {
    GameplayState* state = Start(PlayerSnakeStartMode::Normal);
    FakeHud* hud = Hud();
    const std::vector<float> table(std::begin(GameplayState::kPacketLostDtSimulation),
                                   std::end(GameplayState::kPacketLostDtSimulation));
    Offline(true);
    float lost = 0.0f;
    for (int i = 0; i < 30; ++i) {
        const std::size_t before = world.updateDts.size();
        Step();
        ASSERT_EQ(world.updateDts.size(), before + 1);
        const float dt = world.updateDts.back();
        // Compared exactly, because the offline step must be an entry of the table itself, not
        // scaled or mixed with the frame time.
        EXPECT_NE(std::find(table.begin(), table.end(), dt), table.end()) << "frame " << i << ": " << dt;
        EXPECT_EQ(world.fixedDts.back(), dt);
        EXPECT_FLOAT_EQ(hud->inputDts.back(), kFrame) << "the HUD's input keeps the frame time";
        EXPECT_EQ(hud->hudDts.back(), dt);
        // The debt grows by the gap between the simulated and the real step, up to 2 s. A lag of
        // 0.001 s adds about 0.0157, and one of 0.1 s adds about 0.0833.
        lost = std::min(2.0f, lost + std::fabs(dt - kFrame));
        EXPECT_NEAR(state->NoInetDtAccum(), lost, 1e-4f) << "frame " << i;
    }
    // The pointer is used further down, so the test stops here if the session has ended.
    ASSERT_EQ(Play(), state) << "30 offline frames stay under the limit";

    Offline(false);
    // The debt is at most 2.0 s and shrinks by 0.1 a frame until 0.1 or less is left, which takes
    // about 19 frames. Forty frames therefore cover both the payback and the normal frames after
    // it.
    for (int i = 0; i < 40; ++i) {
        const float accum = state->NoInetDtAccum();
        Step();
        const float dt = world.updateDts.back();
        if (accum > 0.1f) {
            // While paying back, the world's step is the frame time plus 0.1, about 0.1167 s.
            EXPECT_NEAR(dt, kFrame + 0.1f, 1e-5f) << "frame " << i;
            EXPECT_NEAR(state->NoInetDtAccum(), accum - 0.1f, 1e-5f);
        } else {
            EXPECT_FLOAT_EQ(dt, kFrame) << "frame " << i;
            EXPECT_EQ(state->NoInetDtAccum(), accum) << "a remainder of 0.1 or less stays";
        }
    }
    EXPECT_LE(state->NoInetDtAccum(), 0.1f);
    // Being online again refills the countdown, so separate short losses don't add up to the
    // limit.
    EXPECT_FLOAT_EQ(state->NoInetTimeout(), 2.5f);
}

TEST_F(GameplayStateTest, TheOfflineLimitEndsTheGameOnceAndNothingRunsAtTimeScaleZeroOrAfterGameOver) {
    GameplayState* state = Start(PlayerSnakeStartMode::Normal);
    world.player.weight = 321.9f;

    // An advert freezes time: no simulated steps, no countdown.
    Offline(true);
    Engine::Time::SetTimeScale(0.0f);
    Step(30);
    // The world is still ticked at time scale 0, but with a step of 0, and neither the debt nor
    // the countdown moves.
    EXPECT_EQ(world.updateDts.back(), 0.0f);
    EXPECT_EQ(state->NoInetDtAccum(), 0.0f);
    EXPECT_FLOAT_EQ(state->NoInetTimeout(), 2.5f);
    Engine::Time::SetTimeScale(1.0f);

    float simulated = 0.0f;
    int frames = 0;
    // Adds up the steps the world really took until the state goes. The frame cap only keeps the
    // test from hanging if the limit never fires.
    while (Play() == state && frames < 5000) {
        const std::size_t before = world.updateDts.size();
        Step();
        ++frames;
        // The frame that ends the game may pass without a world tick, and then the last step must
        // not be added a second time.
        if (world.updateDts.size() > before) simulated += world.updateDts.back();
    }
    EXPECT_GE(simulated, 2.5f - 1e-3f);
    // The sum can overshoot 2.5 s by no more than one step, and the largest entry of the table is
    // 0.1 s.
    EXPECT_LT(simulated, 2.5f + 0.101f);
    Settle();
    EXPECT_EQ(StackText(), "GameOverMenu") << "the menu replaced the play state";
    EXPECT_EQ(std::count(log.begin(), log.end(), "world clean-up"), 1);
    EXPECT_EQ(Arena::GameSessionParams::score, 321) << "the score of the live player";
    EXPECT_EQ(BestOnDisk(), 321);

    // After game over the offline limit never fires.
    Offline(false);
    log.clear();
    state = Start(PlayerSnakeStartMode::Normal);
    // Holding the advert back keeps the finished session on the stack, so 200 offline frames can
    // pass over it.
    ads->answerAtOnce = false;
    Kill(10);
    Offline(true);
    const std::size_t before = world.updateDts.size();
    Step(200);
    EXPECT_EQ(world.updateDts.size() - before, 200u);
    for (std::size_t i = before; i < world.updateDts.size(); ++i) {
        const float dt = world.updateDts[i];
        EXPECT_TRUE(dt == kFrame || dt == 0.0f) << "the frame time, or 0 under the advert: " << dt;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "interstitial"), 1) << "the game-over advert, once";
    EXPECT_EQ(GameStateManager::GetFirstStateInstanceOfType<GameOverMenu>(), nullptr);
    ads->Finish(false);
    Settle();
    EXPECT_EQ(StackText(), "GameOverMenu");
}

// ---- game over ----

TEST_F(GameplayStateTest, TheReviveOfferNeedsAReadyAdvertAScoreAbove300AndFewerThanTwoRevives) {
    struct Row {
        const char* name;
        int score;
        int revives;
        bool rewardedReady;
        bool interstitialShown;
        bool offer;
        bool withAdvert;
    };
    const Row rows[] = {
        {"301, none yet, ready", 301, 0, true, false, true, true},
        {"300 is not above", 300, 0, true, false, false, false},
        {"no rewarded advert", 301, 0, false, false, false, false},
        {"after a shown interstitial", 301, 0, true, true, true, false},
        {"one revive", 301, 1, true, false, true, true},
        {"two revives", 301, 2, true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ads->rewardedReady = row.rewardedReady;
        ads->interstitialShown = row.interstitialShown;
        Start(PlayerSnakeStartMode::Normal);
        // Each revive start follows straight on from the session before it, which raises the count
        // in a row. Two of them reach the maximum and the offer is refused.
        for (int i = 0; i < row.revives; ++i) Start(PlayerSnakeStartMode::Revive);
        ASSERT_EQ(Play()->ReviveCount(), row.revives);
        KillAndSettle(row.score);
        if (!row.offer) {
            EXPECT_EQ(StackText(), "GameOverMenu");
            continue;
        }
        EXPECT_EQ(StackText(), "GameplayState RevivePopup");
        RevivePopup* popup = GameStateManager::GetFirstStateInstanceOfType<RevivePopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->CanShowAds(), row.withAdvert);
        EXPECT_EQ(popup->reviveBtnIcon->ActiveSelf(), row.withAdvert);
        EXPECT_EQ(popup->descText->GetSceneObject()->ActiveSelf(), row.withAdvert);
        EXPECT_EQ(popup->titleText->GetText(), "Revive?");
        EXPECT_FALSE(HudObject()->ActiveSelf()) << "hidden under the popup";
        const std::size_t updates = world.updateDts.size();
        Step(3);
        EXPECT_EQ(world.updateDts.size() - updates, 3u) << "the arena runs on under the offer";
        // Closed: the game-over menu.
        popup->OnCloseClick();
        Settle();
        EXPECT_EQ(StackText(), "GameOverMenu");
    }
}

TEST_F(GameplayStateTest, TheRevivePopupRefusesTapsWhileItsAdvertRunsAndRevivesOnlyWithTheReward) {
    for (const bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "reward earned" : "closed early");
        Start(PlayerSnakeStartMode::Normal);
        KillAndSettle(500);
        RevivePopup* popup = GameStateManager::GetFirstStateInstanceOfType<RevivePopup>();
        ASSERT_NE(popup, nullptr);
        // Switched only now, so that the interstitial of the game over was answered at once and
        // just the rewarded advert is held open.
        ads->answerAtOnce = false;
        const int rewardeds = ads->rewardeds;
        popup->OnWatchClick();
        Step();
        // The second tap on watch and the tap on close both come while the advert runs. Neither
        // may ask for another advert or queue a state.
        popup->OnWatchClick();
        popup->OnCloseClick();
        Step();
        EXPECT_EQ(ads->rewardeds, rewardeds + 1);
        EXPECT_TRUE(GameStateManager::WaitingQueue().empty()) << "nothing follows until the advert ends";
        const std::size_t sessions = world.modes.size();
        ads->Finish(rewarded);
        // Put back before the next pass, whose game over needs its interstitial answered
        // immediately to reach the popup.
        ads->answerAtOnce = true;
        if (rewarded) {
            // The old session stays on the stack for a while and still reads as started, so a new
            // entry in the world's modes is needed to recognise the revived one.
            StepUntil([&] { return world.modes.size() > sessions && Play() != nullptr && Play()->GameStarted(); }, 120);
            Settle();
            EXPECT_EQ(StackText(), "GameplayState");
            EXPECT_EQ(world.modes.back(), PlayerSnakeStartMode::Revive);
            EXPECT_EQ(Play()->ReviveCount(), 1);
        } else {
            Settle();
            EXPECT_EQ(StackText(), "GameOverMenu");
        }
    }
}

TEST_F(GameplayStateTest, TheAdvertStepRunsOnceWhileItsInterstitialIsOn) {
    Start(PlayerSnakeStartMode::Normal);
    ads->answerAtOnce = false;
    Kill(800);
    // A full second is far longer than the 0.15 s of the fixture's meme entry, so a second request
    // would have had time to appear while the first is open.
    Step(60);
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(StackText(), "GameplayState PreloadingAdsPopup");
    ads->Finish(false);
    Settle();
    EXPECT_EQ(StackText(), "GameplayState RevivePopup");
    EXPECT_EQ(ads->interstitials, 1);
}

TEST_F(GameplayStateTest, AMemeWithoutSlowDownRunsTheWorldAndOneAtZeroFreezesItFromItsDelayUntilItEnds) {
    GameplayState* state = Play();
    GameplayState::GameOverMemeInfo meme;
    meme.template_ = Engine::Ref<Engine::SceneObject>(Engine::Templates::Get(kMemeTemplate));
    meme.beforeShowDelay = 0.1f;
    meme.duration = 0.5f;
    meme.slowDownTime = Framework::ToggleFloat(0.0f, true);
    // Set through the scene object because no play state is on the stack yet.
    PlayObject()->GetComponent<GameplayState>()->_gameOverMemesTemplates = {meme};
    ads->rewardedReady = false;
    state = Start(PlayerSnakeStartMode::Normal);
    Kill(50);
    EXPECT_EQ(BestOnDisk(), 50) << "the best is saved as the world stores the score";
    std::vector<std::pair<float, bool>> frames;  // the world's step and whether the meme is on screen
    const float killed = Engine::Time::ScaledTime();
    float firstFrozen = -1.0f;
    float memeShownAt = -1.0f;
    // Stops when the state leaves, when the advert's popup covers it, or after 3 s. This keeps
    // steps of 0 caused by the advert out of the list.
    while (Play() == state && GameStateManager::StackSize() == 1 && Engine::Time::ScaledTime() - killed < 3.0f) {
        Step();
        const bool onScreen = state->GameOverMemeInstance() != nullptr;
        if (onScreen && memeShownAt < 0.0f) memeShownAt = Engine::Time::ScaledTime();
        if (world.updateDts.back() == 0.0f && firstFrozen < 0.0f) firstFrozen = Engine::Time::ScaledTime();
        frames.emplace_back(world.updateDts.back(), onScreen && state->ShowingGameOverMeme());
    }
    ASSERT_GT(memeShownAt, 0.0f);
    EXPECT_NEAR(memeShownAt - killed, 0.1f, 2 * kFrame);
    ASSERT_GT(firstFrozen, 0.0f);
    // The delay passes twice: 0.1 s from the kill to the meme, then 0.1 s more until the world
    // stands still, about 0.2 s after the kill. Only the world's step is slowed; engine time goes
    // on, which is how the meme reaches its end.
    EXPECT_NEAR(firstFrozen - memeShownAt, 0.1f, 2 * kFrame) << "frozen beforeShowDelay after the meme appears";
    for (const auto& [dt, showing] : frames) {
        if (!showing) {
            EXPECT_GT(dt, 0.0f) << "the world runs when no meme is on screen";
        }
    }
    Settle();
    EXPECT_EQ(StackText(), "GameOverMenu");
    EXPECT_EQ(g_memes.Get()->GetTransform()->ChildCount(), 0) << "the meme is gone";

    // No entry weighs anything: one error, the sequence goes on without a meme.
    meme.SetWeight(0.0f);
    PlayObject()->GetComponent<GameplayState>()->_gameOverMemesTemplates = {meme};
    ExpectError("[GameplayState] No game-over meme has a positive weight; the game ends without one");
    Start(PlayerSnakeStartMode::Normal);
    KillAndSettle(60);
    EXPECT_EQ(StackText(), "GameOverMenu");
}

// ---- leaving ----

TEST_F(GameplayStateTest, EscapeLeavesForTheMainMenuWithAnInterstitialAndKeepsTheBestOfTheRevivedGame) {
    ads->interstitialShown = true;
    Start(PlayerSnakeStartMode::Normal);
    // A live weight well above the score stored below. If leaving the revived game stored the live
    // weight, both the score and the best would read 900 instead of 420.
    world.player.weight = 900.0f;
    KillAndSettle(420);
    EXPECT_EQ(BestOnDisk(), 420);
    EXPECT_EQ(StackText(), "GameplayState RevivePopup");
    // The interstitial was shown, so this tap revives without a rewarded advert.
    GameStateManager::GetFirstStateInstanceOfType<RevivePopup>()->OnWatchClick();
    const std::size_t sessions = world.modes.size();
    StepUntil([&] { return world.modes.size() > sessions && Play() != nullptr && Play()->GameStarted(); }, 120);
    Settle();
    log.clear();
    Engine::Input::QueueKey(Engine::Key::Escape, true);
    Settle();
    Engine::Input::QueueKey(Engine::Key::Escape, false);
    Settle();
    EXPECT_EQ(StackText(), "TestMainMenu");
    EXPECT_EQ(std::count(log.begin(), log.end(), "interstitial"), 1);
    EXPECT_EQ(Arena::GameSessionParams::score, 420);
    EXPECT_EQ(BestOnDisk(), 420);

    // Escape once the game is over does nothing.
    Start(PlayerSnakeStartMode::Normal);
    // Keeps the session on the stack after its game over, so that Escape is pressed while the play
    // state is still there to receive it.
    ads->answerAtOnce = false;
    Kill(5);
    Engine::Input::QueueKey(Engine::Key::Escape, true);
    Step(3);
    Engine::Input::QueueKey(Engine::Key::Escape, false);
    EXPECT_EQ(GameStateManager::GetFirstQueuedPushCommand<TestMainMenu>().State(), nullptr);
    EXPECT_NE(Play(), nullptr);
    ads->Finish(false);
    Settle();
}

TEST_F(GameplayStateTest, AnApplicationPauseShowsTheGameOverMenuWithTheLivePlayersScoreSaved) {
    struct Row {
        const char* name;
        bool withPlayer;
        float weight;
        int score;
        int best;
    };
    // The rows share one profile. The second game has no player and scores 0, and the best must
    // stay at the 640 saved by the first.
    const Row rows[] = {{"live player", true, 640.7f, 640, 640}, {"no player", false, 0.0f, 0, 640}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.withPlayer = row.withPlayer;
        Start(PlayerSnakeStartMode::Normal);
        world.player.weight = row.weight;
        runtime().SetPaused(true);
        Step();
        runtime().SetPaused(false);
        Settle();
        EXPECT_EQ(StackText(), "GameOverMenu");
        EXPECT_EQ(Arena::GameSessionParams::score, row.score);
        EXPECT_EQ(BestOnDisk(), row.best);
        auto* menu = GameStateManager::GetFirstStateInstanceOfType<GameOverMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->TextScore->GetText(), Engine::Format("Length {0}", row.score));
        EXPECT_EQ(menu->TextBestScore->GetText(), Engine::Format("Best {0}", row.best));
    }
    // A pause once the menu is shown does nothing more.
    const std::size_t cleanUps = std::count(log.begin(), log.end(), "world clean-up");
    runtime().SetPaused(true);
    Step();
    runtime().SetPaused(false);
    Settle();
    EXPECT_EQ(static_cast<std::size_t>(std::count(log.begin(), log.end(), "world clean-up")), cleanUps);
}

TEST_F(GameplayStateTest, CleanUpGoesInOrderAndReportsTheStoredScoreAndThePlayTime) {
    struct Row {
        const char* name;
        bool gameOver;
        std::vector<std::string> expected;
    };
    // Leaving by Escape cleans up first and then asks for the advert, with score 0 because no game
    // over stored one. After a game over the advert comes first: its popup hides the HUD once and
    // the clean-up hides it again.
    const Row rows[] = {
        {"left running by Escape", false,
         {"world clean-up", "hud hidden", "stop true 0 30", "interstitial"}},
        {"after game over (hidden under the advert, shown as it closes)", true,
         {"hud hidden", "interstitial", "world clean-up", "hud hidden", "stop true 77 31"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ads->rewardedReady = false;
        Arena::GameSessionParams::SetSessionScore(0);
        Start(PlayerSnakeStartMode::Normal);
        log.clear();
        if (row.gameOver) {
            // 30 frames of play, then the meme's frames, which count too.
            PlayObject()->GetComponent<GameplayState>()->_gameOverMemesTemplates[0].duration = 0.0f;
            PlayObject()->GetComponent<GameplayState>()->_gameOverMemesTemplates[0].beforeShowDelay = 0.0f;
            const float before = Play()->PlayDuration();
            // Start() has already used up some frames of play, so only the rest up to 0.5 s is
            // stepped. That gives 30 frames, and the game over adds one more for the expected 31.
            Step(static_cast<int>(std::lround((0.5f - before) * 60.0f)));
            Kill(77);
            StepUntil([&] { return Play() == nullptr; }, 120);
            Settle();
        } else {
            const float before = Play()->PlayDuration();
            // One frame fewer than in the other branch, as the frame that handles Escape still
            // counts as play and makes it 30.
            Step(static_cast<int>(std::lround((0.5f - before) * 60.0f)) - 1);
            Engine::Input::QueueKey(Engine::Key::Escape, true);
            Settle();
            Engine::Input::QueueKey(Engine::Key::Escape, false);
            Settle();
        }
        EXPECT_EQ(log, row.expected);
        // Unsubscribed: a stray signal changes nothing.
        Kill(1);
        Step(5);
    }
}

// ---- the game-over menu ----

TEST_F(GameplayStateTest, TheGameOverMenuRaisesAndSavesTheBestPlaysTheViolinAndHoldsInputBeforeTheRatePrompt) {
    // The montage: the menu music and the violin, each a clip of its own.
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
    // The vector owns the clips and the caller gets a plain pointer, which stays valid as the
    // vector grows because only the owning pointers move. At 30 s a tone is still sounding when it
    // is checked.
    const auto tone = [&](float hz) {
        clips.push_back(Engine::AudioClip::FromPcm("Sounds/tone", Engine::Testing::SinePcm(hz, 30.0f)));
        return clips.back().get();
    };
    auto violin = std::make_unique<Krax::KraxEffectSoundData>();
    violin->SetName("Violin");
    violin->OnEnable();
    violin->_sound._audioClip = tone(440.0f);
    auto menuMusic = std::make_unique<Krax::KraxLoopableSound>();
    menuMusic->SetName("MenuMusic");
    menuMusic->OnEnable();
    Krax::KraxLoopableSound::LoopableMusic track;
    track.clip = tone(220.0f);
    menuMusic->_sounds.push_back(track);
    // The manager asks the music A/B flag as it wakes, which has no tests data here.
    ExpectError("[ABTestsData] AB tests data is not registered in the ServiceLocator!");
    // Built inactive, so that its container and sounds are in place before SetActive wakes it.
    Engine::SceneObject* kraxObject = Engine::SceneObject::Create("Krax", nullptr, false);
    auto* krax = kraxObject->AddComponent<Krax::KraxManager>();
    krax->_effectsContainer = Engine::SceneObject::Create("Effects")->GetTransform();
    krax->violinEffect = violin.get();
    krax->mainMenuMusic = menuMusic.get();
    kraxObject->SetActive(true);
    Engine::FindObjectOfType<GameOverMenu>(true)->kraxManager = krax;
    // The wardrobe has no cells here: it says so once, as it is first made;
    // nor a skin table, which it looks for to preview the worn skin.
    ExpectError("[SkinWardrobeMenu] No cell template: the list stays empty");
    ExpectError("[SkinsDb] No skin table (settings/SkinsDb.json): snakes are drawn without skins");

    enum class Before { Nothing, Interstitial, Wardrobe };
    struct Row {
        const char* name;
        int best;
        int score;
        Before before;
        int bestAfter;
        bool ratePrompt;
    };
    // The rate prompt is due only when the menu follows directly on a game. A shown interstitial
    // or a return from the wardrobe suppresses it.
    const Row rows[] = {
        {"new best, rate prompt due", 500, 700, Before::Nothing, 700, true},
        {"equal score, saved anyway", 700, 700, Before::Nothing, 700, true},
        {"after a shown interstitial", 700, 100, Before::Interstitial, 700, false},
        {"back from the wardrobe", 700, 100, Before::Wardrobe, 700, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        profile->Data().bestScore = row.best;
        profile->Save();
        // With the file gone, BestOnDisk can find the best only if the menu saves it. For the
        // equal score, 700 against 700, the number wouldn't tell an old file from a new one.
        std::filesystem::remove(TempDir() + "/data/profile.dat");
        ads->interstitialShown = row.before == Before::Interstitial;
        // Runs in every row, so that each starts from a known last answer: shown in the
        // interstitial row, not shown in the others.
        AdManager::ShowInterstitial(nullptr);
        Settle();
        Arena::GameSessionParams::SetSessionScore(row.score);
        GameOverMenu::BuildStateData()->Show();
        StepUntil([&] { return GameStateManager::GetFirstStateInstanceOfType<GameOverMenu>() != nullptr; }, 30);
        if (row.before == Before::Wardrobe) {
            // The wardrobe opened over the menu (its prompt long asked), then closed back to it.
            Step(60);
            ASSERT_TRUE(SkinWardrobeMenu::BuildStateData(nullptr)->Show());
            Settle();
            auto* wardrobe = GameStateManager::GetFirstStateInstanceOfType<SkinWardrobeMenu>();
            ASSERT_NE(wardrobe, nullptr);
            // Removed again because the menu's first showing has already written it; the return
            // from the wardrobe must save once more.
            std::filesystem::remove(TempDir() + "/data/profile.dat");
            wardrobe->OnCloseClick();
            StepUntil([&] { return GameStateManager::GetFirstStateInstanceOfType<GameOverMenu>() != nullptr; }, 30);
        }
        auto* menu = GameStateManager::GetFirstStateInstanceOfType<GameOverMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(BestOnDisk(), row.bestAfter);
        EXPECT_EQ(menu->TextScore->GetText(), Engine::Format("Length {0}", row.score));
        EXPECT_EQ(menu->TextBestScore->GetText(), Engine::Format("Best {0}", row.bestAfter));
        EXPECT_TRUE(menu->_uiCamera->ActiveSelf());
        // The violin in place of the menu music.
        Krax::KraxEffectSoundData* playing = Krax::KraxManager::GetRuntimeEffect(violin.get());
        ASSERT_NE(playing, nullptr);
        EXPECT_TRUE(playing->Active());
        EXPECT_FALSE(menuMusic->Active());
        // One hold lasts 0.2 s after the menu appears. When the rate prompt is due a second one
        // lies on top of it and is released at 0.5 s, so the count goes 2, 1, 0.
        const int holdsAtStart = row.ratePrompt ? 2 : 1;
        EXPECT_EQ(menu->InputDisabledCount(), holdsAtStart);
        EXPECT_EQ(menu->RatePromptPending(), row.ratePrompt);
        const float shown = Engine::Time::ScaledTime();
        StepUntil([&] { return menu->InputDisabledCount() < holdsAtStart; }, 60);
        EXPECT_NEAR(Engine::Time::ScaledTime() - shown, 0.2f, 2 * kFrame);
        StepUntil([&] { return menu->InputDisabledCount() == 0; }, 60);
        EXPECT_NEAR(Engine::Time::ScaledTime() - shown, row.ratePrompt ? 0.5f : 0.2f, 2 * kFrame);
        EXPECT_FALSE(menu->RatePromptPending());
        menu->OnShowShopClick();
        ASSERT_FALSE(shop.openers.empty());
        EXPECT_EQ(shop.openers.back(), &GameOverMenu::StaticType()) << "the shop comes back to the game-over menu";
        GameStateManager::PushState<TestMainMenu>();
        Settle();
        EXPECT_FALSE(menu->_uiCamera->ActiveSelf());
        EXPECT_FALSE(playing->Active()) << "the menu's music stops with it";
    }
    // The manager keeps plain pointers to the sounds, which are locals of this test. It has to be
    // gone, with a frame for the removal to take effect, before they are destroyed at the end of
    // the scope.
    Engine::Destroy(kraxObject);
    Step();
}

}  // namespace
}  // namespace Shell
