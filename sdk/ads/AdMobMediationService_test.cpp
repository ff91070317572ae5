// The AdMob mediation over the ad network stand-in: the adapters it keeps,
// consent for the ready ones that take it, readiness 0.1 s after the
// platform's status, the error kinds, and the debug units.
#include "sdk/ads/AdMobMediationService.h"

#include <gtest/gtest.h>

#include "sdk/ads/AdsTestFixture.h"

namespace ZentiqSDK::Testing {
namespace {

using Networks = AdMobMediationService::AdmobMediationNetworks;

class AdMobMediationTest : public AdsFixture {};

// The four adapters cover the three outcomes: known and ready, known but not ready, and ready but
// unknown. IronSource and Vungle end up in the set. ApplyConsent has no call for Vungle, so a
// single consent call is expected.
TEST_F(AdMobMediationTest, KeepsTheReadyKnownAdaptersAndGivesConsentOnlyToThose) {
    network->Config().adapters = {
        {AdMobAdapterNames::IronSource, true, "ok"},
        {AdMobAdapterNames::EngineAds, false, "timeout"},
        {AdMobAdapterNames::Vungle, true, "ok"},
        {"Ads.Mediation.Unknown.UnknownAdapter", true, "ok"},
    };
    StartSdk(false);
    auto* service = dynamic_cast<AdMobMediationService*>(Zentiq::GetMediationService());
    ASSERT_NE(service, nullptr);
    // The map is filled in the constructor, so its size does not depend on the four adapters
    // configured above.
    EXPECT_EQ(service->MediationNetworksMap().size(), 6u);
    EXPECT_EQ(service->SupportedMediationNetworks(), (std::set<Networks>{Networks::IronSource, Networks::Vungle}));
    EXPECT_EQ(network->ConsentCalls(), std::vector<std::string>{"IronSource.SetConsent(True)"});
    EXPECT_TRUE(network->AppPauseOnBackground());
    EXPECT_TRUE(CountContaining("Adapter name Ads.Mediation.EngineAds.EngineAdsMediationAdapter, Description timeout, "
                                "State NotReady") == 1);
}

// Runs with the fixture's own adapter list. The expected order is that of the checks in
// ApplyConsent, not of the enum, where EngineAds comes before IronSource.
TEST_F(AdMobMediationTest, EveryReadyAdapterThatTakesConsentGetsItsSetter) {
    StartSdk(false);
    EXPECT_EQ(network->ConsentCalls(),
              (std::vector<std::string>{"IronSource.SetConsent(True)", "EngineAds.SetMetaData(gdpr.consent, True)"}));
}

// Separates two kinds of readiness: the mediation service initializes without consent, while the
// Zentiq object stays uninitialized until consent is given.
TEST_F(AdMobMediationTest, WithoutConsentNothingIsCalledOrLogged) {
    seen.gdprCanCollect = false;
    Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
    MediationService* service = Zentiq::GetMediationService();
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(StepUntil([&] { return service->Initialized(); }, 600, kStep));
    // Calls the service directly, so the early return in ApplyConsent is exercised whether or not
    // the SDK object would have called it.
    service->ApplyConsent();
    // Gives a delayed consent call two seconds to turn up before its absence is checked.
    StepFor(2.0);
    EXPECT_TRUE(network->ConsentCalls().empty());
    EXPECT_EQ(CountContaining("Consent given"), 0u);
    EXPECT_FALSE(Zentiq::Initialized()) << "the adverts wait for consent";
    // Flipping the flag is enough to let the start finish. Two consent calls with one log line
    // show that ApplyConsent got past its permission check once and reached both adapters.
    seen.gdprCanCollect = true;
    ASSERT_TRUE(StepUntil([] { return Zentiq::Initialized(); }, 100, kStep));
    EXPECT_EQ(network->ConsentCalls().size(), 2u);
    EXPECT_EQ(CountContaining("Consent given"), 1u);
}

// No mediation at creation: the test makes its own.
class ManualMediationTest : public AdsFixture {
protected:
    // The JSON must be changed before the base Configure runs. The searched text has to match
    // exactly: if it is not found, replace throws std::out_of_range, so a changed fixture string
    // fails loudly.
    void Configure(Engine::RuntimeOptions& options) override {
        const std::string from = R"("autoSelectMediationType":2)";
        settingsJson.replace(settingsJson.find(from), from.size(), R"("autoSelectMediationType":99)");
        AdsFixture::Configure(options);
    }
};

// Measures the two waits separately: 0.3 s until the platform's status is handled, then 0.1 s
// until the service reports readiness.
TEST_F(ManualMediationTest, ReadyATenthOfASecondAfterThePlatformsStatus) {
    network->Config().initLatencySeconds = 0.3f;
    Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
    // Confirms that type 99 produced no service, so the log lines counted below come from the one
    // made here.
    ASSERT_EQ(Zentiq::GetMediationService(), nullptr);
    AdMobMediationService service(network);
    bool done = false;
    Step(1, 0.01f);
    const double start = Engine::Time::RealTimeSinceStartAsDouble();
    service.Init(Zentiq::Settings(), [&] { done = true; });
    EXPECT_EQ(CountContaining("Initialize..."), 1u);
    // This text is the first line OnAdMobInitialized logs, so its appearance marks when the status
    // is handled on the main thread.
    ASSERT_TRUE(StepUntil([&] { return CountContaining("Supported AdMob mediation networks:") > 0; }, 200, 0.01f));
    const double statusAt = Engine::Time::RealTimeSinceStartAsDouble();
    // Time advances in steps of 0.01 s, so an event is noticed up to a step or so late. The
    // tolerance here is three and a half steps, and one and a half for the shorter wait below.
    EXPECT_NEAR(statusAt - start, 0.3, 0.035);
    EXPECT_FALSE(service.Initialized());
    ASSERT_TRUE(StepUntil([&] { return done; }, 200, 0.01f));
    EXPECT_NEAR(Engine::Time::RealTimeSinceStartAsDouble() - statusAt, 0.1, 0.015);
    EXPECT_TRUE(service.Initialized());
}

// Besides the mapped codes, the rows include the gap from 4 to 8, a large value and a negative
// one, which all reach the default case.
TEST(AdMobMediationErrors, MapsThePlatformsCodesToAnalyticsKinds) {
    const std::pair<int, GAAdError> rows[] = {
        {0, GAAdError::InternalError}, {1, GAAdError::InvalidRequest}, {2, GAAdError::Offline},
        {3, GAAdError::NoFill},        {4, GAAdError::Unknown},        {5, GAAdError::Unknown},
        {6, GAAdError::Unknown},       {7, GAAdError::Unknown},        {8, GAAdError::Unknown},
        {9, GAAdError::NoFill},        {42, GAAdError::Unknown},       {-1, GAAdError::Unknown},
    };
    for (const auto& [code, kind] : rows) {
        EXPECT_EQ(AdMobMediationService::GetLatestGameAnalyticsAdError(code), kind) << "code " << code;
    }
}

// debugAds in the settings; the build kind per test.
class DebugUnitsTest : public AdsFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        // Drops the last character, the closing brace, and appends the new member with a brace of
        // its own: {"a":1} would become {"a":1,"debugAds":true}. This needs settings text that
        // ends in the brace, with no newline after it.
        settingsJson = std::string(kAdsSettings).substr(0, std::string(kAdsSettings).size() - 1) + R"(,"debugAds":true})";
        options.developmentBuild = development;
        AdsFixture::Configure(options);
    }
    // Configure copies this into the runtime options, so a derived fixture has to change it before
    // then.
    bool development = true;
};

