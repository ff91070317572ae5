// The analytics facade over the stand-in client, read back from the event
// sink: pending events and their order, the launch and game counters, the
// remote values and their caches, the client's set-up (keys, dimension 3),
// and keys that never reach the log or the sink.
#include "sdk/analytics/ZentiqAnalytics.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "sdk/analytics/ABTestsData.h"
#include "sdk/standins/AnalyticsSdkStandIn.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

// Both keys go into the settings asset and are later searched for in the log and the sink, so each
// has to be a text that would not turn up there by itself.
constexpr const char* kGameKey = "dummy-game-key-7f3a";
constexpr const char* kSecretKey = "dummy-secret-key-91c2";

// One parsed line of the client's event file. The fields stay raw JSON so that a test can tell an
// absent field from one that is zero.
struct SinkLine {
    std::string kind;
    std::string name;
    Engine::Json::Value fields;
    std::string dim3;
};

class AnalyticsTest : public Engine::Testing::EngineFixture {
protected:
    // Writes the assets a test starts from. A test that needs other settings overwrites the same
    // file through WriteAsset before it calls Launch.
    void Configure(Engine::RuntimeOptions& options) override {
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        WriteAsset("ZentiqSettings", std::string(R"({"autoSelectMediationType":99,"enableCrossPromo":false,)") +
                                         R"("gameAnalyticsSettings":{"androidGameKey":")" + kGameKey +
                                         R"(","androidSecretKey":")" + kSecretKey + R"("}})");
        // The step counts in the remote values test are measured against this one second delay, so
        // the two have to change together.
        WriteAsset("Analytics", R"({"remoteConfigFile":"remote.json","remoteConfigDelaySeconds":1.0})");
        // One key per case: a number as text, a text that is no number, a number with spaces
        // around it, an empty text, and a JSON number and boolean that are not texts at all.
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/remote.json",
                                      R"({"i":"12","bad":"x12","f":"1.5","neg":" -3 ","s":"hello","empty":"",)"
                                      R"("n":42,"b":true})")
                        .Ok());
    }
    // The template registered last is the one InitGameAnalytics makes its client from, so the
    // client in these tests writes a local file that Sink can read.
    void Register(Engine::Runtime& rt) override {
        Zentiq::SetServices({});
        Zentiq::RegisterStartupHooks(rt);
        StandIns::RegisterAnalyticsTemplate();
    }
    // The device and network values are set before the base class starts up, so that start already
    // sees them. The preferences are emptied so that the launch and game counters begin at zero.
    void SetUp() override {
        Engine::Device::SetOverrides([] {
            Engine::DeviceOverrides o;
            o.systemMemoryMB = 4096;
            return o;
        }());
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        EngineFixture::SetUp();
        ASSERT_TRUE(Engine::Folders::CreateFolders(Engine::Folders::PersistentDataPath()).Ok());
        Engine::Preferences::Shared().DeleteAll();
    }
    // The counters live in the preferences, so they are emptied here too and do not leak into a
    // later test.
    void TearDown() override {
        Engine::Preferences::Shared().DeleteAll();
        EngineFixture::TearDown();
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
    }
    void WriteAsset(const std::string& name, const std::string& json) {
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/" + name + ".json", json).Ok());
    }
    // A launch: fresh statics and a new SDK object that waits for a mediation choice.
    ZentiqAnalytics& Launch() {
        // A client left from an earlier launch has to go first, because InitGameAnalytics throws
        // when it finds one already in the scene.
        for (AnalyticsSdkComponent* c : Engine::FindObjectsOfType<AnalyticsSdkComponent>(true)) {
            Engine::DestroyImmediate(c->GetSceneObject());
        }
        // The old object is gone before the statics are reset and the new one is made. The
        // preferences are left alone, which is how the counters carry over from one launch to the
        // next.
        if (sdk) Engine::DestroyImmediate(sdk);
        Zentiq::ReInitStatic();
        sdk = Engine::SceneObject::Create("Zentiq");
        sdk->AddComponent<Zentiq>();
        // The cast reaches members that are not part of the interface, such as
        // Track_ProgressionEvent and PendingEvents. It is unchecked, so the SDK has to be using
        // this very class.
        return *static_cast<ZentiqAnalytics*>(Zentiq::Analytics());
    }
    // Consent given: the client is made, then the facade starts.
    static void Start(ZentiqAnalytics& analytics) {
        // Events kept back go out once the facade starts, so the client has to exist by then.
        analytics.InitGameAnalytics();
        analytics.Initialize();
    }
    // Null when there is no client or it is of another type, so tests assert on the result before
    // using it.
    static StandIns::AnalyticsSdkStandIn* Client() {
        return dynamic_cast<StandIns::AnalyticsSdkStandIn*>(AnalyticsSdkComponent::Current());
    }
    // Reads the whole event file afresh on each call, one JSON object per line. A missing file
    // gives an empty list, which tests read as "nothing was sent".
    std::vector<SinkLine> Sink() const {
        std::vector<SinkLine> out;
        const auto read = Engine::ReadText(Engine::Folders::PersistentDataPath() + "/analytics.jsonl");
        if (!read.Ok()) return out;
        std::size_t start = 0;
        // With "a\nb\n" the starts are 0 and 2, then 4, which is the size, so the final line break
        // yields no empty line.
        while (start < read.text.size()) {
            const std::size_t end = read.text.find('\n', start);
            const auto parsed = Engine::Json::Parse(std::string_view(read.text).substr(start, end - start));
            // A line that does not parse fails the test but is then skipped, so the lines after it
            // move up by one index.
            EXPECT_TRUE(parsed.ok) << read.text.substr(start, end - start);
            if (parsed.ok) {
                out.push_back({parsed.value["kind"].get<std::string>(), parsed.value["name"].get<std::string>(),
                               parsed.value["fields"], parsed.value["dim3"].get<std::string>()});
            }
            // Without a last line break, end is npos and substr takes the rest. The break must
            // come before the addition, since npos + 1 wraps to 0 and the file would be read again
            // without end.
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }
    std::vector<std::string> SinkNames() const {
        std::vector<std::string> names;
        for (const SinkLine& l : Sink()) names.push_back(l.name);
        return names;
    }

    Engine::Testing::TempFolder streaming;
    Engine::SceneObject* sdk = nullptr;
};

