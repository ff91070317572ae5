// The SDK facade's start-up on the test clock: creation steps, the choice of
// mediation and consent manager, the waits for the connection and consent,
// the handlers run once the adverts are ready, deferred calls after a
// reconnection, the main-thread queue, and the exact log lines.
#include "sdk/zentiq/Zentiq.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/time/Time.h"

namespace ZentiqSDK {
namespace {

// Returns a complete set of overrides in which only the fields touched by the callback differ from
// the defaults. Since SetOverrides takes the whole set, a test that changes the memory must also
// repeat any other field it still relies on.
Engine::DeviceOverrides Overrides(const std::function<void(Engine::DeviceOverrides&)>& set) {
    Engine::DeviceOverrides o;
    set(o);
    return o;
}

using Engine::NetworkReachability;
using Engine::Reachability;

// What the fakes saw; reset per test.
struct Seen {
    int gdprInits = 0;
    // The facade's own callback, kept so that a test can give the consent answer itself, at a time
    // of its choosing and more than once.
    IZentiqGdpr::OnConsentDelegate onConsent;
    // Two separate gates in the start-up. This one lets the mediation service be initialised;
    // gdprCanCollect later lets the facade count as initialised and run its handlers.
    bool gdprReady = false;
    bool gdprCanCollect = false;
    int consentApplied = 0;
    std::vector<MediationType> adsInit;
    int adsDisabled = 0;
    std::vector<bool> pauses;
    int gameAnalytics = 0;
    int analytics = 0;
    std::vector<int> raterArgs;
    bool deviceSupported = true;
    // Set by the facade through SetOnComplete. Calling it plays the arrival of a fresh device
    // list, with deviceSupported as its verdict.
    std::function<void()> deviceListLoaded;
    int crossPromoInits = 0;
    int admobMade = 0;
    // Not owned: the facade holds the service by unique_ptr, so the pointer is good only while
    // that service is the current one.
    MediationService* admob = nullptr;
    int admobInits = 0;
    bool admobBuiltIn = true;
    std::string consentKind;
};
// The service factories and the fakes share this route to the test's record and don't check it for
// null, so it is cleared only after the engine has been taken down.
Seen* g_seen = nullptr;

class FakeGdpr final : public IZentiqGdpr {
public:
    // Recorded on construction, which shows which of the two factories the facade chose even
    // before Init is called.
    explicit FakeGdpr(std::string kind) { g_seen->consentKind = std::move(kind); }
    // Stores the callback without calling it. Consent stays unanswered until the test speaks, so
    // nothing that depends on it can start by accident.
    void Init(OnConsentDelegate onConsent) override {
        ++g_seen->gdprInits;
        g_seen->onConsent = std::move(onConsent);
    }
    void ApplyConsentToMediationService(MediationService*) override { ++g_seen->consentApplied; }
    void OpenPrivacyPolicy() override {}
    bool ReadyToInitMediationService() const override { return g_seen->gdprReady; }
    bool CanCollectUserInformation() const override { return g_seen->gdprCanCollect; }
};

class FakeAds final : public IZentiqAds {
public:
    // Appends instead of overwriting, so a second initialisation would show up as a second entry.
    void Init(MediationType t) override { g_seen->adsInit.push_back(t); }
    void SetInterstitialAdsDisplayConditions(const AdsDisplaySettings&) override {}
    void DisableAllAds() override { ++g_seen->adsDisabled; }
    void OnAppPauseChanged(bool paused) override { g_seen->pauses.push_back(paused); }
    void ShowInterstitial(std::function<void(bool)>) override {}
    bool IsRewardedVideoAvailable(const std::string&) override { return false; }
    bool ShowRewardedVideo(std::function<void(bool)>, const std::string&, const std::string&) override { return false; }
};

class FakeAnalytics final : public IZentiqAnalytics {
public:
    void InitGameAnalytics() override { ++g_seen->gameAnalytics; }
    void Initialize() override { ++g_seen->analytics; }
};

class FakeRater final : public IAppRater {
public:
    void Initialize(RateUsType type, const std::string&, const std::string&, int delay, int cooldown,
                    int games) override {
        // The order is type, delay, cooldown, games. The two string arguments are not recorded.
        g_seen->raterArgs = {static_cast<int>(type), delay, cooldown, games};
    }
};

class FakeDeviceList final : public IDeviceSupportChecker {
public:
    bool IsAndroidDeviceAdsSupported() const override { return g_seen->deviceSupported; }
    void SetOnComplete(std::function<void()> onComplete) override { g_seen->deviceListLoaded = std::move(onComplete); }
    Engine::Routine InternalInitialize() override { co_return; }
};

// The count goes up when the routine's body runs. The body uses only the global record and nothing
// of the FakeCrossPromo that returned it, so it doesn't depend on that object's lifetime.
Engine::Routine CountCrossPromo() {
    ++g_seen->crossPromoInits;
    co_return;
}
class FakeCrossPromo final : public IZentiqCrossPromo {
public:
    Engine::Routine Init() override { return CountCrossPromo(); }
};

// An AdMob mediation that becomes ready when the test says so.
class FakeAdMob final : public MediationService {
public:
    // Publishes itself because the facade makes the service through a factory and the test would
    // otherwise have no handle on which to call OnInitialized.
    FakeAdMob() { g_seen->admob = this; }
    // Counts the request and reports nothing back, leaving the service unready until the test
    // calls OnInitialized. That keeps "asked to initialise" and "has initialised" apart.
    void InternalInit() override { ++g_seen->admobInits; }
    void ApplyConsent() override {}
    ZentiqSDK::MediationType MediationType() const override { return ZentiqSDK::MediationType::AdMob; }
    AdsDisplaySettings AdDisplaySettings() const override { return {}; }
    AdvertUnits GetAdUnits() const override { return {}; }
    std::vector<RewardedSettings> GetAdditionalRewardedSettings() const override { return {}; }
    void InternalOnInitialized() override {}
};

// Replaces the outside services with fakes and leaves the facade real. Settings go to a temporary
// folder, factories are installed before any SDK object exists, and a test then drives the
// start-up by flipping fields of the record and stepping frames.
class ZentiqTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        options.streamingAssetsPath = streaming.Path();
        // Type 2 selects AdMob without the game's help. The four rating values 0, 7, 9 and 3
        // differ from one another and from the defaults, so a swapped or ignored setting shows in
        // the start-up test.
        WriteSettings(R"({"autoSelectMediationType":2,"appleStoreId":"123",)"
                      R"("appRaterSettings":{"rateUsType":0,"delayAfterLaunchInSeconds":7,)"
                      R"("postponeCooldownInSeconds":9,"minimumNumberOfGamesPlayed":3}})");
    }
    void Register(Engine::Runtime& rt) override {
        g_seen = &seen;
        ZentiqServices services;
        services.ads = [] { return std::make_unique<FakeAds>(); };
        services.analytics = [] { return std::make_unique<FakeAnalytics>(); };
        services.crossPromo = [] { return std::make_unique<FakeCrossPromo>(); };
        services.appRater = [] { return std::make_unique<FakeRater>(); };
        services.deviceSupportChecker = [] { return std::make_unique<FakeDeviceList>(); };
        services.admobGdpr = [] { return std::make_unique<FakeGdpr>("admob"); };
        services.zentiqGdpr = [] { return std::make_unique<FakeGdpr>("zentiq"); };
        services.admobMediation = []() -> std::unique_ptr<MediationService> {
            // A null result stands for a build without AdMob. It is returned before the count, so
            // admobMade counts only services really made.
            if (!g_seen->admobBuiltIn) return nullptr;
            ++g_seen->admobMade;
            return std::make_unique<FakeAdMob>();
        };
        Zentiq::SetServices(std::move(services));
        Zentiq::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        Engine::Device::SetOverrides(Overrides([](Engine::DeviceOverrides& o) { o.systemMemoryMB = 4096; o.appIdentifier = "com.test.snake"; }));
        Reachability::Set(NetworkReachability::ViaLocalNetwork);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The factories are static and would otherwise still be there for the next test. They go
        // after the engine, which may still be using what they made.
        Zentiq::SetServices({});
        Reachability::Set(NetworkReachability::ViaLocalNetwork);
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
        g_seen = nullptr;
    }
    void WriteSettings(std::string_view json) {
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        // An assertion here ends only this helper, not the Configure that called it; a failed
        // write still marks the test as failed.
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json", json).Ok());
    }
    Zentiq* Create() {
        Engine::SceneObject* o = Engine::SceneObject::Create("Zentiq");
        return o->AddComponent<Zentiq>();
    }
    // The log lines so far, each "[Zentiq] <time>: " prefix made "[Zentiq] ~ ".
    std::vector<std::string> Lines() const {
        // Turns "[Zentiq] 12.5: Initializing Zentiq" into "[Zentiq] ~ Initializing Zentiq", so
        // lines compare exactly whatever the clock said. Lines without a time, such as "[Zentiq]
        // Create AdMob mediation", don't match and pass unchanged.
        static const std::regex stamp(R"(^\[Zentiq\] [0-9.eE+-]+: )");
        std::vector<std::string> out;
        for (const auto& e : log.Entries()) out.push_back(std::regex_replace(e.text, stamp, "[Zentiq] ~ "));
        return out;
    }
    // Compares whole lines, not parts of them, so the wording and the prefix must both be exact.
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    Engine::Testing::TempFolder streaming;
    Seen seen;
};

