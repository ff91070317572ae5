// The SDK's cost per frame once warm (its object, the connectivity watch,
// the main-thread queue and the analytics stand-in, after start-up and
// consent), as a share of a 16.67 ms frame, with the allocations it makes;
// the same with the adverts running (the AdMob mediation over the ad
// network stand-in, three loaded units and a banner on screen); and one
// tracked event against a plain fwrite + fflush of the same line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "sdk/SdkStartup.h"
#include "sdk/ads/ZentiqAdvert.h"
#include "sdk/analytics/ZentiqAnalytics.h"
#include "sdk/zentiq/Zentiq.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Start-up: one frame and 0.2 s, consent granted from the store, analytics
// started; then a few connectivity passes.
constexpr int kStartFrames = 180;
constexpr int kWarmFrames = 240;

// One folder for the process: the preferences store binds to the first one.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "sa-sdk-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::filesystem::create_directories(pattern + "/data");
        std::filesystem::create_directories(pattern + "/assets/settings");
        (void)Engine::WriteText(pattern + "/assets/settings/ZentiqSettings.json",
                                R"({"autoSelectMediationType":98,"enableCrossPromo":false})");
        (void)Engine::WriteText(pattern + "/assets/settings/Analytics.json", R"({"remoteConfigDelaySeconds":0})");
        // Removed at exit, after the string itself is gone: a copy that is never freed.
        static const std::string* const removeAtExit = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*removeAtExit, ec);
        });
        return pattern;
    }();
    return folder;
}

// The adverts' settings: the AdMob mediation with three units, over the
// stand-in network answering on the next frame.
const std::string& AdsAssets() {
    static const std::string folder = [] {
        const std::string f = Folder() + "/assets-ads";
        std::filesystem::create_directories(f + "/settings");
        (void)Engine::WriteText(f + "/settings/ZentiqSettings.json",
                                R"({"autoSelectMediationType":2,"enableCrossPromo":false,"adMobMediation":)"
                                R"({"androidAdUnits":{"bannerAdUnit":"bench-banner",)"
                                R"("interstitialAdUnit":"bench-interstitial","rewardedVideoAdUnit":"bench-rewarded"}}})");
        (void)Engine::WriteText(f + "/settings/Analytics.json", R"({"remoteConfigDelaySeconds":0})");
        (void)Engine::WriteText(f + "/settings/AdNetwork.json", R"({"deterministic":true})");
        return f;
    }();
    return folder;
}

struct SdkRun {
    Engine::RuntimeOptions options;
    std::unique_ptr<Engine::Runtime> runtime;

    explicit SdkRun(bool withSdk, bool withAds = false) {
        options.firstScene = "Bench/Sdk";
        options.persistentDataPath = Folder() + "/data";
        options.temporaryCachePath = Folder() + "/data";
        options.streamingAssetsPath = withAds ? AdsAssets() : Folder() + "/assets";
        Engine::Device::SetOverrides([] {
            Engine::DeviceOverrides o;
            o.systemMemoryMB = 4096;
            return o;
        }());
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        runtime = std::make_unique<Engine::Runtime>(options);
        Engine::SceneManager::Register("Bench/Sdk", [](Engine::Scene&) {});
        Sdk::RegisterStartupHooks(*runtime);
        runtime->Start();
        if (withSdk) {
            // Consent from an earlier launch: granted at once, analytics starts.
            Engine::Preferences::Shared().SetInt("Zentiq.ConsentGiven", 1);
            Engine::SceneObject::Create("Zentiq")->AddComponent<ZentiqSDK::Zentiq>();
        }
        for (int i = 0; i < kStartFrames; ++i) runtime->Step(kFrameSeconds);
        if (withAds) {
            if (ZentiqSDK::ZentiqAdvert* ads = ZentiqSDK::ZentiqAdvert::Current()) {
                ads->ShowBanner(ZentiqSDK::BannerAdPosition::Bottom, nullptr);
            }
        }
        for (int i = 0; i < kWarmFrames; ++i) runtime->Step(kFrameSeconds);
    }
    // Banner, interstitial and rewarded loaded, the banner shown.
    static bool AdsReady() {
        ZentiqSDK::ZentiqAdvert* ads = ZentiqSDK::ZentiqAdvert::Current();
        return ads != nullptr && ads->BannerShown() && ads->IsInterstitialAvailable() &&
               ads->IsRewardedVideoAvailable("");
    }
    ~SdkRun() { runtime->RequestQuit(); }
};

