// The main menu on the state stack and the fake clock, over a real profile
// and small fake states standing in for the economy's popups: the queue of
// automatic popups (order, delays, play inert until it is empty), the music
// rule per return source, the name edit, the play gates, and the horns panel.
#include "shell/menu/MainMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio_montage/AudioMontageStartup.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/portals/SN.h"
#include "sdk/portals/SocialModules.h"
#include "sdk/portals/SocialPlatforms.h"
#include "shell/NotificationPopup.h"
#include "shell/PreloadingAdsPopup.h"
#include "shell/ShellServices.h"
#include "shell/ShellTestSupport.h"
#include "shell/menu/HornsPanel.h"
#include "shell/menu/MenuEconomyTestSupport.h"
#include "shell/profile/PlayerDataTestSupport.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"

namespace Shell {
namespace {

using namespace Framework::States;
using Testing::Registered;
using Testing::Ui;
using SharedDataSystem::Variables::Generated::SharedVars;

// Configure, the scene registration and the state definitions share this name; they have to agree
// for the states to be found.
constexpr const char* kScene = "Scenes/MainMenuTest";

// Counts the starts of the menu music through the virtual PlayBackgroundMusic and still runs the
// real one. It stands in the states list in place of MainMenu, so the tests look for its name on
// the stack. A copy starts again at zero, because the copy constructor passes on just the base
// part.
class CountingMainMenu : public MainMenu {
    SA_COMPONENT(CountingMainMenu, "Shell.Testing.CountingMainMenu", MainMenu)

public:
    CountingMainMenu() = default;
    CountingMainMenu(const CountingMainMenu& other) : MainMenu(other) {}
    int musicStarts = 0;
    void PlayBackgroundMusic() override {
        ++musicStarts;
        MainMenu::PlayBackgroundMusic();
    }
};

// Makes an empty popup state under its own type name. The types must differ because the music rule
// and Top tell states apart by type.
#define SA_FAKE_POPUP(Name)                                                     \
    class Name : public GameStateMenuBase {                                     \
        SA_COMPONENT(Name, "Shell.Testing." #Name, GameStateMenuBase)           \
                                                                                \
    public:                                                                     \
        Name() = default;                                                       \
        Name(const Name& other) : GameStateMenuBase(other) {}                   \
    };
SA_FAKE_POPUP(FakeDailyRewardPopup)
SA_FAKE_POPUP(FakeLevelUpPopup)
SA_FAKE_POPUP(FakeNewHatPopup)
SA_FAKE_POPUP(FakeLuckyWheelPopup)
SA_FAKE_POPUP(FakeShopPopup)
#undef SA_FAKE_POPUP

// What the daily popup answers when it closes.
class FakeDailyResult : public ReturnData {
    SA_TYPE(FakeDailyResult, "Shell.Testing.FakeDailyResult", ReturnData)

public:
    // False stands for a daily popup closed without a claim, after which the menu music has to
    // restart.
    bool claim = false;
};

// An ads module that answers within the call with whatever the test has set, so no advert has to
// be waited for.
class ScriptedAds : public SNLibrary::AdsModule {
    SA_TYPE(ScriptedAds, "Shell.Testing.MenuAds", SNLibrary::AdsModule)

public:
    ScriptedAds() {
        // The Poki test expects its very first request to reach InterstitialImplementation, so no
        // call may be held back by these two counters.
        showInterstitialEveryNCall = 0;
        skipFirstNCalls = 0;
        rewardedSupported = true;
    }
    bool HasRewardedVideo() override { return rewardedReady; }
    // When false, the menu is expected to hide the bigger-play panel and to answer a click with
    // the "No video" notice.
    bool rewardedReady = true;
    // Shared by both kinds of advert: false means no interstitial was shown, or a rewarded video
    // closed before its reward.
    bool answer = true;
    int interstitials = 0;

protected:
    void InterstitialImplementation(BoolCallback done) override {
        // Counted before the answer, so a request that shows nothing is seen by the test too.
        ++interstitials;
        done(answer);
    }
    void RewardedImplementation(BoolCallback done) override { done(answer); }
};

template <typename T>
StateDefinition Definition(StatePushMethod method, const char* path) {
    return Testing::StateOn<T>(kScene, method, path);
}

// Puts the counting menu and its popups in one hand-built scene, with fake sides for levels, hats,
// daily reward, shop and play session. A side that is asked to show a screen notes it in calls and
// goes through PushFor, so tests can check what was asked for as well as what is on the stack.
class MainMenuTest : public Testing::PlayerDataTest {
protected:
    void Configure(Engine::RuntimeOptions& o) override {
        o.firstScene = kScene;
        if (poki) o.platform = "WebGL";
    }
    void Register(Engine::Runtime& rt) override {
        PlayerDataTest::Register(rt);
        AudioMontage::RegisterStartupHooks(rt);
        Shell::RegisterStartupHooks(rt);
        GameStateManager::ReInitStatic();
        Engine::SceneManager::Register(kScene, [](Engine::Scene&) {
            Engine::SceneObject* canvas = Testing::UiCanvas();
            Engine::SceneObject* o = Ui("MainMenu", canvas);
            // Four of the menu's editor-set references are filled in below. The rest stay empty,
            // so the menu also has to run without decor, spiral, preview snake and loader.
            auto* menu = o->AddComponent<CountingMainMenu>();
            Engine::SceneObject* name = Ui("Name", o);
            auto* field = name->AddComponent<Engine::InputField>();
            field->SetTextComponent(Ui("Text", name)->AddComponent<Engine::Text>());
            menu->_nicknameInput = Engine::Ref<Engine::InputField>(field);
            menu->TextBestScore = Engine::Ref<Engine::Text>(Ui("Best", o)->AddComponent<Engine::Text>());
            menu->startBiggerPanel = Engine::Ref<Engine::SceneObject>(Ui("Bigger", o));
            menu->newMasksIndicator = Engine::Ref<Engine::SceneObject>(Ui("NewHats", o));
            Engine::SceneObject* box = Ui("NotificationPopup", canvas);
            auto* popup = box->AddComponent<NotificationPopup>();
            popup->message = Ui("Message", box)->AddComponent<Engine::Text>();
            popup->buttonOk = Ui("Ok", box);
            popup->loadingAnimation = Ui("Loader", box);
            Ui("PreloadingAdsPopup", canvas)->AddComponent<PreloadingAdsPopup>();
            // The object names from here on must match the paths in the states list below, such as
            // "Canvas/Daily".
            Ui("Daily", canvas)->AddComponent<FakeDailyRewardPopup>();
            Ui("LevelUp", canvas)->AddComponent<FakeLevelUpPopup>();
            Ui("NewHat", canvas)->AddComponent<FakeNewHatPopup>();
            Ui("Wheel", canvas)->AddComponent<FakeLuckyWheelPopup>();
            Ui("Shop", canvas)->AddComponent<FakeShopPopup>();
        });
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<GameStatesListSO>();
            // ReplaceAll lets a table test open a new menu for each row whatever is left on the
            // stack. The popups use AddOnTop, which keeps the menu below them to be resumed.
            list->states.push_back(Definition<CountingMainMenu>(StatePushMethod::ReplaceAll, "Canvas/MainMenu"));
            list->states.push_back(Definition<NotificationPopup>(StatePushMethod::AddOnTop, "Canvas/NotificationPopup"));
            list->states.push_back(Definition<PreloadingAdsPopup>(StatePushMethod::AddOnTop, "Canvas/PreloadingAdsPopup"));
            list->states.push_back(Definition<FakeDailyRewardPopup>(StatePushMethod::AddOnTop, "Canvas/Daily"));
            list->states.push_back(Definition<FakeLevelUpPopup>(StatePushMethod::AddOnTop, "Canvas/LevelUp"));
            list->states.push_back(Definition<FakeNewHatPopup>(StatePushMethod::AddOnTop, "Canvas/NewHat"));
            list->states.push_back(Definition<FakeLuckyWheelPopup>(StatePushMethod::AddOnTop, "Canvas/Wheel"));
            list->states.push_back(Definition<FakeShopPopup>(StatePushMethod::AddOnTop, "Canvas/Shop"));
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
        Engine::Resources::RegisterSettings(SNLibrary::SocialSettings::kResourceName, [] {
            auto s = std::make_unique<SNLibrary::SocialSettings>();
            SNLibrary::SocialModuleDefinition d;
            d.moduleType = SNLibrary::AdsModule::StaticType();
            // One object serves both platforms, so the pointer taken in SetUp is the module in use
            // whichever platform is chosen.
            auto ads = std::make_shared<ScriptedAds>();
            // Poki first: tried before the always-valid default.
            d.networkModuleMap.Set(Framework::Utils::SerializableType(&SNLibrary::PokiSocialPlatform::StaticType()), ads);
            d.networkModuleMap.Set(Framework::Utils::SerializableType(&SNLibrary::DefaultSocialPlatform::StaticType()), ads);
            s->activeModulesDefinition.push_back(std::move(d));
            return std::unique_ptr<Engine::SettingsAsset>(s.release());
        });
    }