// Walks through the whole start-up one gate at a time: creation, consent manager ready, adverts
// ready, permission to collect, consent answer, rating. Before each gate opens, the stage behind
// it is shown to be still waiting.
TEST_F(ZentiqTest, StartUpRunsInOrderThroughConsentToTheAdvertsAndAnalytics) {
    Zentiq* z = Create();
    ASSERT_EQ(Zentiq::Instance(), z);
    // No frame has been stepped yet: the mediation, the consent manager, cross promotion and the
    // device list are all set up during creation itself.
    EXPECT_EQ(seen.admobMade, 1);
    ASSERT_NE(Zentiq::GetMediationService(), nullptr);
    EXPECT_EQ(Zentiq::GetMediationService()->MediationType(), MediationType::AdMob);
    EXPECT_EQ(seen.consentKind, "admob");  // the ad platform's consent manager for AdMob
    EXPECT_EQ(seen.gdprInits, 1);
    EXPECT_EQ(seen.crossPromoInits, 1);
    ASSERT_TRUE(seen.deviceListLoaded);

    // A second call, as the loading state makes it, changes nothing.
    Zentiq::InitWithMediation(MediationType::Disabled);
    EXPECT_EQ(Zentiq::GetMediationService()->MediationType(), MediationType::AdMob);
    EXPECT_EQ(seen.gdprInits, 1);

    seen.gdprReady = true;
    // Twenty frames at 60 a second are about 0.33 s, enough for the wait of 0.2 s that precedes
    // the mediation's initialisation.
    Step(20);  // one frame and 0.2 s of scaled time
    EXPECT_EQ(seen.admobInits, 1);
    EXPECT_FALSE(Zentiq::Initialized());
    seen.admob->OnInitialized();
    Step(3);
    EXPECT_FALSE(Zentiq::Initialized());  // waits until information may be collected
    int handlerRuns = 0;
    // Registered first on purpose, so that its exception comes before the counting handler has had
    // its turn.
    Zentiq::AddOnInitializedHandler([&] { throw std::runtime_error("broken handler"); });
    Zentiq::AddOnInitializedHandler([&] { ++handlerRuns; });
    seen.gdprCanCollect = true;
    Step(2);
    EXPECT_TRUE(Zentiq::Initialized());
    EXPECT_EQ(seen.consentApplied, 1);
    EXPECT_EQ(seen.adsInit, (std::vector<MediationType>{MediationType::AdMob}));
    EXPECT_EQ(handlerRuns, 1);  // the one after the throwing handler still ran
    Zentiq::AddOnInitializedHandler([&] { ++handlerRuns; });
    EXPECT_EQ(handlerRuns, 2);  // at once, once initialised

    // Consent not applicable and not explicit still counts as given; analytics starts once.
    seen.onConsent(false, false);
    // The second answer differs from the first and is logged, but must not start analytics again.
    seen.onConsent(true, true);
    Step(2);
    EXPECT_EQ(seen.gameAnalytics, 1);
    EXPECT_EQ(seen.analytics, 1);

    // 245 frames are about 4.08 s, just past the wait of 4 s.
    Step(4 * 60 + 5);  // the rate-us start-up after 4 s of scaled time
    EXPECT_EQ(seen.raterArgs, (std::vector<int>{0, 7, 9, 3}));

    const std::vector<std::string> expected = {
        "[Zentiq] ~ Search for settings",
        "[Zentiq] Create AdMob mediation",
        "[Zentiq] ~ Initializing Zentiq",
        "[Zentiq] ~ Consent applicable: False and has been given: False",
        "[Zentiq] ~ Initializing Analytics",  // at once while connected
        "[Zentiq] ~ Consent applicable: True and has been given: True",
        "[Zentiq] ~ Initializing AppRater",
    };
    std::vector<std::string> lines;
    for (const std::string& l : Lines()) {
        // A search from the end that may only match at position 0 is a test for the prefix. It
        // drops other components' lines, so the list below checks the facade's lines for order and
        // completeness.
        if (l.rfind("[Zentiq] ", 0) == 0) lines.push_back(l);
    }
    EXPECT_EQ(lines, expected);
}

