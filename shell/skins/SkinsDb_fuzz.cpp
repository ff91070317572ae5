// Hostile skin tables and floor settings: any text read into the skin
// catalogue, the floor styles and the colour palette, then every look-up the
// views make. Nothing may crash, hang or hand out a colour outside the list.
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
    for (const auto& skin : db.Skins()) {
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
