// The cross-promotion feed: parsing, the weighted pick and what it never
// takes, hostile weights and video names, the store address; then the feed's
// download against a loopback server on the fake clock: the 16-s wait, the
// retry table, the wait for a stable connection, and a feed without "a".
#include "sdk/crosspromo/ZentiqCrossPromo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestHttpServer.h"
#include "engine/time/Time.h"
#include "framework/utils/RandomHelper.h"
#include "sdk/standins/InstalledAppsStandIn.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

using Engine::LogLevel;
using Engine::NetworkReachability;
using Engine::Reachability;
using AdEntry = ZentiqCrossPromo::AdEntry;

constexpr const char* kThisApp = "com.makers.snake";

// A feed with one entry of every kind a pick must leave out, and three that may be taken.
constexpr const char* kMixedFeed = R"({"vu":"https://cdn.example.com/v/","s":["com.makers.blocked"],"a":[
    {"i":"com.makers.snake","n":"This app","v":"self.mp4","w":50},
    {"i":"com.makers.installed","n":"Installed","v":"inst.mp4","w":50},
    {"i":"com.makers.zero","n":"Zero","v":"zero.mp4","w":0},
    {"i":"com.makers.negative","n":"Negative","v":"neg.mp4","w":-5},
    {"i":"com.makers.excluded","n":"Excluded","v":"exc.mp4","w":50,"s":["com.other","com.makers.snake"]},
    {"i":"com.makers.a","n":"A","v":"a.mp4","w":1},
    {"i":"com.makers.b","n":"B","v":"b.mp4","w":2,"s":["com.other"]},
    {"i":"com.makers.c","n":"C & co","v":"c.mp4","w":3}
]})";

// Passes text straight to LoadFeed, with no server or clock. The device identifier and the
// installed list are process-wide, so SetUp fixes them and TearDown puts them back for the next
// test.
class CrossPromoFeedTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        Engine::DeviceOverrides o;
        o.appIdentifier = kThisApp;
        Engine::Device::SetOverrides(o);
        // In place before any pick, because the installed apps are looked at when the candidates
        // are first chosen, not on each pick.
        StandIns::InstalledApps::Set(std::vector<std::string>{"com.makers.installed"});
        // A fixed seed repeats the same draws on each run, so the counts checked below stay the
        // same.
        Framework::Utils::RandomHelper::SetSeed(7);
    }
    void TearDown() override {
        StandIns::InstalledApps::Set(std::nullopt);
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
        EngineTest::TearDown();
    }
    ZentiqCrossPromo promo;
};

TEST_F(CrossPromoFeedTest, PicksTakeOnlyCandidatesByWeight) {
    ASSERT_TRUE(promo.LoadFeed(kMixedFeed));
    EXPECT_TRUE(promo.IsInitialized());
    // The count covers what was parsed, not what can be picked: all 8 entries, five of which no
    // draw may return.
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, ": Loaded 8 items"));
    std::map<std::string, int> taken;
    for (int k = 0; k < 6000; ++k) {
        const AdEntry* e = promo.GetRandomAd();
        ASSERT_NE(e, nullptr);
        ++taken[e->i];
        EXPECT_EQ(e->videoFileUrl, "https://cdn.example.com/v/" + e->v);
    }
    // com.makers.b is one of the three although it has an "s" list: that list names only
    // com.other, not this app.
    EXPECT_EQ(taken.size(), 3u);
    // Weights 1, 2, 3 of 6: about 1000, 2000 and 3000.
    EXPECT_NEAR(taken["com.makers.a"], 1000, 150);
    // With 6000 draws at a chance of 1/3 the standard deviation is about 37, so 200 leaves more
    // than five of them on either side.
    EXPECT_NEAR(taken["com.makers.b"], 2000, 200);
    EXPECT_NEAR(taken["com.makers.c"], 3000, 200);
    // Every entry has its store page, also those never picked.
    for (const AdEntry& e : *promo.AdsData()->a) {
        EXPECT_EQ(e.adUrl, "market://details?id=" + e.i) << e.i;
    }
}