TEST_F(DebugUnitsTest, ADevelopmentBuildUsesTheTestUnits) {
    StartSdk(false);
    // GetAdUnits logs this line just before returning the debug units, so one occurrence means
    // that branch was taken once during the start.
    EXPECT_EQ(CountContaining("Enable debug ad units"), 1u);
    EXPECT_EQ(CountContaining("Initializing Ads with: ca-app-pub-5817362405193826/4182739506, "
                              "ca-app-pub-5817362405193826/9274618350, ca-app-pub-5817362405193826/7061838316"),
              1u);
}

class ReleaseDebugUnitsTest : public DebugUnitsTest {
public:
    // The member initializer sets true first and this body then replaces it, before the overridden
    // Configure reads the flag.
    ReleaseDebugUnitsTest() { development = false; }
};

// debugAds is still true here, so the build kind alone makes GetAdUnits fall through to the
// configured units.
TEST_F(ReleaseDebugUnitsTest, AReleaseBuildKeepsTheRealUnits) {
    StartSdk(false);
    EXPECT_EQ(CountContaining("Enable debug ad units"), 0u);
    EXPECT_EQ(CountContaining("Initializing Ads with: banner-1, inter-1, rewarded-1"), 1u);
}

// Changes the live settings after the start to show that the service keeps no copy: with the
// record switched off, the next call returns the default's 7 instead of 2.
TEST_F(AdMobMediationTest, DisplaySettingsComeFromTheRecordWhenOnElseTheDefault) {
    StartSdk(false);
    auto* service = Zentiq::GetMediationService();
    AdsDisplaySettings s = service->AdDisplaySettings();
    EXPECT_EQ(s.maxGamesBetweenInterstitialAds, 2);
    EXPECT_FLOAT_EQ(s.delayBeforeInterstitialAfterRewarded, 20.0f);
    Zentiq::Settings()->adMobMediation.androidAdsSettings.enabled = false;
    Zentiq::Settings()->defaultAndroidAdsSettings.maxGamesBetweenInterstitialAds = 7;
    EXPECT_EQ(service->AdDisplaySettings().maxGamesBetweenInterstitialAds, 7);
    ASSERT_EQ(service->GetAdditionalRewardedSettings().size(), 1u);
    EXPECT_EQ(service->GetAdditionalRewardedSettings()[0].androidId, "rewarded-2");
}

}  // namespace
}  // namespace ZentiqSDK::Testing
