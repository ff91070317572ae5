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
#include "gameplay/food/EatablesConfig.h"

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

// Anything eatable in the live arena: a pooled plain object that the food
// system owns, files in the food grid and updates every frame. Its appear,
// idle and eaten animations run on its own clocks; the food renderer draws it.
// FoodModel is the one concrete kind.
class EatTargetBase : public DataStructures::SpatialGridEntityBase, public Arena::IEatTarget {
public:
    using EntityConfig = EatablesConfig::EntityConfig;

    ~EatTargetBase() override = default;

    // Snakes may eat it now.
    virtual bool Eatable() const { return _eatable; }
    virtual void ShowSmoothly(float customDuration) = 0;
    virtual void ShowFast() = 0;
    virtual void InternalUpdate(float dt) = 0;
    // Size is the diameter in world units; the scale makes the sprite that wide.
    virtual void RefreshSize(float newSize);
    virtual void Reset(FoodConfig* foodConfig, const EntityConfig* entityConfig, int sortingOrder);
    // Starts the flight into the eater's mouth. target is the eater's head
    // point and must stay where it is in memory while the eater lives; the
    // food system forgets it when the eater goes (ForgetEater).
    virtual void Eat(Arena::ISnake* eater, const DataStructures::IPoint* target);
    // Visible unless its square of half-width Size lies wholly outside the rectangle.
    virtual void CalculateVisibility(const Engine::Rect& cameraVisibleRect);

    void SetMusicBeatValue(float value) { _musicBeatValue = value; }
    // Only while alive: the alive clock, then InternalUpdate.
    void Update(float dt);
    void Kill() { alive = false; }
    // A point just inside the front of the target: along its heading, radius * eatPointSnakeOffset out.
    Engine::Vector2 GetEatenTargetPos() const;
    // Ends a flight whose eater is gone: the item dies.
    void ForgetTarget();

    // IEatTarget
    Engine::Vector2 Position() const override { return {posX, posY}; }
    float Size() const override { return _size; }
    float Value() const override { return value; }
    bool IsRemains() const override { return _foodType == FoodType::Remains; }

    Engine::Vector2 Pos() const { return {posX, posY}; }
    void SetPos(Engine::Vector2 p) {
        posX = p.x;
        posY = p.y;
    }
    float Scale() const { return _scale + _musicBeatValue; }
    float RawScale() const { return _scale; }
    float DefaultScale() const { return _defaultScale; }
    float MusicBeatValue() const { return _musicBeatValue; }
    // Base plus idle rotation, degrees; setting writes the base.
    float Rotation() const { return _defaultRotation + _additionRotation; }
    void SetRotation(float degrees) { _defaultRotation = degrees; }
    float DefaultRotation() const { return _defaultRotation; }
    float AdditionRotation() const { return _additionRotation; }
    bool Eaten() const { return eaten; }
    float AliveTime() const { return _aliveTime; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    Gameplay::FoodType FoodType() const { return _foodType; }
    bool SmoothShowState() const { return _smoothShowState; }
    float AnimPhaseTime() const { return _animPhaseTime; }
    float TotalAnimDuration() const { return _totalAnimDuration; }
    const DataStructures::IPoint* Target() const { return _target; }
    Arena::ISnake* Eater() const { return _eater; }
    const EntityConfig* GetEntityConfig() const { return _entityConfig; }
    float EatenSpeed() const { return _eatenSpeed; }

    EatTargetsDomain* eatTargetsDomain = nullptr;  // none outside the domain distribution
    bool eaten = false;
    float alpha = 1.0f;
    bool visible = false;
    bool alive = false;
    float value = 0.0f;
    float posX = 0.0f;
    float posY = 0.0f;

protected:
    float _time = 0.0f;
    float _aliveTime = 0.0f;
    int _sortingOrder = 0;
    bool _eatable = false;
    Engine::Vector2 _eatenFromPosition{0.0f, 0.0f};
    float _animPhaseTime = 0.0f;
    bool _smoothShowState = false;
    float _totalAnimDuration = 1.0f;
    float _defaultRotation = 0.0f;
    float _additionRotation = 0.0f;
    float _size = 0.0f;
    float _defaultScale = 1.0f;
    float _scale = 1.0f;
    Engine::Vector2 _spriteSize{0.0f, 0.0f};
    float _eatenSpeed = 0.0f;
    float _musicBeatValue = 0.0f;
    const DataStructures::IPoint* _target = nullptr;
    Arena::ISnake* _eater = nullptr;
    FoodConfig* _foodConfig = nullptr;
    const EntityConfig* _entityConfig = nullptr;
    Gameplay::FoodType _foodType = FoodType::None;
};

}  // namespace Gameplay
