#pragma once
// Switches its object off a while after the object (or this component) is
// switched on: the countdown runs late in the frame on scaled time, so a
// paused game holds it. Switching the object on again restarts it; a delay
// of 0 switches the object off at the end of its first frame.
#include "engine/scene/Component.h"

namespace Shell {

class DelayedDisable : public Engine::Behaviour {
    SA_COMPONENT(DelayedDisable, "Shell.DelayedDisable", Engine::Behaviour)

public:
    DelayedDisable() = default;
    DelayedDisable(const DelayedDisable&) = default;

    float delayBeforeDisable = 1.0f;  // seconds
    float Timer() const { return _timer; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float _timer = 0.0f;
};

}  // namespace Shell
