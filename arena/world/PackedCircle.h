#pragma once
// A snake's start place for the circle packing: a circle sized by the snake's
// length, scattered at random and then pushed apart from its neighbours.
#include "arena/data_structures/SpatialGrid.h"
#include "engine/core/Vector.h"

namespace Packing {

class PackedCircle : public DataStructures::SpatialGridEntityBase {
public:
    PackedCircle() = default;
    PackedCircle(Engine::Vector2 position_, float radius_) : position(position_), radius(radius_) {}

    // The centre plus a uniform point of the disc of radius - boundaryInset.
    Engine::Vector2 GetRandomPointInside(float boundaryInset) const;

    Engine::Vector2 position;  // moved by the packing
    float radius = 0.0f;       // never changed by the packing
    // Share of the last push this circle took part in; feeds its next push.
    float energy = 0.0f;
};

}  // namespace Packing
