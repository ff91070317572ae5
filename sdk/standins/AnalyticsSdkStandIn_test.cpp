// The analytics stand-in against a collector on loopback: batches, a
// failing server and its back-off, a pause that sends at once, numbering
// across relaunches, and the remote configuration from an address.
#include "sdk/standins/AnalyticsSdkStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestHttpServer.h"
#include "engine/time/Time.h"

namespace ZentiqSDK::StandIns {
namespace {

// Runs the component against a local HTTP server whose handlers work on the server's own threads;
// the mutex guards the counters they share with the test. Start plays a launch or relaunch, and
// StepUntilPosts moves the test clock until enough POSTs have arrived.
class AnalyticsStandInTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        server = Engine::Testing::TestHttpServer::Http();
        server->Server().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++posts;
            // A refused POST still counts in posts, but its lines are not recorded. With failures
            // at 2, the first two POSTs get 503 and the third is read.
            if (failures > 0) {
                --failures;
                res.status = 503;
                return;
            }
            int lines = 0;
            std::size_t start = 0;
            while (start < req.body.size()) {
                const std::size_t end = req.body.find('\n', start);
                // When no newline is found, end - start is still a huge count, and substr cuts it
                // to what is left.
                const auto parsed = Engine::Json::Parse(std::string_view(req.body).substr(start, end - start));
                if (parsed.ok) seqs.push_back(parsed.value["seq"].get<std::int64_t>());
                // Counts lines that do not parse too, so a damaged line shows up as a difference
                // between batchSizes and seqs.
                ++lines;
                if (end == std::string::npos) break;
                start = end + 1;
            }
            batchSizes.push_back(lines);
            res.status = 200;
        });
        server->Server().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"backMusic":"0","speed":"1.25"})", "application/json");
        });
        ASSERT_TRUE(server->Start());
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        // Leaves out the upload interval and batch size, so the tests count on their defaults of
        // 30 s and 100 lines.
        WriteConfig(R"({"uploadUrl":")" + server->Url("/collect") + R"(","remoteConfigUrl":")" +
                    server->Url("/config") + R"(","remoteConfigDelaySeconds":2,"maxBackoffSeconds":120})");
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // A stored upload number from an earlier test would make LoadSink treat this test's lines
        // as already sent.
        Engine::Preferences::Shared().DeleteAll();
    }
    void TearDown() override {
        Engine::Preferences::Shared().DeleteAll();
        // The client goes before the engine it runs in, and the server goes last, so it outlives
        // the requests the client's destructor aborts.
        if (client != nullptr) Engine::DestroyImmediate(client->GetSceneObject());
        EngineFixture::TearDown();
        server.reset();
    }
    // Replaces the whole file, so settings from Configure that are not repeated fall away. Call it
    // before Start, whose Initialize loads the file.
    void WriteConfig(const std::string& json) {
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/Analytics.json", json).Ok());
    }
    // A second call stands for a relaunch: the old component is destroyed, which closes its sink,
    // and the new one has just the file and Preferences to go on. References from an earlier call
    // are dead afterwards.
    AnalyticsSdkStandIn& Start() {
        if (client != nullptr) Engine::DestroyImmediate(client->GetSceneObject());
        client = Engine::SceneObject::Create("GameAnalytics")->AddComponent<AnalyticsSdkStandIn>();
        client->Initialize();
        return *client;
    }
    // The collector answers in wall-clock time: while a request is out, frames
    // of a millisecond run until it is back (bounded by the wall clock), so the
    // test clock hardly moves however slow the machine is.
    void SettleRequests() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // PendingCount takes in the configuration download as well as uploads. Frames have to run
        // in between, because Update is what picks up the finished download.
        while (Engine::WebRequests::Service().PendingCount() > 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(1, 0.001f);
        }
        EXPECT_EQ(Engine::WebRequests::Service().PendingCount(), 0u) << "a request never came back";
    }
    // Frames of one second, each followed by the answers, until the collector
    // has seen this many POSTs.
    void StepUntilPosts(int n, int seconds) {
        for (int i = 0; i < seconds; ++i) {
            {
                // The lock must be gone before stepping: the handler takes the same mutex, and
                // SettleRequests waits for that handler's reply.
                std::lock_guard lock(mutex);
                if (posts >= n) return;
            }
            Step(1, 1.0f);
            SettleRequests();
        }
        std::lock_guard lock(mutex);
        EXPECT_GE(posts, n) << "within " << seconds << " s";
    }

    Engine::Testing::TempFolder streaming;
    std::unique_ptr<Engine::Testing::TestHttpServer> server;
    std::mutex mutex;
    int posts = 0;
    int failures = 0;
    // In order of arrival and without removing repeats, which lets a test see both a wrong order
    // and a line sent twice.
    std::vector<std::int64_t> seqs;
    std::vector<int> batchSizes;
    // Belongs to its scene object, so Start and TearDown destroy it through that object.
    AnalyticsSdkStandIn* client = nullptr;
};