// The game chooses the mediation itself (ManualSetup in the settings).
class ZentiqManualTest : public ZentiqTest {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        options.streamingAssetsPath = streaming.Path();
        WriteSettings(R"({"autoSelectMediationType":99,"enableCrossPromo":false})");
    }
};

TEST_F(ZentiqManualTest, ManualSetupWaitsForTheGamesChoice) {
    Create();
    EXPECT_EQ(Zentiq::GetMediationService(), nullptr);
    EXPECT_EQ(Zentiq::GDPR(), nullptr);
    EXPECT_EQ(seen.crossPromoInits, 0);
    seen.gdprReady = true;
    // Half a second is well past the start routine's wait of 0.2 s, and the consent manager
    // reports ready, so only the missing mediation can be holding it back.
    Step(30);
    EXPECT_EQ(seen.admobInits, 0);
    Zentiq::InitWithMediation(MediationType::AdMob);
    Step(2);
    EXPECT_EQ(seen.admobInits, 1);  // the start routine went on from its wait
}

// Each row runs a fresh facade through InitWithMediation and checks the service made, the matching
// consent manager and the log line. AdMob goes with its own consent manager; every row that ends
// up disabled gets the SDK's own.
TEST_F(ZentiqManualTest, MediationChoiceByDeviceMemoryAndSettings) {
    struct Case {
        const char* what;
        MediationType type;
        bool supported;
        int memory;
        bool admobBuiltIn;
        MediationType expected;
        const char* line;
        const char* consent;
    };
    // The memory limit is inclusive: 1024 MB turns adverts off and 1025 MB keeps them. IronSource
    // isn't enabled in this build, so asking for it falls back to the first available service,
    // AdMob.
    const Case cases[] = {
        {"AdMob", MediationType::AdMob, true, 4096, true, MediationType::AdMob, "[Zentiq] Create AdMob mediation", "admob"},
        {"the settings' default type", MediationType::IronSource, true, 4096, true, MediationType::AdMob,
         "[Zentiq] Create first available mediation", "admob"},
        {"disabled", MediationType::Disabled, true, 4096, true, MediationType::Disabled,
         "[Zentiq] Create no ads mediation", "zentiq"},
        {"unsupported device", MediationType::AdMob, false, 4096, true, MediationType::Disabled,
         "[Zentiq] Android device ads is not supported.", "zentiq"},
        {"1024 MB", MediationType::AdMob, true, 1024, true, MediationType::Disabled,
         "[Zentiq] User have very low end device. Init without ads.", "zentiq"},
        {"1025 MB", MediationType::AdMob, true, 1025, true, MediationType::AdMob, "[Zentiq] Create AdMob mediation",
         "admob"},
        {"no AdMob built in", MediationType::AdMob, true, 4096, false, MediationType::Disabled,
         "[Zentiq] No AdMob mediation is built in: adverts are off", "zentiq"},
    };
    for (const Case& c : cases) {
        // Clears what the previous row left in the facade's statics; InitWithMediation ignores a
        // second choice, so a leftover mediation would decide this row too.
        Zentiq::ReInitStatic();
        seen = Seen{};
        seen.deviceSupported = c.supported;
        seen.admobBuiltIn = c.admobBuiltIn;
        Engine::Device::SetOverrides(Overrides([&c](Engine::DeviceOverrides& o) { o.systemMemoryMB = c.memory; }));
        Zentiq* z = Create();
        // Creation logs lines of its own; clearing them means the expected line must come from the
        // choice made next.
        log.Clear();
        Zentiq::InitWithMediation(c.type);
        ASSERT_NE(Zentiq::GetMediationService(), nullptr) << c.what;
        EXPECT_EQ(Zentiq::GetMediationService()->MediationType(), c.expected) << c.what;
        EXPECT_EQ(Zentiq::SupportAdsAtTheMoment(), c.expected != MediationType::Disabled) << c.what;
        EXPECT_EQ(seen.consentKind, c.consent) << c.what;
        EXPECT_EQ(seen.gdprInits, 1) << c.what;  // every branch has a consent manager
        EXPECT_TRUE(Has(Lines(), c.line)) << c.what;
        Engine::Destroy(z->GetSceneObject());
        // Lets the destruction finish before the next row creates its object, which would
        // otherwise meet a living instance and destroy itself as a duplicate.
        Step();
    }
}

