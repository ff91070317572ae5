/*
 * Turns a snake's length and growth reserve into whole points, capping the length and clamping the
 * result.
 */
#include "arena/legacy/Scores.h"

#include <cmath>

#include "arena/data/GameplayConstants.h"
#include "engine/core/Mathf.h"

namespace Arena {

int Scores::getScore(int numParts, float foodValue) {
    using Game::Scripts::Data::Consts;
    const int n = Engine::Mathf::Min(numParts, MaxParts);
    const float raw = (Consts::SnakePointsToFoodValue(n) + foodValue / Consts::FoodValuePerSnakePart(n) - Offset) * Scale;
    // Written with a negation so that a NaN also gives 0.
    if (!(raw > 0.0f)) return 0;
    if (raw >= 2147483520.0f) return 2147483520;  // the largest float below 2^31
    return static_cast<int>(std::floor(raw));
}

}  // namespace Arena
