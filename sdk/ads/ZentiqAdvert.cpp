/*
 * Routes the game's banner, interstitial and rewarded requests to ad units that the injected
 * makers build for the active mediation. Init reads the unit ids from the mediation service, fills
 * the additional rewarded slots and then the three default ones; until then the slots are empty,
 * so full-screen requests are refused and a banner request is remembered for later. Each show
 * checks its unit first, then adds listeners and calls Show. Those listeners also feed the
 * interstitial gate, which counts played games and times completed interstitials and ended
 * rewarded adverts. Callbacks that may outlast the facade reach it through a weak handle that the
 * destructor nulls.
 */
#include "sdk/ads/ZentiqAdvert.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {

namespace {

// At 160 dpi one density-independent unit is one pixel, the Android baseline.
constexpr float kBaseDpi = 160.0f;
constexpr float kDelayedBannerSeconds = 0.5f;

}  // namespace

// The handle is a shared cell holding this object's address. Callbacks keep a weak pointer to the
// cell, so they neither extend the facade's life nor use a dead pointer.
ZentiqAdvert::ZentiqAdvert(AdUnitMakers makers)
    : _makers(std::move(makers)), _self(std::make_shared<ZentiqAdvert*>(this)) {}

// The cell is nulled before the units are destroyed, so a callback raised by one of the Destroy
// calls finds null and leaves the half-destroyed facade alone. This is why callbacks test both the
// lock and the pointer inside it.
ZentiqAdvert::~ZentiqAdvert() {
    *_self = nullptr;
    if (_bannerAd) _bannerAd->Destroy();
    if (_interstitialAd) _interstitialAd->Destroy();
    if (_rewardedVideoAd) _rewardedVideoAd->Destroy();
    for (auto& [id, unit] : _additionalRewardedAds) {
        if (unit) unit->Destroy();
    }
}

ZentiqAdvert* ZentiqAdvert::Current() { return dynamic_cast<ZentiqAdvert*>(Zentiq::Ads()); }

bool ZentiqAdvert::Reachable() { return Engine::Reachability::IsReachable(); }

// Silent unless SDK logging is on, so the refusal reasons below are only visible then.
void ZentiqAdvert::Log(const std::string& s) const {
    if (!Zentiq::LogEnabled()) return;
    Engine::Log::Info(Engine::Format("[ZentiqAdvert] {0}: {1}", Engine::Time::RealTimeSinceStart(), s));
}

void ZentiqAdvert::Init(MediationType mediationType) {
    _mediationType = mediationType;
    // Without a service the ids are empty strings, which leaves the default slots empty instead of
    // failing.
    MediationService* service = Zentiq::GetMediationService();
    const AdvertUnits units = service != nullptr ? service->GetAdUnits() : AdvertUnits{};
    std::weak_ptr<ZentiqAdvert*> self = _self;
    // The hook holds a single function, so the listener already there is moved into the new one
    // and runs first; plain assignment would cut it off. The hook is not cleared when the facade
    // goes, hence the weak handle.
    InternalEvents::OnGamePlayed = [self, earlier = std::move(InternalEvents::OnGamePlayed)](int games, bool satisfied) {
        if (earlier) earlier(games, satisfied);
        if (auto advert = self.lock(); advert && *advert) (*advert)->OnGamePlayed(games, satisfied);
    };
    Log("Initializing Ads with: " + units.bannerAdUnit + ", " + units.interstitialAdUnit + ", " +
        units.rewardedVideoAdUnit);
    _bannerAdUnit = units.bannerAdUnit;
    _interstitialAdUnit = units.interstitialAdUnit;
    _rewardedVideoAdUnit = units.rewardedVideoAdUnit;

    // Units of an earlier Init may belong to another mediation, so they are destroyed before the
    // map is refilled.
    for (auto& [id, unit] : _additionalRewardedAds) {
        if (unit) unit->Destroy();
    }
    _additionalRewardedAds.clear();
    const std::vector<RewardedSettings> additional =
        service != nullptr ? service->GetAdditionalRewardedSettings() : std::vector<RewardedSettings>{};
    for (const RewardedSettings& record : additional) {
        // operator[] gives an empty slot for a new id and the earlier unit for a repeated one;
        // that unit must be destroyed before the assignment drops it. A record with an empty unit
        // id leaves a null slot, which is why loops over the map test each unit.
        std::unique_ptr<IRewardedAd>& slot = _additionalRewardedAds[record.callId];
        // A later record with the same id wins.
        if (slot) slot->Destroy();
        slot = CreateRewardedVideoAdUnit(record.androidId);
    }
    // Must come after the three ids are stored, because it builds the default units from them.
    InitializeBanners();
}

