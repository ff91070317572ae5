/*
 * Draws a random point around the circle's current position, so packing shifts later draws with
 * it.
 */
#include "arena/world/PackedCircle.h"

#include "framework/utils/RandomHelper.h"

namespace Packing {

Engine::Vector2 PackedCircle::GetRandomPointInside(float boundaryInset) const {
    return position + Framework::Utils::RandomHelper::GetPointInsideCircle(radius - boundaryInset);
}

}  // namespace Packing