    void SetUp() override {
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        PlayerDataTest::SetUp();
        TermService::ResetStatic();
        // These short texts are what the tests compare with; "Best: {0}" becomes "Best: 0" for a
        // profile without a record.
        ASSERT_TRUE(TermService::AddTable("en", R"({"NO_INTERNET": "No internet", "NO_REWARDED_VIDEO": "No video",
            "YOUR_BEST_LENGTH": "Best: {0}", "HORNS_HELP": "Horns buy skins"})", "test"));
        // The address has to be in place before Initialize for the Poki platform to be recognised.
        if (poki) Engine::Application::SetAbsoluteUrl("https://poki.com/en/g/snake");
        SNLibrary::SN::Initialize(nullptr);
        ads = dynamic_cast<ScriptedAds*>(SNLibrary::SN::Module<SNLibrary::AdsModule>());
        ASSERT_NE(ads, nullptr);

        StartLoaded();
        // A layer of its own lets TearDown take back exactly this registration of the profile.
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<PlayerData>(), profile.get(), layer);
        // The sides are wired up before they are registered and before the state manager starts,
        // so the first menu already finds them complete.
        for (Testing::FakeMenuSide* side : std::initializer_list<Testing::FakeMenuSide*>{&level, &hats, &daily, &shop, &session}) {
            side->calls = &calls;
            side->onShow = [this](const std::string& screen) { return PushFor(screen); };
        }
        // Each of these three sides names one popup type after which the music goes on. The daily
        // side names the wheel; its own popup is judged by the claimed callback below. The shop
        // has no such type, so the music restarts after it.
        level.keepsMusicAfter = &FakeLevelUpPopup::StaticType();
        hats.keepsMusicAfter = &FakeNewHatPopup::StaticType();
        daily.keepsMusicAfter = &FakeLuckyWheelPopup::StaticType();
        daily.claimed = [](const ReturnData& r) {
            auto* result = dynamic_cast<const FakeDailyResult*>(&r);
            // An answer of another type fails the cast and counts as not claimed.
            return result != nullptr && result->claim;
        };
        // The holders have different types, yet fit one vector: a shared_ptr<void> made from a
        // unique_ptr keeps the deleter of the real type.
        registrations.push_back(std::make_unique<Registered<ILevelChallengesMenu>>(level));
        registrations.push_back(std::make_unique<Registered<IHatsMenu>>(hats));
        registrations.push_back(std::make_unique<Registered<IDailyRewardMenu>>(daily));
        registrations.push_back(std::make_unique<Registered<ISkinsShopMenu>>(shop));
        registrations.push_back(std::make_unique<Registered<IPlaySession>>(session));

