#pragma once
// A snapshot of an arena's food and snakes, so that a later game can continue
// where the last one stopped. The test game mode takes one at the end of
// every game (without the player) and keeps it for the life of the process.
// It can also be written to and read from a JSON file in the temporary cache
// folder: "fieldRadius", "foods", "foodCellsData" (null when the mode had no
// cells), "snakes"; vectors are {"x","y"}, rectangles {"x","y","width","height"}.
//
// Reading a file is defensive: a file that does not parse leaves the snapshot
// empty (one error); snakes without parts, with numbers that are not finite,
// with more than maxSnakeLength + 1 parts or a part outside the field are
// skipped with a warning; counts are capped before anything is allocated;
// only a plain file name is taken.
#include <optional>
#include <string>
#include <vector>

#include "arena/snake/SnakeStateData.h"
#include "engine/core/Vector.h"
#include "gameplay/food/EatTargets.h"
#include "gameplay/food/FoodStateData.h"

namespace Arena {

class IGameWorld;

class WorldStateData {
public:
    // Caps of a file read: records beyond them are dropped before they are made.
    static constexpr std::size_t MaxFoodRecords = 20000;
    static constexpr std::size_t MaxCellRecords = 4096;
    static constexpr std::size_t MaxSnakeRecords = 512;

    bool IsEmpty() const { return _empty; }
    void Clear();

    void GrabStateFromWorld(IGameWorld& world, bool savePlayer, const Gameplay::EatTargetsCells* foodCells);
    void GrabSnakesStates(IGameWorld& world, bool savePlayer);
    // Food cells are rebuilt into foodCells when the snapshot holds cells; otherwise foodCells is kept.
    void RestoreStateToWorld(IGameWorld& world, float playerWeight, bool spawnPlayerFromSingularity,
                             Engine::Vector2 playerPosition, float playerShieldDuration,
                             std::unique_ptr<Gameplay::EatTargetsCells>& foodCells);
    void SpawnFoods(Gameplay::IEatTargetsController& controller);
    // True when a record is the player's.
    bool SpawnSnakes(IGameWorld& world);

    // The JSON text (indented) and reading it back; false with an error message on a bad text.
    std::string ToJson() const;
    bool FromJson(const std::string& text, std::string& error, int maxSnakeLength, float fieldLimit);
    // In the temporary cache folder; a name with a folder part or ".." is refused with an error.
    bool SaveToFile(const std::string& fileName) const;
    void LoadFromFile(const std::string& fileName, int maxSnakeLength = 350, float fieldLimit = 1.0e6f);

    float fieldRadius = 0.0f;
    std::vector<Gameplay::FoodStateData> foods;
    std::optional<std::vector<Gameplay::FoodCellStateData>> foodCellsData;
    std::vector<SnakeStateData> snakes;

private:
    bool _empty = true;
};

}  // namespace Arena