// Raises the flag that ShowBanner needs, fills the default slots, and then schedules a banner that
// was asked for too early. The banner unit has to exist before that delayed call runs.
void ZentiqAdvert::InitializeBanners() {
    _bannersInitialized = true;
    UpdateBannerAdUnit(_bannerAdUnit);
    UpdateInterstitialAdUnit(_interstitialAdUnit);
    UpdateRewardedVideoAdUnit(_rewardedVideoAdUnit);
    if (!_bannerShouldShow) return;
    Zentiq* sdk = Zentiq::Instance();
    // The SDK object runs the delayed call, so without it the remembered banner cannot be
    // scheduled.
    if (sdk == nullptr) {
        Engine::Log::Warning("[ZentiqAdvert] No SDK object: the banner asked for before initialization is dropped");
        return;
    }
    std::weak_ptr<ZentiqAdvert*> self = _self;
    sdk->InvokeAfterSeconds(
        [self] {
            auto advert = self.lock();
            if (!advert || *advert == nullptr) return;
            ZentiqAdvert& a = **advert;
            // A HideBanner in between cancels it.
            if (!a._bannerShouldShow) return;
            a.Log("Showing banner, which called before initialization ...");
            a.ShowBanner(a._bannerShouldShowPosition, a._bannerCallback);
            a._bannerShouldShow = false;
            a._bannerCallback = nullptr;
        },
        kDelayedBannerSeconds);
}

// Replaces the unit in the slot. The shown flag is cleared with the old unit; left set, it would
// make ShowBanner ignore the new one. An empty id just empties the slot, which DisableAllAds
// relies on.
void ZentiqAdvert::UpdateBannerAdUnit(const std::string& unit) {
    if (_bannerAd) _bannerAd->Destroy();
    _bannerAd.reset();
    _bannerShown = false;
    if (unit.empty()) {
        Log("Banner ad unit is empty, no banners will be fetched or displayed.");
        return;
    }
    // A missing maker leaves the slot null, and the show and hide methods treat that as having no
    // banner.
    if (_makers.banner) _bannerAd = _makers.banner(_mediationType, unit);
}

void ZentiqAdvert::UpdateInterstitialAdUnit(const std::string& unit) {
    if (_interstitialAd) _interstitialAd->Destroy();
    _interstitialAd.reset();
    if (unit.empty()) {
        Log("Interstitial ad unit is empty, no interstitial ad will be fetched or displayed.");
        return;
    }
    if (_makers.interstitial) _interstitialAd = _makers.interstitial(_mediationType, unit);
}

void ZentiqAdvert::UpdateRewardedVideoAdUnit(const std::string& unit) {
    if (_rewardedVideoAd) _rewardedVideoAd->Destroy();
    _rewardedVideoAd.reset();
    _rewardedVideoAd = CreateRewardedVideoAdUnit(unit);
}

// Shared by the default slot and the additional ones. Null means an empty id, a missing maker, or
// a maker that has no unit for this mediation; RewardedUnit then returns null and the show is
// refused.
std::unique_ptr<IRewardedAd> ZentiqAdvert::CreateRewardedVideoAdUnit(const std::string& unit) {
    if (unit.empty()) {
        Log("Rewarded video ad unit is empty, no rewarded video ad will be fetched or displayed.");
        return nullptr;
    }
    return _makers.rewarded ? _makers.rewarded(_mediationType, unit) : nullptr;
}