        manager = Testing::StartStateManager();
    }
    void TearDown() override {
        // The sides are unregistered first, while the fakes and the service hub they were
        // registered with still exist.
        registrations.clear();
        // The hub may already be gone at this point, in which case there is nothing to unregister
        // from.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<PlayerData>(), layer);
        TermService::ResetStatic();
        GameStateManager::ReInitStatic();
        PlayerDataTest::TearDown();
        Engine::Reachability::Reset();
    }

    bool PushFor(const std::string& screen) {
        // Notes the time of the request itself, before the push, so the measured delay leaves out
        // the frames the stack needs to change.
        shownAt.push_back(Engine::Time::ScaledTime());
        if (screen == "daily") return GameStateManager::PushState<FakeDailyRewardPopup>();
        if (screen == "level-up") return GameStateManager::PushState<FakeLevelUpPopup>();
        // Tests the prefix alone, so a hat request matches whatever name follows it.
        if (screen.rfind("hat", 0) == 0) return GameStateManager::PushState<FakeNewHatPopup>();
        if (screen == "wheel") return GameStateManager::PushState<FakeLuckyWheelPopup>();
        if (screen == "shop") return GameStateManager::PushState<FakeShopPopup>();
        // Other screens are reported as shown without a push, and the stack stays as it is.
        return true;
    }
    void Settle() {
        StepUntil(Testing::StackSettled, 30);
        Step();
    }
    CountingMainMenu* Open() {
        EXPECT_TRUE(GameStateManager::PushState<CountingMainMenu>());
        Settle();
        // Read once the menu has settled, as the start of the first popup's delay.
        openedAt = Engine::Time::ScaledTime();
        return GameStateManager::GetFirstStateInstanceOfType<CountingMainMenu>();
    }
    std::string Top() const {
        const auto& stack = manager->Stack();
        return stack.empty() || !stack.back() ? "" : stack.back()->GetType().Name();
    }
    // The notice's text, or empty when none is up.
    std::string NoticeText() const {
        auto* popup = GameStateManager::GetFirstStateInstanceOfType<NotificationPopup>();
        return popup != nullptr ? popup->message->GetText() : "";
    }

