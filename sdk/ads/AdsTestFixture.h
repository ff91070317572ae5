/*
 * Brings the SDK up inside the engine's test runtime, with the ad network and the outer services
 * replaced, and records what the advert units report. SetUp makes the network before the base
 * fixture starts, Register hands the fakes to Zentiq as factories, and a test then calls StartSdk
 * and moves the clock with the step helpers. The fakes are created by the SDK and not by the test,
 * so they share one AdsSeen through g_adsSeen. That pointer is valid from Register until the end
 * of TearDown. Settings have to be changed before SetUp, because Configure writes them to disk.
 */
#pragma once
// The SDK started for real on the test clock, over the ad network stand-in
// (deterministic: events on the next frame), with fakes for consent, the
// device list, rate-us and the analytics facade, and a recording analytics
// client for the units' advert events and timers.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestFont.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "framework/FrameworkStartup.h"
#include "sdk/ads/AdMobMediationService.h"
#include "sdk/ads/ZentiqAdvert.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/standins/AdNetworkStandIn.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK::Testing {

// Carries traffic both ways. The two flags are answers a test sets for the fakes to give; the
// vectors are what the recording client writes down, in the order of the calls.
struct AdsSeen {
    bool gdprCanCollect = true;
    bool deviceSupported = true;
    // Kept here by the fake device list, which doesn't call it. A test calls it to play the moment
    // the list arrives.
    std::function<void()> deviceListLoaded;
    std::vector<std::string> adEvents;  // "Loaded Interstitial inter-1", "FailedShow RewardedVideo r NoFill"
    // Parallel to adEvents: both are pushed together, so index i in one belongs to index i in the
    // other.
    std::vector<double> adEventAt;      // the unscaled time of each
    std::vector<std::string> timers;    // "start r", "pause r", "resume r", "stop r"
    std::vector<std::string> revenue;   // "r 12500 USD"
};
// The fakes come from factories that take no arguments, so they find the current test's record
// through this pointer. Being inline, it is one variable across all the sources that include the
// header.
inline AdsSeen* g_adsSeen = nullptr;

// A real component in the scene that turns each call into a line of text, so tests can compare
// whole sequences. With no current record it drops the call, which covers calls made outside a
// test's lifetime.
class RecordingAnalyticsSdk final : public AnalyticsSdkComponent {
    SA_COMPONENT(RecordingAnalyticsSdk, "ZentiqSDK.Testing.RecordingAnalyticsSdk", AnalyticsSdkComponent)

public:
    void NewAdEvent(GAAdAction action, GAAdType adType, std::string_view adSdkName, std::string_view adPlacement,
                    std::optional<GAAdError> error) override {
        std::string line = std::string(GAAdActionName(action)) + " " + GAAdTypeName(adType) + " " +
                           std::string(adPlacement);
        // The error is added only when there is one, so a plain event has three words and a
        // failure has four.
        if (error) line += std::string(" ") + GAAdErrorName(*error);
        // Checked on each event, whether or not it is recorded, so the network name can be left
        // out of the line.
        EXPECT_EQ(adSdkName, "AdMob");
        if (g_adsSeen) {
            g_adsSeen->adEvents.push_back(line);
            g_adsSeen->adEventAt.push_back(Engine::Time::UnscaledTimeAsDouble());
        }
    }
    void StartTimer(std::string_view key) override { Timer("start", key); }
    void PauseTimer(std::string_view key) override { Timer("pause", key); }
    void ResumeTimer(std::string_view key) override { Timer("resume", key); }
    // Returns 0 for any key, so tests can check the order of timer calls but not a measured
    // duration.
    std::int64_t StopTimer(std::string_view key) override {
        Timer("stop", key);
        return 0;
    }
    // The value is recorded as it comes, without conversion: 12500 micros stays 12500 and isn't
    // turned into 0.0125. The precision is dropped.
    void ImpressionRevenue(std::string_view adUnit, std::int64_t valueMicros, std::string_view currencyCode,
                           int /*precision*/) override {
        if (g_adsSeen) {
            g_adsSeen->revenue.push_back(std::string(adUnit) + " " + std::to_string(valueMicros) + " " +
                                         std::string(currencyCode));
        }
    }

private:
    static void Timer(const char* what, std::string_view key) {
        if (g_adsSeen) g_adsSeen->timers.push_back(std::string(what) + " " + std::string(key));
    }
};

