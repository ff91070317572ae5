// Hostile wheel tables: any text read into the sector table, then the load
// check and draws. A table the check passes always draws one of its sectors
// with a positive weight and a positive reward; a refused one is emptied and
// draws nothing. Nothing may crash or hang.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "framework/utils/RandomHelper.h"
#include "shell/menu/LuckyWheel.h"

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

    Shell::LuckyWheelItemsData table;
    (void)Engine::Json::ReadOver(text, table);
    const bool passes = table.Problems("LuckyWheelItems").empty();
    table.OnEnable();
    Check(passes == !table.sectors.empty());
    Check(static_cast<int>(table.sectors.size()) <= Shell::LuckyWheelItemsData::MaxSectors);
    Framework::Utils::RandomHelper::SetSeed(size);
    for (int i = 0; i < 16; ++i) {
        const int sector = Framework::Utils::RandomHelper::GetWeightedRandomElementIndex(table.sectors);
        if (!passes) {
            Check(sector == -1);
            continue;
        }
        Check(sector >= 0 && sector < static_cast<int>(table.sectors.size()));
        Check(table.sectors[static_cast<std::size_t>(sector)].Weight() > 0.0f);
        Check(table.sectors[static_cast<std::size_t>(sector)].hornsReward > 0);
    }
    // The stop angle of every sector is a number on the disc.
    const float a = 360.0f / static_cast<float>(table.sectors.empty() ? 1 : table.sectors.size());
    for (std::size_t i = 0; i < table.sectors.size(); ++i) {
        const float z = Shell::LuckyWheel::FinalOrientation(a, static_cast<int>(i), 0.0f);
        Check(z >= 0.0f && z <= 360.0f);
    }
    return 0;
}
