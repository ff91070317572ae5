/*
 * Builds tweens that read and write a transform through lambdas holding a Ref to it, and registers
 * them with the main tween manager. A null transform gives an empty handle, on which later
 * settings do nothing. Otherwise a getter and setter pair is passed to the manager and the result
 * goes through Own, which ties the tween to the transform. Single-axis moves reuse the
 * three-component moves and then limit them to one component.
 */
#include "engine/anim/TransformTweens.h"

namespace Engine::Tweens {
namespace {

// Setters re-check the handle: a tween is killed before a step once its
// transform is gone, but a sequence may still hold the getter.
Tween Own(Tween t, Transform* transform) { return t.SetTarget(transform); }

// World-space pair. The Ref is captured by value, so the closures can outlive the call that made
// them; with the transform gone, the getter falls back to zero.
std::function<Vector3()> GetPosition(Ref<Transform> t) {
    return [t] { return t ? t->Position() : Vector3::Zero(); };
}
std::function<void(const Vector3&)> SetPosition(Ref<Transform> t) {
    return [t](const Vector3& v) { if (t) t->SetPosition(v); };
}
// Parent-relative pair, shared by the local moves, the position punch and the position shake.
std::function<Vector3()> GetLocalPosition(Ref<Transform> t) {
    return [t] { return t ? t->LocalPosition() : Vector3::Zero(); };
}
std::function<void(const Vector3&)> SetLocalPosition(Ref<Transform> t) {
    return [t](const Vector3& v) { if (t) t->SetLocalPosition(v); };
}

// Axis 0 means X and any other value Y. From a position of (1, 5, 0) with end 10 on X, the full
// target is (10, 5, 0); the constraint then makes the 5 irrelevant, because Y and Z are read back
// from the transform at each write.
Tween AxisMove(Transform* transform, bool local, int axis, float end, float duration, bool snapping) {
    if (transform == nullptr) return {};
    Vector3 target = local ? transform->LocalPosition() : transform->Position();
    (axis == 0 ? target.x : target.y) = end;
    Tween t = local ? LocalMove(transform, target, duration, snapping) : Move(transform, target, duration, snapping);
    return t.SetAxisConstraint(axis == 0 ? AxisConstraint::X : AxisConstraint::Y);
}

}  // namespace

// The start position is not read here but when the tween first runs, so a change made before then,
// or during a delay, is picked up.
Tween Move(Transform* transform, const Vector3& end, float duration, bool snapping) {
    if (transform == nullptr) return {};
    Ref<Transform> t(transform);
    return Own(TweenManager::Main().To<Vector3>(GetPosition(t), SetPosition(t), end, duration), transform)
        .SetSnapping(snapping);
}

Tween LocalMove(Transform* transform, const Vector3& end, float duration, bool snapping) {
    if (transform == nullptr) return {};
    Ref<Transform> t(transform);
    return Own(TweenManager::Main().To<Vector3>(GetLocalPosition(t), SetLocalPosition(t), end, duration), transform)
        .SetSnapping(snapping);
}

Tween MoveX(Transform* transform, float end, float duration, bool snapping) {
    return AxisMove(transform, false, 0, end, duration, snapping);
}
Tween MoveY(Transform* transform, float end, float duration, bool snapping) {
    return AxisMove(transform, false, 1, end, duration, snapping);
}
Tween LocalMoveX(Transform* transform, float end, float duration, bool snapping) {
    return AxisMove(transform, true, 0, end, duration, snapping);
}
Tween LocalMoveY(Transform* transform, float end, float duration, bool snapping) {
    return AxisMove(transform, true, 1, end, duration, snapping);
}

// The manager chooses the path. From 350 to 10, Fast turns 20 degrees forwards and ends on 370,
// while FastBeyond360 turns 340 degrees back.
Tween Rotate(Transform* transform, const Vector3& end, float duration, RotateMode mode) {
    if (transform == nullptr) return {};
    Ref<Transform> t(transform);
    return Own(TweenManager::Main().Rotate([t] { return t ? t->EulerAngles() : Vector3::Zero(); },
                                           [t](const Vector3& v) { if (t) t->SetEulerAngles(v); }, end, duration,
                                           mode),
               transform);
}

// Reads and writes the local angles; the path is chosen as in Rotate.
Tween LocalRotate(Transform* transform, const Vector3& end, float duration, RotateMode mode) {
    if (transform == nullptr) return {};
    Ref<Transform> t(transform);
    return Own(TweenManager::Main().Rotate([t] { return t ? t->LocalEulerAngles() : Vector3::Zero(); },
                                           [t](const Vector3& v) { if (t) t->SetLocalEulerAngles(v); }, end,
                                           duration, mode),
               transform);
}

// The getter falls back to one, the neutral scale, where the other pairs use zero.
Tween Scale(Transform* transform, const Vector3& end, float duration) {
    if (transform == nullptr) return {};
    Ref<Transform> t(transform);
    return Own(TweenManager::Main().To<Vector3>([t] { return t ? t->LocalScale() : Vector3::One(); },
                                                [t](const Vector3& v) { if (t) t->SetLocalScale(v); }, end, duration),
               transform);
}

// A uniform 0.5 becomes (0.5, 0.5, 0.5). The null check is left to the vector overload.
Tween Scale(Transform* transform, float end, float duration) {
    return Scale(transform, Vector3{end, end, end}, duration);
}

// Swings around the local position read at the start and returns to it. Vibrato counts over the
// whole duration, whatever its length: 10 gives eleven half swings on alternating sides.
Tween PunchPosition(Transform* transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (transform == nullptr) return {};
    Ref<Transform> t(transform);
    return Own(TweenManager::Main().Punch(GetLocalPosition(t), SetLocalPosition(t), punch, duration, vibrato,
                                          elasticity),
               transform);
}

// The punch is added to the scale, not multiplied: a scale of 1 punched by 0.2 peaks a little
// under 1.2, because the swing is already fading.
Tween PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (transform == nullptr) return {};
    Ref<Transform> t(transform);
    return Own(TweenManager::Main().Punch([t] { return t ? t->LocalScale() : Vector3::One(); },
                                          [t](const Vector3& v) { if (t) t->SetLocalScale(v); }, punch, duration,
                                          vibrato, elasticity),
               transform);
}