TEST_F(ZentiqTest, ASecondSdkObjectDestroysItself) {
    Zentiq* first = Create();
    Engine::SceneObject* second = Engine::SceneObject::Create("Zentiq again");
    second->AddComponent<Zentiq>();
    // The duplicate is counted only after a frame, by when its destruction has taken effect.
    Step();
    EXPECT_EQ(Zentiq::Instance(), first);
    EXPECT_EQ(Engine::CountObjectsOfType<Zentiq>(), 1u);
    // Still 1, so the duplicate gave up before reaching the consent manager.
    EXPECT_EQ(seen.gdprInits, 1);
}

TEST_F(ZentiqTest, DeferredCallsGoBeforeTheFirstSmallerDelayOrToTheFront) {
    struct Case {
        std::vector<float> queued;
        std::vector<float> order;
    };
    // The result is not sorted in general. For 5, 1, 3: the 1 finds nothing smaller and goes to
    // the front, giving 1, 5; the 3 then goes before the 1, giving 3, 1, 5. An equal delay isn't
    // smaller, so the second 2 goes to the front as well.
    const Case cases[] = {
        {{5, 1}, {1, 5}},
        {{5, 1, 3}, {3, 1, 5}},
        {{1, 5}, {5, 1}},
        {{2, 2}, {2, 2}},
        {{0, 0.5f, 5, 1}, {5, 1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Zentiq::InetConnectedCallback> list;
        for (float d : c.queued) Zentiq::InsertByDelay(list, [] {}, d);
        std::vector<float> order;
        for (const auto& e : list) order.push_back(e.delay);
        EXPECT_EQ(order, c.order);
    }
}

// Shows three rules of the queue: nothing runs while offline, each pass takes a single call from
// the front, and a call that throws is logged and removed without stopping the rest.
TEST_F(ZentiqTest, TheConnectivityWatchRunsTheFrontCallOncePerSecondAfterEachReconnection) {
    Zentiq* z = Create();
    std::vector<std::string> ran;
    Reachability::Set(NetworkReachability::NotReachable);
    // The watch looks about once a second, so 70 frames make sure that a pass falls into the
    // offline time. Without it the later return of the connection would not count as a
    // reconnection.
    Step(70);  // the watch sees the drop
    z->InvokeAfterInternetConnected([&] { ran.push_back("five"); }, 5.0f);
    z->InvokeAfterInternetConnected([&] { ran.push_back("one"); }, 1.0f);
    z->InvokeAfterInternetConnected([&] { throw std::runtime_error("no feed"); }, 0.0f);
    // Queue: 0 (throws), 1, 5 -> reads 1, 5 then 0 at the front: 0, 1, 5.
    Step(5 * 60);
    EXPECT_TRUE(ran.empty());  // nothing while offline
    int reconnects = 0;
    Zentiq::OnInternetConnect = [&] { ++reconnects; };
    Reachability::Set(NetworkReachability::ViaCarrier);
    Step(65);  // the next pass sees the connection and runs the front (delay 0)
    EXPECT_EQ(reconnects, 1);
    EXPECT_TRUE(Has(Lines(), "[Zentiq] ~ Something goes wrong in method, which must called after internet connected: no feed"));
    Step(130);
    EXPECT_EQ(ran, (std::vector<std::string>{"one"}));  // one call per pass, the five waits its turn
    // A drop waits; the reconnection restarts the five seconds.
    Reachability::Set(NetworkReachability::NotReachable);
    Step(4 * 60);
    Reachability::Set(NetworkReachability::ViaLocalNetwork);
    // About 4 s online, less than the delay of 5 s. Time already waited before the drop, or spent
    // offline, would have brought the call forward to here if it counted.
    Step(4 * 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"one"}));
    // Brings the time online to about 7 s: the full 5 s again, plus room for the pass that notices
    // the connection.
    Step(3 * 60 + 5);
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "five"}));
    EXPECT_EQ(reconnects, 2);
}

