#include "gameplay/food/EatTargets.h"

#include "framework/utils/RandomHelper.h"

namespace Gameplay {

Engine::Vector2 EatTargetsDomain::GetRandomPoint() const {
    const float x = Framework::Utils::RandomHelper::Range(rect.x, rect.x + rect.width);
    const float y = Framework::Utils::RandomHelper::Range(rect.y, rect.y + rect.height);
    return {x, y};
}

}  // namespace Gameplay