// Weights 1, 0, 3 give the running sums 1, 1, 4. Draw 0 takes "one", as 1 is above it; draws 1 to
// 3 find only the 4 above them and take "three"; draw 4 equals the total, so the result is null.
// Valid draws thus run from 0 to the total less one.
TEST_F(CrossPromoFeedTest, ADrawTakesTheFirstRunningSumAboveIt) {
    ASSERT_TRUE(promo.LoadFeed(R"({"vu":"https://cdn.example.com/","a":[
        {"i":"one","v":"1.mp4","w":1},{"i":"none","v":"0.mp4","w":0},{"i":"three","v":"3.mp4","w":3}]})"));
    auto& data = const_cast<ZentiqCrossPromo::CrossPromoData&>(*promo.AdsData());
    EXPECT_EQ(data.TotalWeight(kThisApp), 4);
    const struct {
        std::int64_t r;
        const char* id;
    } cases[] = {{0, "one"}, {1, "three"}, {2, "three"}, {3, "three"}, {4, nullptr}};
    for (const auto& c : cases) {
        const AdEntry* e = data.PickWithDraw(kThisApp, c.r);
        EXPECT_EQ(e != nullptr ? e->i : std::string("null"), c.id != nullptr ? c.id : "null") << "r = " << c.r;
    }
}

// A feed may load well and still have nothing to show, so IsInitialized does not promise an entry
// and callers of GetRandomAd have to check for null. The root "s" list turns off the whole feed
// for the apps it names; an entry's own "s" list drops just that entry.
TEST_F(CrossPromoFeedTest, NothingIsPromotedWhereTheFeedSaysSoOrNothingQualifies) {
    const struct {
        const char* what;
        const char* feed;
    } cases[] = {
        {"root s lists this app", R"({"s":["com.makers.snake"],"a":[{"i":"x","v":"x.mp4","w":5}]})"},
        {"empty a", R"({"a":[]})"},
        {"only zero weights", R"({"a":[{"i":"x","v":"x.mp4","w":0}]})"},
        {"only installed or this app",
         R"({"a":[{"i":"com.makers.installed","v":"x.mp4","w":5},{"i":"com.makers.snake","v":"y.mp4","w":5}]})"},
    };
    for (const auto& c : cases) {
        ZentiqCrossPromo p;
        ASSERT_TRUE(p.LoadFeed(c.feed)) << c.what;
        EXPECT_TRUE(p.IsInitialized()) << c.what;
        EXPECT_EQ(p.GetRandomAd(), nullptr) << c.what;
    }
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, ": Loaded 0 items"));
    // Nothing loaded: null too.
    EXPECT_EQ(promo.GetRandomAd(), nullptr);
}

// The feed has a single entry, so if the second pick looked at the installed apps again it would
// return null.
TEST_F(CrossPromoFeedTest, TheCandidatesAreChosenOnceForTheFeed) {
    ASSERT_TRUE(promo.LoadFeed(R"({"vu":"https://cdn.example.com/","a":[{"i":"com.later","v":"l.mp4","w":1}]})"));
    ASSERT_NE(promo.GetRandomAd(), nullptr);
    // Installed later in the run: still picked, as the list was built at the first pick.
    StandIns::InstalledApps::Set(std::vector<std::string>{"com.later"});
    EXPECT_NE(promo.GetRandomAd(), nullptr);
}

// In turn: no text, text that is no JSON, a root that is no object, a missing "a", an "a" of null,
// and a text cut short. Each leaves the object without data, unlike an empty "a", which loads as 0
// items.
TEST_F(CrossPromoFeedTest, MalformedFeedsAreParserErrors) {
    const char* feeds[] = {"", "not json", "[1,2]", R"({"vu":"x"})", R"({"a":null})", R"({"a":[)"};
    for (const char* feed : feeds) {
        ZentiqCrossPromo p;
        log.Clear();
        EXPECT_FALSE(p.LoadFeed(feed)) << feed;
        EXPECT_FALSE(p.IsInitialized()) << feed;
        EXPECT_FALSE(p.AdsData().has_value()) << feed;
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "[ZentiqCrossPromo] Parser error: ")) << feed;
    }
    AllowErrors();
}

