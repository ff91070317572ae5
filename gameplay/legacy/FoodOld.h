#pragma once
// The older world's food: a wobbling, slowly turning sprite with a glow.
// Plain food, a snake's boost trace (smallest size, the snake's colour) or a
// dead snake's remains (money: larger, worth more, fading in). Eaten, it
// flies to the eater's head and fades out, then reads as dead.
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/legacy/IFoodOld.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "gameplay/legacy/ColorOffsetSprite.h"
namespace Game::Scripts::Data {
class GameplayConstants;
}

namespace Arena {
class SnakePoint;
}

namespace Gameplay {

// The drift of an older food or coin about its base, and its flight to an eater.
struct FoodWobble {
    // Amplitude x frequency of the drift on each axis.
    static constexpr float Reach = 10.0f;
    float freqX = 1.0f, freqY = 1.0f, ampX = 0.0f, ampY = 0.0f, phaseX = 0.0f, phaseY = 0.0f;

    // Frequencies in [0.2, 3), amplitudes Reach / frequency, phases in [0, 2 pi).
    void Reset();
    Engine::Vector2 At(float posX, float posY, float t) const;
    // Moves the base dt^0.55 of the way to the target and damps the drift.
    void Fly(float& posX, float& posY, const Arena::SnakePoint* target, float dt);
};

class FoodOld : public Engine::Behaviour, public Arena::IFoodOld, public DataStructures::SpatialGridEntityBase {
    SA_COMPONENT(FoodOld, "Gameplay.FoodOld", Engine::Behaviour)

public:
    static constexpr float BaseSize = 64.0f;
    static constexpr float EatenFadeSpeed = 3.125f;
    static constexpr float EatenScalePower = 0.1f;
    static constexpr float EatenFlightPower = 0.55f;
    static constexpr float WobbleShrink = 0.7f;
    static constexpr float ShowSmoothlySpeed = 1.87f;
    static constexpr float TraceAlpha = 0.9f;
    static constexpr float DeathPartSizeFactor = 1.5f;
    static constexpr float DeathPartValueFactor = 1.2f;

    FoodOld() = default;
    FoodOld(const FoodOld& other);

    // --- settings ---
    Engine::Ref<Engine::SpriteRenderer> image;
    Engine::Ref<Engine::SpriteRenderer> glow;
    std::vector<Engine::Ref<Engine::Sprite>> foodSprites;
    Engine::Ref<Engine::Sprite> dollarSprite;
    // The glow's colours; one is drawn per reset.
    std::vector<Engine::Color> glowColors{Engine::Color::White()};

    // --- IFoodOld ---
    float RealX() const override { return realX; }
    float RealY() const override { return realY; }
    float SizeSqr() const override { return sizeSqr; }
    bool Alive() const override { return _alive; }
    void SetAlive(bool alive) override { _alive = alive; }
    bool Eated() const override { return eated; }
    bool IsDollar() const override { return isDollar; }
    void eat(Arena::Snake& snake) override;
    void FoodUpdate(float dt) override;

    void reset();
    void refreshSize();
    void setAsTrace(Engine::Color color);
    void setAsDeathPart();
    void showSmoothly();
    void SetLayerRecursively(int layer);
    // The constants of minFoodSize and maxFoodSize (the registered ones at creation).
    void UseConstants(const Game::Scripts::Data::GameplayConstants& constants) { _constants = &constants; }

    Engine::Vector2 Pos() const { return {realX, realY}; }
    float Value() const override { return value; }
    float ImageScale() const { return _imageScale; }
    float Fade() const { return _animPhaseTime; }
    bool ShowingSmoothly() const { return _smoothShowState; }
    float AnimSpeed() const { return _animSpeed; }
    float Alpha() const { return _alpha; }
    float DrawnScale() const { return _scale; }

    bool eated = false;
    bool isDollar = false;
    float size = 0.0f;
    float sizeSqr = 0.0f;
    float value = 0.0f;
    float posX = 0.0f;
    float posY = 0.0f;
    float realX = 0.0f;
    float realY = 0.0f;

protected:
    void Awake() override;
    // The colour-offset copy is released with the food.
    void OnDestroy() override { _colorOffsetSprite.Dispose(); }

private:
    float MinFoodSize() const;
    float MaxFoodSize() const;
    Engine::Sprite* RandomFoodSprite() const;
    void Apply();

    const Game::Scripts::Data::GameplayConstants* _constants = nullptr;
    bool _alive = false;
    float _imageScale = 1.0f;
    float _alpha = 1.0f;
    float _scale = 1.0f;
    float _rotation = 0.0f;
    float _rotationPhase = 0.0f;
    float _rotationSpeed = 0.0f;
    float _rotationAmplitude = 0.0f;
    float _t = 0.0f;
    float _animPhaseTime = 1.0f;  // the fade, 0 ... 1
    float _animSpeed = 0.0f;
    bool _smoothShowState = false;
    FoodWobble _wobble;
    float _glowFreq = 5.0f, _glowPhase = 0.0f;
    Engine::Color _color = Engine::Color::White();
    ColorOffsetSprite _colorOffsetSprite;
    // The eater's head; pooled points never move in memory.
    const Arena::SnakePoint* _target = nullptr;
};

}  // namespace Gameplay
