#pragma once
// Stands in for the mobile-ads platform and its mediation adapters, which
// this machine does not have. Each ad unit follows a script, from
// "assets/settings/AdNetwork.json" or the test API:
//
//   {"units":[{"unitId":"rewarded-1","loadLatencySeconds":0.5,
//              "loads":["fill","no-fill","error 2"],
//              "shows":["complete+reward","close-early","fail-to-show(1)","never-open","reward-after-close(1)"]}]}
//
// A load waits its latency, then takes the next load step (none left:
// fill); "error N" fails with the platform's error code N. Each show takes
// the next show step (none left: complete+reward):
//   complete+reward        opens, runs the countdown, pays the reward (rewarded units), closes;
//   close-early            opens and closes half-way through the countdown, without a reward;
//   fail-to-show(code)     reports a failure to show with that code, never opens;
//   never-open             reports nothing at all;
//   reward-after-close(k)  as complete+reward, but the reward comes k frames after the close.
// An opened full-screen advert raises one paid event.
//
// An opened show is an overlay on the engine's canvas: a dim layer, the unit
// id, a countdown, and a close button that is dark until the countdown ends
// and lit after. Headless (the default), it closes itself headlessCloseAfterMs
// after the close button lights; with waitForTap only a tap on the close
// button closes it. The banner is a strip at the top or bottom of the
// screen, as high as the platform's adaptive banner for the screen.
//
// Initialisation reports the configured adapters (all six ready by
// default). The adapters' consent setters are recorded. Events come from a
// worker thread, as the platform's do, or on the next frame in
// deterministic mode (always on the web and in a script run, whose frames
// must repeat). Times are the engine's real time.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/MobileAdsSdk.h"

namespace ZentiqSDK::StandIns {

struct AdLoadStep {
    enum class Kind { Fill, NoFill, Error };
    Kind kind = Kind::Fill;
    int code = 0;  // the error's code
};

struct AdShowStep {
    enum class Kind { CompleteReward, CloseEarly, FailToShow, NeverOpen, RewardAfterClose };
    Kind kind = Kind::CompleteReward;
    int value = 0;  // fail-to-show: the code; reward-after-close: the frames
};

// "fill", "no-fill", "error 3"; none for anything else.
std::optional<AdLoadStep> ParseLoadStep(std::string_view text);
// "complete+reward", "close-early", "fail-to-show(2)", "never-open", "reward-after-close(1)".
std::optional<AdShowStep> ParseShowStep(std::string_view text);

struct AdUnitScript {
    float loadLatencySeconds = 0.5f;
    std::deque<AdLoadStep> loads;
    std::deque<AdShowStep> shows;
};

struct AdUnitScriptRecord {
    std::string unitId;
    float loadLatencySeconds = 0.5f;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
    SA_JSON_FIELDS(AdUnitScriptRecord, unitId, loadLatencySeconds, loads, shows)
};

struct AdapterRecord {
    std::string name;  // the adapter's class name
    bool ready = true;
    std::string description;
    SA_JSON_FIELDS(AdapterRecord, name, ready, description)
};

struct AdNetworkConfig {
    bool deterministic = false;
    float initLatencySeconds = 0.2f;
    // Empty: the six known adapters, all ready.
    std::vector<AdapterRecord> adapters;
    float countdownSeconds = 3.0f;
    int headlessCloseAfterMs = 500;
    bool waitForTap = false;
    std::int64_t paidValueMicros = 12500;
    std::string paidCurrency = "USD";
    int paidPrecision = 1;
    std::vector<AdUnitScriptRecord> units;
};

// "assets/settings/AdNetwork.json".
class AdNetworkStandInSettings : public Engine::SettingsAsset, public AdNetworkConfig {
    SA_SETTINGS(AdNetworkStandInSettings, "ZentiqSDK.StandIns.AdNetworkStandInSettings", Engine::SettingsAsset)

public:
    static constexpr const char* AssetName = "AdNetwork";
    SA_JSON_FIELDS(AdNetworkStandInSettings, deterministic, initLatencySeconds, adapters, countdownSeconds,
                   headlessCloseAfterMs, waitForTap, paidValueMicros, paidCurrency, paidPrecision, units)
};

class AdNetworkStandIn final : public IMobileAdsSdk, public std::enable_shared_from_this<AdNetworkStandIn> {
public:
    // Above the game and the SDK's dialogs, as the platform's adverts are.
    static constexpr int kOverlaySortingOrder = 32200;
    static constexpr int kBannerSortingOrder = 32150;

    explicit AdNetworkStandIn(AdNetworkConfig config = {});
    // The settings asset's configuration when there is one, else the defaults.
    static std::shared_ptr<AdNetworkStandIn> FromSettings();
    ~AdNetworkStandIn() override;
    AdNetworkStandIn(const AdNetworkStandIn&) = delete;
    AdNetworkStandIn& operator=(const AdNetworkStandIn&) = delete;

    // ---- the platform ----
    void SetiOSAppPauseOnBackground(bool pause) override;
    void Initialize(std::function<void(const InitializationStatus&)> onInitialized) override;
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnit, BannerAdPosition position) override;
    void LoadInterstitial(const std::string& adUnit, InterstitialLoaded onLoaded) override;
    void LoadRewarded(const std::string& adUnit, RewardedLoaded onLoaded) override;
    void ExecuteInUpdate(std::function<void()> action) override;
    void SetIronSourceConsent(bool consent) override;
    void SetEngineAdsConsentMetaData(const std::string& key, bool value) override;

    // ---- the test API ----
    AdUnitScript& Script(const std::string& adUnit);
    void SetDeterministic(bool on);
    AdNetworkConfig& Config();
    // "IronSource.SetConsent(True)", "EngineAds.SetMetaData(gdpr.consent, True)".
    const std::vector<std::string>& ConsentCalls() const;
    bool AppPauseOnBackground() const;
    int Loads(const std::string& adUnit) const;
    int Shows(const std::string& adUnit) const;
    int PaidEvents() const;
    // The custom data of a rewarded unit's last verification options; none when never set.
    std::optional<std::string> LastCustomData(const std::string& adUnit) const;
    // The show's overlay on screen, or none; a unit's banner strip, or none.
    Engine::SceneObject* Overlay() const;
    Engine::SceneObject* BannerStrip(const std::string& adUnit) const;
    // As a tap on the overlay's close button: closes only once it is lit.
    void PressClose();
    // As a tap on a shown banner: the platform's click-through opens.
    void ClickBanner(const std::string& adUnit);

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

// The stand-in the SDK runs on this machine (made from the settings asset).
std::shared_ptr<IMobileAdsSdk> MakeAdNetworkStandIn();

}  // namespace ZentiqSDK::StandIns