TEST_F(CrossPromoFeedTest, HostileWeightsNeitherOverflowNorSkewThePick) {
    // Each weight counts at most 1,000,000: the sum stays exact in 64 bits.
    std::string feed = R"({"vu":"https://cdn.example.com/","a":[)";
    for (int k = 0; k < 3000; ++k) {
        feed += R"({"i":"big)" + std::to_string(k) + R"(","v":"v.mp4","w":2147483647},)";
    }
    feed += R"({"i":"small","v":"s.mp4","w":1}]})";
    ASSERT_TRUE(promo.LoadFeed(feed));
    auto& data = const_cast<ZentiqCrossPromo::CrossPromoData&>(*promo.AdsData());
    // 3,000,000,001 is past the signed 32-bit limit, so the factor is written 3000LL to have the
    // product worked out in 64 bits here as well.
    EXPECT_EQ(data.TotalWeight(kThisApp), 3000LL * 1'000'000 + 1);
    // The running sum after the last big entry is exactly 3,000,000,000, which is not above this
    // draw, so the highest valid draw falls to the small entry.
    EXPECT_EQ(data.PickWithDraw(kThisApp, 3000LL * 1'000'000)->i, "small");
    // After big0 the sum is 1,000,000 and after big1 it is 2,000,000, the first one above
    // 1,999,999.
    EXPECT_EQ(data.PickWithDraw(kThisApp, 1'999'999)->i, "big1");
    for (int k = 0; k < 200; ++k) ASSERT_NE(promo.GetRandomAd(), nullptr);
}

