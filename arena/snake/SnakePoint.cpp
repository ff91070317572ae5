/*
 * Works out a point's direction and radius and tests circles for overlap, taking the radius from
 * the owning snake, and creates the shared pool on first request.
 */
#include "arena/snake/SnakePoint.h"

#include <cmath>

#include "arena/snake/ISnake.h"
#include "framework/math/GeomUtils.h"

namespace Arena {

float SnakePoint::MoveAngle() const {
    // The head's direction comes from its heading, so it holds even before it has moved.
    if (pointIndexInSnake == 0) return Framework::Math::GeomUtils::AngleRad(_headDirX, _headDirY);
    return Framework::Math::GeomUtils::AngleRad(posX - prevPosX, posY - prevPosY);
}

float SnakePoint::Radius() const { return OwnerSnake != nullptr ? OwnerSnake->Radius() : 0.0f; }

bool SnakePoint::CollisionWithPart(const SnakePoint& other) const {
    const float dx = posX - other.posX;
    const float dy = posY - other.posY;
    // Strict: two circles of radius 5 whose centres are 10 apart touch but don't collide.
    return std::sqrt(dx * dx + dy * dy) < Radius() + other.Radius();
}

bool SnakePoint::CollisionWithPart(Engine::Vector2 headPos, float headRadius, const SnakePoint& otherPart) {
    const float dx = headPos.x - otherPart.posX;
    const float dy = headPos.y - otherPart.posY;
    return std::sqrt(dx * dx + dy * dy) < headRadius + otherPart.Radius();
}

DataStructures::ObjectsPool<SnakePoint>& Pools::snakePart() {
    // Held through a pointer: points still in a snake at exit stay valid.
    static auto* pool = new DataStructures::ObjectsPool<SnakePoint>(SnakePartPoolSize);
    return *pool;
}

}  // namespace Arena
