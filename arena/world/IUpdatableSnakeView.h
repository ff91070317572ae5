#pragma once
// What the world asks of a snake's view: the drawing order it gives each new
// snake (its snake counter), whether the snake's name label shows, and the
// update of each frame it renders. The drawn snake view and the stand-in of
// headless runs both answer it.

namespace Arena {

class IUpdatableSnakeView {
public:
    virtual ~IUpdatableSnakeView() = default;
    virtual void UpdateView(float dt) = 0;
    virtual void SetSortingOrder(int order) = 0;
    // Off: the label stays hidden whether or not the snake is on screen.
    virtual void SetNameShown(bool shown) = 0;
};

}  // namespace Arena