void ZentiqAdvert::SetInterstitialAdsDisplayConditions(const AdsDisplaySettings& conditions) {
    Log(Engine::Format("Set interstitialAd display conditions to: \n\t{0}s before the first interstitial\n\t",
                       conditions.delayInSecondsBeforeFirstInterstitialAd) +
        Engine::Format("{0}s OR {1} max games between two interstitial ads.",
                       conditions.delayInSecondsBetweenInterstitialAds, conditions.maxGamesBetweenInterstitialAds));
    // A new gate replaces the old one, so the game count and the recorded times start over. The
    // count goes third and the rewarded pause fourth; numbers convert implicitly, so swapping them
    // would still compile.
    _interstitialAdDisplayConditions = InterstitialAdDisplayConditions(
        conditions.delayInSecondsBeforeFirstInterstitialAd, conditions.delayInSecondsBetweenInterstitialAds,
        conditions.maxGamesBetweenInterstitialAds, conditions.delayBeforeInterstitialAfterRewarded);
}

// Before initialization only the latest request is kept: a second call overwrites the position and
// callback of the first. Afterwards a request does nothing, and its callback is dropped, when
// there is no banner unit or the banner is already up.
void ZentiqAdvert::ShowBanner(BannerAdPosition position, std::function<void(float)> onBannerDisplayed) {
    MediationService* service = Zentiq::GetMediationService();
    if (service != nullptr && service->Initialized() && _bannersInitialized) {
        if (_bannerAd && !_bannerShown) {
            _bannerShown = true;
            _bannerAd->OnAdShown().Add(std::move(onBannerDisplayed));
            Log("Show Banner");
            _bannerAd->Show(position);
        }
        return;
    }
    Log("Banner will show after Mediation init");
    _bannerCallback = std::move(onBannerDisplayed);
    _bannerShouldShowPosition = position;
    _bannerShouldShow = true;
}

// Withdraws a remembered request in every case, so the delayed call finds nothing to show.
// Clearing the shown flag lets the same unit be shown again later.
void ZentiqAdvert::HideBanner() {
    _bannerShouldShow = false;
    MediationService* service = Zentiq::GetMediationService();
    if (service != nullptr && service->Initialized()) {
        if (_bannerAd && _bannerShown) {
            _bannerShown = false;
            _bannerAd->Hide();
        }
        return;
    }
    Log("Banner will no longer show after Mediation init");
    _bannerCallback = nullptr;
}

// A refusal is answered with false before this returns, so callers must be ready for their
// callback to run inside the call.
void ZentiqAdvert::ShowInterstitial(std::function<void(bool)> onComplete) {
    if (Reachable() && _interstitialAdDisplayConditions.AreConditionsMet()) {
        ForceShowInterstitial(std::move(onComplete));
    } else if (onComplete) {
        onComplete(false);
    }
}

// Skips the reachability check and the gate but still needs a loaded, ready unit. A completed show
// still informs the gate, so it delays the next regular interstitial too.
void ZentiqAdvert::ForceShowInterstitial(std::function<void(bool)> onComplete) {
    const char* refusal = nullptr;
    if (!_interstitialAd) {
        refusal = "No registered interstitial ad unit.";
    } else if (!_interstitialAd->IsLoaded()) {
        refusal = "Interstitial ad is not loaded yet";
    } else if (!_interstitialAd->IsReady()) {
        refusal = "Interstitial ad is not ready yet";
    }
    if (refusal != nullptr) {
        Log(refusal);
        if (onComplete) onComplete(false);
        return;
    }
    // One answer reaches the caller whichever of the two lists runs.
    auto caller = std::make_shared<std::function<void(bool)>>(std::move(onComplete));
    std::weak_ptr<ZentiqAdvert*> self = _self;
    // Only a completion reaches the gate; a failed show leaves its count and time as they were.
    _interstitialAd->OnComplete().Add([self] {
        if (auto advert = self.lock(); advert && *advert) (*advert)->_interstitialAdDisplayConditions.OnInterstitialDisplayed();
    });
    _interstitialAd->OnComplete().Add([caller] {
        // The function is taken out before it is called, so if the unit reports a completion and
        // then a failure, the caller hears true once and the second listener finds nothing. An
        // empty callback is skipped the same way.
        if (auto fn = std::exchange(*caller, nullptr)) fn(true);
    });
    _interstitialAd->OnAdFailed().Add([caller](const std::string&) {
        if (auto fn = std::exchange(*caller, nullptr)) fn(false);
    });
    _interstitialAd->Show();
}

