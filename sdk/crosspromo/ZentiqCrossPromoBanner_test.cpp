// The cross-promotion banner on the fake clock against a loopback https
// server for its videos: hidden until a pick, one download per video and
// the cache after it, what a download may never do (leave https or the
// allowed hosts, write outside the cache, keep an error page or an oversized
// body), the refresh in real time, the play icon's nudge in game time, the
// tap, the name's alignment and the video texture's size.
#include "sdk/crosspromo/ZentiqCrossPromoBanner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "content/sdk/CrossPromoBannerContent.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestFont.h"
#include "engine/testing/TestHttpServer.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/utils/RandomHelper.h"
#include "sdk/crosspromo/ZentiqVideoPlayerUI.h"
#include "sdk/standins/InstalledAppsStandIn.h"
#include "sdk/standins/VideoPlayerStandIn.h"
#include "sdk/zentiq/CacheManager.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

using Engine::LogLevel;
using Engine::NetworkReachability;
using Engine::Reachability;

constexpr const char* kThisApp = "com.makers.snake";

std::set<std::string> FilesUnder(const std::string& root) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) out.insert(it->path().string());
    }
    return out;
}

class CrossPromoBannerTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json",
                                      R"({"autoSelectMediationType":99,"crossPromoVideoHosts":["127.0.0.1"]})")
                        .Ok());
    }
    void Register(Engine::Runtime& rt) override {
        Zentiq::SetServices({});
        Zentiq::RegisterStartupHooks(rt);
        Content::RegisterCrossPromoBannerTemplate(nullptr);
    }
    void SetUp() override {
        if (!Engine::Testing::HasOpenssl()) GTEST_SKIP() << "no openssl";
        ASSERT_TRUE(Engine::Testing::TestCertificates::Make(certFolder.Path(), "le", "Let's Encrypt Test R3", certs));
        server = Engine::Testing::TestHttpServer::Https(certs);
        ASSERT_NE(server, nullptr);
        server->Server().Get(R"(/v/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            if (answerDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answerDelayMs.load()));
            std::lock_guard lock(answerLock);
            ++requests[req.path];
            ++requestCount;
            const auto it = answers.find(req.path);
            const std::pair<int, std::string> answer =
                it != answers.end() ? it->second : std::pair<int, std::string>{200, "video " + req.path};
            res.status = answer.first;
            res.set_content(answer.second, "video/mp4");
        });
        ASSERT_TRUE(server->Start());
        Engine::WebRequests::Service().SetCaBundle(certs.caPem);
        Engine::DeviceOverrides o;
        o.appIdentifier = kThisApp;
        o.systemMemoryMB = 4096;
        Engine::Device::SetOverrides(o);
        Reachability::Set(NetworkReachability::ViaLocalNetwork);
        StandIns::InstalledApps::Set(std::vector<std::string>{});
        Framework::Utils::RandomHelper::SetSeed(11);
        Engine::UrlOpener::ClearRecorded();
        // Made before the live count: texts and images draw with them, and they live for the process.
        Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        // The certificates are dated now; the game's clock reads an hour later.
        wallClock.Set(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count() +
                      3'600'000);
        Zentiq::ReInitStatic();
        Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true);
        canvas->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        if (!server) return;
        EngineFixture::TearDown();
        Engine::WebRequests::Service().SetCaBundle("");
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
        Reachability::Set(NetworkReachability::ViaLocalNetwork);
        StandIns::InstalledApps::Set(std::nullopt);
        InternalEvents::Clear();
        server.reset();
    }

    std::string VideoBase() const { return "https://127.0.0.1:" + std::to_string(server->Port()) + "/v/"; }
    // A feed of the given entries' names, videos and weights (no exclusions).
    void LoadFeed(const std::string& vu, const std::vector<std::tuple<std::string, std::string, int>>& entries) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& [name, video, weight] : entries) {
            a.push_back({{"i", "com.makers." + video}, {"n", name}, {"v", video}, {"w", weight}});
        }
        const nlohmann::json feed = {{"vu", vu}, {"a", a}};
        ASSERT_TRUE(ZentiqCrossPromo::Current()->LoadFeed(feed.dump()));
    }
    ZentiqCrossPromoBanner* MakeBanner() {
        Engine::SceneObject* o =
            Engine::Instantiate(Engine::Templates::Get(Content::CrossPromoBannerTemplate), canvas->GetTransform());
        return o->GetComponent<ZentiqCrossPromoBanner>();
    }
    // While a request is out, the server gets wall-clock time to answer before
    // the next frame, so a slow machine does not stretch game time.
    static void Breathe() {
        std::this_thread::sleep_for(
            std::chrono::milliseconds(Engine::WebRequests::Service().PendingCount() > 0 ? 50 : 1));
    }
    // Quarter-second frames with a little wall-clock time each: the server answers in real time.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        return StepUntil([&] {
            Breathe();
            return done();
        }, frames, 0.25f);
    }
    // As RunUntil, for a fixed number of frames.
    void RunFor(int frames) {
        for (int k = 0; k < frames; ++k) {
            Breathe();
            Step(1, 0.25f);
        }
    }
    std::size_t Lines(std::string_view part) const {
        std::size_t n = 0;
        for (const auto& e : log.Entries()) n += e.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(answerLock);
        return requests[path];
    }

    Engine::Testing::TempFolder streaming;
    Engine::Testing::TempFolder certFolder;
    Engine::Testing::TestCertificates certs;
    std::unique_ptr<Engine::Testing::TestHttpServer> server;
    std::mutex answerLock;
    std::map<std::string, std::pair<int, std::string>> answers;
    std::map<std::string, int> requests;
    std::atomic<int> requestCount{0};
    std::atomic<int> answerDelayMs{0};
    Engine::SceneObject* canvas = nullptr;
};