// Consent is given and the manager is ready from the start, which leaves the connection as the
// only thing that can hold back both the mediation and analytics.
TEST_F(ZentiqTest, AnOfflineStartHoldsUntilTheConnectionComes) {
    Reachability::Set(NetworkReachability::NotReachable);
    Create();
    seen.gdprReady = true;
    seen.onConsent(false, true);
    // Two seconds, far longer than the start routine's wait of 0.2 s, so the missing
    // initialisation isn't just a matter of timing.
    Step(120);
    EXPECT_TRUE(Has(Lines(), "[Zentiq] ~ No internet connection. Waiting..."));
    EXPECT_EQ(seen.admobInits, 0);
    EXPECT_EQ(seen.analytics, 0);
    Reachability::Set(NetworkReachability::ViaCarrier);
    Step(5);
    EXPECT_EQ(seen.admobInits, 1);
    EXPECT_EQ(seen.analytics, 1);
}

TEST_F(ZentiqTest, ClocksOfTheWaits) {
    Zentiq* z = Create();
    seen.gdprReady = true;
    int delayed = 0;
    z->InvokeAfterSeconds([&] { ++delayed; }, 0.5f);
    bool routineRan = false;
    z->RunRoutineAfterSeconds([&]() -> Engine::Routine {
        routineRan = true;
        co_return;
    }, 0.5f);
    // Stops scaled time while real time runs on, which separates the two clocks: in 40 frames,
    // about 0.67 s, the calls due after 0.5 s must run and the start routine must not move.
    Engine::Time::SetTimeScale(0.0f);
    Step(40);
    EXPECT_EQ(delayed, 1);  // real time
    EXPECT_TRUE(routineRan);
    EXPECT_EQ(seen.admobInits, 0);  // the start routine's 0.2 s are scaled
    Engine::Time::SetTimeScale(1.0f);
    // A quarter of a second of scaled time, just enough for the wait of 0.2 s that had been
    // frozen.
    Step(15);
    EXPECT_EQ(seen.admobInits, 1);
    bool waiting = true;
    int after = 0;
    // The action comes first and the condition second; the action waits for as long as the
    // condition returns true.
    z->InvokeAfterConditionBecomeFalse([&] { ++after; }, [&] { return waiting; });
    Step(3);
    EXPECT_EQ(after, 0);
    waiting = false;
    Step(2);
    EXPECT_EQ(after, 1);
}

