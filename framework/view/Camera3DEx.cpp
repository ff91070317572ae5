#include "framework/view/Camera3DEx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/time/Time.h"

namespace Framework::View {

namespace {
constexpr Engine::LogTag kLog{"[Camera3DEx] "};
constexpr float kRad2Deg = 57.29578f;
}  // namespace

Camera3DEx::Camera3DEx()
    : _aspectToRatioCurve{Engine::Keyframe(0.2f, 1.0f), Engine::Keyframe(1.0f, 1.0f), Engine::Keyframe(2.0f, 1.0f),
                          Engine::Keyframe(2.001f, 1.0f)} {}

Camera3DEx* Camera3DEx::Get() {
    if (_instance) return _instance.Get();
    if (Engine::Camera::AllCamerasCount() == 0) return nullptr;
    if (Engine::Camera* main = Engine::Camera::Main()) _instance = main->GetComponent<Camera3DEx>();
    return _instance.Get();
}

void Camera3DEx::ReInitStatic() { _instance.Reset(); }

float Camera3DEx::VerticalToHorizontalFov(float verticalFov, float aspect) {
    const float h = 2.0f * Engine::Mathf::Atan(Engine::Mathf::Tan(verticalFov * Engine::Mathf::Deg2Rad * 0.5f) * aspect) *
                    kRad2Deg;
    return std::clamp(h, 1.0f, 179.0f);
}

float Camera3DEx::HorizontalToVerticalFov(float horizontalFov, float aspect) {
    const float v =
        2.0f * Engine::Mathf::Atan(Engine::Mathf::Tan(horizontalFov * Engine::Mathf::Deg2Rad * 0.5f) / aspect) *
        kRad2Deg;
    return std::clamp(v, 1.0f, 179.0f);
}

void Camera3DEx::SetFitWidthOrHeight(float value) { _fitWidthOrHeight = Engine::Mathf::Clamp01(value); }

void Camera3DEx::SetFieldOfView(float value) {
    _verticalFov = value;
    const Engine::Camera* cam = _camera.Get();
    _horizontalFov = VerticalToHorizontalFov(value, cam != nullptr ? cam->Aspect() : _designAspect);
}

void Camera3DEx::CalculateDesignAspect() {
    // A zero design height must not give an infinite or NaN aspect.
    const float ratio = _designSize.y != 0.0f ? _designSize.x / _designSize.y : 0.0f;
    _designAspect = std::max(0.0000001f, ratio);
}

void Camera3DEx::OnVerticalFovChanged() {
    CalculateDesignAspect();
    _horizontalFov = VerticalToHorizontalFov(_verticalFov, _designAspect);
}

void Camera3DEx::OnHorizontalFovChanged() {
    CalculateDesignAspect();
    _verticalFov = HorizontalToVerticalFov(_horizontalFov, _designAspect);
}

void Camera3DEx::OnAdjustModeChanged() {
    OnVerticalFovChanged();
    OnHorizontalFovChanged();
}

void Camera3DEx::OnDesignSizeChanged() {
    OnHorizontalFovChanged();
    OnVerticalFovChanged();
}

void Camera3DEx::Awake() {
    if (_setAsMain) {
        if (_instance && _instance.Get() != this && Engine::Application::IsPlaying()) {
            kLog.Error("More then 1 camera is set as main.");
        }
        _instance = this;
    }
    _camera = GetComponent<Engine::Camera>();
    CalculateDesignAspect();
}

void Camera3DEx::Start() {
    if (Engine::Camera* cam = _camera.Get()) cam->SetDepthTextureMode(_depthTextureMode);
}

void Camera3DEx::FitScreen() {
    Engine::Camera* cam = _camera.Get();
    if (cam == nullptr || !IsEnabled() || !_autoFit) return;
    const int sw = Engine::Screen::Width();
    const int sh = Engine::Screen::Height();
    const float screenAspect = sh > 0 ? static_cast<float>(sw) / static_cast<float>(sh) : _screenAspect;
    const float camAspect = cam->Aspect();
    switch (_adjustMode) {
        case AdjustMode::FitWidthOrHeight:
            if (_aspectRatioCorrectionCurve) {
                _screenAspect = screenAspect;
                _fitWidthOrHeight = Engine::Mathf::Clamp01(_aspectToRatioCurve.Evaluate(_screenAspect));
            }
            cam->SetFieldOfView(Engine::Mathf::Lerp(HorizontalToVerticalFov(_horizontalFov, camAspect), _verticalFov,
                                                    _fitWidthOrHeight));
            break;
        case AdjustMode::Expand:
        case AdjustMode::Shrink: {
            _screenAspect = screenAspect;
            const float r = _screenAspect / _designAspect;
            const bool keepWidth = _adjustMode == AdjustMode::Expand ? r <= 1.0f : r >= 1.0f;
            cam->SetFieldOfView(keepWidth ? HorizontalToVerticalFov(_horizontalFov, camAspect) : _verticalFov);
            break;
        }
    }
}

const std::array<Engine::Plane, 6>& Camera3DEx::GetFrustumPlanes() {
    const std::int64_t frame = Engine::Time::FrameCount();
    if (frame != _lastFrameFrustumPlanesCalculation) {
        _lastFrameFrustumPlanesCalculation = frame;
        if (const Engine::Camera* cam = _camera.Get()) cam->CalculateFrustumPlanes(_frustumPlanes.data());
    }
    return _frustumPlanes;
}

Engine::Vector2 Camera3DEx::GetFrustumSizeAt(const Engine::Vector3& position, bool distanceOnZ) {
    FitScreen();
    const Engine::Camera* cam = _camera.Get();
    if (cam == nullptr) return {};
    const Engine::Transform* t = cam->GetTransform();
    const Engine::Vector3 camPos = t->Position();
    const float d = distanceOnZ ? Engine::Vector3::Dot(t->Forward(), position - camPos)
                                : Engine::Vector3::Distance(position, camPos);
    const float h = 2.0f * d * Engine::Mathf::Tan(cam->FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    return {h * cam->Aspect(), h};
}

void Camera3DEx::LateUpdate() {
    if (_autoFit) FitScreen();
    if (_changeObliqueness) {
        if (Engine::Camera* cam = _camera.Get()) {
            // From the default every frame, so the skew never accumulates.
            cam->ResetProjectionMatrix();
            Engine::Matrix4x4 m = cam->ProjectionMatrix();
            m(1, 2) = _verticalObliqueness;
            m(0, 2) = _horizontalObliqueness;
            cam->SetProjectionMatrix(m);
        }
    }
}

}  // namespace Framework::View