TEST_F(CrossPromoBannerTest, HiddenUntilItsVideoIsCachedThenEachVideoIsDownloadedOnce) {
    LoadFeed(VideoBase(), {{"Alpha", "a.mp4", 1}});
    ZentiqCrossPromoBanner* banner = MakeBanner();
    Engine::Ref<ZentiqCrossPromoBanner> ref(banner);
    EXPECT_EQ(banner->CanvasGroup()->alpha, 0.0f);
    EXPECT_FALSE(banner->CanvasGroup()->interactable);
    ASSERT_TRUE(RunUntil([&] { return banner->Loaded(); }, 400));
    EXPECT_EQ(banner->CanvasGroup()->alpha, 1.0f);
    EXPECT_TRUE(banner->CanvasGroup()->interactable);
    EXPECT_EQ(Requests("/v/a.mp4"), 1);
    const std::string url = VideoBase() + "a.mp4";
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, "Load video " + url));
    // The whole body went to the cache file, and the player plays that file.
    const Engine::FileReadResult cached = Engine::ReadFile(ZentiqCrossPromoBanner::CacheFilePath(url));
    ASSERT_TRUE(cached.Ok());
    EXPECT_EQ(std::string(cached.bytes.begin(), cached.bytes.end()), "video /v/a.mp4");
    auto* player = banner->GetSceneObject()->GetComponentInChildren<StandIns::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    RunUntil([&] { return player->IsPlaying(); }, 8);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->url, ZentiqCrossPromoBanner::CacheFilePath(url));

    // The refresh after 30 s of real time, even with the game frozen, and a tap: the cache serves both.
    Engine::Time::SetTimeScale(0.0f);
    RunFor(4);  // the start-up fetch, when the download beat it, comes from the cache too
    const std::size_t fromCache = Lines("Load video from cache: " + url);
    RunFor(125);  // 31.25 s
    EXPECT_EQ(Lines("Load video from cache: " + url), fromCache + 1);
    std::string clicked;
    InternalEvents::onCrossPromoBannerClick = [&](const std::string& name) { clicked = name; };
    banner->OnClick();
    EXPECT_EQ(clicked, "Alpha");
    ASSERT_FALSE(Engine::UrlOpener::Recorded().empty());
    EXPECT_EQ(Engine::UrlOpener::Recorded().back().url, "market://details?id=com.makers.a.mp4");
    EXPECT_EQ(Lines("Load video from cache: " + url), fromCache + 2);
    EXPECT_EQ(Requests("/v/a.mp4"), 1);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(ref);
}