TEST_F(ZentiqTest, OtherThreadsQueueWorkForTheMainThread) {
    Zentiq* z = Create();
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) z->InvokeFromThread([&order, i] { order.push_back(i); });
        z->InvokeFromThread(nullptr);  // skipped
    });
    // Joining before the main thread adds its own call fixes the order in the queue: 0, 1, 2, then
    // the nested one.
    worker.join();
    // The inner call is queued while the queue is being worked off and must still run in the same
    // frame, as the 9 after a single Step shows. A queue that handled only what was there at the
    // start of the frame would fail here.
    z->InvokeFromThread([&] { z->InvokeFromThread([&] { order.push_back(9); }); });
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 9}));
}

// The list can arrive after AdMob has already been chosen. The callback then replaces the service
// in place, and it must do so once however often the list reports.
TEST_F(ZentiqTest, AnUnsupportedDeviceListSwitchesToTheDisabledServiceOnce) {
    Create();
    seen.deviceListLoaded();  // supported: nothing
    EXPECT_EQ(Zentiq::GetMediationService()->MediationType(), MediationType::AdMob);
    seen.deviceSupported = false;
    seen.deviceListLoaded();  // the fresh list names the device
    EXPECT_EQ(Zentiq::GetMediationService()->MediationType(), MediationType::Disabled);
    // True as soon as the callback returns, with no frame stepped, so code waiting for the adverts
    // isn't left hanging after the switch.
    EXPECT_TRUE(Zentiq::GetMediationService()->Initialized());
    EXPECT_EQ(seen.adsDisabled, 1);
    seen.deviceListLoaded();  // already disabled
    EXPECT_EQ(seen.adsDisabled, 1);
    EXPECT_TRUE(Has(Lines(), "[Zentiq] ~ Device didn't support ads. Create DisabledMediationService"));
    EXPECT_TRUE(Has(Lines(), "[DisabledMediationService] Init"));
}