TEST_F(AnalyticsTest, EventsTrackedBeforeTheStartGoOutInOrderBeforeNewerOnes) {
    ZentiqAnalytics& a = Launch();
    // The space here and the tab in the next name both reach the sink as "_", while the parts of a
    // progression event are joined with ":".
    a.Track_CustomEvent("first event");
    a.Track_CustomEvent("with\ttab", 2.5f);
    a.Track_ProgressionEvent(GAProgressionStatus::Start, "world", "level", 7);
    a.Track_ProgressionEvent(GAProgressionStatus::Fail, "w", "l", "stage", 3);
    // All four events are held in the facade and no sink line exists yet, so nothing has gone
    // round the queue.
    EXPECT_EQ(a.PendingEvents().size(), 4u);
    EXPECT_TRUE(SinkNames().empty());

    // A configuration callback that tracks still comes after the pending events.
    a.AddOnRemoteConfigReadyCallback([&a] { a.Track_CustomEvent("from callback"); });
    Start(a);
    a.Track_CustomEvent("after start");
    // The callback tracks its event only when the configuration becomes ready, which is why
    // "from_callback" is last in the list, even behind "after_start".
    StepUntil([&] { return a.RemoteConfigReady(); }, 200);
    EXPECT_TRUE(a.PendingEvents().empty());
    EXPECT_EQ(SinkNames(), (std::vector<std::string>{"first_event", "with_tab", "world:level", "w:l:stage",
                                                     "after_start", "from_callback"}));
    const std::vector<SinkLine> lines = Sink();
    EXPECT_EQ(lines[1].fields["value"].get<float>(), 2.5f);
    // An event tracked without a value has no "value" field, rather than a zero.
    EXPECT_FALSE(lines[0].fields.contains("value"));
    EXPECT_EQ(lines[2].fields["status"], "Start");
    EXPECT_EQ(lines[2].fields["score"], 7);
    EXPECT_EQ(lines[3].fields["status"], "Fail");
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Info, "[ZentiqAnalytics] Send GA pending events"));
}

