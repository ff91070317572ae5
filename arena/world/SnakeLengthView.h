#pragma once
// The stand-in view of worlds that draw nothing (the headless simulation, the
// game mode's own template): it keeps the smoothed drawn length (which
// collisions and remains read) and the culling against the main camera, and
// builds no points or meshes. Drawn worlds use the snake view instead.
//
// The drawn length runs every frame, culled or not: it moves towards N - R
// (N body points, R the reduce factor) by at most growSpeed points a second
// and snaps to N - R when above N; once the snake is dead it stays.
#include "arena/snake/SnakeInterfaces.h"
#include "arena/world/IUpdatableSnakeView.h"
#include "engine/scene/Component.h"

namespace Arena {

class SnakeLengthView : public Engine::Behaviour, public ISnakeView, public IUpdatableSnakeView {
    SA_COMPONENT(SnakeLengthView, "Arena.SnakeLengthView", Engine::Behaviour, ISnakeView)

public:
    SnakeLengthView() = default;
    SnakeLengthView(const SnakeLengthView& other) : Behaviour(other), growSpeed(other.growSpeed) {}

    bool IsInView() const override { return _inView; }
    int SmoothedLastSnakePointIndex() const override;
    int NumRenderPoints() const override { return 0; }
    const DataStructures::IPoint* FirstRenderPoint() const override { return nullptr; }
    const DataStructures::IPoint* LastRenderPoint() const override { return nullptr; }
    bool TextureGrowFromHead() const override { return false; }
    void OnSnakeSpawned() override;
    void OnSnakeDespawned() override { _snake = nullptr; }
    void SetSkin(RuntimeSnakeSkin* /*skin*/, ISnake* snake) override { _snake = snake; }
    void UpdateName() override {}

    void UpdateView(float dt) override;
    // Nothing is drawn.
    void SetSortingOrder(int /*order*/) override {}
    void SetNameShown(bool /*shown*/) override {}
    void SetSnake(ISnake* snake) { _snake = snake; }
    float SmoothedLength() const { return _smoothed; }

    // Body points a second.
    float growSpeed = 1.0f;

private:
    void UpdateCulling();
    ISnake* _snake = nullptr;
    float _smoothed = 0.0f;
    bool _inView = false;
};

}  // namespace Arena
