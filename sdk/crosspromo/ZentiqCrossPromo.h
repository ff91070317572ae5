#pragma once
// Cross-promotion: once per run, a small JSON feed of the makers' other apps
// (name, store id, weight, promotional video), and a weighted random pick of
// one of them for each banner that asks. The running app, installed apps and
// apps the feed excludes for the running app are never picked.
//
// The feed is outside input. Its weights are summed in 64 bits, each clamped
// to kMaxWeight, so no feed can overflow the draw; an entry whose video name
// is not one plain file name (empty, "..", "%", "\", ":" or a leading "/") is
// skipped with a warning, so no feed can point a download or a cache file
// elsewhere. Videos come only over https from the hosts that the settings list.
//
//   feed  {"vu":"https://cdn.example.com/v/","a":[{"i":"com.a","n":"A","v":"a.mp4","w":3,"s":[]}],"s":[]}
//   pick  weights 1, 0, 3: a draw of 0 takes the first, 1..3 the third
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/time/Routine.h"
#include "sdk/zentiq/SdkServices.h"

namespace ZentiqSDK {

class ZentiqCrossPromoBanner;

class ZentiqCrossPromo final : public IZentiqCrossPromo {
public:
    static constexpr float kRetryDelays[5] = {5.0f, 10.0f, 20.0f, 30.0f, 40.0f};
    // Real seconds before each feed request.
    static constexpr float kStartDelay = 16.0f;
    // The connection must have stayed up this long (a random share of it) before the request.
    static constexpr float kStableConnectionMin = 8.0f;
    static constexpr float kStableConnectionMax = 14.0f;
    static constexpr std::int64_t kMaxWeight = 1'000'000;
    static constexpr std::size_t kMaxFeedBytes = 1024u * 1024u;
    static constexpr std::size_t kMaxVideoBytes = 20u * 1024u * 1024u;
    static constexpr const char* kStoreUrlFormat = "market://details?id={0}";

    class CrossPromoData {
    public:
        struct AdEntry {
            std::string i;  // the promoted app's store id
            std::string n;  // its display name (plain text)
            std::string v;  // its video file, appended to the feed's "vu"
            int w = 0;      // weight; 0 or less: never picked
            std::vector<std::string> s;  // apps in which this entry is not promoted
            // Filled here, not read: the store page, and the video's address at each pick.
            std::string adUrl;
            std::string videoFileUrl;
            SA_JSON_FIELDS(AdEntry, i, n, v, w, s)
        };

        std::string vu;
        std::optional<std::vector<AdEntry>> a;  // a feed without it is refused
        std::vector<std::string> s;             // apps in which nothing is promoted

        // Null when nothing may be promoted in currentAppId. The candidates
        // are chosen at the first call and kept for the life of this feed.
        AdEntry* GetWeightedRandomAd(const std::string& currentAppId);
        // The same with the draw given: r in [0, total weight).
        AdEntry* PickWithDraw(const std::string& currentAppId, std::int64_t r);
        bool IsCurrentAppId(const AdEntry& entry) const;
        static bool IsAppInstalled(const AdEntry& entry);
        // A video name that stays one file name below "vu".
        static bool IsPlainVideoName(std::string_view v);
        // The candidates' weights, clamped, summed; builds the candidates.
        std::int64_t TotalWeight(const std::string& currentAppId);
        // Indices into `a`, in feed order; empty before the first pick.
        const std::vector<std::size_t>& Candidates() const { return _selectFrom; }

        SA_JSON_FIELDS(CrossPromoData, vu, a, s)

    private:
        void BuildCandidates(const std::string& currentAppId);
        std::vector<std::size_t> _selectFrom;
        bool _built = false;
    };
    using AdEntry = CrossPromoData::AdEntry;

    ZentiqCrossPromo() = default;

    // The service behind Zentiq::CrossPromo(), or null when another one serves.
    static ZentiqCrossPromo* Current();

    Engine::Routine Init() override;
    bool IsInitialized() const { return _isInitialized; }
    // Null while no feed is loaded or nothing may be promoted here. The
    // entry lives as long as this service's feed.
    const AdEntry* GetRandomAd();
    static std::string GetStoreUrl(std::string_view id);
    static std::string GetCurrentAppId();
    // "" when a video may be downloaded from this address, else why not.
    static std::string VideoAddressRefusal(std::string_view url);

    // Parses a feed as a download would: true and the feed kept, or false
    // with "[ZentiqCrossPromo] Parser error: ..." logged. Tests and the fuzz
    // target feed it directly.
    bool LoadFeed(std::string_view text);
    const std::optional<CrossPromoData>& AdsData() const { return _adsData; }
    int RetryIndex() const { return _retryIndex; }

    static void Log(std::string_view s);
    static void LogE(std::string_view s);

    // The enabled banners (each adds and removes itself).
    static void AddActiveBanner(ZentiqCrossPromoBanner* banner);
    static void RemoveActiveBanner(ZentiqCrossPromoBanner* banner);
    static std::vector<ZentiqCrossPromoBanner*> ActiveBanners();
    static void HideAllBanners();
    static void DestroyAllBanners();

private:
    int _retryIndex = 0;
    bool _isInitialized = false;
    std::optional<CrossPromoData> _adsData;
};

}  // namespace ZentiqSDK
