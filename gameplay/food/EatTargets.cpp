/*
 * Holds the state that eatables share: size and scale, the reset for reuse, the start and end of
 * being eaten, and the visibility test. Reset has to come before each new life, because it revives
 * the item and clears the last eater. Eat then records the target and the speed, and a subclass's
 * InternalUpdate does the animation.
 */
#include "gameplay/food/EatTargets.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "framework/utils/RandomHelper.h"

namespace Gameplay {

Engine::Vector2 EatTargetsDomain::GetRandomPoint() const {
    const float x = Framework::Utils::RandomHelper::Range(rect.x, rect.x + rect.width);
    const float y = Framework::Utils::RandomHelper::Range(rect.y, rect.y + rect.height);
    return {x, y};
}

void EatTargetBase::RefreshSize(float newSize) {
    _size = newSize;
    const float side = Engine::Mathf::Max(_spriteSize.x, _spriteSize.y);
    // A variant without a sprite size (no sprite bound, none in the file)
    // would scale to infinity; it is drawn one unit per pixel instead.
    _defaultScale = side > 0.0f ? newSize / side : 1.0f;
    _scale = _defaultScale;
}

// Position, size, base rotation and the smooth-show flag are not touched, so they carry over from
// the previous use unless set separately.
void EatTargetBase::Reset(FoodConfig* foodConfig, const EntityConfig* entityConfig, int sortingOrder) {
    _foodConfig = foodConfig;
    _entityConfig = entityConfig;
    _sortingOrder = sortingOrder;
    _target = nullptr;
    _eater = nullptr;
    _eatable = true;
    eaten = false;
    visible = false;
    alive = true;
    _time = 0.0f;
    _aliveTime = 0.0f;
    value = 0.0f;
    _animPhaseTime = 0.0f;
    _totalAnimDuration = 1.0f;
    _additionRotation = 0.0f;
    alpha = 1.0f;
}

void EatTargetBase::Eat(Arena::ISnake* eater, const DataStructures::IPoint* target) {
    _target = target;
    _eater = eater;
    eaten = true;
    _eatenFromPosition = {posX, posY};
    if (_entityConfig != nullptr) {
        // Chosen once, at the moment of eating: an eater that starts or stops boosting later does
        // not change the speed of this flight.
        _eatenSpeed = eater != nullptr && eater->IsMovingFast() ? _entityConfig->eatenMoveSpeedBoost
                                                                 : _entityConfig->eatenMoveSpeedNormal;
        _totalAnimDuration = _entityConfig->eatenAnimDuration.GetRandom();
    }
    _animPhaseTime = _totalAnimDuration;
}

void EatTargetBase::ForgetTarget() {
    _target = nullptr;
    _eater = nullptr;
    alive = false;
}

Engine::Vector2 EatTargetBase::GetEatenTargetPos() const {
    // Without a target the item's own position is returned, so there is nowhere to fly to.
    if (_target == nullptr) return {posX, posY};
    const Engine::Vector2 p = _target->Position();
    const float a = _target->Angle();
    const float offset = _foodConfig != nullptr ? _foodConfig->eatPointSnakeOffset : 0.0f;
    const float d = _target->Radius() * offset;
    // The angle is in radians. With radius 20, offset 0.5 and angle 0 the point lies 10 units to
    // the right of the target's centre.
    return {p.x + std::cos(a) * d, p.y + std::sin(a) * d};
}

void EatTargetBase::CalculateVisibility(const Engine::Rect& r) {
    const float s = _size;
    // Touching an edge counts as visible. With size 10 and a left edge at 0, an item at x = -10
    // passes this side and one at -11 does not.
    visible = !(posX + s < r.xMin() || posY + s < r.yMin() || r.xMax() < posX - s || r.yMax() < posY - s);
}

void EatTargetBase::Update(float dt) {
    if (!alive) return;
    _aliveTime += dt;
    InternalUpdate(dt);
}

}  // namespace Gameplay