TEST_F(AnalyticsTest, LaunchesAndGamesAreCountedOnlyOnceStarted) {
    ZentiqAnalytics& a = Launch();
    std::vector<std::pair<int, bool>> played;
    int started = 0;
    // These handlers are static and refer to locals of this test, so they are cleared again
    // further down, before the locals go away.
    InternalEvents::OnGamePlayed = [&](int n, bool satisfied) { played.emplace_back(n, satisfied); };
    InternalEvents::OnGameStarted = [&] { ++started; };

    // Before the start: nothing counted, sent or raised.
    a.Track_InstantGameStarted();
    // These calls are dropped, not queued like custom events: the sink later holds exactly six
    // lines, from the three games played after the start.
    a.Track_InstantGameFinished(true, 10.0f);
    EXPECT_EQ(a.InstantGamesPlayed(), 0);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(started, 0);

    Start(a);
    EXPECT_TRUE(a.IsFirstTimeAppLaunched());
    a.Track_InstantGameStarted();
    EXPECT_TRUE(ZentiqAnalytics::InstantGameSessionStarted);
    a.Track_InstantGameFinished(true, 12.9f);
    EXPECT_FALSE(ZentiqAnalytics::InstantGameSessionStarted);
    a.Track_InstantGameStarted();
    a.Track_InstantGameFinished(false, -3.7f);
    a.Track_InstantGameStarted();
    a.Track_InstantGameFinished(false);
    EXPECT_EQ(started, 3);
    // Each pair is the running game number, counted from 1, and the satisfied flag as it was
    // passed in.
    EXPECT_EQ(played, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}}));
    const std::vector<SinkLine> lines = Sink();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].name, "game");
    EXPECT_EQ(lines[0].fields["status"], "Start");
    // The satisfied flag chooses the status: true gives "Complete", false gives "Fail".
    EXPECT_EQ(lines[1].fields["status"], "Complete");
    EXPECT_EQ(lines[1].fields["score"], 12) << "the score is truncated towards zero";
    EXPECT_EQ(lines[3].fields["status"], "Fail");
    EXPECT_EQ(lines[3].fields["score"], -3);
    // The overload without a score leaves the field out, so a game without a score differs from
    // one that scored 0.
    EXPECT_FALSE(lines[5].fields.contains("score"));

    // A second start in the process counts nothing; a relaunch counts one.
    a.Initialize();
    EXPECT_EQ(Engine::Preferences::Shared().GetInt(ZentiqAnalytics::kAppLaunchCountKey), 1);
    InternalEvents::OnGamePlayed = nullptr;
    InternalEvents::OnGameStarted = nullptr;
    ZentiqAnalytics& again = Launch();
    Start(again);
    EXPECT_EQ(Engine::Preferences::Shared().GetInt(ZentiqAnalytics::kAppLaunchCountKey), 2);
    EXPECT_FALSE(again.IsFirstTimeAppLaunched());
    // The three games of the earlier launch are still counted, because the number comes from the
    // preferences and not from the facade object.
    EXPECT_EQ(again.InstantGamesPlayed(), 3);
}

TEST_F(AnalyticsTest, RemoteValuesWaitForTheConfigurationAndKeepTheirFirstAnswer) {
    ZentiqAnalytics& a = Launch();
    std::vector<int> callbacks;
    // Two callbacks are registered so that their order can be checked as well: they run as they
    // were added.
    a.AddOnRemoteConfigReadyCallback([&] { callbacks.push_back(1); });
    a.AddOnRemoteConfigReadyCallback([&] { callbacks.push_back(2); });
    Start(a);
    // Not ready: the default, and nothing cached.
    EXPECT_FALSE(a.RemoteConfigReady());
    EXPECT_EQ(a.GetRemoteIntValue("i", 5), 5);
    // If this 9 were cached, the same key could not answer 3 once the configuration is ready, as
    // it does below.
    EXPECT_EQ(a.GetRemoteIntValue("missing", 9), 9);
    EXPECT_FALSE(a.IsRemoteValueExist("s"));
    // Ready a second after the start, seen at the next 0.2 s poll (scaled time).
    Step(50);
    EXPECT_FALSE(a.RemoteConfigReady());
    EXPECT_TRUE(callbacks.empty());
    Step(24);
    EXPECT_TRUE(a.RemoteConfigReady());
    EXPECT_EQ(callbacks, (std::vector<int>{1, 2}));
    int late = 0;
    a.AddOnRemoteConfigReadyCallback([&] { ++late; });
    EXPECT_EQ(late, 1) << "once ready, a callback runs at once";

    EXPECT_EQ(a.GetRemoteIntValue("i", 5), 12);
    // Spaces around a number do not stop it from parsing: " -3 " gives -3.
    EXPECT_EQ(a.GetRemoteIntValue("neg", 0), -3);
    // A JSON number, and below a boolean, is served through its text, so 42 can be read as an
    // integer and true as "true".
    EXPECT_EQ(a.GetRemoteIntValue("n", 0), 42);
    EXPECT_EQ(a.GetRemoteFloatValue("f", 0.0f), 1.5f);
    EXPECT_EQ(a.GetRemoteStringValue("s", "x"), "hello");
    EXPECT_EQ(a.GetRemoteStringValue("b", "x"), "true");
    // A text that is not a number: the default, read again next time.
    EXPECT_EQ(a.GetRemoteIntValue("bad", 7), 7);
    // Asking again with another default tells the cases apart: 8 comes back, so the 7 was not
    // kept.
    EXPECT_EQ(a.GetRemoteIntValue("bad", 8), 8);
    // The same key was just cached as a string, yet the float read still gives its own default,
    // since each type has its own cache.
    EXPECT_EQ(a.GetRemoteFloatValue("s", 0.25f), 0.25f);
    // A missing or empty key caches its first default.
    EXPECT_EQ(a.GetRemoteIntValue("missing", 3), 3);
    EXPECT_EQ(a.GetRemoteIntValue("missing", 4), 3);
    EXPECT_EQ(a.GetRemoteStringValue("empty", "first"), "first");
    EXPECT_EQ(a.GetRemoteStringValue("empty", "second"), "first");
    // Exists: ready and a non-empty text, whether or not it was read before.
    EXPECT_TRUE(a.IsRemoteValueExist("s"));
    EXPECT_TRUE(a.IsRemoteValueExist("f"));
    EXPECT_FALSE(a.IsRemoteValueExist("empty"));
    EXPECT_FALSE(a.IsRemoteValueExist("missing"));
}

