#pragma once
// What the older snake and world see of the older food: where it is drawn,
// how large, and whether it can still be eaten.
namespace Arena {

class Snake;

class IFoodOld {
public:
    virtual ~IFoodOld() = default;
    virtual float RealX() const = 0;
    virtual float RealY() const = 0;
    virtual float SizeSqr() const = 0;
    virtual bool Alive() const = 0;
    virtual void SetAlive(bool alive) = 0;
    virtual bool Eated() const = 0;
    virtual bool IsDollar() const = 0;
    virtual float Value() const = 0;
    // Starts the flight to the snake's head and gives the snake its value.
    virtual void eat(Snake& snake) = 0;
    virtual void FoodUpdate(float dt) = 0;
};

}  // namespace Arena
