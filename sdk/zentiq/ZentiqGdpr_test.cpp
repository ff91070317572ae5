// The SDK's own consent manager against a consent-region service on
// loopback: the answers and failures, the dialog and its confirmation, and
// what a relaunch remembers.
#include "sdk/zentiq/ZentiqGdpr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/assets/Resources.h"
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
#include "engine/testing/TestHttpServer.h"
#include "engine/time/Time.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

// Starts from a default DeviceOverrides, so a caller names just the fields it needs and leaves the
// others as the engine has them. Handing the result to SetOverrides replaces the previous set as a
// whole; it doesn't merge.
Engine::DeviceOverrides Overrides(const std::function<void(Engine::DeviceOverrides&)>& set) {
    Engine::DeviceOverrides o;
    set(o);
    return o;
}

using Engine::NetworkReachability;
using Engine::Reachability;

// Kept outside the component because a dialog is destroyed when it is confirmed or when its
// manager goes, while the tests still have to read what it did.
struct DialogSeen {
    int activations = 0;
    float alpha = 0.0f;
};
// The template's factory takes no arguments, so the dialog finds the fixture's record through this
// pointer. Activate doesn't check it for null: a dialog may be shown only between Register and the
// end of TearDown.
DialogSeen* g_dialog = nullptr;

class TestConsentDialog final : public GDPRDialogBase {
    SA_COMPONENT(TestConsentDialog, "ZentiqSDK.TestConsentDialog", GDPRDialogBase)

public:
    void Activate() override {
        ++g_dialog->activations;
        // Copied at the moment of activation; an alpha set on the component afterwards would not
        // show up here.
        g_dialog->alpha = backgroundAlpha;
    }
};

