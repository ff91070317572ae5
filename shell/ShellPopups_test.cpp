// The shell's popups over a real state stack: the message box and its
// refresh rule, the advert glue with a scripted ads module (pause and time
// scale, callback order, one interstitial at a time), the rewarded question
// and the reward gate.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "framework/FrameworkStartup.h"
#include "framework/utils/App.h"
#include "sdk/portals/SocialModules.h"
#include "sdk/portals/SocialPlatforms.h"
#include "shell/AdManager.h"
#include "shell/NotificationPopup.h"
#include "shell/PreloadingAdsPopup.h"
#include "shell/RewardGate.h"
#include "shell/RewardedConfirmationPopup.h"
#include "shell/ShellServices.h"
#include "shell/ShellTestSupport.h"
#include "shell/terms/TermFormats.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"

namespace Shell {
namespace {

using Framework::States::GameStateManager;
using Framework::States::ReturnDataPtr;
using Framework::States::StateDefinition;
using Framework::States::StatePushMethod;
using Testing::Ui;

// The first scene, its registration and the state definitions share this name and must agree on
// it.
constexpr const char* kScene = "Scenes/ShellPopups";

// The screen below the popups: keeps what it got back.
class MenuState : public Framework::States::GameStateMenuBase {
    SA_COMPONENT(MenuState, "Shell.Tests.MenuState", Framework::States::GameStateMenuBase)

public:
    MenuState() = default;
    // The return data is left out, so a copied menu starts with no answer.
    MenuState(const MenuState& other) : GameStateMenuBase(other) {}
    ReturnDataPtr returned;

protected:
    // Each resume overwrites the previous data, so a test reads what the latest closed popup gave
    // back.
    void OnResume() override { returned = GetReturnData(); }
};

// An ads module that answers as the test says, and notes how the game
// looked while its advert was on.
class ScriptedAds : public Testing::ScriptedAdsModule {
    SA_TYPE(ScriptedAds, "Shell.Tests.ScriptedAds", SNLibrary::AdsModule)

public:
    // The result passed to Answer. When answers are deferred, the test supplies the result through
    // Finish instead.
    bool answer = true;
    // No time scale the tests expect is negative, so a check against 0 cannot pass before an
    // advert has run.
    float timeScaleDuring = -1.0f;
    bool audioPausedDuring = false;

protected:
    void InterstitialImplementation(BoolCallback done) override {
        ++interstitials;
        // The snapshot has to be taken before Answer, which may run the game's callback at once
        // and unfreeze time and audio.
        NoteTheGame();
        Answer(std::move(done), answer);
    }
    void RewardedImplementation(BoolCallback done) override {
        ++rewardeds;
        NoteTheGame();
        Answer(std::move(done), answer);
    }

private:
    void NoteTheGame() {
        timeScaleDuring = Engine::Time::TimeScale();
        audioPausedDuring = Framework::Audio::AudioPlayer::Get()->Paused();
    }
};

class ShellPopupsTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& o) override { o.firstScene = kScene; }

    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        AudioMontage::RegisterStartupHooks(rt);
        Shell::RegisterStartupHooks(rt);
        // The manager's state is static and outlives a test within the process, so it is reset
        // here as well as in TearDown.
        GameStateManager::ReInitStatic();
        // The object names given here must equal the path strings in the state list below, since
        // that is how a state definition refers to its object.
        Engine::SceneManager::Register(kScene, [](Engine::Scene&) {
            Ui("Menu")->AddComponent<MenuState>();
            Engine::SceneObject* box = Ui("NotificationPopup");
            auto* popup = box->AddComponent<NotificationPopup>();
            popup->message = Ui("Message", box)->AddComponent<Engine::Text>();
            popup->buttonOk = Ui("Ok", box);
            popup->loadingAnimation = Ui("Loader", box);
            Ui("PreloadingAdsPopup")->AddComponent<PreloadingAdsPopup>();
            Engine::SceneObject* ask = Ui("RewardedConfirmationPopup");
            // The refs to the two buttons stay empty, so OnPreInit wires nothing and the test
            // calls the click handlers itself.
            ask->AddComponent<RewardedConfirmationPopup>()->message = Ui("Message", ask)->AddComponent<Engine::Text>();
        });
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<Framework::States::GameStatesListSO>();
            // The menu replaces the whole stack and the popups go on top, which is why the
            // expected stacks below start with MenuState.
            list->states.push_back(Definition<MenuState>(StatePushMethod::ReplaceAll, "Menu"));
            list->states.push_back(Definition<NotificationPopup>(StatePushMethod::AddOnTop, "NotificationPopup"));
            list->states.push_back(Definition<PreloadingAdsPopup>(StatePushMethod::AddOnTop, "PreloadingAdsPopup"));
            list->states.push_back(
                Definition<RewardedConfirmationPopup>(StatePushMethod::AddOnTop, "RewardedConfirmationPopup"));
            // Ownership passes from the concrete list to a pointer of the base asset type, which
            // the factory has to return.
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
        Engine::Resources::RegisterSettings(SNLibrary::SocialSettings::kResourceName, [] {
            auto s = std::make_unique<SNLibrary::SocialSettings>();
            SNLibrary::SocialModuleDefinition d;
            d.moduleType = SNLibrary::AdsModule::StaticType();
            // The scripted module is entered under the AdsModule type for the default platform, so
            // the game's ordinary lookup finds it.
            d.networkModuleMap.Set(Framework::Utils::SerializableType(&SNLibrary::DefaultSocialPlatform::StaticType()),
                                   std::make_shared<ScriptedAds>());
            s->activeModulesDefinition.push_back(std::move(d));
            return std::unique_ptr<Engine::SettingsAsset>(s.release());
        });
    }

    void SetUp() override {
        // Set before the engine starts, so start-up code already sees a connected network.
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        EngineFixture::SetUp();
        TermService::ResetStatic();
        // These short texts are what the later expectations compare with. The {0} and {1} places
        // take the watched and target counts.
        ASSERT_TRUE(TermService::AddTable("en", R"({"NO_INTERNET": "No internet", "NO_REWARDED_VIDEO": "No video",
            "ASK_WATCH_REWARDED_FOR_SKIN": "Watch? {0} of {1}"})", "test"));
        // Must follow the base SetUp and the registration of the social settings, from which the
        // modules are made. The cast below gives null if another ads module was picked.
        SNLibrary::SN::Initialize(nullptr);
        ads = dynamic_cast<ScriptedAds*>(SNLibrary::SN::Module<SNLibrary::AdsModule>());
        ASSERT_NE(ads, nullptr);
        manager = Testing::StartStateManager();
        ASSERT_TRUE(GameStateManager::PushState<MenuState>());
        // Lets the menu's push finish, so each test begins with MenuState alone on the stack and
        // an empty queue.
        Settle();
    }
    void TearDown() override {
        TermService::ResetStatic();
        GameStateManager::ReInitStatic();
        EngineFixture::TearDown();
        // The network state was set outside the engine fixture, so it is put back after the
        // fixture is down.
        Engine::Reachability::Reset();
    }

    template <typename T>
    static StateDefinition Definition(StatePushMethod method, const char* path) {
        return Testing::StateOn<T>(kScene, method, path);
    }
    // Frames until the stack has nothing queued and nothing animating.
    void Settle() {
        StepUntil(Testing::StackSettled, 30);
        Step();
    }
    std::string StackText() const {
        std::string out;
        // Lists the stack from bottom to top, as in "MenuState NotificationPopup". A ref whose
        // object no longer exists prints as "<gone>" instead of being followed.
        for (const auto& ref : manager->Stack()) out += (out.empty() ? "" : " ") + (ref ? ref->GetType().Name() : "<gone>");
        return out;
    }
    std::string QueueText() const {
        std::string out;
        for (const auto& c : GameStateManager::WaitingQueue()) {
            out += out.empty() ? "" : " ";
            out += c.commandType == Framework::States::CommandType::Push ? "push " : "pop ";
            // A command with a state definition is named by that. One without it, such as a pop of
            // an exact instance, takes the type of the instance, and "?" stands for a command that
            // has neither.
            const Engine::TypeInfo* type = c.stateDefinition != nullptr ? c.stateDefinition->StateType() : nullptr;
            out += type != nullptr ? type->Name() : (c.popExactStateInstance ? c.popExactStateInstance->GetType().Name() : "?");
        }
        return out;
    }
    static NotificationPopup* Box() { return GameStateManager::GetFirstStateInstanceOfType<NotificationPopup>(); }
    static bool AudioPaused() { return Framework::Audio::AudioPlayer::Get()->Paused(); }

    Framework::States::GameStateManager* manager = nullptr;
    ScriptedAds* ads = nullptr;
};

