/*
 * Tests whether a packed circle sticks out of its zone and works out the push that moves it back,
 * and draws random points inside the zone. The circles themselves are only read, so the caller has
 * to apply the push.
 */
#include "arena/world/PackZones.h"

#include "engine/core/Mathf.h"
#include "framework/utils/RandomHelper.h"

namespace Packing {

using Framework::Utils::RandomHelper;

Engine::Vector2 PackZoneSquare::GetRandomPointInside(float /*boundaryInset*/) const {
    const float x = RandomHelper::Range(Left(), Right());
    const float y = RandomHelper::Range(Bottom(), Top());
    return {x, y};
}

// dx and dy are signed corrections: positive moves the circle right or up, negative left or down,
// zero means that axis fits. With half size 10 around the origin, a circle at (9, 0) of radius 3
// reaches x = 12, so dx is -2 and dy is 0.
bool PackZoneSquare::CheckOverlap(const PackedCircle& circle, Engine::Vector2& pushVector, float& overlapSize) const {
    const float h = HalfSize;
    const float x = circle.position.x;
    const float y = circle.position.y;
    const float r = circle.radius;
    // Left before right and bottom before top: the first overshoot found wins.
    float dx = (Position.x - h) - (x - r);
    if (!(dx > 0.0f)) {
        dx = (Position.x + h) - (x + r);
        if (!(dx < 0.0f)) dx = 0.0f;
    }
    float dy = (Position.y - h) - (y - r);
    if (!(dy > 0.0f)) {
        dy = (Position.y + h) - (y + r);
        if (!(dy < 0.0f)) dy = 0.0f;
    }
    if (dx == 0.0f && dy == 0.0f) return false;
    // Overshoots of -3 and -4 give an overlap of 4 and a push of (-2.4, -3.2), so one push
    // shortens a corner overshoot without clearing it.
    overlapSize = Engine::Mathf::Max(Engine::Mathf::Abs(dx), Engine::Mathf::Abs(dy));
    pushVector = Engine::Vector2(dx, dy).Normalized() * overlapSize;
    return true;
}

Engine::Vector2 PackZoneCircle::GetRandomPointInside(float boundaryInset) const {
    return Position + RandomHelper::GetPointInsideCircle(Radius - boundaryInset);
}

bool PackZoneCircle::CheckOverlap(const PackedCircle& circle, Engine::Vector2& pushVector, float& overlapSize) const {
    const Engine::Vector2 d = circle.position - Position;
    const float distance = d.Magnitude();
    // A circle that just touches the rim from inside still fits. With Radius 10, distance 8 and
    // circle radius 4, the overlap is 2 and the push moves the circle 2 units towards the centre.
    if (!(Radius < distance + circle.radius)) return false;
    overlapSize = distance + circle.radius - Radius;
    pushVector = -d.Normalized() * overlapSize;
    return true;
}

}  // namespace Packing
