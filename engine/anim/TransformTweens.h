/*
 * Declares one-call ways to animate a transform's position, rotation or scale. The calls return a
 * handle for chaining settings, and a null transform gives an inactive one. Durations are in
 * seconds; a negative or non-finite one is taken as 0.
 */
#pragma once
// Tween shortcuts on transforms, on the main tween manager. Each tween has
// the transform as target (Complete/Kill by target) and dies with it.
#include "engine/anim/TweenManager.h"
#include "engine/scene/Transform.h"

namespace Engine::Tweens {

// World space; snapping rounds the written values to whole numbers.
Tween Move(Transform* transform, const Vector3& end, float duration, bool snapping = false);
Tween LocalMove(Transform* transform, const Vector3& end, float duration, bool snapping = false);
Tween MoveX(Transform* transform, float end, float duration, bool snapping = false);
Tween MoveY(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMoveX(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMoveY(Transform* transform, float end, float duration, bool snapping = false);
// Euler degrees.
Tween Rotate(Transform* transform, const Vector3& end, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* transform, const Vector3& end, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(Transform* transform, const Vector3& end, float duration);
Tween Scale(Transform* transform, float end, float duration);
// Punches end on the value they began with. Elasticity is limited to 0 to 1 and scales the swings
// against the punch direction; 0 removes them.
Tween PunchPosition(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween PunchRotation(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
// Randomness, 0 to 180, is how many degrees a new direction may stray from the exact opposite of
// the previous one; fullRandom ignores it.
Tween ShakePosition(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true, bool fullRandom = false);
Tween ShakeRotation(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true, bool fullRandom = false);

}  // namespace Engine::Tweens