// ---- the message box ----

TEST_F(ShellPopupsTest, TwoShowsInOneFrameGiveOnePopupWithTheSecondText) {
    EXPECT_TRUE(NotificationPopup::Show("first", true, false));
    // The popup does not exist yet, so this call finds the waiting push and adds a handler to it.
    // The queue therefore keeps a single push, and the handlers write "first", then "second".
    EXPECT_TRUE(NotificationPopup::Show("second", false, true));
    EXPECT_EQ(QueueText(), "push NotificationPopup");
    Settle();
    EXPECT_EQ(StackText(), "MenuState NotificationPopup");
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->message->GetText(), "second");
    EXPECT_TRUE(Box()->buttonOk->ActiveSelf());
    EXPECT_FALSE(Box()->loadingAnimation->ActiveSelf());

    // Open: only the text and the two switches change.
    NotificationPopup* open = Box();
    // An open box is rewritten inside the call, so no frame is stepped before the checks. Both
    // switches are the reverse of the second message's, so each of them has to change.
    EXPECT_TRUE(NotificationPopup::Show("third", true, false));
    EXPECT_EQ(QueueText(), "");
    EXPECT_EQ(Box(), open);
    EXPECT_EQ(open->message->GetText(), "third");
    EXPECT_FALSE(open->buttonOk->ActiveSelf());
    EXPECT_TRUE(open->loadingAnimation->ActiveSelf());

    // Without the button, Escape does nothing; the caller closes it.
    Engine::Input::AddKeyboard();
    // Update ignores Escape when there is no current keyboard, so one was added first. That leaves
    // the hidden OK button as the reason the box stays.
    Engine::Input::QueueKey(Engine::Key::Escape, true);
    Settle();
    EXPECT_EQ(StackText(), "MenuState NotificationPopup");
    NotificationPopup::ClosePopup();
    Settle();
    EXPECT_EQ(StackText(), "MenuState");
    NotificationPopup::ClosePopup();  // none left: nothing happens
    Settle();
    EXPECT_EQ(StackText(), "MenuState");
}