TEST_F(AnalyticsTest, TheClientGetsTheAndroidKeysAndTheStoredGroupAndKeysStayOutOfLogAndSink) {
    // The preferences and the tests asset are written before Launch, so the SDK object finds the
    // stored group "B" and a running test of that name from the start.
    Engine::Preferences::Shared().SetInt(ABTestsData::kFirstLaunchKey, 0);
    Engine::Preferences::Shared().SetString(ABTestsData::kPlayerTestKey, "B");
    WriteAsset("ABTestsData", R"({"tests":[{"id":"A"},{"id":"B"}]})");
    ZentiqAnalytics& a = Launch();
    Start(a);
    StandIns::AnalyticsSdkStandIn* client = Client();
    ASSERT_NE(client, nullptr);
    const AnalyticsSdkSettings& s = client->SdkSettings();
    ASSERT_EQ(s.platforms.size(), 1u);
    EXPECT_EQ(s.platforms[0].platform, AnalyticsPlatform::Android);
    EXPECT_EQ(s.platforms[0].gameKey, kGameKey);
    EXPECT_EQ(s.platforms[0].secretKey, kSecretKey);
    EXPECT_TRUE(s.infoLogBuild);
    // The allowed values are the running tests, and the stored group is re-applied.
    EXPECT_EQ(s.customDimensions03, (std::vector<std::string>{"Control", "A", "B"}));
    a.Track_CustomEvent("grouped");
    ASSERT_EQ(Sink().size(), 1u);
    EXPECT_EQ(Sink()[0].dim3, "B");

    // The raw file is searched rather than the parsed lines, so a key would also be found in a
    // field that SinkLine does not hold.
    const auto sink = Engine::ReadText(client->SinkPath());
    // Without this check an unreadable file would count as an empty text, and the search for the
    // keys would pass without having looked at anything.
    ASSERT_TRUE(sink.Ok());
    for (const char* key : {kGameKey, kSecretKey}) {
        EXPECT_EQ(sink.text.find(key), std::string::npos) << key;
        for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(key), std::string::npos) << e.text;
    }
}

TEST_F(AnalyticsTest, EmptyKeysRemoveThePlatformAndAClientAlreadyInTheSceneStopsTheSetUp) {
    // This replaces the settings with ones that hold no analytics keys, which leaves the client
    // without any platform entry.
    WriteAsset("ZentiqSettings", R"({"autoSelectMediationType":99,"enableCrossPromo":false})");
    ZentiqAnalytics& a = Launch();
    a.InitGameAnalytics();
    ASSERT_NE(Client(), nullptr);
    EXPECT_TRUE(Client()->SdkSettings().platforms.empty());

    // This launch removes the client made above, so the one added by hand is the only one the
    // set-up can run into.
    ZentiqAnalytics& again = Launch();
    Engine::SceneObject* manual = Engine::SceneObject::Create("GameAnalytics");
    manual->AddComponent<StandIns::AnalyticsSdkStandIn>();
    try {
        again.InitGameAnalytics();
        // ADD_FAILURE records the failure and does not throw, so the handler below cannot hide it.
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "Looks like GameAnalytics has been added manually to the scene. please remove your GameAnalytics "
                     "object");
    }
}

TEST_F(AnalyticsTest, StartUpWithStoredConsentStartsAnalyticsAndEventsReachTheSink) {
    WriteAsset("ZentiqSettings", R"({"autoSelectMediationType":98,"enableCrossPromo":false})");
    // The consent is stored before the launch, and Start is not called in this test: the SDK's own
    // start-up has to bring the facade up.
    Engine::Preferences::Shared().SetInt("Zentiq.ConsentGiven", 1);
    ZentiqAnalytics& a = Launch();
    // No step has run yet, so this event has to wait in the queue and come out ahead of "late".
    a.Track_CustomEvent("early");  // right after the SDK object is made
    Step(3);
    ASSERT_TRUE(a.IsInitialized());
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Info, ": Initializing GameAnalytics"));
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Info, ": Initializing Analytics"));
    a.Track_CustomEvent("late");
    EXPECT_EQ(SinkNames(), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(Engine::Preferences::Shared().GetInt(ZentiqAnalytics::kAppLaunchCountKey), 1);
}

}  // namespace
}  // namespace ZentiqSDK