TEST_F(CrossPromoBannerTest, WithNothingToPromoteTheBannerRemovesItself) {
    // Only the running app and a zero weight: no pick.
    const nlohmann::json feed = {{"vu", VideoBase()},
                                 {"a", {{{"i", kThisApp}, {"n", "Me"}, {"v", "me.mp4"}, {"w", 5}},
                                        {{"i", "com.makers.zero"}, {"n", "Zero"}, {"v", "zero.mp4"}, {"w", 0}}}}};
    ASSERT_TRUE(ZentiqCrossPromo::Current()->LoadFeed(feed.dump()));
    Engine::Ref<ZentiqCrossPromoBanner> banner(MakeBanner());
    RunUntil([&] { return !banner; }, 8);
    EXPECT_FALSE(banner);
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, ": No ads. CrossPromo banner destroyed"));
    EXPECT_EQ(requestCount.load(), 0);
}

// Whatever the feed says, a download is https from an allowed host into one
// file of the cache, or nothing at all.
TEST_F(CrossPromoBannerTest, HostileVideoAddressesMakeNoRequestAndNoFile) {
    AllowErrors();  // each refusal is a logged load error
    const std::string port = std::to_string(server->Port());
    const struct {
        const char* what;
        std::string vu;
        std::string v;
    } cases[] = {
        {"climbing out", VideoBase(), "../../x"},
        {"escaped climb", VideoBase(), "%2e%2e/x"},
        {"an address as the name", VideoBase(), "http://127.0.0.1:" + port + "/v/x.mp4"},
        {"a backslash", VideoBase(), "..\\x"},
        {"rooted", VideoBase(), "/etc/x"},
        {"plain http base", "http://127.0.0.1:" + port + "/v/", "x.mp4"},
        {"loopback by another name", "https://localhost:" + port + "/v/", "x.mp4"},
        {"a local path as the base", "/tmp/", "x.mp4"},
        {"file base", "file:///tmp/", "x.mp4"},
    };
    // The data folder is the game's own (prefs, analytics); nothing else may change.
    const auto Snapshot = [&] {
        std::set<std::string> all = FilesUnder(TempDir() + "/cache");
        all.merge(FilesUnder(TempDir() + "/assets"));
        all.merge(FilesUnder(streaming.Path()));
        return all;
    };
    const std::set<std::string> before = Snapshot();
    for (const auto& c : cases) {
        log.Clear();
        LoadFeed(c.vu, {{"Evil", c.v, 5}});
        Engine::Ref<ZentiqCrossPromoBanner> banner(MakeBanner());
        RunFor(8);
        EXPECT_EQ(requestCount.load(), 0) << c.what;
        if (banner) {
            EXPECT_FALSE(banner->Loaded()) << c.what;
            EXPECT_FALSE(banner->Refreshing()) << c.what;
            EXPECT_EQ(banner->CanvasGroup()->alpha, 0.0f) << c.what;
            EXPECT_TRUE(log.HasContaining(LogLevel::Error, ": File load error.\n")) << c.what;
            Engine::Destroy(banner->GetSceneObject());
        }
        Step();
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
}

TEST_F(CrossPromoBannerTest, ErrorPagesAndOversizedBodiesNeverReachTheCache) {
    AllowErrors();
    answers["/v/gone.mp4"] = {404, "<html>not here</html>"};
    answers["/v/huge.mp4"] = {200, std::string(ZentiqCrossPromo::kMaxVideoBytes + 1, 'x')};
    for (const char* video : {"gone.mp4", "huge.mp4"}) {
        log.Clear();
        LoadFeed(VideoBase(), {{"Broken", video, 1}});
        const std::string path = std::string("/v/") + video;
        Engine::Ref<ZentiqCrossPromoBanner> banner(MakeBanner());
        ASSERT_TRUE(RunUntil([&] { return Lines(": File load error.\n") > 0 && !banner->Refreshing(); }, 200))
            << video;
        // The first frame's fetch may fail before the start-up one: both try.
        RunFor(8);
        const int tried = Requests(path);
        EXPECT_GE(tried, 1) << video;
        EXPECT_FALSE(banner->Loaded()) << video;
        EXPECT_EQ(banner->CanvasGroup()->alpha, 0.0f) << video;
        EXPECT_FALSE(CacheManager::IsFileExist(VideoBase() + video)) << video;
        // Nothing half-written stays beside the cache either.
        EXPECT_TRUE(FilesUnder(CacheManager::Path()).empty()) << video;
        // The next refresh tries again.
        EXPECT_TRUE(RunUntil([&] { return Requests(path) > tried; }, 140)) << video;
        Engine::Destroy(banner->GetSceneObject());
        Step();
    }
}

TEST_F(CrossPromoBannerTest, OfflineTheFetchWaitsForTheConnectionAndFiveSeconds) {
    Reachability::Set(NetworkReachability::NotReachable);
    LoadFeed(VideoBase(), {{"Alpha", "a.mp4", 1}});
    ZentiqCrossPromoBanner* banner = MakeBanner();
    RunFor(20);  // 5 s: the feed's own start-up is still waiting
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, ": No internet connection. Waiting..."));
    EXPECT_EQ(requestCount.load(), 0);
    Reachability::Set(NetworkReachability::ViaCarrier);
    const double back = Engine::Time::RealTimeSinceStartAsDouble();
    // The fetch itself, not the server's view of it: frames pass fast against the wall clock.
    ASSERT_TRUE(RunUntil([&] { return Lines(": Load video ") > 0; }, 60));
    const double waited = Engine::Time::RealTimeSinceStartAsDouble() - back;
    EXPECT_GE(waited, 5.0);
    EXPECT_LT(waited, 6.5);
    ASSERT_TRUE(RunUntil([&] { return banner->Loaded(); }, 400));
    EXPECT_EQ(Requests("/v/a.mp4"), 1);
}