struct Frame {
    double seconds = 0.0;
    double allocationsPerFrame = 0.0;
};

Frame MeasureFrame(benchmark::State& state, bool withSdk, bool withAds = false) {
    SdkRun run(withSdk, withAds);
    if (withSdk && !static_cast<ZentiqSDK::ZentiqAnalytics*>(ZentiqSDK::Zentiq::Analytics())->IsInitialized()) {
        state.SkipWithError("analytics did not start");
    }
    if (withAds && !SdkRun::AdsReady()) state.SkipWithError("the adverts did not load");
    double total = 0.0;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Engine::Testing::AllocationScope scope;
        const auto start = std::chrono::steady_clock::now();
        run.runtime->Step(kFrameSeconds);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Allocations();
        ++frames;
    }
    if (frames == 0) return {};
    return {total / static_cast<double>(frames), static_cast<double>(allocations) / static_cast<double>(frames)};
}

Frame g_baseline;

void BM_FrameWithoutSdk(benchmark::State& state) {
    g_baseline = MeasureFrame(state, false);
    state.counters["frame_us"] = g_baseline.seconds * 1e6;
    state.counters["allocations_per_frame"] = g_baseline.allocationsPerFrame;
}
BENCHMARK(BM_FrameWithoutSdk);

void BM_WarmSdkFrame(benchmark::State& state) {
    const Frame withSdk = MeasureFrame(state, true);
    const double cost = withSdk.seconds > g_baseline.seconds ? withSdk.seconds - g_baseline.seconds : 0.0;
    state.counters["frame_us"] = withSdk.seconds * 1e6;
    state.counters["sdk_us_per_frame"] = cost * 1e6;
    state.counters["share_of_16_67ms_frame"] = cost / static_cast<double>(kFrameSeconds);
    // The SDK's own allocations: the frame's less the bare frame's.
    state.counters["sdk_allocations_per_frame"] = withSdk.allocationsPerFrame - g_baseline.allocationsPerFrame;
}
BENCHMARK(BM_WarmSdkFrame);

void BM_WarmFrameWithLoadedAdverts(benchmark::State& state) {
    const Frame withAds = MeasureFrame(state, true, true);
    const double cost = withAds.seconds > g_baseline.seconds ? withAds.seconds - g_baseline.seconds : 0.0;
    state.counters["frame_us"] = withAds.seconds * 1e6;
    state.counters["sdk_and_adverts_us_per_frame"] = cost * 1e6;
    state.counters["share_of_16_67ms_frame"] = cost / static_cast<double>(kFrameSeconds);
    // Expected 0: idle loaded units and a shown banner allocate nothing per frame.
    state.counters["sdk_allocations_per_frame"] = withAds.allocationsPerFrame - g_baseline.allocationsPerFrame;
}
BENCHMARK(BM_WarmFrameWithLoadedAdverts);

// A line as the stand-in writes it.
const std::string kLine =
    R"({"ts_real":12.5,"seq":1234,"kind":"design","name":"bench_event","fields":{"value":1},"dim3":""})"
    "\n";

double g_fwriteSeconds = 0.0;

void BM_PlainFwriteOfTheLine(benchmark::State& state) {
    const std::string path = Folder() + "/data/plain.jsonl";
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (f == nullptr) {
        state.SkipWithError("cannot open the file");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    std::int64_t n = 0;
    for (auto _ : state) {
        std::fwrite(kLine.data(), 1, kLine.size(), f);
        std::fflush(f);
        ++n;
    }
    g_fwriteSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(n > 0 ? n : 1);
    std::fclose(f);
}
BENCHMARK(BM_PlainFwriteOfTheLine);

void BM_TrackedEvent(benchmark::State& state) {
    SdkRun run(true);
    auto* analytics = static_cast<ZentiqSDK::ZentiqAnalytics*>(ZentiqSDK::Zentiq::Analytics());
    if (!analytics->IsInitialized()) {
        state.SkipWithError("analytics did not start");
        return;
    }
    const std::string name = "bench event";
    const auto start = std::chrono::steady_clock::now();
    std::int64_t n = 0;
    for (auto _ : state) {
        analytics->Track_CustomEvent(name, 1.0f);
        ++n;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(n > 0 ? n : 1);
    state.counters["ratio_to_plain_fwrite"] = g_fwriteSeconds > 0.0 ? seconds / g_fwriteSeconds : 0.0;
}
BENCHMARK(BM_TrackedEvent);

}  // namespace