TEST_F(ZentiqTest, LogSwitchAndDeviceQueries) {
    Zentiq* z = Create();
    log.Clear();
    // Turned on again below before the second message, which proves the switch works both ways and
    // leaves logging on for later tests.
    Zentiq::SetLogEnabled(false);
    z->Log("quiet");
    Zentiq::SetLogEnabled(true);
    z->Log("heard");
    const auto lines = Lines();
    EXPECT_FALSE(Has(lines, "[Zentiq] ~ quiet"));
    EXPECT_TRUE(Has(lines, "[Zentiq] ~ heard"));
    EXPECT_TRUE(Zentiq::IsMediationSupported(MediationType::AdMob));
    EXPECT_TRUE(Zentiq::IsMediationSupported(MediationType::Disabled));
    EXPECT_FALSE(Zentiq::IsMediationSupported(MediationType::IronSource));
    EXPECT_FALSE(Zentiq::IsVeryLowEndDevice());
    // Replaces the 4096 MB from SetUp. At 1024 MB a device counts as very low end and as low end
    // at the same time.
    Engine::Device::SetOverrides(Overrides([](Engine::DeviceOverrides& o) { o.apiLevel = 30; o.systemMemoryMB = 1024; }));
    EXPECT_TRUE(Zentiq::IsVeryLowEndDevice());
    EXPECT_TRUE(Zentiq::IsLowEndDevice());
}

// No settings file at all.
class ZentiqWithoutSettingsTest : public ZentiqTest {
protected:
    // Leaves out WriteSettings, so the folder holds no settings file, while the fakes and the rest
    // of the fixture stay as they are.
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = streaming.Path(); }
};

TEST_F(ZentiqWithoutSettingsTest, CreationStopsWithoutSettings) {
    // Announced before Create because the error is raised during creation, inside Awake.
    ExpectError(
        "Exception in Zentiq.Awake on 'Zentiq': Can't find Zentiq settings file. Please check you have "
        "created the file using Assets/Create/Framework/Mobile/Zentiq Settings");
    Create();
    EXPECT_EQ(Zentiq::GetMediationService(), nullptr);
    // Neither the consent manager nor the device list was reached: the missing settings end the
    // creation before any service is started.
    EXPECT_EQ(seen.gdprInits, 0);
    EXPECT_FALSE(seen.deviceListLoaded);
    EXPECT_TRUE(Has(Lines(), "[Zentiq] ~ Search for settings"));
}

}  // namespace
}  // namespace ZentiqSDK