// Runs the real facade and consent manager end to end. A test sets the server's answer, Launch
// creates the SDK object, Settle steps frames until a result appears, and the result is read from
// three places: the facade's log lines, the dialog record and the stored preferences.
class ZentiqGdprTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        server = Engine::Testing::TestHttpServer::Http();
        // Runs on a server thread, hence the atomics and the lock. The request is counted before
        // the hold, so a test can see it arrive while the answer is still held back, and the hold
        // comes before the lock, so Answer isn't blocked meanwhile.
        server->Server().Get("/getconfig/pubvendors", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            if (slow) server->Hold(std::chrono::seconds(20));
            std::lock_guard lock(answerLock);
            res.status = status;
            res.set_content(body, "application/json");
        });
        ASSERT_TRUE(server->Start());
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        // Written after the server has started, because the region address inside it is the
        // server's own. The static web address needs no listener: it is only compared as text in
        // the privacy page test.
        const std::string settings = R"({"autoSelectMediationType":98,"enableCrossPromo":false,)"
                                     R"("consentRegionServiceUrl":")" + server->Url("") +
                                     R"(","staticWebServerUrl":"http://127.0.0.1:9"})";
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json", settings).Ok());
    }
    void Register(Engine::Runtime& rt) override {
        g_dialog = &dialog;
        // Empty services leave none of the fakes another test may have installed, so the SDK's own
        // consent manager is the one under test.
        Zentiq::SetServices({});
        Zentiq::RegisterStartupHooks(rt);
        Engine::Templates::Register("Zentiq/GDPRConsentDialog", [] {
            Engine::SceneObject* o = Engine::SceneObject::Create("Consent");
            o->AddComponent<TestConsentDialog>();
            return o;
        });
    }
    // Memory and connection are pinned before the base SetUp so that anything started there
    // already sees them. Stored consent has to go as well: a leftover flag would send a launch
    // down the path that makes no request.
    void SetUp() override {
        Engine::Device::SetOverrides(Overrides([](Engine::DeviceOverrides& o) { o.systemMemoryMB = 4096; }));
        Reachability::Set(NetworkReachability::ViaLocalNetwork);
        EngineFixture::SetUp();
        Engine::Preferences::Shared().DeleteAll();
    }
    void TearDown() override {
        Engine::Preferences::Shared().DeleteAll();
        EngineFixture::TearDown();
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
        Reachability::Set(NetworkReachability::ViaLocalNetwork);
        g_dialog = nullptr;
        // Has to happen here and not in the destructor. The answer, the counter and the slow flag
        // are declared after the server, so they would be destroyed before it, while its handler
        // still reads them through the fixture.
        server.reset();
    }
    // Code and body change under one lock, so a request gets either the old pair or the new one,
    // not a mixture.
    void Answer(int code, std::string text) {
        std::lock_guard lock(answerLock);
        status = code;
        body = std::move(text);
    }
    // A launch: fresh statics, a new SDK object, consent callbacks recorded.
    void Launch() {
        // The old SDK object must be gone before the statics are reset and a new one is created.
        // Preferences, the request counter and the dialog record are left alone on purpose: they
        // carry over a relaunch, and the tests compare running totals.
        if (sdk) Engine::DestroyImmediate(sdk);
        Zentiq::ReInitStatic();
        consents.clear();
        log.Clear();
        sdk = Engine::SceneObject::Create("Zentiq");
        sdk->AddComponent<Zentiq>();
        gdpr = Zentiq::GDPR();
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_NE(gdpr, nullptr);
    }
    // Steps until the lookup has ended (a grant or the dialog), bounded.
    void Settle() {
        // The server answers in wall-clock time, the frames run faster.
        StepUntil([&] {
            // At 60 frames a second the 5 s time-out is about 300 frames, which could pass before
            // the loopback answer arrives. Two milliseconds a frame stretch that to at least 0.6 s
            // of wall-clock time.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // The activation count is a running total. A test that has already seen a dialog must
            // reset the record first, or the wait ends at once.
            return !consentsSeen().empty() || dialog.activations > 0;
        }, 3000);
        Step();
    }
    // Refills the same vector from the log on every call, so a reference from an earlier call
    // shows the newer contents. Launch clears the log, which limits the result to the current
    // launch.
    const std::vector<std::pair<bool, bool>>& consentsSeen() {
        // The facade logs each callback; the pairs come from its log line.
        consents.clear();
        for (const auto& e : log.Entries()) {
            const auto at = e.text.find("Consent applicable: ");
            if (at == std::string::npos) continue;
            // A line ending "applicable: False and has been given: True" becomes (false, true).
            // Each search includes its own label, so the True of one value can't be taken for the
            // other.
            const bool applicable = e.text.find("applicable: True") != std::string::npos;
            const bool given = e.text.find("given: True") != std::string::npos;
            consents.emplace_back(applicable, given);
        }
        return consents;
    }
    // Looks at Info lines only, which means the failures, too, are expected at that level and not
    // as errors.
    bool Logged(std::string_view part) const { return log.HasContaining(Engine::LogLevel::Info, part); }

    Engine::Testing::TempFolder streaming;
    std::unique_ptr<Engine::Testing::TestHttpServer> server;
    std::mutex answerLock;
    int status = 200;
    std::string body = R"({"is_request_in_eea_or_unknown":false})";
    std::atomic<int> requests{0};
    std::atomic<bool> slow{false};
    DialogSeen dialog;
    Engine::SceneObject* sdk = nullptr;
    IZentiqGdpr* gdpr = nullptr;
    std::vector<std::pair<bool, bool>> consents;
};

