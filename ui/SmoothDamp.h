#pragma once
// The critically damped step that scroll views and carousels ease with: from
// `current` toward `target`, the caller keeping `velocity` between frames.
// A step of dt = 0 leaves the value where it is; a result that would pass the
// target lands on it with zero velocity.
namespace Framework::UI {

float CriticallyDampedStep(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);

}  // namespace Framework::UI
