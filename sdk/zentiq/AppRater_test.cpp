// Rate-us over the store stand-in on the test clock: the default conditions
// (5 games, a connection, 60 s since install and launch, a day since last
// shown), the five-star dialog's choices, the cool-down, the missing
// template, the remote minimum that outlives a relaunch, and the store's own
// review and its plain alert.
#include "sdk/zentiq/AppRater.h"

#include <gtest/gtest.h>

#include <map>

#include "content/sdk/RateUsContent.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestFont.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "sdk/standins/StoreStandIn.h"
#include "sdk/zentiq/RatePrompt.h"
#include "sdk/zentiq/RateUsStarDialog.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

using StandIns::StoreScript;
using StandIns::StoreStandIn;

// What StoreUrl must build from the default store page and the application identifier that SetUp
// overrides.
constexpr const char* kStoreUrl = "https://play.google.com/store/apps/details?id=com.test.snake";
constexpr int kDay = 86400;
// The engine's largest frame delta: longer frames would lose scaled time.
constexpr float kMaxStep = Engine::Time::kMaxDelta;

// Remote configuration that becomes ready when the test says so.
class FakeRemoteConfig final : public IRemoteConfigSource {
public:
    // Keeps the interface's promise: a ready configuration answers at once, any other later.
    void AddOnRemoteConfigReadyCallback(std::function<void()> callback) override {
        if (ready) {
            callback();
        } else {
            waiting.push_back(std::move(callback));
        }
    }
    // Values stay hidden until the configuration is ready, so a test can fill the map before
    // Launch.
    bool IsRemoteValueExist(const std::string& key) override { return ready && values.count(key) > 0; }
    int GetRemoteIntValue(const std::string& key, int defaultValue) override {
        auto it = values.find(key);
        return ready && it != values.end() ? it->second : defaultValue;
    }
    void BecomeReady() {
        // Set before the callbacks run, because they read values straight away. It also makes a
        // callback registered from within the loop run at once, so the list does not grow while it
        // is walked.
        ready = true;
        for (auto& c : waiting) c();
        waiting.clear();
    }
    bool ready = false;
    std::map<std::string, int> values;
    std::vector<std::function<void()>> waiting;
};
// The service factories capture nothing and reach the current test's configuration through this
// pointer. It is valid from Register until the end of TearDown.
FakeRemoteConfig* g_remote = nullptr;

// Analytics that only answers remote configuration, from g_remote.
class RemoteOnlyAnalytics final : public IZentiqAnalytics {
public:
    void InitGameAnalytics() override {}
    void Initialize() override {}
    void AddOnRemoteConfigReadyCallback(std::function<void()> action) override {
        g_remote->AddOnRemoteConfigReadyCallback(std::move(action));
    }
    int GetRemoteIntValue(const std::string& key, int defaultValue) override {
        return g_remote->GetRemoteIntValue(key, defaultValue);
    }
    bool IsRemoteValueExist(const std::string& key) override { return g_remote->IsRemoteValueExist(key); }
};

// A click as the event system delivers it: refused while the button is not interactable.
void Click(Engine::Button* button) {
    // A null button fails the test but leaves only this helper; the calling test goes on.
    ASSERT_NE(button, nullptr);
    Engine::PointerEventData e;
    button->OnPointerClick(e);
}

class AppRaterTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json", SettingsJson()).Ok());
    }
    // Virtual so that a derived fixture can launch with other settings. Here only the remote key
    // is given, and tests put their value under the same "rate_min"; the minimum, the delays and
    // the cool-down stay at their defaults.
    virtual std::string SettingsJson() const {
        return R"({"autoSelectMediationType":99,"enableCrossPromo":false,)"
               R"("appRaterSettings":{"minimumNumberOfGamesPlayedFallbackRemoteConfigKey":"rate_min"}})";
    }
    void Register(Engine::Runtime& rt) override {
        g_remote = &remote;
        ZentiqServices services;
        if (raterOverAnalytics) {
            // The game's own wiring: the rater reads the analytics facade's configuration.
            services.analytics = [] { return std::make_unique<RemoteOnlyAnalytics>(); };
        } else {
            // The rater is built by the SDK during its start-up, not by the test, so the test's
            // configuration has to be handed in through this factory.
            services.appRater = [] { return std::make_unique<AppRater>([] { return static_cast<IRemoteConfigSource*>(g_remote); }); };
        }
        Zentiq::SetServices(std::move(services));
        Zentiq::RegisterStartupHooks(rt);
        Content::RegisterRateUsTemplates(nullptr, nullptr, nullptr);
    }
    void SetUp() override {
        Engine::DeviceOverrides o;
        o.systemMemoryMB = 4096;
        // The rater's store address is built from this identifier, so it must match the one in
        // kStoreUrl.
        o.appIdentifier = "com.test.snake";
        Engine::Device::SetOverrides(o);
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        Engine::UrlOpener::ClearRecorded();
        // Made before the live count: the dialogs draw with them, and they live for the process.
        Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        ASSERT_TRUE(Engine::Folders::CreateFolders(Engine::Folders::PersistentDataPath()).Ok());
        // Install time, last showing and stored minimum live in the preferences. They are cleared
        // before and after each test, so that each starts as a new install.
        Engine::Preferences::Shared().DeleteAll();
    }
    void TearDown() override {
        Engine::Preferences::Shared().DeleteAll();
        EngineFixture::TearDown();
        Zentiq::SetServices({});
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        Engine::UrlOpener::ClearRecorded();
        // Cleared last, after the services whose factories read it have been replaced.
        g_remote = nullptr;
    }
    // A launch: fresh statics and a new SDK object, stepped past the rater's 4 s start-up.
    void Launch(StoreScript script = {}) {
        // A second Launch within one test stands for a relaunch: the object and the statics are
        // new, but the preferences are kept.
        if (sdk) Engine::DestroyImmediate(sdk);
        Zentiq::ReInitStatic();
        store = std::make_shared<StoreStandIn>(std::move(script));
        Store::SetUpdateManagerMaker([s = store] { return s; });
        Store::SetReview(store);
        Store::SetAlert(store);
        sdk = Engine::SceneObject::Create("Zentiq");
        sdk->AddComponent<Zentiq>();
        Step(45, kMaxStep);
        // The cast yields null when the facade holds another kind of rater or none.
        rater = dynamic_cast<AppRater*>(Zentiq::AppRater());
        ASSERT_NE(rater, nullptr);
        ASSERT_TRUE(rater->IsInitialized());
    }
    // Real time and the wall clock move on together.
    void Wait(int seconds) {
        wallClock.AdvanceSeconds(seconds);
        // Ten frames for each second match the wall clock only while kMaxStep is 0.1 s. One long
        // frame would not do, because its delta would be cut.
        Step(seconds * 10, kMaxStep);
    }
    // The count is the total of games so far, not an increment: the rater overwrites its own count
    // with it.
    static void GamePlayed(int count) { InternalEvents::OnGamePlayed(count, true); }
    bool TryToShow() {
        // Counts the calls instead of setting a flag, so that a callback run twice would show.
        return rater->TryToShow([this] { ++closed; });
    }
    static RateUsStarDialog* Dialog() { return Engine::FindObjectOfType<RateUsStarDialog>(); }
    static int StoreOpens() {
        int n = 0;
        for (const auto& u : Engine::UrlOpener::Recorded()) n += u.url == kStoreUrl ? 1 : 0;
        return n;
    }
    // Compares the whole line, not a part of it, so the prefix and the number must match as well.
    bool LogHas(const std::string& text) const {
        for (const auto& e : log.Entries()) {
            if (e.text == text) return true;
        }
        return false;
    }

    Engine::Testing::TempFolder streaming;
    bool raterOverAnalytics = false;
    FakeRemoteConfig remote;
    Engine::SceneObject* sdk = nullptr;
    std::shared_ptr<StoreStandIn> store;
    AppRater* rater = nullptr;
    int closed = 0;
};

