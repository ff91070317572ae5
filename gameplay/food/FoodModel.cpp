/*
 * Advances the drawn state of one eatable through its life: fade-in, idling, then the flight to
 * the eater's mouth. Reset and then SetAs prepare the item, a show call makes it eatable, and
 * InternalUpdate does the per-frame work. The fade-in and the flight share one countdown,
 * _animPhaseTime over _totalAnimDuration, from which alpha, scale and position are derived, so
 * being eaten cancels a fade-in that is still running.
 */
#include "gameplay/food/FoodModel.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "framework/utils/RandomHelper.h"

namespace Gameplay {

using Framework::Utils::RandomHelper;

namespace {

constexpr int LightRotationSpeedMin = 40;
constexpr int LightRotationSpeedMax = 80;  // exclusive
constexpr int SqueezeAxisAngles = 360;     // exclusive upper bound, whole degrees
constexpr float DefaultLightAlpha = 0.5f;
// The glow breathes with the sine of its rotation over this divisor.
constexpr float LightScaleRotationDivisor = 5.0f;

float Clamp01(float v) { return Engine::Mathf::Clamp01(v); }

}  // namespace

FoodModel::FoodModel() {
    // Drawn in the constructor and left alone by Reset, so a reused instance keeps its spin and
    // squeeze axis. The integer draw gives 40 to 79, and the sign picks the direction.
    lightRotationSpeed = static_cast<float>(RandomHelper::Range(LightRotationSpeedMin, LightRotationSpeedMax)) *
                         static_cast<float>(RandomHelper::MinusPlusOne());
    _squeezeAxisAngle = static_cast<float>(RandomHelper::Range(0, SqueezeAxisAngles));
}

void FoodModel::Reset(FoodConfig* foodConfig, const EntityConfig* entityConfig, int sortingOrder) {
    EatTargetBase::Reset(foodConfig, entityConfig, sortingOrder);
    lightRotationZ = 0.0f;
    _foodType = FoodType::Food;
    lightColor.a = 0.0f;
    HasLights = entityConfig != nullptr && entityConfig->hasLights;
    hasSqueezeAxisRotation = entityConfig == nullptr || entityConfig->hasSqueezeAxisRotation;
    if (HasLights) {
        const IGameColorsDef* palette = foodConfig != nullptr ? foodConfig->gameColorsDef : nullptr;
        const Engine::Color c = palette != nullptr ? palette->getNiceColor() : Engine::Color::White();
        // Takes the palette's colour but keeps the zero alpha, so the glow stays unseen until
        // InternalUpdate sets it.
        lightColor = {c.r, c.g, c.b, lightColor.a};
    }
}

void FoodModel::SetAs(float size, float value_, int textureIndex, Gameplay::FoodType foodType) {
    const EatablesConfig::SpriteConfig* variant =
        _entityConfig != nullptr ? _entityConfig->GetVariant(textureIndex) : nullptr;
    _spriteSize = variant != nullptr ? EntityConfig::GetSpriteSize(*variant) : Engine::Vector2{0.0f, 0.0f};
    RefreshSize(size);
    value = value_;
    _foodType = foodType;
    // Replaces the palette colour chosen in Reset, so SetAs has to come after it.
    if (foodType == FoodType::Remains) lightColor = Engine::Color::White();
    TextureIndex = textureIndex;
    // Clearing the pointers keeps a reused item from playing the previous one's sound and
    // animations; the clones stay in _animatorStorage.
    if (variant == nullptr) {
        _eatAudioEvent = nullptr;
        _offsetAnimParams = _rotationAnimParams = _squeezeAnimParams = _lightAlphaAnimParams = nullptr;
        return;
    }
    _eatAudioEvent = _entityConfig->GetEatAudioEvent(*variant);
    // One storage slot per animator kind: two kinds sharing a slot would overwrite each other's
    // clone.
    _offsetAnimParams = Animators::CloneInto(_entityConfig->GetOffsetAnimParams(*variant), _animatorStorage[0]);
    _rotationAnimParams = Animators::CloneInto(_entityConfig->GetRotationAnimParams(*variant), _animatorStorage[1]);
    _squeezeAnimParams = Animators::CloneInto(_entityConfig->GetSqueezeAnimParams(*variant), _animatorStorage[2]);
    _lightAlphaAnimParams =
        Animators::CloneInto(_entityConfig->GetLightAlphaAnimParams(*variant), _animatorStorage[3]);
}

void FoodModel::ShowFast() {
    _eatable = true;
    alpha = 1.0f;
    _smoothShowState = false;
}

void FoodModel::ShowSmoothly(float customDuration) {
    alpha = 0.0f;
    _eatable = true;
    _smoothShowState = true;
    float d = customDuration;
    // With no positive duration and no config the length is 0, and the next visible update
    // finishes the fade-in at once.
    if (d <= 0.0f) d = _entityConfig != nullptr ? _entityConfig->spawnAnimDuration.GetRandom() : 0.0f;
    _totalAnimDuration = d;
    _animPhaseTime = d;
}

void FoodModel::Eat(Arena::ISnake* eater, const DataStructures::IPoint* target) {
    EatTargetBase::Eat(eater, target);
    if (_eatAudioEvent != nullptr && eater != nullptr && eater->IsPlayer()) _eatAudioEvent->Play(AudioPlayInterval::Respect);
}

void FoodModel::InternalUpdate(float dt) {
    if (!visible) {
        // Off screen nothing is animated: a flight ends at once, a fade-in is skipped.
        if (eaten) alive = false;
        if (_smoothShowState) {
            _eatable = true;
            _smoothShowState = false;
            _animPhaseTime = 0.0f;
            alpha = 1.0f;
            _scale = _defaultScale;
        }
        // The countdown and _time stand still off screen, and the drawn position keeps its last
        // value until the item is visible again.
        return;
    }

    _animPhaseTime -= dt;
    // 1 at the start of an animation, 0 at its end. A zero length counts as ended.
    const float r = _totalAnimDuration > 0.0f ? Clamp01(_animPhaseTime / _totalAnimDuration) : 0.0f;
    const float p = 1.0f - r;

    if (eaten) {
        // Otherwise the fade-in block below would overwrite the alpha and scale set here.
        _smoothShowState = false;
        if (_animPhaseTime <= 0.0f) {
            alive = false;
            return;
        }
        alpha = _entityConfig != nullptr ? _entityConfig->eatenAlpha.Evaluate(p) : r;
        _scale = (_entityConfig != nullptr ? _entityConfig->eatenScale.Evaluate(p) : r) * _defaultScale;
        if (_target != nullptr) {
            // The eater moves: its mouth is found again every frame.
            const Engine::Vector2 t = GetEatenTargetPos();
            // Squaring r puts most of the move early: a fifth into the flight r = 0.8 and k =
            // 0.64, so 36% of the way is done. Blending from the fixed start point, not from the
            // last position, lets the target move freely.
            const float k = Clamp01(r * r);
            posX = t.x + (_eatenFromPosition.x - t.x) * k;
            posY = t.y + (_eatenFromPosition.y - t.y) * k;
        }
    }

    if (_smoothShowState) {
        if (_animPhaseTime <= 0.0f) {
            _animPhaseTime = 0.0f;
            _eatable = true;
            _smoothShowState = false;
        }
        // On the last step r is clamped to 0, so p is exactly 1 and the item ends at full alpha
        // and scale.
        alpha = p;
        _scale = p * _defaultScale;
    }

    _time += dt;
    Engine::Vector2 offset{0.0f, 0.0f};
    if (Animators::IsOn(_offsetAnimParams)) offset = _offsetAnimParams->Sample(_time);
    // The idle offset goes into the drawn position alone; adding it to posX would pile it up frame
    // after frame.
    visualPosX = posX + offset.x;
    visualPosY = posY + offset.y;
    _additionRotation = Animators::IsOn(_rotationAnimParams) ? _rotationAnimParams->Sample(_time).x : 0.0f;
    if (Animators::IsOn(_squeezeAnimParams)) {
        const Engine::Vector2 s = _squeezeAnimParams->Sample(_time);
        squeezeScaleX = 1.0f + s.x;
        squeezeScaleY = 1.0f + s.y;
    } else {
        squeezeScaleX = 1.0f;
        squeezeScaleY = 1.0f;
    }

    if (HasLights && QualitySettings::foodLights) {
        // The angle is not wrapped at 360. The glow's size follows the sine of angle / 5, and 360
        // / 5 = 72 radians is no whole number of turns, so wrapping would make the size jump.
        lightRotationZ += lightRotationSpeed * dt;
        lightColor.a = Animators::IsOn(_lightAlphaAnimParams) ? p * _lightAlphaAnimParams->Sample(_time).x
                                                              : DefaultLightAlpha;
        // The sine of the degree value read as radians, as the glow has always breathed.
        lightScale = lightScaleRange.Lerp(std::sin(lightRotationZ / LightScaleRotationDivisor) * 0.5f + 0.5f);
    }
}

}  // namespace Gameplay
