/*
 * Turns the stick's state into the arrow's angle, place and alpha, one update at a time. On a
 * press UpdateInput writes the knob first and then reads the stick back, so the arrow already
 * points along the heading in that same update. The image's colour is the only store of the alpha:
 * the fade reads it, lowers it and writes it back.
 */
#include "shell/hud/HeadingArrow.h"

#include <algorithm>
#include <cmath>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "engine/scene/SceneObject.h"
#include "framework/math/VectorExtensions.h"
#include "framework/view/SpriteExtensions.h"
#include "gameplay/controls/VirtualJoystick.h"

namespace Shell {

void HeadingArrow::Initialize(Engine::RectTransform* arrow) {
    arrowControl = Engine::Ref<Engine::RectTransform>(arrow);
    if (arrow == nullptr) return;
    if (!arrow->GetSceneObject()->ActiveSelf()) arrow->GetSceneObject()->SetActive(true);
    snakeArrow = Engine::Ref<Engine::Image>(arrow->GetSceneObject()->GetComponent<Engine::Image>());
    SetAlpha(0.0f);
}

void HeadingArrow::SetAlpha(float alpha) {
    if (Engine::Image* image = snakeArrow.Get()) ::ImageExtensions::SetAlpha(*image, alpha);
}

float HeadingArrow::Alpha() const {
    const Engine::Image* image = snakeArrow.Get();
    return image != nullptr ? image->GetColor().a : 0.0f;
}

void HeadingArrow::UpdateInput(float dt, Framework::Input::VirtualJoystick* joystick, Arena::ISnake* player) {
    // A missing player counts as letting go, so a stick still held when the player appears starts
    // as a new press.
    const bool held = joystick != nullptr && joystick->Active() && player != nullptr;
    // The press frame as this update sees it: the stick's own press frame, or
    // the first update that finds it held (the pointer dispatch runs after the
    // frame's updates, so the press itself is seen a frame late).
    const bool pressed = held && (joystick->Activated() || !_wasHeld);
    // Stored before the early returns below, or a hidden arrow would restart the knob on each
    // update.
    _wasHeld = held;
    if (held) {
        if (pressed) {
            // A heading of 1.5707964 radians is kept as 90 degrees and puts the knob at (0, 40).
            arrowAngle = player->Head().Angle() * RadiansToDegrees;
            const float rad = arrowAngle / RadiansToDegrees;
            joystick->InstantSetKnobAndOffsetBackground(
                {std::cos(rad) * spawnArrowDistanceFromHead, std::sin(rad) * spawnArrowDistanceFromHead});
            if (!showArrow) return;
            SetAlpha(1.0f);
        }
        if (!showArrow) return;
        Engine::RectTransform* arrow = arrowControl.Get();
        if (arrow == nullptr) return;
        const Engine::Vector2 axis = joystick->Axis();
        const float distance = joystick->Distance();
        const Engine::Vector2 v{axis.x * distance, axis.y * distance};
        const Engine::Vector3 euler = arrow->LocalEulerAngles();
        arrow->SetLocalEulerAngles({euler.x, euler.y, Framework::Math::VectorExtensions::AngleDegrees(v)});
        const float len = std::sqrt(v.x * v.x + v.y * v.y);
        const Engine::Vector3 p = arrow->LocalPosition();
        // Only the direction counts: a pull of (30, 0) puts the arrow at (20, 0). A centred stick
        // has no direction, and the test avoids dividing by zero.
        if (len > 0.0f) {
            arrow->SetLocalPosition({v.x / len * arrowMinDistanceToHead, v.y / len * arrowMinDistanceToHead, p.z});
        } else {
            arrow->SetLocalPosition({0.0f, 0.0f, p.z});
        }
        return;
    }
    // A faded arrow stays at 0 rather than running into negative alpha.
    if (showArrow) SetAlpha(std::max(0.0f, Alpha() - FadePerSecond * dt));
}

}  // namespace Shell
