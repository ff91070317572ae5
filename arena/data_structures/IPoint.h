#pragma once
// A drawn or simulated point of a snake as readers see it: where it is, its
// heading and its radius. Body points and render points implement it.
#include "engine/core/Vector.h"

namespace DataStructures {

class IPoint {
public:
    virtual ~IPoint() = default;
    virtual Engine::Vector2 Position() const = 0;
    virtual float Angle() const = 0;
    virtual float Radius() const = 0;
};

}  // namespace DataStructures