// Follows 250 lines through two refusals, three accepted batches and a relaunch. The POSTs fall at
// about 30, 60 and 120 s, with the last two batches right behind the third POST.
TEST_F(AnalyticsStandInTest, LinesReachTheCollectorExactlyOnceAcrossAFailingServer) {
    failures = 2;
    AnalyticsSdkStandIn& sdk = Start();
    for (int i = 0; i < 250; ++i) sdk.NewDesignEvent("e" + std::to_string(i), std::nullopt);
    EXPECT_EQ(sdk.UnsentLines(), 250u);

    // Nothing before the first 30 s; then two failures, 30 s and 60 s apart.
    Step(25, 1.0f);
    EXPECT_EQ(posts, 0);
    StepUntilPosts(1, 10);
    StepUntilPosts(2, 40);
    EXPECT_EQ(sdk.UnsentLines(), 250u) << "a failed batch keeps its lines";
    // The second failure set the wait to max(30, 2 * 30) = 60 s, so 50 s later the next try is
    // still to come.
    Step(50, 1.0f);
    EXPECT_EQ(posts, 2) << "the second failure doubles the wait";
    // Then the three batches, one after another.
    StepUntilPosts(5, 30);
    EXPECT_EQ(sdk.UnsentLines(), 0u);
    {
        std::lock_guard lock(mutex);
        // 250 lines at up to 100 a batch make 100, 100 and 50.
        EXPECT_EQ(batchSizes, (std::vector<int>{100, 100, 50}));
        ASSERT_EQ(seqs.size(), 250u);
        for (std::size_t i = 0; i < seqs.size(); ++i) EXPECT_EQ(seqs[i], static_cast<std::int64_t>(i + 1));
    }
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "Upload of 100 lines failed"));

    // A relaunch continues the numbering and sends only what is new, at a pause.
    AnalyticsSdkStandIn& again = Start();
    EXPECT_EQ(again.UnsentLines(), 0u);
    again.NewDesignEvent("after relaunch", 1.0f);
    // The pause reaches Flush through OnApplicationPause. Without it the new line would wait for
    // the 30 s interval, well past the 5 s allowed below.
    runtime().SetPaused(true);
    StepUntilPosts(6, 5);
    runtime().SetPaused(false);
    std::lock_guard lock(mutex);
    EXPECT_EQ(seqs.back(), 251);
    EXPECT_EQ(std::set<std::int64_t>(seqs.begin(), seqs.end()).size(), seqs.size()) << "no line twice";
}

