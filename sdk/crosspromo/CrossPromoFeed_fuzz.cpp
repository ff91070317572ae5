// Hostile cross-promotion feeds: any bytes as the feed, then picks. A feed
// either loads or is refused with nothing kept; every pick is a candidate
// (a positive weight, a plain video name, not the running app, not excluded
// for it) whose video address is the base followed by its name, and the
// clamped weights add up without overflow.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "sdk/crosspromo/ZentiqCrossPromo.h"
#include "sdk/standins/InstalledAppsStandIn.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
constexpr const char* kThisApp = "com.makers.snake";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Engine::Log::SetConsoleEnabled(false);
        Engine::DeviceOverrides o;
        o.appIdentifier = kThisApp;
        Engine::Device::SetOverrides(o);
        ZentiqSDK::StandIns::InstalledApps::Set(std::vector<std::string>{"com.makers.installed"});
        return true;
    }();
    (void)ready;
    using ZentiqSDK::ZentiqCrossPromo;
    ZentiqCrossPromo promo;
    const std::string_view feed(reinterpret_cast<const char*>(data), size);
    if (!promo.LoadFeed(feed)) {
        Check(!promo.IsInitialized() && !promo.AdsData().has_value() && promo.GetRandomAd() == nullptr);
        return 0;
    }
    auto& adsData = const_cast<ZentiqCrossPromo::CrossPromoData&>(*promo.AdsData());
    const std::int64_t total = adsData.TotalWeight(kThisApp);
    Check(total >= 0);
    Check(total <= static_cast<std::int64_t>(adsData.a->size()) * ZentiqCrossPromo::kMaxWeight);
    const bool blocked = std::find(adsData.s.begin(), adsData.s.end(), kThisApp) != adsData.s.end();
    for (int k = 0; k < 16; ++k) {
        const ZentiqCrossPromo::AdEntry* e = promo.GetRandomAd();
        if (blocked || total == 0) {
            Check(e == nullptr);
            continue;
        }
        Check(e != nullptr);
        Check(e->w > 0);
        Check(e->i != kThisApp && e->i != "com.makers.installed");
        Check(std::find(e->s.begin(), e->s.end(), kThisApp) == e->s.end());
        Check(ZentiqCrossPromo::CrossPromoData::IsPlainVideoName(e->v));
        Check(e->videoFileUrl == adsData.vu + e->v);
        Check(e->adUrl.rfind("market://details?id=", 0) == 0);
    }
    if (!blocked && total > 0) {
        Check(adsData.PickWithDraw(kThisApp, total - 1) != nullptr);
        Check(adsData.PickWithDraw(kThisApp, total) == nullptr);
    }
    return 0;
}