TEST_F(ZentiqGdprTest, RegionAnswersAndFailures) {
    struct Case {
        const char* what;
        int code;
        std::string body;
        bool granted;     // callback (false, true), no dialog
        bool storedInEea;
        const char* line;
    };
    // Only an explicit false grants and only an explicit true is stored. The other five rows are
    // all unknown: the dialog shows and the preference stays unset.
    const Case cases[] = {
        {"outside the area", 200, R"({"is_request_in_eea_or_unknown":false,"other":1})", true, false,
         "GoogleService response: NotInEEA"},
        {"inside the area", 200, R"({"is_request_in_eea_or_unknown":true})", false, true,
         "GoogleService response: InEEA"},
        {"a null answer", 200, "null", false, false, "Validate EEA region status: Response object is null."},
        {"an empty answer", 200, "", false, false, "Validate EEA region status: Response object is null."},
        {"an answer without the flag", 200, "{}", false, false,
         "Validate EEA region status error: the answer has no is_request_in_eea_or_unknown"},
        {"a broken answer", 200, "{\"is_request", false, false, "Validate EEA region status error: "},
        {"a server error", 500, "oops", false, false, "Validate EEA region status error: "},
    };
    for (const Case& c : cases) {
        // Without this, the stored flag of the "inside the area" row would make the next row show
        // its dialog without asking the service.
        Engine::Preferences::Shared().DeleteAll();
        dialog = DialogSeen{};
        Answer(c.code, c.body);
        Launch();
        Settle();
        const auto& seen = consentsSeen();
        EXPECT_EQ(!seen.empty(), c.granted) << c.what;
        if (c.granted) {
            EXPECT_EQ(seen.front(), std::make_pair(false, true)) << c.what;
            EXPECT_TRUE(gdpr->CanCollectUserInformation()) << c.what;
        }
        EXPECT_EQ(dialog.activations, c.granted ? 0 : 1) << c.what;
        EXPECT_EQ(Engine::Preferences::Shared().GetInt("Zentiq.IsGdprApplicable", 0) == 1, c.storedInEea) << c.what;
        // Holds even for the row that grants: consent outside the area lives in a static flag and
        // isn't written to the preferences.
        EXPECT_FALSE(Engine::Preferences::Shared().HasKey("Zentiq.ConsentGiven")) << c.what;
        EXPECT_TRUE(Logged(c.line)) << c.what;
        EXPECT_TRUE(Logged("Start checking google service for EEA region status.")) << c.what;
    }
}

// Follows one user over three launches: asked and not confirmed, asked again and confirmed, then
// granted from storage. The request count stays at 1 throughout, since the first answer is
// remembered.
TEST_F(ZentiqGdprTest, InsideTheAreaTheDialogAsksAndARelaunchRemembers) {
    Answer(200, R"({"is_request_in_eea_or_unknown":true})");
    Launch();
    Settle();
    ASSERT_EQ(dialog.activations, 1);
    EXPECT_FLOAT_EQ(dialog.alpha, 0.92f);
    EXPECT_FALSE(gdpr->CanCollectUserInformation());
    EXPECT_EQ(requests.load(), 1);

    // Closed without confirming: the next launch shows the dialog without asking the service.
    Launch();
    // No frame has been stepped since Launch, so the stored answer brings up the dialog during
    // creation.
    EXPECT_EQ(dialog.activations, 2);
    EXPECT_EQ(requests.load(), 1);
    Step();  // the first launch's dialog has gone with its manager
    auto* shown = Engine::FindObjectOfType<TestConsentDialog>();
    ASSERT_NE(shown, nullptr);
    shown->onConfirmed.Invoke();
    Step();
    EXPECT_TRUE(gdpr->CanCollectUserInformation());
    ASSERT_FALSE(consentsSeen().empty());
    EXPECT_EQ(consentsSeen().back(), std::make_pair(true, true));
    EXPECT_EQ(Engine::FindObjectOfType<TestConsentDialog>(), nullptr);  // the dialog went

    // Stored consent: granted inside Init, before any request.
    Launch();
    EXPECT_TRUE(gdpr->CanCollectUserInformation());
    ASSERT_EQ(consentsSeen().size(), 1u);
    EXPECT_EQ(consentsSeen().back(), std::make_pair(true, true));
    EXPECT_EQ(requests.load(), 1);
    EXPECT_EQ(dialog.activations, 2);
}