// Stands for consent that is already settled. Init ignores its delegate, so no consent event is
// ever raised, and the mediation can start because ReadyToInitMediationService is true from the
// beginning.
class FakeAdsGdpr final : public IZentiqGdpr {
public:
    void Init(OnConsentDelegate) override {}
    void ApplyConsentToMediationService(MediationService* service) override {
        if (service) service->ApplyConsent();
    }
    void OpenPrivacyPolicy() override {}
    bool ReadyToInitMediationService() const override { return true; }
    // Read from the record on each call, so a test can change the flag in the middle of a run. The
    // pointer isn't checked, so this may be called only while a test's record is set.
    bool CanCollectUserInformation() const override { return g_adsSeen->gdprCanCollect; }
};

// Answers from the record and finishes its initialisation without reporting completion. Tests that
// depend on the list arriving have to call deviceListLoaded themselves.
class FakeAdsDeviceList final : public IDeviceSupportChecker {
public:
    bool IsAndroidDeviceAdsSupported() const override { return g_adsSeen->deviceSupported; }
    void SetOnComplete(std::function<void()> onComplete) override { g_adsSeen->deviceListLoaded = std::move(onComplete); }
    Engine::Routine InternalInitialize() override { co_return; }
};

// Keeps the facade silent, so the advert events that tests see come through RecordingAnalyticsSdk
// alone.
class NoAnalytics final : public IZentiqAnalytics {
public:
    void InitGameAnalytics() override {}
    void Initialize() override {}
};

class NoRater final : public IAppRater {
public:
    void Initialize(RateUsType, const std::string&, const std::string&, int, int, int) override {}
};

// Units: "banner-1", "inter-1", "rewarded-1"; an additional rewarded "double" -> "rewarded-2".
// The AdMob display settings (10, 30, 20, 2) are on.
inline constexpr const char* kAdsSettings =
    R"({"autoSelectMediationType":2,"enableCrossPromo":false,)"
    R"("adMobMediation":{"androidAdUnits":{"bannerAdUnit":"banner-1","interstitialAdUnit":"inter-1",)"
    R"("rewardedVideoAdUnit":"rewarded-1"},)"
    R"("additionalRewardedIds":[{"callId":"double","androidId":"rewarded-2"}],)"
    R"("androidAdsSettings":{"enabled":true,"value":{"delayInSecondsBeforeFirstInterstitialAd":10,)"
    R"("delayInSecondsBetweenInterstitialAds":30,"delayBeforeInterstitialAfterRewarded":20,)"
    R"("maxGamesBetweenInterstitialAds":2}}}})";