TEST_F(CrossPromoBannerTest, ThePlayIconIsNudgedEveryThreeAndAHalfGameSeconds) {
    LoadFeed(VideoBase(), {{"Alpha", "a.mp4", 1}});
    ZentiqCrossPromoBanner* banner = MakeBanner();
    Engine::RectTransform* icon = banner->_playButtonIcon.Get();
    ASSERT_NE(icon, nullptr);
    const Engine::Vector2 rest = icon->AnchoredPosition();
    // Frozen game time: no nudge however long.
    Engine::Time::SetTimeScale(0.0f);
    for (int k = 0; k < 80; ++k) {
        Step(1, 0.25f);
        ASSERT_EQ(icon->AnchoredPosition().x, rest.x) << "frame " << k;
    }
    Engine::Time::SetTimeScale(1.0f);
    // First nudge between 3.5 and 4 s; only along x; back at rest when it ends.
    float firstMove = -1.0f;
    for (int k = 0; k < 60 * 5; ++k) {
        Step(1, 1.0f / 60.0f);
        const Engine::Vector2 p = icon->AnchoredPosition();
        ASSERT_EQ(p.y, rest.y);
        if (firstMove < 0.0f && p.x != rest.x) firstMove = static_cast<float>(k + 1) / 60.0f;
    }
    EXPECT_GE(firstMove, 3.5f - 0.02f);
    EXPECT_LE(firstMove, 3.5f + 0.1f);
    EXPECT_EQ(icon->AnchoredPosition().x, rest.x);
}

