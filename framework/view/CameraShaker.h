#pragma once
// Shakes the camera on its game plane: a random direction every frame and an
// amplitude that fades linearly to zero over the shake time. Sits next to a
// CameraEx; the live world stops it when it cleans up.
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "framework/view/CameraEx.h"

namespace Framework::View {

class CameraShaker : public Engine::Behaviour {
    SA_COMPONENT(CameraShaker, "Framework.View.CameraShaker", Engine::Behaviour)

public:
    CameraShaker() = default;
    CameraShaker(const CameraShaker&) = default;

    // Restarts: a running shake is stopped first (with its restore).
    void Shake(float power, float time);
    // Power falls off linearly with the distance from the point, to nothing at radius.
    void ShakeFromPoint(const Engine::Vector3& point, float radius, float maxPower, float time);
    void Stop();

    bool IsActive() const { return _active; }
    Engine::Transform* Transform() const;

    // Restore saved, in Shake method, camera position when shaking is finished.
    bool restorePositionWhenFinished = false;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    CameraEx* Camera();

    Engine::Vector2 _savedCameraPosition;
    Engine::Ref<CameraEx> _camera;
    float _power = 0.0f;
    float _time = 0.0f;
    float _startTime = 0.0f;
    bool _active = false;
    mutable Engine::Ref<Engine::Transform> _transform;
};

}  // namespace Framework::View
