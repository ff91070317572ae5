// The ad platform's consent manager over the consent-SDK stand-in: statuses,
// the update's retry on network errors, the form and its dismissals, and a
// relaunch after consent.
#include "sdk/zentiq/GoogleAdMobGdpr.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "sdk/standins/ConsentSdkStandIn.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

using StandIns::ConsentScript;
using StandIns::ConsentSdkStandIn;

class GoogleAdMobGdprTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        // 99 is MediationType::ManualSetup, so no mediation is chosen at creation and the consent
        // flow runs by itself.
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json",
                                      R"({"autoSelectMediationType":99,"enableCrossPromo":false})")
                        .Ok());
    }
    void Register(Engine::Runtime& rt) override {
        Zentiq::SetServices({});
        Zentiq::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        // Reachability is global and one test switches it off, so it is set both here and in
        // TearDown.
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        EngineFixture::SetUp();
        Engine::Preferences::Shared().DeleteAll();
        Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
    }
    void TearDown() override {
        // Destroyed while the engine still runs; timers it left behind then find _alive expired.
        gdpr.reset();
        Engine::Preferences::Shared().DeleteAll();
        EngineFixture::TearDown();
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
    }
    void Start(ConsentScript script) {
        sdk = std::make_shared<ConsentSdkStandIn>(std::move(script));
        gdpr = std::make_unique<GoogleAdMobGdpr>(sdk);
        grants.clear();
        // Every call is recorded, so a size of 1 also shows that the delegate did not run twice.
        gdpr->Init([this](bool applicable, bool explicitConsent) { grants.emplace_back(applicable, explicitConsent); });
    }
    // The message ends in the code, which gives the texts that ExpectError names, such as "consent
    // error 2".
    static std::optional<ConsentError> Error(int code) { return ConsentError{code, "consent error " + std::to_string(code)}; }

    Engine::Testing::TempFolder streaming;
    std::shared_ptr<ConsentSdkStandIn> sdk;
    std::unique_ptr<GoogleAdMobGdpr> gdpr;
    std::vector<std::pair<bool, bool>> grants;
};

TEST_F(GoogleAdMobGdprTest, StatusesAfterTheUpdate) {
    struct Case {
        ConsentStatus status;
        bool formAnswer;
        int forms;
        bool applicable;
    };
    // Forms are expected just for the two unsettled statuses. The false answers of the first two
    // rows go unused, since no form appears there.
    const Case cases[] = {
        {ConsentStatus::NotRequired, false, 0, false},
        {ConsentStatus::Obtained, false, 0, true},
        {ConsentStatus::Required, true, 1, true},
        {ConsentStatus::Unknown, true, 1, true},
    };
    for (const Case& c : cases) {
        // Keeps an answer from one case from settling the next.
        Engine::Preferences::Shared().DeleteAll();
        ConsentScript script;
        script.statusAfterUpdate = c.status;
        script.formAnswers = {c.formAnswer};
        Start(std::move(script));
        EXPECT_TRUE(gdpr->ReadyToInitMediationService());  // the mediation may start at once
        Step(3);
        ASSERT_EQ(grants.size(), 1u) << static_cast<int>(c.status);
        EXPECT_EQ(grants[0], std::make_pair(c.applicable, true)) << static_cast<int>(c.status);
        EXPECT_EQ(sdk->FormsShown(), c.forms) << static_cast<int>(c.status);
        EXPECT_TRUE(gdpr->CanCollectUserInformation());
    }
    // The form's "Consent" is kept: a relaunch is granted without a form.
    ConsentScript again;
    // Preferences are not cleared this time, and the last case above answered its form with true.
    // The script has no form answer, so the grant must come from the kept one.
    again.statusAfterUpdate = ConsentStatus::Required;
    Start(std::move(again));
    Step(3);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(sdk->FormsShown(), 0);
}

TEST_F(GoogleAdMobGdprTest, NetworkErrorsOfTheUpdateRetryEveryThreeSecondsOthersEndTheFlow) {
    ExpectError("consent error 2");
    ExpectError("consent error 4");
    ExpectError("consent error 1");
    ConsentScript script;
    // One entry per update: the first two fail with the retryable codes, the third succeeds and
    // grants.
    script.updateErrors = {Error(2), Error(4)};
    script.statusAfterUpdate = ConsentStatus::NotRequired;
    Start(std::move(script));
    Step(3);
    EXPECT_EQ(sdk->Updates(), 1);
    // At 60 steps a second, 173 steps are about 2.9 s and the next 20 pass the 3 s mark; the 200
    // after that cover the second retry.
    Step(170);  // under 3 s
    EXPECT_EQ(sdk->Updates(), 1);
    Step(20);
    EXPECT_EQ(sdk->Updates(), 2);
    Step(200);
    EXPECT_EQ(sdk->Updates(), 3);
    ASSERT_EQ(grants.size(), 1u);

    ConsentScript other;
    other.updateErrors = {Error(1)};
    Start(std::move(other));
    // More than twice the retry pause, so a wrongly scheduled update would show up in the count.
    Step(400);
    EXPECT_EQ(sdk->Updates(), 1);  // no retry
    EXPECT_TRUE(grants.empty());   // and no consent
}

TEST_F(GoogleAdMobGdprTest, ADismissedFormComesBackAtOnceOrAfterAGrowingPauseOnErrors) {
    AllowErrors();
    ConsentScript script;
    script.statusAfterUpdate = ConsentStatus::Required;
    // Closed, then two failures, then "Consent".
    script.formAnswers = {false, true};  // a form that fails gives no answer
    // One entry per form: the first closes with the answer false, the second and third fail, and
    // the fourth takes the answer true.
    script.formErrors = {std::nullopt, Error(2), Error(7)};
    Engine::Reachability::Set(Engine::NetworkReachability::NotReachable);
    Start(std::move(script));
    Step(3);
    EXPECT_EQ(sdk->FormsShown(), 2);  // closed without an error: shown again at once
    Step(200);                        // 3 s pause, then the wait for the connection
    EXPECT_EQ(sdk->FormsShown(), 2);
    Engine::Reachability::Set(Engine::NetworkReachability::ViaCarrier);
    Step(3);
    EXPECT_EQ(sdk->FormsShown(), 3);
    // Code 7 is no network error, so only the pause counts: 300 steps are 5 s, and the 65 that
    // follow pass 6 s.
    Step(5 * 60);  // the pause has doubled to 6 s
    EXPECT_EQ(sdk->FormsShown(), 3);
    Step(60 + 5);
    EXPECT_EQ(sdk->FormsShown(), 4);
    Step(3);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0], std::make_pair(true, true));
}

}  // namespace
}  // namespace ZentiqSDK
