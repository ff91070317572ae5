/*
 * Fetches a JSON feed of apps to promote and picks one of them by weight for a banner to show.
 * Init waits, downloads the feed and passes its text to LoadFeed, which replaces the held data
 * only when the text can be read and has a list; after a failed download Init schedules itself
 * again. A pick runs from GetRandomAd through GetWeightedRandomAd to PickWithDraw, over a
 * candidate list that is built once for each loaded feed. The active banners are kept in one list
 * for the whole process, not in the service object.
 */
#include "sdk/crosspromo/ZentiqCrossPromo.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/time/Time.h"
#include "framework/utils/RandomHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "sdk/crosspromo/ZentiqCrossPromoBanner.h"
#include "sdk/standins/InstalledAppsStandIn.h"
#include "sdk/zentiq/CacheManager.h"
#include "sdk/zentiq/DeviceSupport.h"
#include "sdk/zentiq/InternetChecker.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Sums are kept in 64 bits and each weight is capped, so a long list of huge weights cannot
// overflow the total.
std::int64_t ClampedWeight(int w) { return std::min<std::int64_t>(w, ZentiqCrossPromo::kMaxWeight); }

// r uniform in [0, total), from the game's generator (seeded runs repeat).
std::int64_t Draw(std::int64_t total) {
    using Framework::Utils::RandomHelper;
    // A total that fits an int takes one draw. A larger one joins two 32-bit draws into 64 bits
    // and takes the remainder, so the total must not be zero.
    if (total <= 0x7fffffff) return RandomHelper::Int(static_cast<int>(total));
    const std::uint64_t wide = (static_cast<std::uint64_t>(RandomHelper::UInt()) << 32) | RandomHelper::UInt();
    return static_cast<std::int64_t>(wide % static_cast<std::uint64_t>(total));
}

std::vector<Engine::Ref<ZentiqCrossPromoBanner>>& Banners() {
    // Allocated once and not freed, so no destructor of this list runs while the process exits.
    static auto* banners = new std::vector<Engine::Ref<ZentiqCrossPromoBanner>>();
    return *banners;
}

std::string LogLine(std::string_view s) {
    return Engine::Format("[ZentiqCrossPromo] {0}: {1}", Engine::Time::RealTimeSinceStart(), std::string(s));
}

}  // namespace

// ---- the feed ----

bool ZentiqCrossPromo::CrossPromoData::IsPlainVideoName(std::string_view v) {
    // The name is appended to the feed's base address, so anything that could lead elsewhere is
    // refused: "promo.mp4" passes, "../promo.mp4" and "a%2fb.mp4" do not.
    if (v.empty() || v.front() == '/') return false;
    for (std::string_view bad : {"..", "%", "\\", ":"}) {
        if (v.find(bad) != std::string_view::npos) return false;
    }
    return true;
}

bool ZentiqCrossPromo::CrossPromoData::IsCurrentAppId(const AdEntry& entry) const {
    return entry.i == GetCurrentAppId();
}

bool ZentiqCrossPromo::CrossPromoData::IsAppInstalled(const AdEntry& entry) {
    try {
        return StandIns::InstalledApps::HasLaunchEntry(entry.i);
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string("[CrossPromoAd] exception ") + e.what());
        // When the lookup fails the app counts as not installed, so its entry can still be picked.
        return false;
    }
}

void ZentiqCrossPromo::CrossPromoData::BuildCandidates(const std::string& currentAppId) {
    // Set before anything else, so a feed without any candidate also counts as built and is not
    // searched again on each pick.
    _built = true;
    _selectFrom.clear();
    if (!a) return;
    for (std::size_t k = 0; k < a->size(); ++k) {
        const AdEntry& e = (*a)[k];
        if (IsCurrentAppId(e) || IsAppInstalled(e) || e.w <= 0 || Contains(e.s, currentAppId)) continue;
        if (!IsPlainVideoName(e.v)) {
            Engine::Log::Warning("[ZentiqCrossPromo] Entry \"" + e.i +
                                 "\" skipped: its video is not one plain file name");
            continue;
        }
        // Indexes are kept rather than pointers, so they hold wherever the data object is moved.
        _selectFrom.push_back(k);
    }
}

