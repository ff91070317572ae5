#pragma once
// One render point of a live snake view: where it is drawn now and where it
// is heading, with its colours and size. Filled by the view every frame.
#include "arena/data_structures/IPoint.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace DataStructures {

class RenderPoint : public IPoint {
public:
    Engine::Vector2 targetPos{0.0f, 0.0f};
    Engine::Vector2 currentPos{0.0f, 0.0f};
    float currentAngle = 0.0f;
    float targetAngle = 0.0f;
    float alpha = 1.0f;
    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color gradientedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color fadedColor{1.0f, 1.0f, 1.0f, 1.0f};
    float textureU = 0.0f;
    bool renderedLastFrame = false;
    bool justAdded = true;
    float renderRadiusSqr = 0.0f;
    float renderRadius = 0.0f;
    bool inView = false;
    bool disappear = false;
    float animatedScale = 1.0f;

    Engine::Vector2 Position() const override { return currentPos; }
    float Angle() const override { return currentAngle; }
    float Radius() const override { return renderRadius * animatedScale; }
};

}  // namespace DataStructures