// The refused lines exist in the sink after the first component is gone, so the second can get
// them just from there.
TEST_F(AnalyticsStandInTest, LinesTheServerDidNotTakeAreSentAfterARelaunch) {
    failures = 1000;
    AnalyticsSdkStandIn& sdk = Start();
    sdk.NewDesignEvent("kept", std::nullopt);
    sdk.NewProgressionEvent(GAProgressionStatus::Complete, std::vector<std::string>{"game"}, 3);
    // One refused POST is enough: it must leave the stored number untouched, or the relaunch would
    // skip these lines.
    StepUntilPosts(1, 40);
    {
        std::lock_guard lock(mutex);
        failures = 0;
    }
    AnalyticsSdkStandIn& again = Start();
    EXPECT_EQ(again.UnsentLines(), 2u);
    again.Flush();
    StepUntilPosts(2, 5);
    std::lock_guard lock(mutex);
    // The numbers from before the relaunch are kept, and the refused POST added nothing to the
    // list.
    EXPECT_EQ(seqs, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(AnalyticsStandInTest, TheRemoteConfigurationFromAnAddressIsReadyAfterItsDelay) {
    AnalyticsSdkStandIn& sdk = Start();
    EXPECT_FALSE(sdk.IsRemoteConfigsReady());
    EXPECT_FALSE(sdk.GetRemoteConfigsValueAsString("backMusic").has_value());
    SettleRequests();
    // SettleRequests moves the clock a millisecond per frame, so the answer is in long before the
    // 2 s delay is over.
    EXPECT_FALSE(sdk.IsRemoteConfigsReady()) << "downloaded, but the delay has not passed";
    // 200 frames of 0.05 s allow up to 10 s, ample for a 2 s delay.
    ASSERT_TRUE(StepUntil([&] { return sdk.IsRemoteConfigsReady(); }, 200, 0.05f));
    EXPECT_GE(Engine::Time::RealTimeSinceStartAsDouble(), 2.0);
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("backMusic"), "0");
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("speed"), "1.25");
    EXPECT_FALSE(sdk.GetRemoteConfigsValueAsString("missing").has_value());
}

TEST_F(AnalyticsStandInTest, ASinkNameWithAFolderStaysInThePersistentFolder) {
    // This file names no addresses either, so nothing is uploaded or downloaded in this test.
    WriteConfig(R"({"sinkFile":"../../escape.jsonl"})");
    AnalyticsSdkStandIn& sdk = Start();
    EXPECT_EQ(sdk.SinkPath(), Engine::Folders::PersistentDataPath() + "/analytics.jsonl");
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "sinkFile must be a plain file name"));
    sdk.NewDesignEvent("x", std::nullopt);
    EXPECT_TRUE(Engine::Exists(sdk.SinkPath()));
}

TEST_F(AnalyticsStandInTest, AdvertEventsRevenueAndTimersThatLeaveOutPauses) {
    // Every setting falls back to its default, which means no upload and an empty remote
    // configuration.
    WriteConfig(R"({})");
    AnalyticsSdkStandIn& sdk = Start();
    sdk.NewAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, "AdMob", "unit-r", GAAdError::NoFill);
    sdk.NewAdEvent(GAAdAction::Clicked, GAAdType::Banner, "AdMob", "unit-b", std::nullopt);
    sdk.ImpressionRevenue("unit-i", 12500, "USD", 1);
    // Readable while the component still has the file open, because Write flushes each line.
    const Engine::TextReadResult sink = Engine::ReadText(sdk.SinkPath());
    ASSERT_TRUE(sink.Ok());
    // The match depends on the keys coming out in the order NewAdEvent and Write put them in.
    EXPECT_NE(sink.text.find(R"("kind":"ad","name":"FailedShow","fields":{"adType":"RewardedVideo","adSdkName":"AdMob",)"
                             R"("adPlacement":"unit-r","error":"NoFill"})"),
              std::string::npos)
        << sink.text;
    // The closing brace right after adPlacement shows that no error key was written.
    EXPECT_NE(sink.text.find(R"("name":"Clicked","fields":{"adType":"Banner","adSdkName":"AdMob","adPlacement":"unit-b"})"),
              std::string::npos);
    EXPECT_NE(sink.text.find(R"("kind":"impression","name":"unit-i","fields":{"valueMicros":12500,"currency":"USD",)"
                             R"("precision":1})"),
              std::string::npos);

    sdk.StartTimer("unit-r");
    Step(10, 0.1f);
    sdk.PauseTimer("unit-r");
    Step(20, 0.1f);  // paused: not counted
    sdk.ResumeTimer("unit-r");
    Step(5, 0.1f);
    // 10 frames before the pause and 5 after it, at 0.1 s each, make 1500 ms; the 2 s between are
    // left out. The tolerance absorbs rounding in the clock.
    EXPECT_NEAR(static_cast<double>(sdk.StopTimer("unit-r")), 1500.0, 2.0);
    EXPECT_EQ(sdk.StopTimer("unit-r"), 0) << "a stopped timer is gone";
}

}  // namespace
}  // namespace ZentiqSDK::StandIns