// Gives each test its own network, settings folder and record, since gtest builds a new fixture
// object for every test.
class AdsFixture : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        // Writes whatever settingsJson holds at this moment. A derived fixture with other settings
        // must assign it before calling SetUp.
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json", settingsJson).Ok());
    }
    void Register(Engine::Runtime& rt) override {
        // Set before the factories are registered, because the fakes they create read it.
        g_adsSeen = &seen;
        Framework::RegisterStartupHooks(rt);
        ZentiqServices services;
        services.analytics = [] { return std::make_unique<NoAnalytics>(); };
        services.appRater = [] { return std::make_unique<NoRater>(); };
        services.deviceSupportChecker = [] { return std::make_unique<FakeAdsDeviceList>(); };
        services.admobGdpr = [] { return std::make_unique<FakeAdsGdpr>(); };
        services.zentiqGdpr = [] { return std::make_unique<FakeAdsGdpr>(); };
        // The factory captures a copy of the shared pointer, not the fixture, so it holds the
        // network alive by itself until the services are replaced.
        std::shared_ptr<StandIns::AdNetworkStandIn> net = network;
        services.admobMediation = [net]() -> std::unique_ptr<MediationService> {
            return std::make_unique<AdMobMediationService>(net);
        };
        Zentiq::SetServices(std::move(services));
        Zentiq::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        Engine::DeviceOverrides o;
        o.systemMemoryMB = 4096;
        Engine::Device::SetOverrides(o);
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        StandIns::AdNetworkConfig config;
        config.deterministic = true;
        // Must exist before the base SetUp below: Register copies this pointer, and a later
        // assignment would leave the mediation with a null network.
        network = std::make_shared<StandIns::AdNetworkStandIn>(config);
        // The show's overlay labels use the default font: made before the leak count starts.
        (void)Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
    }
    // The runtime goes down first, while the fakes can still reach the record, since components
    // being destroyed may still report. Clearing the services then releases the factory's hold on
    // the network, and the record pointer is dropped last.
    void TearDown() override {
        EngineFixture::TearDown();
        Zentiq::SetServices({});
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
        g_adsSeen = nullptr;
    }

    // The SDK object and a recording analytics client; steps until the adverts are initialised.
    ZentiqAdvert& StartSdk(bool waitForLoads = true) {
        // Created ahead of the SDK object so that it is already in the scene when the first units
        // report their loads.
        Engine::SceneObject::Create("Analytics")->AddComponent<RecordingAnalyticsSdk>();
        Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
        EXPECT_TRUE(Await([] { return Zentiq::Initialized(); }));
        ZentiqAdvert* advert = ZentiqAdvert::Current();
        // EXPECT and not ASSERT, because gtest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_NE(advert, nullptr);
        // Pass false to watch the loads themselves, or when a load is not expected to succeed; the
        // wait would then hide the events or run out.
        if (waitForLoads) {
            EXPECT_TRUE(Await([advert] { return advert->IsInterstitialAvailable() && advert->IsRewardedVideoAvailable(""); }));
        }
        return *advert;
    }
    // Steps until pred holds. With the network's worker thread, events arrive in
    // wall-clock time: each frame also gives the worker a moment, up to 20 s in all.
    bool Await(const std::function<bool()>& pred, int maxFrames = 600) {
        // 600 frames of 0.05 s allow about 30 s of game time. In the threaded case below maxFrames
        // is ignored and only the wall clock limits the wait.
        if (network->Config().deterministic) return StepUntil(pred, maxFrames, kStep);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "condition not reached within 20 s";
                return false;
            }
            Step(1, kStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Unscaled seconds since start (the gate's clock).
    static double Now() { return Engine::Time::UnscaledTimeAsDouble(); }
    // Runs whole frames, so it can pass the target by part of one: 0.12 s takes three frames of
    // 0.05 and ends at 0.15. The 1e-6 absorbs rounding in the summed frame times, which could
    // otherwise add a frame at an exact multiple.
    void StepFor(double seconds, float dt = kStep) {
        const double end = Now() + seconds;
        while (Now() + 1e-6 < end) Step(1, dt);
    }
    // Takes an absolute time and shortens the last frame to land on it: from 0 to 0.12 the frames
    // are 0.05, 0.05 and 0.02. Use it for checks right at a limit. A time already passed runs no
    // frame.
    void StepTo(double t, float dt = kStep) {
        while (Now() + 1e-6 < t) {
            const double left = t - Now();
            Step(1, left < static_cast<double>(dt) ? static_cast<float>(left) : dt);
        }
    }
    // Counts log entries, not occurrences: an entry that contains the text twice adds 1.
    std::size_t CountContaining(std::string_view part) const {
        std::size_t n = 0;
        for (const auto& e : log.Entries()) n += e.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    static constexpr float kStep = 0.05f;
    std::string settingsJson = kAdsSettings;
    Engine::Testing::TempFolder streaming;
    AdsSeen seen;
    std::shared_ptr<StandIns::AdNetworkStandIn> network;
};

}  // namespace ZentiqSDK::Testing