// Launch resets the static grant as a new process would. The second launch therefore starts
// without permission and needs a second request, although the answer is the same.
TEST_F(ZentiqGdprTest, OutsideTheAreaHoldsForTheProcessOnly) {
    Launch();
    Settle();
    EXPECT_TRUE(gdpr->CanCollectUserInformation());
    EXPECT_EQ(requests.load(), 1);
    Launch();
    EXPECT_FALSE(gdpr->CanCollectUserInformation());  // asked again at every launch
    Settle();
    EXPECT_TRUE(gdpr->CanCollectUserInformation());
    EXPECT_EQ(requests.load(), 2);
    EXPECT_EQ(dialog.activations, 0);
}

TEST_F(ZentiqGdprTest, OfflineOrDownTheDialogShows) {
    Reachability::Set(NetworkReachability::NotReachable);
    Launch();
    // Checked without Settle: with no connection the manager decides during creation, before any
    // frame runs.
    EXPECT_TRUE(Logged("No internet connection. Can't connect to google service. Launch with EEARegionStatus.Unknown"));
    EXPECT_EQ(dialog.activations, 1);
    EXPECT_EQ(requests.load(), 0);

    Reachability::Set(NetworkReachability::ViaLocalNetwork);
    server.reset();  // nobody answers at that port any more
    // Clears the activation from the offline launch; Settle would otherwise return before the
    // refused connection was reported.
    dialog = DialogSeen{};
    Launch();
    Settle();
    EXPECT_EQ(dialog.activations, 1);
    EXPECT_TRUE(Logged("Validate EEA region status error: "));
    EXPECT_FALSE(Engine::Preferences::Shared().HasKey("Zentiq.IsGdprApplicable"));
}

// The time-out runs on the engine's real-time clock, which the test drives:
// seconds of frames, no waiting.
TEST_F(ZentiqGdprTest, AServiceSlowerThanFiveSecondsIsGivenUp) {
    // Set before Launch so that the handler finds it when the request comes in. The 20 s hold is
    // wall-clock time, while the 5 s limit is counted on the test clock.
    slow = true;
    const double sent = Engine::Time::RealTimeSinceStartAsDouble();
    Launch();
    // The request reaches the server in wall-clock time; the test clock hardly moves meanwhile.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (requests.load() == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step(1, 0.001f);
    }
    ASSERT_EQ(requests.load(), 1);
    while (Engine::Time::RealTimeSinceStartAsDouble() - sent < 4.5) Step(1, 0.25f);
    // Steps of 0.25 s end the loop between 4.5 and 4.75 s after the start, still short of the
    // limit. The three steps that follow add 0.75 s and so carry the clock to at least 5.25 s.
    EXPECT_EQ(dialog.activations, 0) << "still waiting after 4.5 s";
    Step(3, 0.25f);
    EXPECT_EQ(dialog.activations, 1);
    EXPECT_TRUE(Logged("Validate EEA region status error: Request timeout"));
    EXPECT_TRUE(consentsSeen().empty());
    EXPECT_FALSE(Engine::Preferences::Shared().HasKey("Zentiq.IsGdprApplicable"));
    EXPECT_EQ(requests.load(), 1) << "nothing is retried";
}

TEST_F(ZentiqGdprTest, ThePrivacyPageOpensThroughTheManagerOrDirectly) {
    Launch();
    Engine::UrlOpener::ClearRecorded();
    gdpr->OpenPrivacyPolicy();
    GDPRDialogBase::OpenPrivacyPage();
    // Without a consent manager the page opens directly.
    Engine::DestroyImmediate(sdk);
    sdk = nullptr;
    Zentiq::ReInitStatic();
    ASSERT_EQ(Zentiq::GDPR(), nullptr);
    GDPRDialogBase::OpenPrivacyPage();
    const auto opened = Engine::UrlOpener::Recorded();
    // One record for the manager's own method, one for the static call while a manager exists and
    // one after it is gone; all three must give the same address.
    ASSERT_EQ(opened.size(), 3u);
    for (const auto& o : opened) EXPECT_EQ(o.url, "http://127.0.0.1:9/mobile/android/privacy_policy.html");
}

}  // namespace
}  // namespace ZentiqSDK
