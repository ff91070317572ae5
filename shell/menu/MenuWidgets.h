#pragma once
// Small scene components of the menu screens: a wobble driven by noise
// (UIShake), pinning to the camera (KeepPosAndScaleInCamera) or to a world
// position (LockUIItem), placement on a circle (DistributeTransformsPolarCoordinates,
// AnimationCircleConstraint) and along a UI spline (SplineMovement).
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "framework/utils/RangedValues.h"
#include "framework/view/CameraEx.h"
#include "ui/UISpline.h"

namespace Shell {

// Late every frame, with t the scaled time and N the 2D noise in [0, 1]:
// the target's local position = (N(-t pI, t pI) rx - rx / 2, N(-(t + 0.25) pI, t pI) ry - ry / 2, 0)
// and its rotation about Z = rotationRange.LerpAngle(N(-t rI, t rI)) degrees,
// so it stays within +-positionRange / 2 and inside rotationRange; the
// intensities set only how fast it wobbles.
class UIShake : public Engine::Behaviour {
    SA_COMPONENT(UIShake, "Shell.UIShake", Engine::Behaviour)

public:
    UIShake() = default;
    UIShake(const UIShake&) = default;

    // The engine's 2D noise mapped into [0, 1].
    static float Noise01(float x, float y);

    Engine::Ref<Engine::RectTransform> target;
    Framework::RangedFloat rotationRange;
    float rotationIntensity = 10.0f;
    Engine::Vector2 positionRange{1.0f, 1.0f};
    float positionIntensity = 10.0f;

protected:
    void LateUpdate() override;
};

// Late every frame: the object's world x and y follow the camera (z kept);
// with changeZoom its scale is the camera's inverse zoom.
class KeepPosAndScaleInCamera : public Engine::Behaviour {
    SA_COMPONENT(KeepPosAndScaleInCamera, "Shell.KeepPosAndScaleInCamera", Engine::Behaviour)

public:
    KeepPosAndScaleInCamera() = default;
    KeepPosAndScaleInCamera(const KeepPosAndScaleInCamera&) = default;

    // The main camera wrapper when unset.
    Engine::Ref<Framework::View::CameraEx> camera;
    bool changeZoom = true;

protected:
    void LateUpdate() override;
};

// Keeps the object at a world position while its parents move: Lock stores
// where it is, and late every frame until Unlock it is put back there.
class LockUIItem : public Engine::Behaviour {
    SA_COMPONENT(LockUIItem, "Shell.LockUIItem", Engine::Behaviour)

public:
    LockUIItem() = default;
    LockUIItem(const LockUIItem&) = default;

    void Lock();
    void Unlock() { _locked = false; }
    bool IsLocked() const { return _locked; }

    Engine::Vector3 _position{};
    bool _locked = false;

protected:
    void LateUpdate() override;
};

// An editor action: lays the objects on a circle of radius round the
// object's origin, from startAngle in steps of angleStep (when enabled, else
// 360 / count) degrees, optionally scaling and turning each.
class DistributeTransformsPolarCoordinates : public Engine::Behaviour {
    SA_COMPONENT(DistributeTransformsPolarCoordinates, "Shell.DistributeTransformsPolarCoordinates",
                 Engine::Behaviour)

public:
    DistributeTransformsPolarCoordinates() = default;
    DistributeTransformsPolarCoordinates(const DistributeTransformsPolarCoordinates&) = default;

    void Distribute();

    std::vector<Engine::Ref<Engine::RectTransform>> objects;
    float startAngle = 0.0f;
    Framework::ToggleFloat angleStep{45.0f, false};
    float radius = 1.0f;
    Framework::ToggleFloat perObjectScale{1.0f, false};
    bool affectRotation = false;
    // With affectRotation: each also turns to its own direction from the centre.
    bool rotateInside = false;
    float rotationOffset = 0.0f;

    void VisitRefs(Engine::RefRemapper& remapper) override;
};

// Every frame: the target sits at (radius cos angle, radius sin angle, 0)
// locally, angle in degrees. Clips animate "radius" and "angle".
class AnimationCircleConstraint : public Engine::Behaviour, public Engine::IAnimatedProperties {
    SA_COMPONENT(AnimationCircleConstraint, "Shell.AnimationCircleConstraint", Engine::Behaviour,
                 Engine::IAnimatedProperties)

public:
    AnimationCircleConstraint() = default;
    AnimationCircleConstraint(const AnimationCircleConstraint&) = default;

    Engine::Ref<Engine::Transform> target;
    float radius = 0.0f;
    float angle = 0.0f;

    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& value) const override;

protected:
    void Update() override;

private:
    void Apply();
};

// Moves point along the spline at speed canvas units per second, looping
// round the path (once at start, then every frame).
class SplineMovement : public Engine::Behaviour {
    SA_COMPONENT(SplineMovement, "Shell.SplineMovement", Engine::Behaviour)

public:
    SplineMovement() = default;
    SplineMovement(const SplineMovement&) = default;

    Engine::Ref<Engine::Transform> point;
    Engine::Ref<Framework::UI::UISpline> spline;
    float speed = 500.0f;
    float _pos = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void Move();
};

}  // namespace Shell
