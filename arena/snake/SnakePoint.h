#pragma once
// One body point of a live snake, head first in its owner's list. Points are
// plain objects from the shared point pool (Pools::snakePart), filed in the
// snakes' spatial grid while they are unfolded.
#include <cmath>

#include "arena/data_structures/IPoint.h"
#include "arena/data_structures/ObjectsPool.h"
#include "arena/data_structures/SpatialGrid.h"
#include "engine/core/Vector.h"

namespace Arena {

class ISnake;

class SnakePoint final : public DataStructures::IPoint, public DataStructures::SpatialGridEntityBase {
public:
    SnakePoint() = default;

    float posX = 0.0f;
    float posY = 0.0f;
    float prevPosX = 0.0f;
    float prevPosY = 0.0f;
    // Point 0: the head's heading. A body point: the angle of the point whose
    // place it took at the last shift.
    float _angle = 0.0f;
    // (cos, sin) of _angle; kept current for the head only.
    float _headDirX = 1.0f;
    float _headDirY = 0.0f;
    bool dying = false;
    // Not unfolded yet: stays put, out of the grid and the box, until the
    // point ahead of it unfolds.
    bool spawning = false;
    int pointIndexInSnake = 0;
    ISnake* OwnerSnake = nullptr;

    Engine::Vector2 Position() const override { return {posX, posY}; }
    void SetPosition(Engine::Vector2 p) {
        posX = p.x;
        posY = p.y;
    }
    Engine::Vector2 PrevPos() const { return {prevPosX, prevPosY}; }
    void SetPrevPos(Engine::Vector2 p) {
        prevPosX = p.x;
        prevPosY = p.y;
    }
    Engine::Vector2 HeadMoveDirection() const { return {_headDirX, _headDirY}; }
    // Point 0: the angle of its heading; others: of the move from the previous position.
    float MoveAngle() const;
    float Angle() const override { return _angle; }
    void SetAngle(float angle) { _angle = angle; }
    // The owner's radius; 0 without owner.
    float Radius() const override;
    void SetHeadAngle(float angle) {
        _angle = angle;
        _headDirX = std::cos(angle);
        _headDirY = std::sin(angle);
    }
    // The older preview snake's step along the heading.
    void MoveHead(float speed) {
        posX += _headDirX * speed;
        posY += _headDirY * speed;
    }

    // The two circles (each with its owner's radius) overlap.
    bool CollisionWithPart(const SnakePoint& other) const;
    // The world's hit test: distance strictly below headRadius + the other owner's radius.
    static bool CollisionWithPart(Engine::Vector2 headPos, float headRadius, const SnakePoint& otherPart);
};

// The shared pools of the arena: snake points, 1,600 made at first use.
class Pools {
public:
    static constexpr int SnakePartPoolSize = 1600;
    static DataStructures::ObjectsPool<SnakePoint>& snakePart();
};

}  // namespace Arena
