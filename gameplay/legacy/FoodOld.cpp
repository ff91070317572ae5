/*
 * Drives a food from reset through fade-in to eaten and dead. Call reset() first, then setAsTrace
 * or setAsDeathPart if wanted, since both rework what it set up. From there FoodUpdate advances
 * one phase, _animPhaseTime, which sets opacity and scale while the food appears or is eaten and
 * dims the glow throughout. It then takes the drifting position from the wobble, and Apply writes
 * the result to the transform and the renderers.
 */
#include "gameplay/legacy/FoodOld.h"

#include <cmath>

#include "arena/data/GameplayConstants.h"
#include "arena/legacy/Snake.h"
#include "arena/snake/SnakePoint.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/FoodServices.h"

namespace Gameplay {

namespace {

using Framework::Utils::RandomHelper;
using Game::Scripts::Data::GameplayConstants;

constexpr float kFullTurnDeg = 360.0f;
constexpr float kGlowBase = 0.25f;
constexpr float kGlowPulse = 0.05f;
constexpr float kValueShare = 0.5f;
constexpr float kMinValueBonus = 0.3f;
constexpr float kMaxValueBonus = 0.5f;
constexpr float kMinDeathPartSpeed = 1.25f;
constexpr float kMaxDeathPartSpeed = 3.75f;

}  // namespace

void FoodWobble::Reset() {
    freqX = RandomHelper::Range(0.2f, 3.0f);
    freqY = RandomHelper::Range(0.2f, 3.0f);
    // A slow drift swings wide and a quick one stays tight: frequency 0.2 gives 50 units,
    // frequency 2 gives 5. The lower bound of 0.2 also keeps the division away from zero.
    ampX = Reach / freqX;
    ampY = Reach / freqY;
    phaseX = RandomHelper::Range(0.0f, Engine::Mathf::TwoPI);
    phaseY = RandomHelper::Range(0.0f, Engine::Mathf::TwoPI);
}

// Computed afresh from the base and the time, so the drift never adds up and the base stays put.
Engine::Vector2 FoodWobble::At(float posX, float posY, float t) const {
    return {posX + std::cos(phaseX + t * freqX) * ampX, posY + std::sin(phaseY + t * freqY) * ampY};
}

void FoodWobble::Fly(float& posX, float& posY, const Arena::SnakePoint* target, float dt) {
    if (target != nullptr && dt > 0.0f) {
        // At dt 0.016 this is about 0.10, a tenth of the remaining way, so the food slows as it
        // nears the head.
        const float k = std::pow(dt, FoodOld::EatenFlightPower);
        posX += (target->posX - posX) * k;
        posY += (target->posY - posY) * k;
    }
    // Damped once per call, with or without a target; after five calls about 17 percent of the
    // drift is left.
    ampX *= FoodOld::WobbleShrink;
    ampY *= FoodOld::WobbleShrink;
}

// Copies the settings and the constants only. Life state starts from its defaults, so a copy is
// dead until reset(), and the colour-offset member, which cannot be copied, starts empty.
FoodOld::FoodOld(const FoodOld& other)
    : Engine::Behaviour(other),
      Arena::IFoodOld(other),
      DataStructures::SpatialGridEntityBase(other),
      image(other.image),
      glow(other.glow),
      foodSprites(other.foodSprites),
      dollarSprite(other.dollarSprite),
      glowColors(other.glowColors),
      _constants(other._constants) {}

void FoodOld::Awake() {
    // Constants already set through UseConstants or the copy constructor are kept.
    if (_constants == nullptr) _constants = ::ServiceLocator::ResolveForBase<GameplayConstants>();
    size = BaseSize;
    _rotation = RandomHelper::Float(kFullTurnDeg);
    _rotationPhase = RandomHelper::Float(Engine::Mathf::TwoPI);
}

float FoodOld::MinFoodSize() const { return _constants != nullptr ? _constants->minFoodSize : 15.0f; }
float FoodOld::MaxFoodSize() const { return _constants != nullptr ? _constants->maxFoodSize : 25.0f; }

Engine::Sprite* FoodOld::RandomFoodSprite() const {
    if (foodSprites.empty()) return nullptr;
    return foodSprites[static_cast<std::size_t>(RandomHelper::Int(static_cast<int>(foodSprites.size())))].Get();
}

void FoodOld::reset() {
    _alive = true;
    if (image.Get() != nullptr) image->SetSprite(RandomFoodSprite());
    _color = Engine::Color::White();
    _alpha = 1.0f;
    size = RandomHelper::Range(15.0f, 25.0f);
    refreshSize();
    isDollar = false;
    // With a speed of 0 the sine in FoodUpdate stays constant, and the food turns steadily one way
    // instead of swaying.
    _rotationSpeed = static_cast<float>(RandomHelper::Range(0, 2));
    _rotationAmplitude = RandomHelper::Range(0.0f, 1.5f);
    if (glow.Get() != nullptr) {
        if (QualitySettings::foodLights) {
            glow->SetEnabled(true);
            const float glowSize = size * static_cast<float>(RandomHelper::Range(2, 4));
            glow->GetTransform()->SetLocalScale({glowSize / BaseSize, glowSize / BaseSize, 1.0f});
            Engine::Color c = glowColors.empty()
                                  ? Engine::Color::White()
                                  : glowColors[static_cast<std::size_t>(RandomHelper::Int(static_cast<int>(glowColors.size())))];
            c.a = 1.0f;
            glow->SetColor(c);
        } else {
            glow->SetEnabled(false);
        }
    }
    _animPhaseTime = 1.0f;
    _smoothShowState = false;
    _wobble.Reset();
    _glowFreq = static_cast<float>(RandomHelper::Range(5, 10));
    _glowPhase = RandomHelper::Range(0.0f, Engine::Mathf::TwoPI);
    _target = nullptr;
    eated = false;
    _t = 0.0f;
}

void FoodOld::refreshSize() {
    _imageScale = size / BaseSize;
    sizeSqr = size * size;
    const float span = MaxFoodSize() - MinFoodSize();
    // Equal sizes (a damaged tuning) would divide by zero: the size adds nothing then.
    const float fraction = span != 0.0f && std::isfinite(span) ? (size - MinFoodSize()) / span : 0.0f;
    // With limits 15 and 25, size 20 gives 0.25 plus a bonus of 0.3 to 0.5. The bonus is drawn
    // anew on each call, so refreshing an unchanged size still changes the value.
    value = fraction * kValueShare + RandomHelper::Range(kMinValueBonus, kMaxValueBonus);
    _scale = _imageScale;
}

void FoodOld::setAsTrace(Engine::Color color) {
    if (image.Get() != nullptr) image->SetSprite(RandomFoodSprite());
    size = MinFoodSize();
    refreshSize();
    _color = color;
    _color.a = TraceAlpha;
    // Kept beside the colour because Apply replaces the colour's alpha with this one.
    _alpha = TraceAlpha;
}

void FoodOld::setAsDeathPart() {
    // Works on the current size, so a second call without reset() would enlarge it again. The size
    // share is not capped: with limits 15 and 25, size 20 becomes 30, the share 1.5, and the value
    // 1.05 to 1.25 before the factor below.
    size *= DeathPartSizeFactor;
    refreshSize();
    // Has to follow refreshSize(), which overwrites value.
    value *= DeathPartValueFactor;
    _rotationAmplitude = 0.0f;
    if (image.Get() != nullptr) image->SetSprite(dollarSprite.Get());
    isDollar = true;
    _animPhaseTime = 0.0f;
    _smoothShowState = true;
    _animSpeed = RandomHelper::Range(kMinDeathPartSpeed, kMaxDeathPartSpeed);
}

void FoodOld::showSmoothly() {
    _animPhaseTime = 0.0f;
    _smoothShowState = true;
    _animSpeed = ShowSmoothlySpeed;
}

void FoodOld::eat(Arena::Snake& snake) {
    if (snake.NumBodyPoints() > 0) _target = &snake.Head();
    eated = true;
    // Credited at once, not when the flight ends.
    snake.addFoodValue(value);
}

void FoodOld::SetLayerRecursively(int layer) { GetSceneObject()->SetLayerRecursively(layer); }

void FoodOld::FoodUpdate(float dt) {
    if (!_alive) return;
    if (eated) {
        // A full fade lasts 0.32 seconds; a food eaten while still appearing starts from the phase
        // it had reached, and is gone sooner.
        _animPhaseTime -= EatenFadeSpeed * dt;
        if (_animPhaseTime <= 0.0f) {
            _animPhaseTime = 0.0f;
            // The rest of the method still runs, so the last frame is drawn at zero opacity and
            // scale before later calls return early.
            _alive = false;
        }
        _alpha = _animPhaseTime;
        // The small power holds the size up until late: at phase 0.5 the food is still at 93
        // percent.
        _scale = std::pow(_animPhaseTime, EatenScalePower) * _imageScale;
        _wobble.Fly(posX, posY, _target, dt);
    } else if (_smoothShowState) {
        _animPhaseTime += _animSpeed * dt;
        if (_animPhaseTime >= 1.0f) {
            _animPhaseTime = 1.0f;
            _smoothShowState = false;
        }
        _alpha = _animPhaseTime;
        _scale = _animPhaseTime * _imageScale;
    }
    _t += dt;
    // Added per call without dt; the time scale is what stops the turning when time is halted.
    _rotation += std::sin(_t * _rotationSpeed + _rotationPhase) * _rotationAmplitude * Engine::Time::TimeScale();
    // Read after Fly has moved the base, so the drawn position includes this step of the flight.
    const Engine::Vector2 at = _wobble.At(posX, posY, _t);
    realX = at.x;
    realY = at.y;
    Apply();
}

void FoodOld::Apply() {
    Engine::Transform* t = GetTransform();
    t->SetPosition({realX, realY, t->Position().z});
    t->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, _rotation));
    t->SetLocalScale({_scale, _scale, 1.0f});
    if (image.Get() != nullptr) {
        Engine::Color c = _color;
        c.a = _alpha;
        image->SetColor(c);
    }
    if (glow.Get() != nullptr && glow->IsEnabled()) {
        Engine::Color c = glow->GetColor();
        // Pulses between 0.20 and 0.30 at full phase, and fades in and out with the food through
        // the phase factor.
        c.a = _animPhaseTime * (kGlowBase + kGlowPulse * std::sin(_glowPhase + _t * _glowFreq));
        glow->SetColor(c);
    }
}

}  // namespace Gameplay
