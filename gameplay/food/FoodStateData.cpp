/*
 * Copies live food into snapshot records and turns such records back into cells, domains and
 * eatables. GatherFoodsByDomain has to run before a cell is saved, because the FillFrom chain from
 * cell to domain to food finds its eatables only in the map built there. On the way back, both
 * restore functions pass their records to the food system's AddCustomFood and count a null result
 * as a food not made.
 */
#include "gameplay/food/FoodStateData.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "gameplay/food/FoodModel.h"
#include "gameplay/food/IEatTargetsController.h"

namespace Gameplay {

void FoodStateData::FillFrom(const FoodModel& model) {
    pos = model.Pos();
    rotation = model.Rotation();
    value = model.value;
    size = model.Size();
    foodType = model.FoodType();
    textureIndex = model.TextureIndex;
}

void FoodDomainStateData::FillFrom(const EatTargetsDomain& domain, const FoodsByDomain& byDomain) {
    rect = domain.rect;
    numFoods = domain.numFoods;
    // A record that is filled twice must not keep the foods of the first time.
    foods.clear();
    // Without the guard a quota of -1 would turn into the largest size_t, and reserve would throw.
    foods.reserve(static_cast<std::size_t>(numFoods > 0 ? numFoods : 0));
    const auto it = byDomain.find(&domain);
    // A domain without live food has no entry in the map; its record keeps rectangle and quota
    // with an empty list.
    if (it == byDomain.end()) return;
    for (const EatTargetBase* f : it->second) {
        const auto* model = dynamic_cast<const FoodModel*>(f);
        if (model == nullptr) continue;
        foods.emplace_back();
        foods.back().FillFrom(*model);
    }
}

void FoodCellStateData::FillFrom(const EatTargetsCell& cell, const FoodsByDomain& byDomain) {
    rect = cell.rect;
    row = cell.row;
    col = cell.col;
    domains.clear();
    domains.reserve(cell.domains.size());
    for (const std::unique_ptr<EatTargetsDomain>& d : cell.domains) {
        domains.emplace_back();
        domains.back().FillFrom(*d, byDomain);
    }
}

// Appends to both containers without clearing them, so pass empty ones for a fresh snapshot. The
// pointers are borrowed.
void GatherFoodsByDomain(const std::vector<EatTargetBase*>& foods, FoodsByDomain& byDomain,
                         std::vector<EatTargetBase*>& withoutDomain) {
    for (EatTargetBase* f : foods) {
        if (f->eatTargetsDomain != nullptr) {
            byDomain[f->eatTargetsDomain].push_back(f);
        } else {
            withoutDomain.push_back(f);
        }
    }
}

namespace {

EatTargetBase* Restore(const FoodStateData& r, IEatTargetsController& foodSystem, EatTargetsDomain* domain,
                       bool showSmoothly) {
    return foodSystem.AddCustomFood(r.size, r.value, r.pos, r.rotation, r.textureIndex, r.foodType, domain,
                                    showSmoothly);
}

}  // namespace

std::unique_ptr<EatTargetsCells> RestoreFoodCells(const std::vector<FoodCellStateData>& cells,
                                                  IEatTargetsController& foodSystem, int numFoodsPerCell,
                                                  bool showSmoothly) {
    auto out = std::make_unique<EatTargetsCells>();
    out->reserve(cells.size());
    const int cap = numFoodsPerCell > 0 ? numFoodsPerCell : 0;
    for (const FoodCellStateData& c : cells) {
        auto cell = std::make_unique<EatTargetsCell>();
        cell->rect = c.rect;
        cell->row = c.row;
        cell->col = c.col;
        cell->domains.reserve(c.domains.size());
        for (const FoodDomainStateData& d : c.domains) {
            // With a cap of 8, a quota of 1000000 becomes 8, -5 becomes 0 and 3 stays 3.
            int quota = d.numFoods;
            if (quota < 0 || quota > cap) {
                Engine::Log::Warning(Engine::Format(
                    "[FoodStateData] A domain of cell ({0}, {1}) asks for {2} foods; {3} are kept", c.row, c.col,
                    d.numFoods, quota < 0 ? 0 : cap));
                quota = quota < 0 ? 0 : cap;
            }
            // The domain is created before its foods because they are given its address. Moving
            // the unique_ptr into the cell later doesn't change that address.
            auto domain = std::make_unique<EatTargetsDomain>(d.rect, quota);
            int made = 0;
            for (const FoodStateData& f : d.foods) {
                if (made >= quota) break;
                // A refused record uses up no quota: with quota 3 and five records of which the
                // first two fail, the last three are made.
                if (Restore(f, foodSystem, domain.get(), showSmoothly) != nullptr) ++made;
            }
            cell->domains.push_back(std::move(domain));
        }
        out->push_back(std::move(cell));
    }
    return out;
}

int RestoreFoods(const std::vector<FoodStateData>& foods, IEatTargetsController& foodSystem, bool showSmoothly) {
    int made = 0;
    for (const FoodStateData& f : foods) {
        if (Restore(f, foodSystem, nullptr, showSmoothly) != nullptr) ++made;
    }
    return made;
}

}  // namespace Gameplay
