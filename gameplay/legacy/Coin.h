#pragma once
// The older world's coin: a bubble with a horn inside that wobbles in place,
// fades in, and when eaten flies to the eater's head and fades out. No code
// of that world places one; it answers the food calls with a fixed size.
#include "arena/data_structures/SpatialGrid.h"
#include "arena/legacy/IFoodOld.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "gameplay/legacy/FoodOld.h"

namespace Arena {
class SnakePoint;
}

namespace Gameplay {

class Coin : public Engine::Behaviour, public Arena::IFoodOld, public DataStructures::SpatialGridEntityBase {
    SA_COMPONENT(Coin, "Gameplay.Coin", Engine::Behaviour)

public:
    static constexpr float ShowStep = 0.03f;
    static constexpr float EatenFadeSpeed = 3.125f;
    static constexpr float Size = 64.0f;

    Coin() = default;
    Coin(const Coin& other);

    Engine::Ref<Engine::SpriteRenderer> bubble;
    Engine::Ref<Engine::SpriteRenderer> horn;

    float RealX() const override { return realX; }
    float RealY() const override { return realY; }
    float SizeSqr() const override { return Size * Size; }
    bool Alive() const override { return _alive; }
    void SetAlive(bool alive) override { _alive = alive; }
    bool Eated() const override { return eated; }
    bool IsDollar() const override { return false; }
    float Value() const override { return 0.0f; }
    void eat(Arena::Snake& snake) override;
    void FoodUpdate(float dt) override;

    void reset();
    void showSmoothly();
    float Fade() const { return _fade; }

    bool eated = false;
    float posX = 0.0f;
    float posY = 0.0f;
    float realX = 0.0f;
    float realY = 0.0f;

protected:
    void Awake() override { reset(); }

private:
    void SetAlpha(float alpha);

    bool _alive = false;
    float _fade = 1.0f;
    bool _showing = false;
    float _t = 0.0f;
    FoodWobble _wobble;
    const Arena::SnakePoint* _target = nullptr;
};

}  // namespace Gameplay