// Uses the local Euler angles as read, without the wrapping that Rotate applies.
Tween PunchRotation(Transform* transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (transform == nullptr) return {};
    Ref<Transform> t(transform);
    return Own(TweenManager::Main().Punch([t] { return t ? t->LocalEulerAngles() : Vector3::Zero(); },
                                          [t](const Vector3& v) { if (t) t->SetLocalEulerAngles(v); }, punch,
                                          duration, vibrato, elasticity),
               transform);
}

// Here vibrato is a rate, unlike in a punch: 10 over 2 s gives twenty random offsets, and there
// are at least two.
Tween ShakePosition(Transform* transform, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut, bool fullRandom) {
    if (transform == nullptr) return {};
    Ref<Transform> t(transform);
    return Own(TweenManager::Main().Shake(GetLocalPosition(t), SetLocalPosition(t), duration, strength, vibrato,
                                          randomness, fadeOut, fullRandom),
               transform);
}

// Strength is in degrees per Euler axis. X and Z share one cosine factor and so swing together,
// while Y follows the sine.
Tween ShakeRotation(Transform* transform, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut, bool fullRandom) {
    if (transform == nullptr) return {};
    Ref<Transform> t(transform);
    return Own(TweenManager::Main().Shake([t] { return t ? t->LocalEulerAngles() : Vector3::Zero(); },
                                          [t](const Vector3& v) { if (t) t->SetLocalEulerAngles(v); }, duration,
                                          strength, vibrato, randomness, fadeOut, fullRandom),
               transform);
}

}  // namespace Engine::Tweens