    // Configure and SetUp both read this, so a derived fixture must set it in its constructor.
    bool poki = false;
    ScriptedAds* ads = nullptr;
    GameStateManagerEngine* manager = nullptr;
    std::vector<std::string> calls;
    std::vector<float> shownAt;
    float openedAt = 0.0f;
    Testing::FakeLevelChallengesMenu level;
    Testing::FakeHatsMenu hats;
    Testing::FakeDailyRewardMenu daily;
    Testing::FakeSkinsShopMenu shop;
    Testing::FakePlaySession session;
    // Declared after the fakes, so it is destroyed before them even if TearDown did not clear it.
    std::vector<std::shared_ptr<void>> registrations;
    HatChallenge hat;
    int layer = 0;
};

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(MainMenuTest, TheQueueShowsItsPopupsInOrderOneAfterAnotherWithPlayInertUntilItIsEmpty) {
    for (const Testing::PopupQueueRow& row : Testing::PopupQueueRows()) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so whatever the last row recorded has to go before the next
        // one is judged.
        calls.clear();
        shownAt.clear();
        session.sessions.clear();
        // Zero is due now; 2^60 lies too far ahead to come due while the test runs.
        profile->Data().nextDailyReward = row.dailyDue ? 0 : std::int64_t{1} << 60;
        profile->Data().shouldReceiveRewardForLevelComplete = row.levelReward;
        SharedVars::Persistent::PlayerLevel.SetValue(row.playerLevel);
        hats.queue.clear();
        if (row.hatQueued) hats.queue.push_back(&hat);

        CountingMainMenu* menu = Open();
        ASSERT_NE(menu, nullptr);
        float since = openedAt;
        for (std::size_t i = 0; i < row.delays.size(); ++i) {
            ASSERT_FALSE(menu->CanStartPlay());
            // Both play buttons are pressed while popups are still queued. Had either worked, a
            // session or an extra call would show up in the checks after the loop.
            menu->OnPlayClick();
            menu->OnStartPlayBiggerClick();
            ASSERT_TRUE(StepUntil([&] { return shownAt.size() > i; }, 120)) << "popup " << i;
            // The tolerance of 2.5 frames is about 0.042 s, far below the gap between the delays
            // of 0.2 s and 0.7 s, so swapped delays are noticed.
            EXPECT_NEAR(shownAt[i] - since, row.delays[i], 2.5f * kFrame) << "popup " << i;
            Settle();
            GameStateManager::PopState();
            // The next delay starts at the close, so the time is read before Settle runs further
            // steps.
            since = Engine::Time::ScaledTime();
            Settle();
        }
        // A second at kFrame outlasts the longest delay, so an unexpected extra popup would have
        // come up by now.
        Step(60);
        EXPECT_EQ(calls, row.shown);
        EXPECT_TRUE(session.sessions.empty());
        EXPECT_EQ(Top(), "CountingMainMenu");
        EXPECT_TRUE(menu->CanStartPlay());
    }
}

TEST_F(MainMenuTest, TheMusicRestartsOnReturnUnlessThePopupSaysItGoesOn) {
    struct Row {
        const char* from;
        bool restarts;
    };
    // The two daily rows open the same popup and differ just in the answer it returns, which shows
    // that the claim and not the popup's type decides.
    const Row rows[] = {{"wheel", false}, {"level-up", false}, {"new hat", false}, {"notice", false},
                        {"daily claimed", false}, {"daily declined", true}, {"shop", true}};
    CountingMainMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Opening the menu has started the music once; the rows below look at the change from there.
    EXPECT_EQ(menu->musicStarts, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        const int before = menu->musicStarts;
        const std::string from = row.from;
        ReturnDataPtr answer;
        if (from == "wheel") menu->OnShowLuckyWheelClick();
        // The menu has no button for the level-up or the new hat, so these two are pushed
        // directly.
        if (from == "level-up") GameStateManager::PushState<FakeLevelUpPopup>();
        if (from == "new hat") GameStateManager::PushState<FakeNewHatPopup>();
        if (from == "notice") NotificationPopup::Show("Note", false, true);
        if (from.rfind("daily", 0) == 0) {
            menu->OnShowDailyRewardPopupClick();
            auto result = std::make_shared<FakeDailyResult>();
            result->claim = from == "daily claimed";
            answer = result;
        }
        if (from == "shop") menu->OnShowShopClick();
        Settle();
        // Without this check a popup that failed to open would let the next PopState remove the
        // menu itself.
        ASSERT_NE(Top(), "CountingMainMenu");
        // The answer travels with the pop to the menu being resumed. It is null for rows other
        // than the daily ones.
        GameStateManager::PopState(nullptr, answer);
        Settle();
        ASSERT_EQ(Top(), "CountingMainMenu");
        EXPECT_EQ(menu->musicStarts - before, row.restarts ? 1 : 0);
    }
}

TEST_F(MainMenuTest, EndingANameEditCountsAChangeAndSavesTheCleanedName) {
    profile->Data().playerName = "Ann";
    CountingMainMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    Engine::InputField* field = menu->_nicknameInput.Get();
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(menu->TextBestScore->GetText(), "Best: 0");

    // Ending an edit counts as a name change even when the text is the same.
    field->onEndEdit.Invoke(field->text());  // no change
    EXPECT_EQ(SharedVars::Persistent::NumNameChanges.Value(), 1);
    // The two spaces in front, the control character and the space at the end must all be gone
    // from the field and from the saved name.
    field->onEndEdit.Invoke("  Bob\x01 ");
    EXPECT_EQ(SharedVars::Persistent::NumNameChanges.Value(), 2);
    EXPECT_EQ(field->text(), "Bob");

    // Killed now: the next run has the name.
    EXPECT_EQ(StartLoaded().Data().playerName, "Bob");
}

TEST_F(MainMenuTest, PlayGoesThroughItsGates) {
    struct Row {
        const char* name;
        bool online;
        bool rewardedReady;
        bool rewardedOk;
        bool bigger;
        // An empty text means that no notice may appear, and an empty list of calls means that no
        // session may start.
        std::string notice;
        std::vector<std::string> calls;
    };
    // A video closed before its reward is the one refusal without a notice: the player simply
    // stays in the menu.
    const Row rows[] = {
        {"play", true, true, true, false, "", {"play normal"}},
        {"play offline", false, true, true, false, "No internet", {}},
        {"bigger", true, true, true, true, "", {"play bigger"}},
        {"bigger offline", false, true, true, true, "No internet", {}},
        {"bigger without a video", true, false, true, true, "No video", {}},
        {"bigger closed early", true, true, false, true, "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        calls.clear();
        // The conditions are set before Open, because the panel's visibility is checked as soon as
        // the menu is up.
        Engine::Reachability::Set(row.online ? Engine::NetworkReachability::ViaLocalNetwork
                                             : Engine::NetworkReachability::NotReachable);
        ads->rewardedReady = row.rewardedReady;
        ads->answer = row.rewardedOk;
        CountingMainMenu* menu = Open();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->CanStartPlay());
        // The panel follows the video alone. In the row "bigger offline" a video is ready, so the
        // panel shows and the refusal comes at the click.
        EXPECT_EQ(menu->startBiggerPanel->ActiveSelf(), row.rewardedReady);
        if (row.bigger) {
            menu->OnStartPlayBiggerClick();
        } else {
            menu->OnPlayClick();
        }
        Settle();
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(NoticeText(), row.notice);
        if (row.calls.empty()) {
            // Input is back and the menu stays.
            EXPECT_TRUE(menu->InputEnabled());
            // Also called in the row that shows no notice, where the menu must stay on top just
            // the same.
            NotificationPopup::ClosePopup();
            Settle();
            EXPECT_EQ(Top(), "CountingMainMenu");
        } else {
            EXPECT_EQ(Top(), "");  // the menu popped itself for the session
        }
    }
}

class MainMenuPokiTest : public MainMenuTest {
protected:
    // Set in the constructor because the platform and the address are chosen during the fixture's
    // setup.
    MainMenuPokiTest() { poki = true; }
};

TEST_F(MainMenuPokiTest, PlayShowsAnInterstitialFirstAndStartsEvenWhenNoneWasShown) {
    // The interstitial request is answered with "not shown", and the session has to start
    // regardless.
    ads->answer = false;
    CountingMainMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Makes sure the Poki platform was really chosen; on another platform the count of
    // interstitials below would prove nothing about this path.
    ASSERT_EQ(SNLibrary::SN::Platform(), &SNLibrary::PokiSocialPlatform::StaticType());
    menu->OnPlayClick();
    Settle();
    Settle();
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"play normal"}));
}

