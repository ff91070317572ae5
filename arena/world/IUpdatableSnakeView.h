#pragma once
// What the world asks of a snake's view each frame it renders: the drawn
// snake view and the stand-in of headless runs both answer it.

namespace Arena {

class IUpdatableSnakeView {
public:
    virtual ~IUpdatableSnakeView() = default;
    virtual void UpdateView(float dt) = 0;
};

}  // namespace Arena
