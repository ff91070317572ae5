#pragma once
// One drawn point of the older snake model and of the UI snake previews: its
// place and heading, its scale and the three colours it was given the first
// time its slot was used.
#include "arena/data_structures/IPoint.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace Arena {

class SnakeRenderPoint final : public DataStructures::IPoint {
public:
    // Two points collide when closer than this share of their radii's sum.
    static constexpr float CollisionShare = 0.65f;

    Engine::Vector2 pos{0.0f, 0.0f};
    float angle = 0.0f;
    float alpha = 1.0f;
    float scale = 1.0f;
    float renderRadiusSqr = 0.0f;
    float renderRadius = 0.0f;
    Engine::Color baseColor = Engine::Color::White();
    Engine::Color gradientedColor = Engine::Color::White();
    Engine::Color fadedColor = Engine::Color::White();
    bool skinInitialized = false;

    Engine::Vector2 Position() const override { return pos; }
    float Angle() const override { return angle; }
    float Radius() const override { return renderRadius; }

    float distToSqr(const SnakeRenderPoint& other) const {
        const float dx = pos.x - other.pos.x;
        const float dy = pos.y - other.pos.y;
        return dx * dx + dy * dy;
    }
    bool collisionWithPart(const SnakeRenderPoint& other) const {
        const float reach = (renderRadius + other.renderRadius) * CollisionShare;
        return distToSqr(other) < reach * reach;
    }
};

}  // namespace Arena