TEST_F(CrossPromoBannerTest, AWrappingNameIsCentredAndNamesStayPlainText) {
    const struct {
        const char* name;
        Engine::TextAnchor alignment;
    } cases[] = {
        {"Alpha", Engine::TextAnchor::MiddleLeft},
        {"<b>Bold</b>", Engine::TextAnchor::MiddleLeft},
        {"A very long name of an app that wraps", Engine::TextAnchor::MiddleCenter},
    };
    for (const auto& c : cases) {
        LoadFeed(VideoBase(), {{c.name, "a.mp4", 1}});
        ZentiqCrossPromoBanner* banner = MakeBanner();
        ASSERT_TRUE(RunUntil([&] { return banner->Loaded(); }, 80)) << c.name;
        Engine::Text* name = banner->_name.Get();
        EXPECT_EQ(name->GetText(), c.name);
        EXPECT_EQ(name->GetAlignment(), c.alignment) << c.name << " lines " << name->LineCount();
        // Tags are characters like any other.
        name->ForceMeshUpdate();
        std::size_t visible = 0;
        for (char ch : std::string(c.name)) visible += ch != ' ' ? 1 : 0;
        EXPECT_EQ(name->Characters().size(), visible) << c.name;
        Engine::Destroy(banner->GetSceneObject());
        Step();
    }
}

TEST_F(CrossPromoBannerTest, TheVideoTextureIsTheViewsSizeTimesTheBannersScaleInWholePixels) {
    LoadFeed(VideoBase(), {{"Alpha", "a.mp4", 1}});
    ZentiqCrossPromoBanner* banner = MakeBanner();
    banner->GetSceneObject()->GetTransform()->SetLocalScale({0.55f, 0.755f, 1.0f});
    ASSERT_TRUE(RunUntil([&] { return banner->Loaded(); }, 400));
    ZentiqVideoPlayerUI* view = banner->_videoPlayer.Get();
    ASSERT_NE(view->RenderTarget(), nullptr);
    // 320 x 0.55 = 176, 180 x 0.755 = 135.9.
    EXPECT_EQ(view->RenderTarget()->Width(), 176);
    EXPECT_EQ(view->RenderTarget()->Height(), 135);
    // Hidden, the view lets its texture go.
    view->GetSceneObject()->SetActive(false);
    EXPECT_EQ(view->RenderTarget(), nullptr);
}

TEST_F(CrossPromoBannerTest, ShowBeforeTheContentWaitsForItAndHideCancels) {
    answerDelayMs = 100;
    LoadFeed(VideoBase(), {{"Alpha", "a.mp4", 1}});
    const struct {
        bool autoShow;
        bool show;
        bool hide;
        float alpha;
    } cases[] = {{false, false, false, 0.0f}, {false, true, false, 1.0f}, {true, false, true, 0.0f}};
    for (const auto& c : cases) {
        ZentiqCrossPromoBanner* banner = MakeBanner();  // enabled: the feed is there, the fetch starts
        Engine::SceneObject* o = banner->GetSceneObject();
        banner->_autoShowWhenLoaded = c.autoShow;
        Step(2);  // its first frame, and the wait for the feed seen through
        if (c.show) banner->Show();
        if (c.hide) banner->Hide();
        ASSERT_TRUE(RunUntil([&] { return banner->Loaded(); }, 400));
        EXPECT_EQ(banner->CanvasGroup()->alpha, c.alpha) << c.autoShow << c.show << c.hide;
        Engine::Destroy(o);
        Step();
        std::filesystem::remove_all(CacheManager::Path());
    }
}

}  // namespace
}  // namespace ZentiqSDK
