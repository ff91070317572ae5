/*
 * Steers a wandering snake by holding one heading until a countdown runs out, with the walls
 * taking precedence over the countdown.
 */
#include "arena/world/SnakeBotBase.h"

#include <cmath>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "framework/utils/RandomHelper.h"

namespace SnakeAI {

using Framework::Utils::RandomHelper;

void WandererBot::Update(float dt) {
    if (_snake == nullptr || _snake->IsDead() || _snake->NumBodyPoints() == 0) return;
    const Arena::SnakePoint& head = _snake->Head();
    const float limit = _fieldRadius - WallMargin;
    _timeToTurn -= dt;
    if (std::fabs(head.posX) > limit || std::fabs(head.posY) > limit) {
        // Points from the head to the origin, so the field must be centred there. Restarting the
        // countdown stops a random turn from following at once.
        _heading = std::atan2(-head.posY, -head.posX);
        _timeToTurn = RandomHelper::Range(1.0f, 3.0f);
    } else if (_timeToTurn <= 0.0f) {
        _heading = RandomHelper::AngleRad();
        _timeToTurn = RandomHelper::Range(1.0f, 3.0f);
        if (RandomHelper::Float(1.0f) < 0.15f) _boostLeft = RandomHelper::Range(0.3f, 1.2f);
    }
    _snake->Steering(_heading);
    // A boost outlasts heading changes, and Accelerate is repeated on each frame of it.
    if (_boostLeft > 0.0f) {
        _boostLeft -= dt;
        _snake->Accelerate();
    }
}

}  // namespace SnakeAI
