/*
 * Shakes a camera by writing a new offset to its plane position in LateUpdate. Shake saves the
 * position, power and duration; LateUpdate scales the offset by the time left and counts that time
 * down; Stop ends the run and may write the saved position back. ShakeFromPoint turns a distance
 * into a power and hands it to Shake.
 */
#include "framework/view/CameraShaker.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/utils/RandomHelper.h"

namespace Framework::View {

void CameraShaker::Awake() {
    Transform();
    _camera = GetComponent<CameraEx>();
}

CameraEx* CameraShaker::Camera() {
    if (!_camera) _camera = GetComponent<CameraEx>();
    return _camera.Get();
}

Engine::Transform* CameraShaker::Transform() const {
    if (!_transform) _transform = GetTransform();
    return _transform.Get();
}

void CameraShaker::Shake(float power, float time) {
    // Comes before the save below: with the restore on, the saved position would otherwise include
    // the running shake's last offset.
    if (_active) Stop();
    CameraEx* cam = Camera();
    if (cam == nullptr) return;
    _active = true;
    _savedCameraPosition = {cam->PositionHorizontal(), cam->PositionVertical()};
    _time = time;
    _startTime = time;
    _power = power;
}

void CameraShaker::ShakeFromPoint(const Engine::Vector3& point, float radius, float maxPower, float time) {
    CameraEx* cam = Camera();
    if (cam == nullptr) return;
    const Engine::Vector3 own = Transform()->Position();
    const bool xy = cam->Axis() == CameraAxis::XY;
    const Engine::Vector2 d{own.x - point.x, xy ? own.y - point.y : own.z - point.z};
    const float dist = d.Magnitude();
    // A radius of zero or less never passes this test, so the divisor is positive. Radius 4,
    // distance 2 and maxPower 2 give power 1.
    if (dist < radius) Shake((radius - dist) / radius * maxPower, time);
}

void CameraShaker::Stop() {
    if (!_active) return;
    _active = false;
    CameraEx* cam = Camera();
    if (restorePositionWhenFinished && cam != nullptr) cam->SetPosition(_savedCameraPosition.x, _savedCameraPosition.y);
}

void CameraShaker::LateUpdate() {
    if (!_active) return;
    // Tested before the division below, so a shake started with time 0 ends here and never divides
    // by a zero _startTime.
    if (_time <= 0.0f) {
        Stop();
        return;
    }
    CameraEx* cam = Camera();
    if (cam == nullptr) return;
    const float a = Utils::RandomHelper::Float(1.0f) * 6.2831855f;
    const float amplitude = (_time / _startTime) * _power;
    _time -= Engine::Time::DeltaTime();
    const Engine::Vector2 offset{Engine::Mathf::Cos(a) * amplitude, Engine::Mathf::Sin(a) * amplitude};
    if (restorePositionWhenFinished) {
        cam->SetPosition(_savedCameraPosition.x + offset.x, _savedCameraPosition.y + offset.y);
    } else {
        cam->SetPosition(cam->PositionHorizontal() + offset.x, cam->PositionVertical() + offset.y);
    }
}

}  // namespace Framework::View
