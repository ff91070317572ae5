#pragma once
// The food of a world snapshot, by spawn grid: one FoodCellStateData per
// food cell, one FoodDomainStateData per domain of the cell, one FoodStateData
// per eatable of the domain. Field names are the keys of the snapshot file:
//
//   {"rect":{...},"row":-1,"col":3,"domains":[{"rect":{...},"numFoods":4,
//     "foods":[{"pos":{"x":1,"y":2},"rotation":30,"value":2,"size":22,"foodType":1,"textureIndex":0}]}]}
//
// Snapshot files can be named from outside, so the restore trusts nothing:
// records that would make a broken eatable are skipped with a warning (see
// EatTargetsController::AddCustomFood), a domain's quota is clamped to
// 0 .. the mode's foods per cell, and no more foods than the quota come back.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "engine/io/Json.h"
#include "gameplay/food/EatTargets.h"

namespace Gameplay {

class FoodModel;
class IEatTargetsController;

// The live eatables of each domain, in list order.
using FoodsByDomain = std::map<const EatTargetsDomain*, std::vector<EatTargetBase*>>;

class FoodStateData {
public:
    FoodStateData() = default;
    // Position, rotation (base plus idle at this moment), value, size, type and variant.
    void FillFrom(const FoodModel& model);

    Engine::Vector2 pos;
    float rotation = 0.0f;
    float value = 0.0f;
    float size = 0.0f;
    Gameplay::FoodType foodType = Gameplay::FoodType::None;
    int textureIndex = 0;

    SA_JSON_FIELDS(FoodStateData, pos, rotation, value, size, foodType, textureIndex)
};

class FoodDomainStateData {
public:
    FoodDomainStateData() = default;
    // Rectangle and quota of the domain, and one record per FoodModel of its entry (others are skipped).
    void FillFrom(const EatTargetsDomain& domain, const FoodsByDomain& foods);

    Engine::Rect rect;
    int numFoods = 0;
    std::vector<FoodStateData> foods;

    SA_JSON_FIELDS(FoodDomainStateData, rect, numFoods, foods)
};

class FoodCellStateData {
public:
    FoodCellStateData() = default;
    void FillFrom(const EatTargetsCell& cell, const FoodsByDomain& foods);

    Engine::Rect rect;
    int row = 0;
    int col = 0;
    std::vector<FoodDomainStateData> domains;

    SA_JSON_FIELDS(FoodCellStateData, rect, row, col, domains)
};

// The live eatables by domain; those of no domain go to withoutDomain.
void GatherFoodsByDomain(const std::vector<EatTargetBase*>& foods, FoodsByDomain& byDomain,
                         std::vector<EatTargetBase*>& withoutDomain);

// Cells and domains rebuilt from the records, and their foods made again
// through the food system. numFoodsPerCell caps every domain's quota.
std::unique_ptr<EatTargetsCells> RestoreFoodCells(const std::vector<FoodCellStateData>& cells,
                                                  IEatTargetsController& foodSystem, int numFoodsPerCell,
                                                  bool showSmoothly);
// Foods of no domain (the simple distribution); returns how many were made.
int RestoreFoods(const std::vector<FoodStateData>& foods, IEatTargetsController& foodSystem, bool showSmoothly);

}  // namespace Gameplay
