#pragma once
// The areas that circle packing keeps circles inside. Only the square zone
// is used by the game (the arena is square); the circular one is kept for
// round arenas.
#include "arena/world/PackedCircle.h"
#include "engine/core/Vector.h"

namespace Packing {

class IPackZone {
public:
    virtual ~IPackZone() = default;
    // Smallest x and y of the zone's bounding square.
    virtual float Left() const = 0;
    virtual float Bottom() const = 0;
    virtual float HalfSizeX() const = 0;
    virtual float HalfSizeY() const = 0;
    // The zone's area.
    virtual float ZoneSquare() const = 0;
    virtual Engine::Vector2 GetRandomPointInside(float boundaryInset) const = 0;
    // True when the circle sticks out of the zone; the push brings it back.
    // On false, pushVector and overlapSize are left as they were.
    virtual bool CheckOverlap(const PackedCircle& circle, Engine::Vector2& pushVector, float& overlapSize) const = 0;
};

class PackZoneSquare : public IPackZone {
public:
    PackZoneSquare() = default;
    PackZoneSquare(float halfSize, Engine::Vector2 position) : HalfSize(halfSize), Position(position) {}

    float Left() const override { return Position.x - HalfSize; }
    float Right() const { return Position.x + HalfSize; }
    float Bottom() const override { return Position.y - HalfSize; }
    float Top() const { return Position.y + HalfSize; }
    float HalfSizeX() const override { return HalfSize; }
    float HalfSizeY() const override { return HalfSize; }
    float ZoneSquare() const override { return HalfSize * HalfSize * 4.0f; }
    // Uniform over the whole square, x first: the inset is not applied.
    Engine::Vector2 GetRandomPointInside(float boundaryInset) const override;
    // A corner overshoot is pushed along (dx, dy) by the larger overshoot;
    // for a circle wider than the zone the left and bottom overshoots win.
    bool CheckOverlap(const PackedCircle& circle, Engine::Vector2& pushVector, float& overlapSize) const override;

    float HalfSize = 0.0f;
    Engine::Vector2 Position;  // the centre
};

class PackZoneCircle : public IPackZone {
public:
    PackZoneCircle() = default;
    PackZoneCircle(float radius, Engine::Vector2 position) : Radius(radius), Position(position) {}

    float Left() const override { return Position.x - Radius; }
    float Bottom() const override { return Position.y - Radius; }
    float HalfSizeX() const override { return Radius; }
    float HalfSizeY() const override { return Radius; }
    float ZoneSquare() const override { return Radius * Radius * 3.1415927f; }
    Engine::Vector2 GetRandomPointInside(float boundaryInset) const override;
    bool CheckOverlap(const PackedCircle& circle, Engine::Vector2& pushVector, float& overlapSize) const override;

    float Radius = 0.0f;
    Engine::Vector2 Position;  // the centre
};

}  // namespace Packing
