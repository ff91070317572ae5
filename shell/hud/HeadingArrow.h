#pragma once
// The heading arrow of the joystick control sets, as the HUD drives it every
// frame before the world's update. When the stick is pressed the knob jumps
// 40 units out along the player's heading (so the stick starts pointing where
// the snake already goes) and the arrow shows; while held, the arrow turns to
// the stick's direction and sits 20 units out along it; once let go it fades
// at 1.45 alpha per second. The Free control set has no arrow: the HUD does
// not call it there.
#include "engine/core/Object.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

namespace Arena {
class ISnake;
}
namespace Framework::Input {
class VirtualJoystick;
}

namespace Shell {

class HeadingArrow {
public:
    static constexpr float FadePerSecond = 1.45f;
    static constexpr float RadiansToDegrees = 57.29578f;

    float spawnArrowDistanceFromHead = 40.0f;
    float arrowMinDistanceToHead = 20.0f;
    bool showArrow = true;
    Engine::Ref<Engine::RectTransform> arrowControl;
    Engine::Ref<Engine::Image> snakeArrow;

    // The arrow shown (its object active) at alpha 0, as at the HUD's creation.
    void Initialize(Engine::RectTransform* arrow);
    void SetAlpha(float alpha);
    float Alpha() const;
    float ArrowAngle() const { return arrowAngle; }

    // One frame with the engine's frame time; no stick or no player leaves the arrow fading.
    void UpdateInput(float dt, Framework::Input::VirtualJoystick* joystick, Arena::ISnake* player);

private:
    float arrowAngle = 0.0f;  // degrees
    bool _wasHeld = false;    // held at the last update
};

}  // namespace Shell
