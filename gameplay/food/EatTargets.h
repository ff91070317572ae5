#pragma once
// What the arena knows of the food system: the kinds of eatables, the food
// cells and domains of the domain distribution, a spawn request, and the base
// of every eatable. The food system builds on these.
#include <memory>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeInterfaces.h"
#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"

namespace Arena {
class ISkinDef;
}  // namespace Arena

namespace Gameplay {

// Flags: a food grid query may ask for several kinds at once.
enum class FoodType : int { None = 0, Food = 1, Trace = 2, Remains = 4, Evader = 8, Booster = 16, All = 31 };

// The snakes' booster kinds (Magnet 0, X5Score 1, Zoom 2, Speed 3, Coin 4, BoostersCount 5).
using Arena::BoosterType;

// A rectangle of a food cell that keeps numFoods foods: an eaten one comes
// back at a random point of the same rectangle.
class EatTargetsDomain {
public:
    EatTargetsDomain() = default;
    EatTargetsDomain(Engine::Rect rect_, int numFoods_) : rect(rect_), numFoods(numFoods_) {}

    // Uniform over the rectangle, x first.
    Engine::Vector2 GetRandomPoint() const;

    Engine::Rect rect;
    int numFoods = 0;
};

// One square cell of the domain distribution. Foods point at their domain, so
// domains keep their address for as long as the cell lives.
class EatTargetsCell {
public:
    Engine::Rect rect;
    int row = 0;
    int col = 0;
    std::vector<std::unique_ptr<EatTargetsDomain>> domains;
};

// The cell layout of the domain distribution; it lives from game to game.
using EatTargetsCells = std::vector<std::unique_ptr<EatTargetsCell>>;

// A queued spawn: the food system makes the food once its clock passes spawnTime.
struct EatTargetsSpawnData {
    float spawnTime = 0.0f;
    FoodType foodType = FoodType::None;
    BoosterType boosterType = BoosterType::Magnet;
    bool smoothAppear = false;
    float appearDuration = 0.0f;
    float posX = 0.0f;
    float posY = 0.0f;
    float rotation = 0.0f;
    bool hasLightInRemains = false;
    EatTargetsDomain* domain = nullptr;
    Arena::ISkinDef* customSkin = nullptr;
    int customSkinParticleIndex = 0;
};

// Anything eatable in the live arena. The food grid stores its cell link and
// slot; a snake eats it through the snake's eatable interface.
class EatTargetBase : public DataStructures::SpatialGridEntityBase, public Arena::IEatTarget {
public:
    ~EatTargetBase() override = default;

    virtual bool Eatable() const = 0;
    // Starts the eat animation towards target (the eater's head).
    virtual void Eat(Arena::ISnake* eater, const DataStructures::IPoint* target) = 0;
    virtual Gameplay::FoodType FoodType() const = 0;

    bool alive = false;
    bool eaten = false;
    EatTargetsDomain* eatTargetsDomain = nullptr;  // none outside the domain distribution
};

}  // namespace Gameplay