TEST_F(CrossPromoFeedTest, EntriesWhoseVideoIsNoPlainFileNameAreSkipped) {
    const char* bad[] = {"", "../../x", "%2e%2e/x", "a\\b.mp4", "http://127.0.0.1/x.mp4", "/etc/passwd",
                         "https:x", "..", "a/../b.mp4"};
    for (const char* v : bad) {
        ZentiqCrossPromo p;
        log.Clear();
        // dump() quotes and escapes the name. Pasted in raw, the \b of a\b.mp4 would reach the
        // parser as a backspace and not as a backslash.
        const std::string feed = std::string(R"({"vu":"https://cdn.example.com/","a":[{"i":"evil","v":)") +
                                 nlohmann::json(v).dump() + R"(,"w":5},{"i":"fine","v":"ok.mp4","w":1}]})";
        ASSERT_TRUE(p.LoadFeed(feed)) << v;
        // Were it let through, "evil" would hold 5 of 6 weight units, so 20 picks that all give
        // "fine" cannot be put down to luck.
        for (int k = 0; k < 20; ++k) {
            const AdEntry* e = p.GetRandomAd();
            ASSERT_NE(e, nullptr) << v;
            EXPECT_EQ(e->i, "fine") << v;
        }
        // One warning despite 20 picks: the names are checked once for a feed, not on each draw.
        EXPECT_EQ(log.Count(LogLevel::Warning, "[ZentiqCrossPromo] Entry \"evil\" skipped: its video is not one plain file name"),
                  1u)
            << v;
    }
    EXPECT_TRUE(ZentiqCrossPromo::CrossPromoData::IsPlainVideoName("promo_1.mp4"));
    EXPECT_TRUE(ZentiqCrossPromo::CrossPromoData::IsPlainVideoName("sub/promo.mp4"));
}

TEST_F(CrossPromoFeedTest, StoreAddressesEscapeTheId) {
    EXPECT_EQ(ZentiqCrossPromo::GetStoreUrl("com.makers.a"), "market://details?id=com.makers.a");
    // An unescaped & would end the id and start another query parameter. Letters and dots stay,
    // and é becomes two escapes, as it is two bytes in UTF-8.
    EXPECT_EQ(ZentiqCrossPromo::GetStoreUrl("a&b=c d/é"), "market://details?id=a%26b%3Dc%20d%2F%C3%A9");
}

// ---- the download ----

constexpr const char* kGoodFeed =
    R"({"vu":"https://cdn.example.com/v/","a":[{"i":"com.makers.a","n":"A","v":"a.mp4","w":1}]})";

// Runs the whole path: Zentiq starts, takes the feed address from the settings file and requests
// it from a local server. Game time moves in the steps the test makes, while the server answers on
// its own thread in real time, which is why RunUntil sleeps.
class CrossPromoDownloadTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        server = Engine::Testing::TestHttpServer::Http();
        server->Server().Get("/mobile/android/crosspromo.json", [this](const httplib::Request&, httplib::Response& res) {
            // This runs on a server thread. The lock guards answers; tests fill that list before
            // Launch, when no request is out yet.
            std::lock_guard lock(answerLock);
            ++requests;
            const std::pair<int, std::string> answer =
                answers.empty() ? std::pair<int, std::string>{200, kGoodFeed} : answers.front();
            // Answers are used up in order; once none is left, each request gets the good feed.
            // The pair was copied above, so erasing it here leaves nothing dangling.
            if (!answers.empty()) answers.erase(answers.begin());
            res.status = answer.first;
            res.set_content(answer.second, "application/json");
        });
        ASSERT_TRUE(server->Start());
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        const std::string settings = R"({"autoSelectMediationType":99,"crossPromoFeedUrl":")" +
                                     server->Url("/mobile/android/crosspromo.json") + R"("})";
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json", settings).Ok());
    }
    void Register(Engine::Runtime& rt) override {
        Zentiq::SetServices({});
        Zentiq::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        Engine::DeviceOverrides o;
        o.appIdentifier = kThisApp;
        o.systemMemoryMB = 4096;
        Engine::Device::SetOverrides(o);
        Reachability::Set(NetworkReachability::ViaLocalNetwork);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        // The base teardown goes first, so the overrides and the server still stand while it runs.
        EngineFixture::TearDown();
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
        Reachability::Set(NetworkReachability::ViaLocalNetwork);
        server.reset();
    }
    void Launch() {
        Zentiq::ReInitStatic();
        Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
    }
    ZentiqCrossPromo* Promo() { return ZentiqCrossPromo::Current(); }
    // Quarter-second frames with a little wall-clock time each: the server answers in real time.
    // Notes the game's real time of each feed request, from its log line (one frame late at most).
    bool RunUntil(const std::function<bool()>& done, int frames, bool mustReach = true) {
        for (int k = 0; k <= frames; ++k) {
            // While a request is out, give the server the wall-clock time to answer
            // before the next frame, so a slow machine does not stretch game time.
            std::this_thread::sleep_for(std::chrono::milliseconds(
                Engine::WebRequests::Service().PendingCount() > 0 ? 50 : 1));
            // The game's real time of each feed request, as it was sent.
            while (requestTimes.size() < SentLines()) requestTimes.push_back(Engine::Time::RealTimeSinceStartAsDouble());
            // Tested after the request times are noted, and once more after the last step: 400
            // frames give up to 401 tests and 100 s of game time.
            if (done()) return true;
            if (k < frames) Step(1, 0.25f);
        }
        if (mustReach) ADD_FAILURE() << "not reached within " << frames << " frames";
        return false;
    }
    // As RunUntil, for a fixed number of frames.
    void RunFor(int frames) { RunUntil([] { return false; }, frames, false); }
    // Counts over the entire log at each call, so a download test must not clear the log: RunUntil
    // would then miss requests until the count caught up again.
    std::size_t SentLines() const {
        std::size_t n = 0;
        for (const auto& e : log.Entries()) {
            n += e.text.find(": Load CrossPromotion description file...") != std::string::npos ? 1 : 0;
        }
        return n;
    }
    Engine::Testing::TempFolder streaming;
    std::unique_ptr<Engine::Testing::TestHttpServer> server;
    std::mutex answerLock;
    std::vector<std::pair<int, std::string>> answers;
    std::atomic<int> requests{0};
    std::vector<double> requestTimes;
};