bool ZentiqAdvert::IsInterstitialAvailable() {
    return Reachable() && _interstitialAd && _interstitialAd->IsLoaded() && _interstitialAd->IsReady();
}

bool ZentiqAdvert::IsInterstitialAdIsReadyToShow() {
    // Reachability comes first, so the gate, which logs its reasoning, is not asked while offline.
    return Reachable() && _interstitialAdDisplayConditions.AreConditionsMet() && IsInterstitialAvailable();
}

// An empty id means the default slot. find is used so that an unknown id adds no entry to the map.
// The facade keeps ownership: the pointer is good only until the slot is refilled or emptied.
IRewardedAd* ZentiqAdvert::RewardedUnit(const std::string& id) const {
    if (id.empty()) return _rewardedVideoAd.get();
    auto it = _additionalRewardedAds.find(id);
    return it != _additionalRewardedAds.end() ? it->second.get() : nullptr;
}

// True means the show was handed to the unit; whether the reward was earned comes later through
// onComplete. When this returns false the callback is not kept, so the caller must act on the
// return value.
bool ZentiqAdvert::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& id,
                                     const std::string& customData) {
    if (!Reachable()) return false;
    IRewardedAd* unit = RewardedUnit(id);
    const char* refusal = nullptr;
    if (unit == nullptr) {
        refusal = "No registered rewarded video ad unit.";
    } else if (!unit->IsLoaded()) {
        refusal = "Rewarded video ad is not loaded yet.";
    } else if (!unit->IsReady()) {
        refusal = "Rewarded video ad is not ready yet.";
    }
    if (refusal != nullptr) {
        Log(refusal);
        return false;
    }
    std::weak_ptr<ZentiqAdvert*> self = _self;
    // The gate's pause starts when the advert ends, not when it opens, and for both outcomes.
    unit->OnComplete().Add([self](bool completed) {
        if (auto advert = self.lock(); advert && *advert) {
            (*advert)->_interstitialAdDisplayConditions.OnRewardedVideoDisplayed(completed);
        }
    });
    unit->OnComplete().Add(std::move(onComplete));
    // Raised once the checks have passed but before Show, so listeners hear of it ahead of the
    // advert.
    if (InternalEvents::OnRewardedVideoShown) InternalEvents::OnRewardedVideoShown();
    unit->Show(customData);
    return true;
}

bool ZentiqAdvert::IsRewardedVideoAvailable(const std::string& id) {
    if (!Reachable()) return false;
    IRewardedAd* unit = RewardedUnit(id);
    return unit != nullptr && unit->IsLoaded() && unit->IsReady();
}

// Each event adds one game whatever its arguments say; the gate keeps its own count since the last
// interstitial.
void ZentiqAdvert::OnGamePlayed(int /*gameCount*/, bool /*isLevelComplete*/) {
    _interstitialAdDisplayConditions.OnGamePlayed();
}

void ZentiqAdvert::OnAppPauseChanged(bool paused) {
    if (_rewardedVideoAd) _rewardedVideoAd->OnAppPauseChanged(paused);
}

// Empty ids destroy the three default units and build no new ones.
void ZentiqAdvert::DisableAllAds() {
    UpdateBannerAdUnit({});
    UpdateInterstitialAdUnit({});
    UpdateRewardedVideoAdUnit({});
}

float ZentiqAdvert::GetSmartBannerHeightPixels(int screenHeight) {
    return GetSmartBannerHeightPixels(screenHeight, Engine::Screen::Dpi());
}

// Works out the height in density-independent units, picks the banner size, and scales back to
// pixels. Both limits are inclusive. For example, 1920 px at 320 dpi gives scale 2 and 960 units,
// so 90 units or 180 px.
float ZentiqAdvert::GetSmartBannerHeightPixels(int screenHeight, float dpi) {
    // An unknown density reads as the base one.
    const float scale = (dpi > 0.0f ? dpi : kBaseDpi) / kBaseDpi;
    const float heightDp = static_cast<float>(screenHeight) / scale;
    float bannerDp = 90.0f;
    if (heightDp <= 400.0f) {
        bannerDp = 32.0f;
    } else if (heightDp <= 720.0f) {
        bannerDp = 50.0f;
    }
    return scale * bannerDp;
}

}  // namespace ZentiqSDK
