#pragma once
// What the snake model needs of its neighbours, kept narrow: the eatable it
// eats (the food system's EatTargetBase implements it) and the view on the
// same scene object (the snake view implements it).
#include "arena/data_structures/IPoint.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Vector.h"

namespace Arena {

class ISnake;
class RuntimeSnakeSkin;

class IEatTarget {
public:
    virtual ~IEatTarget() = default;
    virtual Engine::Vector2 Position() const = 0;
    virtual float Size() const = 0;
    // Weight it gives before multipliers.
    virtual float Value() const = 0;
    // Remains of a dead snake: counted as money, never multiplied.
    virtual bool IsRemains() const = 0;
    // Counts towards the eater's food combo.
    virtual bool ApplyEatCombo() const = 0;
};

class ISnakeView {
    SA_INTERFACE(ISnakeView, "Arena.ISnakeView")

public:
    virtual ~ISnakeView() = default;
    virtual bool IsInView() const = 0;
    // Floor of the smoothed drawn length: the body index the drawing has reached.
    virtual int SmoothedLastSnakePointIndex() const = 0;
    virtual int NumRenderPoints() const = 0;
    // First and last drawn point; none when nothing is drawn.
    virtual const DataStructures::IPoint* FirstRenderPoint() const = 0;
    virtual const DataStructures::IPoint* LastRenderPoint() const = 0;
    // The skin's answer, as the view's body mesh holds it: the texture runs from the tail.
    virtual bool TextureGrowFromHead() const = 0;
    virtual void OnSnakeSpawned() = 0;
    virtual void OnSnakeDespawned() = 0;
    // Hands the skin to the body mesh builder.
    virtual void SetSkin(RuntimeSnakeSkin* skin, ISnake* snake) = 0;
    virtual void UpdateName() = 0;
};

}  // namespace Arena