std::int64_t ZentiqCrossPromo::CrossPromoData::TotalWeight(const std::string& currentAppId) {
    if (!_built) BuildCandidates(currentAppId);
    std::int64_t total = 0;
    for (std::size_t k : _selectFrom) total += ClampedWeight((*a)[k].w);
    return total;
}

ZentiqCrossPromo::AdEntry* ZentiqCrossPromo::CrossPromoData::PickWithDraw(const std::string& currentAppId,
                                                                         std::int64_t r) {
    if (Contains(s, currentAppId)) return nullptr;
    if (!_built) BuildCandidates(currentAppId);
    // Walks the running sum until it passes r. With weights 2, 3 and 5, r = 4 gives the sums 2 and
    // 5 and picks the second entry; r = 10, the total, picks none. The weights must be clamped
    // just as in TotalWeight, or draw and sum no longer match.
    std::int64_t sum = 0;
    for (std::size_t k : _selectFrom) {
        AdEntry& e = (*a)[k];
        sum += ClampedWeight(e.w);
        if (sum > r) {
            e.videoFileUrl = vu + e.v;
            return &e;
        }
    }
    return nullptr;
}

ZentiqCrossPromo::AdEntry* ZentiqCrossPromo::CrossPromoData::GetWeightedRandomAd(const std::string& currentAppId) {
    // This list belongs to the feed and turns off every pick for the apps in it, while the list of
    // an entry only removes that entry.
    if (Contains(s, currentAppId)) return nullptr;
    const std::int64_t total = TotalWeight(currentAppId);
    // Without candidates the total is 0, and Draw needs a positive one.
    if (total <= 0) return nullptr;
    return PickWithDraw(currentAppId, Draw(total));
}

// ---- the service ----

ZentiqCrossPromo* ZentiqCrossPromo::Current() { return dynamic_cast<ZentiqCrossPromo*>(Zentiq::CrossPromo()); }

std::string ZentiqCrossPromo::GetStoreUrl(std::string_view id) {
    return Engine::Format(kStoreUrlFormat, Engine::Url::Escape(id));
}

std::string ZentiqCrossPromo::GetCurrentAppId() { return Engine::Device::AppIdentifier(); }

// Returns the reason for refusing the address, or an empty string when it is accepted. The host
// must equal an entry of the settings' list; without settings no host is accepted.
std::string ZentiqCrossPromo::VideoAddressRefusal(std::string_view url) {
    const std::optional<Engine::UrlParts> parts = Engine::Url::Parse(url);
    if (!parts || !parts->hasAuthority || parts->host.empty()) return "not an address";
    if (parts->scheme != "https") return "only https is allowed";
    if (!parts->userInfo.empty()) return "an address with user information";
    const ZentiqSettings* settings = Zentiq::Settings();
    if (settings == nullptr || !Contains(settings->crossPromoVideoHosts, parts->host)) {
        return "host " + parts->host + " is not an allowed video host";
    }
    return {};
}

// The result points into the held feed, so it must not be used after another feed has been loaded.
// Null means there is nothing to show.
const ZentiqCrossPromo::AdEntry* ZentiqCrossPromo::GetRandomAd() {
    if (!_adsData) return nullptr;
    try {
        return _adsData->GetWeightedRandomAd(GetCurrentAppId());
    } catch (const std::exception& e) {
        Log(std::string("GetRandomAd exception ") + e.what());
        return nullptr;
    }
}

bool ZentiqCrossPromo::LoadFeed(std::string_view text) {
    // Parsing goes into a local object, so a feed that is refused leaves the one already held
    // untouched.
    CrossPromoData data;
    const Engine::Json::ReadResult r = Engine::Json::ReadOver(text, data);
    std::string error;
    if (r.Failed()) {
        error = r.error;
    } else if (!data.a) {
        error = "the feed has no \"a\" list";
    }
    if (!error.empty()) {
        Engine::Log::Error("[ZentiqCrossPromo] Parser error: " + error);
        return false;
    }
    // A wrongly typed value keeps its default; the rest of the feed still serves.
    if (!r.Ok()) Engine::Log::Warning("[ZentiqCrossPromo] " + r.Describe());
    for (AdEntry& e : *data.a) e.adUrl = GetStoreUrl(e.i);
    // Taken before the move, because the list is no longer there to count afterwards.
    const std::size_t count = data.a->size();
    _adsData = std::move(data);
    Log(Engine::Format("Loaded {0} items", static_cast<int>(count)));
    _isInitialized = true;
    return true;
}