TEST_F(AppRaterTest, DefaultsNeedFiveGamesAConnectionAndSixtySecondsThenStarFiveOpensTheStoreOnce) {
    Launch();
    // Neither the settings file nor the preferences give a minimum, so this is the settings'
    // built-in default.
    EXPECT_EQ(rater->MinimumGamesPlayed(), 5);
    const RatePromptConditions& c = RatePrompt::Shared().Conditions();
    EXPECT_TRUE(c.requireInternetConnection);
    EXPECT_EQ(c.delayAfterInstallInSeconds, 60);
    EXPECT_EQ(c.delayAfterLaunchInSeconds, 60);
    EXPECT_EQ(c.postponeCooldownInSeconds, kDay);
    EXPECT_EQ(RatePrompt::Shared().StoreUrl(), kStoreUrl);

    GamePlayed(4);
    Wait(60);
    EXPECT_FALSE(TryToShow()) << "4 games are too few";
    // Games and time are now sufficient, which leaves the connection as the only reason to refuse.
    GamePlayed(5);
    Engine::Reachability::Set(Engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(TryToShow()) << "offline";
    Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
    EXPECT_TRUE(TryToShow());
    EXPECT_TRUE(LogHas("[AppRater] Show Rate Dialog"));

    RateUsStarDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->rateUsTextButton->interactable()) << "confirm starts disabled";
    EXPECT_EQ(dialog->rateUsText->GetColor(), dialog->innactiveRateButtonColor);
    // As the very first choice, star 5 acts as choice and confirmation in one: the store opens and
    // the callback runs within the click.
    Click(dialog->star5->button.Get());
    EXPECT_EQ(StoreOpens(), 1);
    EXPECT_EQ(closed, 1);
    // The dialog object goes away only with the next frame, while the callback has already been
    // counted.
    Step();
    EXPECT_EQ(Dialog(), nullptr) << "the dialog closes";
    EXPECT_TRUE(RatePrompt::Shared().Statistics().rated);

    // A rated player is not asked again, not even after the cool-down.
    GamePlayed(9);
    Wait(60);
    // With enough games, a connection and two days gone by, only the rated mark can still refuse.
    wallClock.AdvanceSeconds(2 * kDay);
    EXPECT_FALSE(TryToShow());
    EXPECT_EQ(StoreOpens(), 1);
}

TEST_F(AppRaterTest, TooSoonAfterInstallOrLaunchIsRefused) {
    Launch();
    GamePlayed(5);
    Wait(59);
    EXPECT_FALSE(TryToShow()) << "59 s after install and launch";
    // One second short of the limit refuses and the next second allows, which pins the 60 s from
    // both sides.
    Wait(1);
    EXPECT_TRUE(TryToShow());

    // A relaunch a day later: the install is old, the launch is new.
    Engine::DestroyImmediate(Dialog()->GetSceneObject());
    wallClock.AdvanceSeconds(2 * kDay);
    // A new process starts its real time at zero. Without this the seconds of the first launch
    // would already satisfy the launch delay.
    Engine::Time::SetRealTimeSinceStart(0.0);
    Launch();
    GamePlayed(5);
    // The install is two days old and the one-day cool-down is over, so only the launch delay
    // refuses here.
    EXPECT_FALSE(TryToShow()) << "a few seconds after launch";
    Wait(60);
    EXPECT_TRUE(TryToShow());
    // The session count is kept in the preferences, so it goes on across the relaunch.
    EXPECT_EQ(RatePrompt::Shared().Statistics().sessionsCount, 2);
}

