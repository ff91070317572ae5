// Hostile skin catalogues (the shipped one is a seed) and floor settings: any
// text read into the skin catalogue, the floor styles and the colour palette,
// then every look-up the views and menus make. Nothing may crash, hang, hand
// out a colour outside the list or keep a skin the load checks refuse.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "gameplay/floor/GroundStyles.h"
#include "shell/skins/SkinsDb.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Shell::SkinsDb db;
    (void)Engine::Json::ReadOver(text, db);
    db.OnInit();
    // Every skin that passed the load checks can be drawn and priced.
    for (std::size_t i = 0; i < db._skins.size(); ++i) (void)db.Problem(i);
    for (const auto& skin : db.Skins()) {
        Check(!skin->colors.empty() && skin->colorChangeStep >= 1 && skin->unlockCost >= 0 && skin->numWatchAds >= 0);
        Check(!skin->firstColorOneStep || skin->colors.size() >= 2);
        Check(skin->AvailableOnAndroid());
        Check(db.GetSkin(skin->ID()) != nullptr && db.GetSkinIndexByID(skin->ID()) >= 0);
        Check(db.IsSkinUnlocked(skin.get()));  // the portal layer is not up
        for (int p = 0; p < 64; ++p) {
            const Engine::Color c = skin->GetRenderPointColor(p);
            bool listed = false;
            for (const auto& k : skin->colors) listed = listed || k == c;
            Check(listed || (std::isnan(c.r) || std::isnan(c.g) || std::isnan(c.b) || std::isnan(c.a)));
        }
        (void)skin->GetDeformScaleAt(3);
        float r = 0.0f;
        skin->GetHeadRotation(r);
    }
    (void)db.GetFirstSkin();
    (void)db.GetRandomSkin();
    (void)db.GetLastSkin();
    (void)db.IsHaveSkinsToUnlock();
    (void)db.GetFirstAvailableForUnlockSkin(1 << 30);
    Check(db.GetSkinsNum() == 0 || db.GetFirstUnlockedSkin() == db.GetSkinAtIndex(0));

    Gameplay::GroundStyles styles;
    (void)Engine::Json::ReadOver(text, styles);
    styles.styles.resize(2);
    Check(styles.GetCurrent() != nullptr);

    Gameplay::GameColorsDef palette;
    (void)Engine::Json::ReadOver(text, palette);
    palette.OnEnable();
    (void)palette.getNiceColor();
    palette.backgroundColors.SetProgress(palette.backgroundColors.Progress() + 123.4f);
    (void)palette.backgroundColors.Color();
    return 0;
}