Engine::Routine ZentiqCrossPromo::Init() {
    if (_isInitialized) co_return;
    co_yield Engine::WaitRealSeconds{kStartDelay};
    CacheManager::CreateCacheIfNoExist();
    if (!InternetChecker::HasInternetConnection()) {
        Log("No internet connection. Waiting...");
        co_yield InternetChecker::WaitUntilNoInetConnection(kStableConnectionMin, kStableConnectionMax);
    }
    const ZentiqSettings* settings = Zentiq::Settings();
    const std::string url = settings != nullptr ? settings->crossPromoFeedUrl : std::string();
    if (url.empty()) {
        Log("No feed address is set: nothing to promote");
        // Ends without a retry and without marking the service initialised.
        co_return;
    }
    Log("Load CrossPromotion description file...");
    Engine::WebRequestOptions options;
    options.maxResponseBytes = kMaxFeedBytes;
    // Plain http has no certificate to check (loopback servers of tests and tools).
    if (url.rfind("https://", 0) == 0) {
        options.certificateHook = [](std::span<const std::uint8_t> der) {
            return LetsEncryptCertificateHandler::ValidateCertificate(der);
        };
    }
    Engine::WebRequest request = Engine::WebRequests::Send(url, options);
    co_yield request.Operation();
    if (!request.Error().empty()) {
        // The index stops at 4, so the fifth failure and those after it share the last delay.
        const float delay = kRetryDelays[std::min(_retryIndex, 4)];
        ++_retryIndex;
        LogE(Engine::Format("Loading error: {0}, try reload after {1} seconds", request.Error(), delay));
        request.Release();
        if (Zentiq* z = Zentiq::Instance()) {
            // The retry is a new run of Init that holds this object's pointer, so the service has
            // to outlive the delay. Without an SDK instance there is no retry.
            z->RunRoutineAfterSeconds([this] { return Init(); }, delay);
        }
        co_return;
    }
    // The text is copied out before the request is released. A feed that LoadFeed then refuses is
    // not fetched again from here.
    const std::string text = request.Text();
    request.Release();
    LoadFeed(text);
}

// ---- the banners ----

void ZentiqCrossPromo::AddActiveBanner(ZentiqCrossPromoBanner* banner) {
    // Removing first keeps a banner from being listed twice, and it also clears out references to
    // banners that no longer exist.
    RemoveActiveBanner(banner);
    Banners().emplace_back(banner);
}

void ZentiqCrossPromo::RemoveActiveBanner(ZentiqCrossPromoBanner* banner) {
    std::erase_if(Banners(), [banner](const Engine::Ref<ZentiqCrossPromoBanner>& b) {
        return !b || b.Get() == banner;
    });
}

// Returns a separate list, so hiding or destroying a banner may change the shared one while a
// caller is still looping.
std::vector<ZentiqCrossPromoBanner*> ZentiqCrossPromo::ActiveBanners() {
    std::vector<ZentiqCrossPromoBanner*> out;
    for (const auto& b : Banners()) {
        if (ZentiqCrossPromoBanner* banner = b.Get()) out.push_back(banner);
    }
    return out;
}

void ZentiqCrossPromo::HideAllBanners() {
    for (ZentiqCrossPromoBanner* banner : ActiveBanners()) banner->Hide();
}

void ZentiqCrossPromo::DestroyAllBanners() {
    for (ZentiqCrossPromoBanner* banner : ActiveBanners()) Engine::Destroy(banner->GetSceneObject());
}

// ---- logging ----

void ZentiqCrossPromo::Log(std::string_view s) {
    // These messages depend on the SDK's log switch. The parser errors and warnings above go
    // straight to the engine log and do not.
    if (Zentiq::LogEnabled()) Engine::Log::Info(LogLine(s));
}

void ZentiqCrossPromo::LogE(std::string_view s) {
    if (Zentiq::LogEnabled()) Engine::Log::Error(LogLine(s));
}

}  // namespace ZentiqSDK