TEST_F(MainMenuTest, TheHornsPanelShowsTheProfileAndPlaysItsEffectOnAClaim) {
    // Created inactive, so the panel's text and effect are assigned before it is first enabled.
    Engine::SceneObject* o = Engine::SceneObject::Create("Horns", nullptr, false, true);
    auto* panel = o->AddComponent<HornsPanel>();
    panel->numHorns = Engine::Ref<Engine::Text>(o->AddComponent<Engine::Text>());
    Engine::SceneObject* effect = Engine::SceneObject::Create("Effect", o->GetTransform(), true, true);
    auto* particles = effect->AddComponent<Engine::ParticleSystem>();
    // Otherwise the effect could start on activation, and the check that it is not yet playing
    // would fail.
    particles->playOnAwake = false;
    panel->claimEffect = Engine::Ref<Engine::ParticleSystem>(particles);
    profile->Data().AddHorns(25);
    o->SetActive(true);
    Step();
    EXPECT_EQ(panel->numHorns->GetText(), "25");
    EXPECT_FALSE(panel->claimEffect->IsPlaying());
    // With automatic refresh off, the profile holds 30 while the panel still shows 25, until a
    // claim makes it read the number again.
    panel->autoRefreshNumHornsActive = false;
    profile->Data().AddHorns(5);
    Step();
    EXPECT_EQ(panel->numHorns->GetText(), "25");  // the owner counts up itself
    // One claim event has to do both: bring the text up to 25 + 5 = 30 and start the effect.
    level.claimReward.Invoke();
    EXPECT_EQ(panel->numHorns->GetText(), "30");
    EXPECT_TRUE(panel->claimEffect->IsPlaying());
    panel->OnClick();
    Settle();
    EXPECT_EQ(NoticeText(), "Horns buy skins");
    Engine::DestroyImmediate(o);
    // The destroyed panel must have removed its handler; a later claim would otherwise call into
    // an object that no longer exists.
    EXPECT_TRUE(level.claimReward.IsEmpty());
}

}  // namespace
}  // namespace Shell