TEST_F(AppRaterTest, StarTwoThenFiveOnlyChoosesAndConfirmOpensTheStore) {
    Launch();
    GamePlayed(5);
    Wait(60);
    ASSERT_TRUE(TryToShow());
    RateUsStarDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // No star is chosen yet, so the button refuses the click and the dialog stays as it is.
    Click(dialog->rateUsTextButton.Get());
    EXPECT_EQ(Dialog(), dialog) << "a disabled confirm does nothing";
    Click(dialog->star2->button.Get());
    EXPECT_EQ(dialog->StarsRate(), 2);
    EXPECT_TRUE(dialog->rateUsTextButton->interactable());
    EXPECT_EQ(dialog->rateUsText->GetColor(), dialog->activeRateButtonColor);
    // The choice of star 2 came first, so star 5 now only changes the rating from 2 to 5, and the
    // store waits for the confirm button.
    Click(dialog->star5->button.Get());
    EXPECT_EQ(dialog->StarsRate(), 5);
    EXPECT_EQ(StoreOpens(), 0) << "after a first choice star 5 only chooses";
    EXPECT_EQ(closed, 0);
    Click(dialog->rateUsTextButton.Get());
    EXPECT_EQ(StoreOpens(), 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(AppRaterTest, ARatingOfThreeClosesWithoutTheStoreAndComesBackAfterTheCoolDown) {
    Launch();
    GamePlayed(5);
    Wait(60);
    ASSERT_TRUE(TryToShow());
    RateUsStarDialog* dialog = Dialog();
    Click(dialog->star3->button.Get());
    // Three stars close the dialog and run the callback without the store. The player is not
    // marked as rated, so the prompt may return.
    Click(dialog->rateUsTextButton.Get());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(StoreOpens(), 0);
    EXPECT_FALSE(RatePrompt::Shared().Statistics().rated);
    Step();
    EXPECT_EQ(Dialog(), nullptr);

    // The cool-down counts from the showing and is measured on the wall clock, so no frames are
    // stepped here.
    wallClock.AdvanceSeconds(kDay - 1);
    EXPECT_FALSE(TryToShow()) << "inside the cool-down";
    wallClock.AdvanceSeconds(1);
    EXPECT_TRUE(TryToShow());
}

TEST_F(AppRaterTest, AMissingTemplateShowsNothingAndStartsNoCoolDown) {
    Launch();
    GamePlayed(5);
    Wait(60);
    // The conditions all hold, so TryToShow gets as far as the prompt's Show and returns the
    // failure from there.
    Zentiq::Instance()->rateUsTemplate = "Zentiq/NoSuchDialog";
    EXPECT_FALSE(TryToShow());
    EXPECT_EQ(closed, 0);
    // Zero means never shown. A time stored here would block the retry below for a day.
    EXPECT_EQ(RatePrompt::Shared().Statistics().lastShownTime, 0);
    Zentiq::Instance()->rateUsTemplate = Content::RateUsStarDialogTemplate;
    EXPECT_TRUE(TryToShow()) << "no cool-down was started by the failed show";
}

TEST_F(AppRaterTest, BeforeInitialisationNothingIsShownAndASecondInitialisationThrows) {
    AppRater fresh;
    InternalEvents::Clear();
    // Zero games against a minimum of zero would pass, so this refusal comes from the initialised
    // flag alone.
    EXPECT_FALSE(fresh.TryToShow(nullptr));
    fresh.Initialize(RateUsType::PreStarsRate, "", "com.test.snake", 0, 0, 0);
    // Caught by hand instead of with a throw macro, so that the message can be checked too.
    try {
        fresh.Initialize(RateUsType::PreStarsRate, "", "com.test.snake", 0, 0, 0);
        FAIL() << "a second Initialize must throw";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "[AppRater] Only one instance of AppRater should created");
    }
}

TEST_F(AppRaterTest, ARemoteMinimumTakesEffectWhenReadyAndOutlivesARelaunch) {
    remote.values["rate_min"] = 2;
    Launch();
    GamePlayed(2);
    Wait(60);
    // The value is already in the map, but the configuration is not ready, so two games are still
    // too few against five.
    EXPECT_EQ(rater->MinimumGamesPlayed(), 5);
    EXPECT_FALSE(TryToShow());
    // Runs the rater's waiting callback, which logs, applies and stores the value before this call
    // returns.
    remote.BecomeReady();
    EXPECT_TRUE(LogHas("[AppRater] Remote value for 'Minimum number of games' = 2"));
    EXPECT_EQ(rater->MinimumGamesPlayed(), 2);
    // The fallback of -1 tells a missing key apart from a stored number.
    EXPECT_EQ(Engine::Preferences::Shared().GetInt(AppRater::kMinimumGamesPlayedKey, -1), 2);
    EXPECT_TRUE(TryToShow());

    // Next launch, without remote configuration.
    remote.ready = false;
    remote.values.clear();
    Launch();
    // The default would be 5 and the remote map is empty, so 2 can only come from the preferences.
    EXPECT_EQ(rater->MinimumGamesPlayed(), 2);
}

class AppRaterOverAnalyticsTest : public AppRaterTest {
protected:
    // Set in the constructor because SetUp, which leads to Register, runs before the test's body.
    AppRaterOverAnalyticsTest() { raterOverAnalytics = true; }
};

TEST_F(AppRaterOverAnalyticsTest, TheGamesRaterReadsTheMinimumFromTheAnalyticsFacade) {
    // Same key as in the other fixture, but the value now travels through
    // AnalyticsRemoteConfigSource and the facade instead of an injected source.
    remote.values["rate_min"] = 3;
    Launch();
    EXPECT_EQ(rater->MinimumGamesPlayed(), 5);
    remote.BecomeReady();
    EXPECT_EQ(rater->MinimumGamesPlayed(), 3);
}

TEST_F(AppRaterTest, WithoutARemoteValueTheMinimumStaysAndIsKept) {
    Launch();
    remote.BecomeReady();
    // The rater logs a remote value only when the key exists. Without that test it would report
    // the fallback 0 here.
    EXPECT_FALSE(LogHas("[AppRater] Remote value for 'Minimum number of games' = 0"));
    EXPECT_EQ(rater->MinimumGamesPlayed(), 5);
    // The callback passes the current minimum as the default, gets 5 back and stores it although
    // no remote value exists.
    EXPECT_EQ(Engine::Preferences::Shared().GetInt(AppRater::kMinimumGamesPlayedKey, -1), 5);
}

TEST_F(AppRaterTest, TheLogSwitchSilencesTheRatersLines) {
    Launch();
    GamePlayed(5);
    Wait(60);
    // Switched off only after the start-up, and it affects the lines alone: the dialog is still
    // shown.
    Zentiq::SetLogEnabled(false);
    EXPECT_TRUE(TryToShow());
    EXPECT_FALSE(LogHas("[AppRater] Show Rate Dialog"));
}

TEST_F(AppRaterTest, CorruptStatisticsStartAfreshAndAreNotTrusted) {
    // Written after SetUp has cleared the preferences and before Launch reads them. One value is
    // not a number, the other is a negative time.
    Engine::Preferences::Shared().SetString(RatePrompt::kInstallTimeKey, "yesterday");
    Engine::Preferences::Shared().SetString(RatePrompt::kLastShownKey, "-5");
    Launch();
    // The clock gives milliseconds and the statistics keep seconds, hence the division. A bad
    // install time becomes now, a bad last showing becomes never.
    EXPECT_EQ(RatePrompt::Shared().Statistics().installTime, wallClock.UtcUnixMilliseconds() / 1000);
    EXPECT_EQ(RatePrompt::Shared().Statistics().lastShownTime, 0);
    // The repaired time is also written back, so the next launch does not start afresh again.
    EXPECT_EQ(Engine::Preferences::Shared().GetString(RatePrompt::kInstallTimeKey),
              std::to_string(wallClock.UtcUnixMilliseconds() / 1000));
}

class NativeRateTest : public AppRaterTest {
protected:
    std::string SettingsJson() const override {
        // Type 0 selects the store's own review instead of the star dialog. A cool-down of 0 lets
        // one test ask twice in a row, and one game is enough.
        return R"({"autoSelectMediationType":99,"enableCrossPromo":false,)"
               R"("appRaterSettings":{"rateUsType":0,"postponeCooldownInSeconds":0,"minimumNumberOfGamesPlayed":1}})";
    }
};

TEST_F(NativeRateTest, TheStoresReviewRunsOnceAtATime) {
    StoreScript script;
    // The review lasts a second, long enough to ask again while it is still on screen.
    script.reviewSeconds = 1.0f;
    Launch(script);
    GamePlayed(1);
    Wait(60);
    EXPECT_TRUE(TryToShow());
    Step(2);
    EXPECT_EQ(store->ReviewsShown(), 1);
    ASSERT_NE(store->Overlay(), nullptr) << "the review sheet is on screen";
    EXPECT_TRUE(RatePrompt::Shared().ReviewFlowRunning());
    // Games, time and cool-down would all allow it, so the running flow is what refuses.
    EXPECT_FALSE(TryToShow()) << "a review flow is already running";
    // At 0.1 s a frame this is 1.2 s, past the review's one second.
    Step(12, kMaxStep);
    EXPECT_EQ(store->Overlay(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(RatePrompt::Shared().ReviewFlowRunning());
    // A finished review is not recorded as a rating, and with no cool-down the next ask succeeds
    // at once.
    EXPECT_TRUE(TryToShow());
}

TEST_F(NativeRateTest, WithoutAReviewServiceTheAlertAsksAndRateOpensTheStore) {
    struct Case {
        NativeAlertAnswer answer;
        int storeOpens;
        bool askedAgain;
    };
    const Case cases[] = {
        {NativeAlertAnswer::Rate, 1, false},
        {NativeAlertAnswer::Postpone, 0, true},
    };
    for (const Case& c : cases) {
        // Makes each case a new install. Otherwise the rated mark left by the first case would
        // refuse the second.
        Engine::Preferences::Shared().DeleteAll();
        Engine::UrlOpener::ClearRecorded();
        closed = 0;
        StoreScript script;
        // Without a review service the prompt falls back to the plain alert.
        script.reviewAvailable = false;
        script.alertAnswers = {c.answer};
        Launch(script);
        GamePlayed(1);
        Wait(60);
        EXPECT_TRUE(TryToShow()) << "the alert counts as shown";
        EXPECT_EQ(store->AlertsShown(), 1);
        EXPECT_EQ(store->LastAlert().title, "Like the game?");
        EXPECT_EQ(store->LastAlert().message, "Please take a moment to rate us.");
        EXPECT_EQ(store->LastAlert().rateButton, "Rate");
        EXPECT_EQ(store->LastAlert().postponeButton, "Later");
        EXPECT_EQ(store->LastAlert().rejectButton, "");
        ASSERT_NE(store->Overlay(), nullptr);
        EXPECT_EQ(store->Overlay()->buttons.size(), 2u) << "no reject button";
        // The scripted answer arrives with the frames, not inside TryToShow, which is why the
        // overlay could be inspected first.
        Step(2);
        EXPECT_EQ(StoreOpens(), c.storeOpens) << static_cast<int>(c.answer);
        EXPECT_EQ(closed, 1);
        // Rate marks the player as rated and ends the asking. Postpone only starts the cool-down,
        // which is 0 here, so the prompt may come straight back.
        EXPECT_EQ(TryToShow(), c.askedAgain) << static_cast<int>(c.answer);
        Step(2);
    }
}

TEST_F(NativeRateTest, TheAlertsButtonsAnswerAClick) {
    StoreScript script;
    script.reviewAvailable = false;
    Launch(script);
    GamePlayed(1);
    Wait(60);
    ASSERT_TRUE(TryToShow());
    Step(3);
    ASSERT_NE(store->Overlay(), nullptr) << "without a scripted answer the alert waits";
    // The first button is the one that rates: its click opens the store and closes the alert
    // without a frame in between.
    Click(store->Overlay()->buttons[0].Get());
    EXPECT_EQ(StoreOpens(), 1);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace ZentiqSDK