TEST_F(ShellPopupsTest, AMessageShownRightAfterACloseIsNotLostWithTheClosingBox) {
    NotificationPopup::Show("Loading", true, false);
    Settle();
    ASSERT_NE(Box(), nullptr);
    NotificationPopup::ClosePopup();
    // The pop is only queued, so the old box is still on the stack. Show must notice the waiting
    // pop and queue a new push instead of writing into the box that is about to go.
    EXPECT_TRUE(NotificationPopup::Show("No video", false, true));
    EXPECT_EQ(QueueText(), "pop NotificationPopup push NotificationPopup");
    Settle();
    EXPECT_EQ(StackText(), "MenuState NotificationPopup");
    ASSERT_NE(Box(), nullptr);
    // The text and both switches differ from the first box's, so a leftover of "Loading" would be
    // noticed here.
    EXPECT_EQ(Box()->message->GetText(), "No video");
    EXPECT_TRUE(Box()->buttonOk->ActiveSelf());
    EXPECT_FALSE(Box()->loadingAnimation->ActiveSelf());
}

TEST_F(ShellPopupsTest, TheOkButtonAndEscapeCloseTheBoxAndTheLoaderTurnsClockwise) {
    NotificationPopup::Show("wait", true, true);
    Settle();
    ASSERT_NE(Box(), nullptr);
    Engine::Transform* loader = Box()->loadingAnimation->GetTransform();
    const float before = loader->LocalEulerAngles().z;
    // One frame of 0.05 seconds at 300 degrees a second should turn the loader by 15 degrees.
    Step(1, 0.05f);
    float turned = loader->LocalEulerAngles().z - before;
    // Euler angles are read back within one turn. From 5 degrees the loader goes to 350, a
    // difference of 345, which becomes -15; from 100 to 85 the difference is -15 already.
    if (turned > 0.0f) turned -= 360.0f;
    EXPECT_NEAR(turned, -15.0f, 0.01f) << "300 degrees a second, clockwise";

    Engine::Input::AddKeyboard();
    Engine::Input::QueueKey(Engine::Key::Escape, true);
    Settle();
    EXPECT_EQ(StackText(), "MenuState");

    NotificationPopup::Show("again", false, true);
    Settle();
    ASSERT_NE(Box(), nullptr);
    // Calls the method that OnPreInit binds to the button's click, since this scene sets up no
    // Button to press.
    Box()->Close();
    Settle();
    EXPECT_EQ(StackText(), "MenuState");
}

