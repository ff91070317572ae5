#pragma once
// Fits a perspective camera to the screen by choosing its vertical field of
// view: the design width, the design height or a blend of both stays visible.
// Can also skew the projection and set the camera's depth-texture mode.
#include <array>
#include <cstdint>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Framework::View {

class Camera3DEx : public Engine::Behaviour {
    SA_COMPONENT(Camera3DEx, "Framework.View.Camera3DEx", Engine::Behaviour)

public:
    // After every other component, so the frame's camera moves are in.
    static constexpr int ExecutionOrder = 10000;
    using RequiredComponents = Engine::Requires<Engine::Camera>;

    enum class AdjustMode : int { FitWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    Camera3DEx();
    Camera3DEx(const Camera3DEx&) = default;

    static Camera3DEx* Get();
    static void ReInitStatic();

    // Degrees, clamped to [1, 179].
    static float VerticalToHorizontalFov(float verticalFov, float aspect);
    static float HorizontalToVerticalFov(float horizontalFov, float aspect);

    Engine::Vector2 DesignSize() const { return _designSize; }
    Engine::Camera* Camera() const { return _camera.Get(); }
    float AspectRatio() const { return _screenAspect; }
    float FitWidthOrHeight() const { return _fitWidthOrHeight; }
    void SetFitWidthOrHeight(float value);
    float FieldOfView() const { return _verticalFov; }
    // Keeps the horizontal field of view consistent at the camera's aspect.
    void SetFieldOfView(float value);
    float HorizontalFov() const { return _horizontalFov; }

    void CalculateDesignAspect();
    // Editor hooks: keep the two fields of view consistent for the design aspect.
    void OnVerticalFovChanged();
    void OnHorizontalFovChanged();
    void OnAdjustModeChanged();
    void OnDesignSizeChanged();

    void FitScreen();
    // Recomputed at most once per frame.
    const std::array<Engine::Plane, 6>& GetFrustumPlanes();
    Engine::Vector2 GetFrustumSizeAt(const Engine::Vector3& position, bool distanceOnZ);

    // Scene configuration.
    bool _setAsMain = true;
    bool _autoFit = true;
    float _verticalFov = 60.0f;
    float _horizontalFov = 60.0f;
    Engine::Vector2 _designSize{16.0f, 9.0f};
    AdjustMode _adjustMode = AdjustMode::FitWidthOrHeight;
    float _fitWidthOrHeight = 0.5f;
    bool _aspectRatioCorrectionCurve = false;
    Engine::AnimationCurve _aspectToRatioCurve;
    bool _changeObliqueness = false;
    float _verticalObliqueness = 0.0f;
    float _horizontalObliqueness = 0.0f;
    int _depthTextureMode = 0;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> _camera;
    float _designAspect = 1.0f;
    float _screenAspect = 1.0f;
    std::int64_t _lastFrameFrustumPlanesCalculation = -100;
    std::array<Engine::Plane, 6> _frustumPlanes{};

    static inline Engine::Ref<Camera3DEx> _instance;
};

}  // namespace Framework::View