// After a failure the retry delay comes on top of a new 16-s wait: 5 + 16 = 21 s, then 10 + 16 =
// 26 s. The third request, at about 63 s, finds answers empty and gets the good feed.
TEST_F(CrossPromoDownloadTest, RequestsAt16SecondsThenAfterEachRetryDelay) {
    AllowErrors();  // the two failures' lines carry the time
    answers = {{500, "down"}, {500, "down"}};
    const double start = Engine::Time::RealTimeSinceStartAsDouble();
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Promo()->IsInitialized(); }, 400));
    ASSERT_EQ(requestTimes.size(), 3u);
    EXPECT_NEAR(requestTimes[0] - start, 16.0, 0.5);
    EXPECT_NEAR(requestTimes[1] - requestTimes[0], 21.0, 0.5);
    EXPECT_NEAR(requestTimes[2] - requestTimes[1], 26.0, 0.5);
    // Success does not set the index back: it still shows the two failures.
    EXPECT_EQ(Promo()->RetryIndex(), 2);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, ": Loading error: HTTP/1.1 500 Internal Server Error, try reload after 5 seconds"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, ", try reload after 10 seconds"));
    ASSERT_NE(Promo()->GetRandomAd(), nullptr);
    EXPECT_EQ(Promo()->GetRandomAd()->i, "com.makers.a");
    // Loaded: no further request in this run.
    RunFor(240);
    // 240 frames are 60 s, more than twice the longest gap above.
    EXPECT_EQ(requests.load(), 3);
}

TEST_F(CrossPromoDownloadTest, OfflineTheRequestWaitsForAStableConnection) {
    Reachability::Set(NetworkReachability::NotReachable);
    const double start = Engine::Time::RealTimeSinceStartAsDouble();
    Launch();
    RunUntil([&] { return Engine::Time::RealTimeSinceStartAsDouble() - start >= 30.0; }, 400);
    // 30 s is well past the 16 s at which a connected run sends its first request, so it is the
    // missing connection that holds it back.
    EXPECT_EQ(requests.load(), 0);
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, ": No internet connection. Waiting..."));
    Reachability::Set(NetworkReachability::ViaCarrier);
    const double back = Engine::Time::RealTimeSinceStartAsDouble();
    ASSERT_TRUE(RunUntil([&] { return Promo()->IsInitialized(); }, 400));
    ASSERT_EQ(requestTimes.size(), 1u);
    // The request comes some seconds after the return, not at once; the extra 0.5 s on the upper
    // bound is two frames.
    EXPECT_GE(requestTimes[0] - back, 8.0);
    EXPECT_LT(requestTimes[0] - back, 14.0 + 0.5);
}

TEST_F(CrossPromoDownloadTest, AFeedWithoutItsListIsNotRetried) {
    ExpectError("[ZentiqCrossPromo] Parser error: the feed has no \"a\" list");
    answers = {{200, R"({"vu":"https://cdn.example.com/"})"}};
    Launch();
    RunFor(400);  // 100 s
    // The download itself succeeded, so nothing is retried; three requests with their delays would
    // have fitted into these 100 s.
    EXPECT_EQ(requests.load(), 1);
    EXPECT_FALSE(Promo()->IsInitialized());
    EXPECT_EQ(Promo()->RetryIndex(), 0);
    EXPECT_EQ(Promo()->GetRandomAd(), nullptr);
}

TEST_F(CrossPromoDownloadTest, WithoutAFeedAddressNothingIsRequested) {
    // Settings without the address: the run promotes nothing and asks no one.
    ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json", R"({"autoSelectMediationType":99})").Ok());
    Launch();
    RunFor(120);
    // 30 s have passed, nearly twice the wait after which a request is sent when there is an
    // address.
    EXPECT_EQ(requests.load(), 0);
    EXPECT_FALSE(Promo()->IsInitialized());
}

}  // namespace
}  // namespace ZentiqSDK
