// Hostile bytes as the food part of a world snapshot, both as the file's JSON
// text and as records built field by field: the restore never crashes or
// hangs, and never makes more foods than the clamped domain quotas plus the
// sound records without a domain.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/EatTargetsController.h"
#include "gameplay/food/FoodStateData.h"

namespace {

using namespace Gameplay;

constexpr int kFoodsPerCell = 8;
// Well above kFoodsPerCell, so that a domain often holds more records than its clamped quota lets
// through.
constexpr std::size_t kMaxRecords = 64;

struct Snapshot {
    std::vector<FoodCellStateData> cells;
    std::vector<FoodStateData> foods;
    SA_JSON_FIELDS(Snapshot, cells, foods)
};

// Food gets three variants, remains and trace one each, so the same texture index can be valid for
// one type and out of range for another.
void FillConfig(EatablesConfig& c) {
    auto entity = [](EatablesConfig::EntityConfig& e, int variants) {
        e.sprites.resize(static_cast<std::size_t>(variants));
        for (auto& v : e.sprites) v.spriteSize = {64.0f, 64.0f};
        e.size = Framework::RangedFloat(20.0f);
    };
    entity(c.foodConfig, 3);
    entity(c.remainsConfig, 1);
    entity(c.traceConfig, 1);
    c.Initialize();
}

// Cases 0 to 3 give NaN, both infinities and zero; 4 to 7 fall to the default, so about half of
// the draws are ordinary finite floats.
float AnyFloat(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0: return NAN;
        case 1: return INFINITY;
        case 2: return -INFINITY;
        case 3: return 0.0f;
        default: return in.ConsumeFloatingPoint<float>();
    }
}

FoodStateData AnyFood(FuzzedDataProvider& in) {
    FoodStateData f;
    f.pos = {AnyFloat(in), AnyFloat(in)};
    f.rotation = AnyFloat(in);
    f.value = AnyFloat(in);
    f.size = AnyFloat(in);
    // Drawn from the whole int range, so the type may be one that has no config.
    f.foodType = static_cast<FoodType>(in.ConsumeIntegral<int>());
    // For food 0 to 2 are valid and -2, -1, 3 and 4 are not; for remains and trace only 0 is.
    f.textureIndex = in.ConsumeIntegralInRange<int>(-2, 4);
    return f;
}

Snapshot Structured(FuzzedDataProvider& in) {
    Snapshot s;
    const std::size_t cells = in.ConsumeIntegralInRange<std::size_t>(0, 4);
    for (std::size_t c = 0; c < cells; ++c) {
        FoodCellStateData cell;
        cell.row = in.ConsumeIntegral<int>();
        cell.col = in.ConsumeIntegral<int>();
        cell.rect = Engine::Rect(AnyFloat(in), AnyFloat(in), AnyFloat(in), AnyFloat(in));
        const std::size_t domains = in.ConsumeIntegralInRange<std::size_t>(0, 4);
        for (std::size_t d = 0; d < domains; ++d) {
            FoodDomainStateData domain;
            // Drawn independently of the record count below, so a quota can be negative, huge, or
            // smaller than the list it belongs to.
            domain.numFoods = in.ConsumeIntegral<int>();
            const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, kMaxRecords);
            // An exhausted provider keeps returning the lowest value of each range, which would
            // only add identical NaN records; the loop stops there instead.
            for (std::size_t i = 0; i < n && in.remaining_bytes() > 0; ++i) domain.foods.push_back(AnyFood(in));
            cell.domains.push_back(domain);
        }
        s.cells.push_back(cell);
    }
    const std::size_t loose = in.ConsumeIntegralInRange<std::size_t>(0, kMaxRecords);
    for (std::size_t i = 0; i < loose && in.remaining_bytes() > 0; ++i) s.foods.push_back(AnyFood(in));
    return s;
}

// Restates which records the food system accepts. It has to agree with AddCustomFood exactly,
// because the count of foods without a domain is compared for equality: a rule changed on one side
// only makes the harness trap.
bool Sound(const FoodStateData& f, const EatablesConfig& config) {
    const EatablesConfig::EntityConfig* e = config.GetConfig(f.foodType);
    // The order matters: the null test guards e, and the sign test comes before the cast, which
    // would turn -1 into a huge index.
    return e != nullptr && f.textureIndex >= 0 && static_cast<std::size_t>(f.textureIndex) < e->sprites.size() &&
           std::isfinite(f.pos.x) && std::isfinite(f.pos.y) && std::isfinite(f.size) && std::isfinite(f.value) &&
           std::isfinite(f.rotation) && f.size > 0.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        // Every skipped record warns; thousands of runs need no console.
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    // Seeded on every run, not once, so that an input gives the same result alone as after
    // thousands of others.
    Framework::Utils::RandomHelper::SetSeed(1);

    static EatablesConfig config;
    static FoodConfig foodConfig;
    static bool configured = [] {
        FillConfig(config);
        return true;
    }();
    (void)configured;

    FuzzedDataProvider in(data, size);
    Snapshot s;
    // The provider takes this bool from the last byte of the input, and an odd byte selects the
    // JSON path. A seed file ending in the character 1 (0x31) is read as text without that
    // character; one ending in a newline (0x0A) goes to Structured.
    if (in.ConsumeBool()) {
        const std::string text = in.ConsumeBytesAsString(in.remaining_bytes());
        // Text that doesn't parse ends the run here, so a partly filled snapshot is never
        // restored.
        if (Engine::Json::ReadOver(text, s).Failed()) return 0;
    } else {
        s = Structured(in);
    }

    EatTargetsController foods;
    foods.Initialize(&foodConfig, &config);
    auto cells = RestoreFoodCells(s.cells, foods, kFoodsPerCell, false);
    const int loose = RestoreFoods(s.foods, foods, false);

    long long quotas = 0;
    for (const auto& cell : *cells) {
        for (const auto& d : cell->domains) {
            if (d->numFoods < 0 || d->numFoods > kFoodsPerCell) __builtin_trap();
            quotas += d->numFoods;
        }
    }
    long long soundLoose = 0;
    for (const FoodStateData& f : s.foods) soundLoose += Sound(f, config) ? 1 : 0;
    // Equality holds here because no quota limits these foods: each sound record must be made and
    // each unsound one refused.
    if (loose != soundLoose) __builtin_trap();
    // Only an upper bound, since a domain may have fewer usable records than its quota: quota 8
    // with three sound records gives three foods.
    if (foods.FoodsCount() > quotas + soundLoose) __builtin_trap();
    foods.CleanUp();
    return 0;
}