// ---- adverts ----

TEST_F(ShellPopupsTest, AnInterstitialFreezesTheGameInsideItsPopupAndTheCallerRunsBeforeThePop) {
    struct Row {
        const char* name;
        bool atOnce;
        bool answer;
        bool withCallback;
    };
    const Row rows[] = {
        {"skipped at once", true, false, true},
        {"shown, answered later", false, true, true},
        {"no callback", false, true, false},
    };
    for (const Row& row : rows) {
        ads->answerAtOnce = row.atOnce;
        ads->answer = row.answer;
        // Remembered so the test can tell that the flag does not change while the advert is still
        // on.
        const bool lastBefore = AdManager::LastInterstitialAdsShown();
        std::vector<std::string> calls;
        std::string queueAtCallback;
        AdManager::BoolCallback callback;
        if (row.withCallback) {
            callback = [&](bool shown) {
                calls.push_back(shown ? "shown" : "not shown");
                // Pushing from inside the callback shows the order: a popup the caller opens is
                // queued ahead of the overlay's own pop.
                NotificationPopup::Show("after", false, true);  // the caller's own push
                // Read inside the callback, before the overlay has asked to be popped, so the
                // queue must hold the caller's push alone.
                queueAtCallback = QueueText();
            };
        }
        // In the last row the callback is empty, and the advert still has to run and restore the
        // game.
        AdManager::ShowInterstitial(callback);
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << row.name << ": nothing before the popup is made";
        // The module is asked only after the overlay is made, which takes some frames. The count
        // is set back to 0 at the end of each row, so this waits for the row's own advert.
        StepUntil([&] { return ads->interstitials > 0; }, 30);
        EXPECT_EQ(ads->timeScaleDuring, 0.0f) << row.name;
        EXPECT_TRUE(ads->audioPausedDuring) << row.name;
        // A row that answers at once has already thawed the game by now, so the frozen state can
        // be observed only in the deferred rows.
        if (!row.atOnce) {
            Step(3);
            EXPECT_EQ(StackText(), "MenuState PreloadingAdsPopup") << row.name;
            EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << row.name;
            EXPECT_TRUE(AudioPaused()) << row.name;
            EXPECT_EQ(AdManager::LastInterstitialAdsShown(), lastBefore) << row.name << ": kept until it ends";
            ads->Finish(row.answer);
        }
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << row.name;
        EXPECT_FALSE(AudioPaused()) << row.name;
        EXPECT_EQ(AdManager::LastInterstitialAdsShown(), row.answer) << row.name;
        if (row.withCallback) {
            EXPECT_EQ(calls, std::vector<std::string>{row.answer ? "shown" : "not shown"}) << row.name;
            EXPECT_EQ(queueAtCallback, "push NotificationPopup") << row.name << ": the popup's pop comes after";
            // No frame has run since the answer, so both commands are still waiting and their
            // order can be read.
            EXPECT_EQ(QueueText(), "push NotificationPopup pop PreloadingAdsPopup") << row.name;
        }
        Settle();
        // The pop takes the overlay out from under the new box, leaving the caller's message on
        // the menu.
        EXPECT_EQ(StackText(), row.withCallback ? "MenuState NotificationPopup" : "MenuState") << row.name;
        // Clears the box for the next row; in the row without a callback there is none, and the
        // call does nothing.
        NotificationPopup::ClosePopup();
        Settle();
        EXPECT_FALSE(AdManager::InterstitialInFlight()) << row.name;
        ads->interstitials = 0;
    }
}

TEST_F(ShellPopupsTest, OneInterstitialAtATimeAndARefusedPopupAnswersFalseAtOnce) {
    ads->answerAtOnce = false;
    AdManager::ShowInterstitial(nullptr);
    StepUntil([&] { return ads->interstitials > 0; }, 30);
    ads->Finish(true);
    Settle();
    // The flag has to be true at this point, or the later check that a refused request leaves it
    // alone could not be told from a reset to false.
    ASSERT_TRUE(AdManager::LastInterstitialAdsShown());

    // A second request while the first is on.
    AdManager::ShowInterstitial(nullptr);
    // The count is not reset in this test, so the second advert is the one that takes it past 1.
    StepUntil([&] { return ads->interstitials > 1; }, 30);
    std::vector<bool> answers;
    AdManager::ShowInterstitial([&](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(answers, std::vector<bool>{false}) << "answered at once";
    EXPECT_TRUE(AdManager::LastInterstitialAdsShown()) << "left alone";
    Step(3);
    EXPECT_EQ(StackText(), "MenuState PreloadingAdsPopup") << "one popup";
    // Still the first two adverts: the refused request never reached the module.
    EXPECT_EQ(ads->interstitials, 2);
    ads->Finish(false);
    Settle();
    EXPECT_FALSE(AdManager::LastInterstitialAdsShown());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(AudioPaused());

    // The stack refuses a push of the popup right behind another one.
    ASSERT_TRUE(PreloadingAdsPopup::BuildStateData()->Show());
    answers.clear();
    AdManager::ShowInterstitial([&](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(AdManager::InterstitialInFlight());
    EXPECT_FALSE(AdManager::LastInterstitialAdsShown());
    // The freeze belongs to the overlay being made. With the push refused, time must still run,
    // because no advert would come to restore it.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(ads->interstitials, 2);
}

TEST_F(ShellPopupsTest, ARewardedAdvertFreezesWithoutAPopupAndAnEarlyCloseRestoresEverything) {
    struct Row {
        const char* name;
        bool atOnce;
        bool answer;
    };
    const Row rows[] = {{"closed early", false, false}, {"earned", false, true}, {"failed at once", true, false}};
    for (const Row& row : rows) {
        ads->answerAtOnce = row.atOnce;
        ads->answer = row.answer;
        std::vector<bool> answers;
        AdManager::ShowRewarded([&](bool ok) {
            answers.push_back(ok);
            // Checked inside the callback, because a check after the call could not tell whether
            // time was restored before or after the caller ran.
            EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << row.name << ": restored before the caller";
        });
        EXPECT_EQ(StackText(), "MenuState") << row.name;
        // No frame has been stepped since the request: with no overlay to wait for, the module is
        // asked within ShowRewarded itself.
        EXPECT_EQ(ads->timeScaleDuring, 0.0f) << row.name;
        EXPECT_TRUE(ads->audioPausedDuring) << row.name;
        if (!row.atOnce) {
            Step(2);
            EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << row.name;
            ads->Finish(row.answer);
            ads->Finish(true);  // a second answer is not heard
        }
        // Comparing the whole list checks the count as well as the value. In the row closed early,
        // a second answer getting through would give false, true.
        EXPECT_EQ(answers, std::vector<bool>{row.answer}) << row.name;
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << row.name;
        EXPECT_FALSE(AudioPaused()) << row.name;
    }
}

TEST_F(ShellPopupsTest, TimeScaleAndAudioPauseComeBackExactlyWhenAdvertsAndTheApplicationPauseInterleave) {
    // Each row: a sequence of steps; after it the game must be running again.
    //   I: interstitial asked  i: it ends   R: rewarded asked  r: it ends   P: app paused  p: app resumed
    const char* rows[] = {"IPip", "IPpi", "PIip", "PIpi", "RPrp", "RPpr", "PRrp", "PRpr", "IRPrip", "PRIpri"};
    // Deferred answers leave the callback in ads->pending, where the loop can take it and decide
    // when the advert ends.
    ads->answerAtOnce = false;
    // In "IPip" the advert ends while the application is paused; in "PIpi" the application resumes
    // while the advert is still on. In both, the first to end must not unfreeze what the other
    // still holds.
    for (const char* row : rows) {
        std::vector<AdManager::BoolCallback> interstitialEnd;
        std::vector<AdManager::BoolCallback> rewardedEnd;
        for (const char* c = row; *c != '\0'; ++c) {
            switch (*c) {
                case 'I':
                    AdManager::ShowInterstitial(nullptr);
                    StepUntil([&] { return ads->pending != nullptr; }, 30);
                    // The callback is taken out of the module so that a rewarded advert started on
                    // top, as in "IRPrip", does not overwrite it.
                    interstitialEnd.push_back(std::move(ads->pending));
                    // A moved-from callback need not be empty, and the wait for an interstitial
                    // tests for null, so it is cleared by hand.
                    ads->pending = nullptr;
                    break;
                case 'R':
                    AdManager::ShowRewarded(nullptr);
                    // Unlike the interstitial, this needs no frames: the callback is already there
                    // when ShowRewarded returns.
                    rewardedEnd.push_back(std::move(ads->pending));
                    ads->pending = nullptr;
                    break;
                case 'i': interstitialEnd.back()(true); break;
                case 'r': rewardedEnd.back()(true); break;
                case 'P': Framework::App::SetPaused(true); break;
                case 'p': Framework::App::SetPaused(false); break;
            }
            Step();
            // After each step the two must agree, frozen with audio paused or running with audio
            // on. Restoring one without the other would show up here at the very step that caused
            // it.
            EXPECT_EQ(Engine::Time::TimeScale() == 0.0f, AudioPaused()) << row << " after " << *c;
        }
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << row;
        EXPECT_FALSE(AudioPaused()) << row;
        // The last step may leave the overlay's pop unfinished, so the stack is read only once it
        // has settled.
        Settle();
        EXPECT_EQ(StackText(), "MenuState") << row;
    }
}

// ---- the rewarded question and the gate ----

TEST_F(ShellPopupsTest, TheRewardedQuestionFormatsItsTextAndAnswersTheStateBelow) {
    for (const bool watch : {true, false}) {
        ASSERT_TRUE(RewardedConfirmationPopup::BuildStateData()->ShowTyped(
            [](const Framework::States::GameStateInfo<RewardedConfirmationPopup>& info) {
                // The handler runs once the popup is made, so State() is there to use. With 1 and
                // 3 the table's "Watch? {0} of {1}" becomes "Watch? 1 of 3".
                info.State()->InitPopup(std::string(TermFormats::kAskWatchRewardedForSkin), 1, 3);
            }));
        Settle();
        auto* popup = GameStateManager::GetFirstStateInstanceOfType<RewardedConfirmationPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->message->GetText(), "Watch? 1 of 3");
        if (watch) {
            popup->OnWatchClick();
        } else {
            popup->OnCloseClick();
        }
        // The pop has to finish before the menu resumes and stores the data that the next checks
        // read.
        Settle();
        EXPECT_EQ(StackText(), "MenuState");
        auto* menu = GameStateManager::GetFirstStateInstanceOfType<MenuState>();
        ASSERT_NE(menu->returned, nullptr);
        // The menu holds the data by its base type; the cast shows it is the popup's own Return
        // before gotReward is read.
        auto* answer = menu->returned->Cast<RewardedConfirmationPopup::Return>();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->gotReward, watch);
        EXPECT_TRUE(menu->returned->IsReturnFrom<RewardedConfirmationPopup>());
    }
}

TEST_F(ShellPopupsTest, TheRewardGateChecksTheInternetWhenAskedThenTheVideoThenShowsIt) {
    struct Row {
        InternetCheck check;
        bool online;
        bool ready;
        const char* notice;  // "" when the advert starts
    };
    // The offline rows that ask have a video ready, so their notice can only come from the
    // internet check. The None rows are offline as well, and there the video alone decides.
    const Row rows[] = {
        {InternetCheck::EngineReachability, false, true, "No internet"},
        {InternetCheck::InternetChecker, false, true, "No internet"},
        {InternetCheck::None, false, true, ""},  // the shop does not ask
        {InternetCheck::EngineReachability, true, false, "No video"},
        {InternetCheck::None, false, false, "No video"},
        {InternetCheck::InternetChecker, true, true, ""},
    };
    ads->answerAtOnce = true;
    ads->answer = true;
    for (const Row& row : rows) {
        // One switch drives both internet sources: the engine's reachability and the SDK's checker
        // each have a row that must answer "No internet" when it is off.
        Engine::Reachability::Set(row.online ? Engine::NetworkReachability::ViaLocalNetwork
                                             : Engine::NetworkReachability::NotReachable);
        ads->rewardedReady = row.ready;
        // The start callback records "start" only while this count is 0, so it must be reset for
        // the row to prove that onStart runs before the module is asked.
        ads->rewardeds = 0;
        std::vector<std::string> calls;
        const bool started = RewardGate::ShowRewarded(
            row.check, [&] { calls.push_back(ads->rewardeds == 0 ? "start" : "start too late"); },
            [&](bool ok) { calls.push_back(ok ? "ok" : "failed"); });
        Settle();
        const std::string label = std::string(row.notice) + " online=" + (row.online ? "1" : "0");
        // A row with an empty notice is one whose advert must start, so the notice also gives the
        // expected return value.
        EXPECT_EQ(started, std::string(row.notice).empty()) << label;
        if (started) {
            EXPECT_EQ(calls, (std::vector<std::string>{"start", "ok"})) << label;
            EXPECT_EQ(Box(), nullptr) << label;
        } else {
            // A refused request runs neither callback, so a caller that disables its input in
            // onStart is not left disabled.
            EXPECT_TRUE(calls.empty()) << label;
            EXPECT_EQ(ads->rewardeds, 0) << label;
            ASSERT_NE(Box(), nullptr) << label;
            EXPECT_EQ(Box()->message->GetText(), row.notice) << label;
            EXPECT_TRUE(Box()->buttonOk->ActiveSelf()) << label;
            EXPECT_FALSE(Box()->loadingAnimation->ActiveSelf()) << label;
            // The box is closed before the next row; otherwise its notice would rewrite this one,
            // and a row that starts its advert would still find a box open.
            NotificationPopup::ClosePopup();
            Settle();
        }
    }
}

}  // namespace
}  // namespace Shell
