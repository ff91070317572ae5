#pragma once
// The game's main camera: fits the engine camera to the design resolution on
// any screen, applies a zoom on top of the fit, caches the visible rectangle
// of the game plane for culling, and moves the camera on that plane. It has
// no follow logic: whoever drives the camera sets its position.
#include <array>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Framework::View {

enum class CameraAxis : int { XY = 0, XZ = 1 };

class CameraEx : public Engine::Behaviour {
    SA_COMPONENT(CameraEx, "Framework.View.CameraEx", Engine::Behaviour)

public:
    // Before ordinary components, so they read this frame's fit and rectangle.
    static constexpr int ExecutionOrder = -100;
    using RequiredComponents = Engine::Requires<Engine::Camera>;

    enum class AdjustMode : int { FitWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    static constexpr float FLOAT_EQUALS_TOLERANCE = 0.0001f;

    CameraEx() = default;
    CameraEx(const CameraEx&) = default;

    // The main instance; null when there is no camera or the main one has no CameraEx.
    static CameraEx* Get();
    // The engine camera of Get, or null.
    static Engine::Camera* Camera();
    // Forgets the main instance (the earliest start-up stage).
    static void ReInitStatic();

    // Configuration, as a scene would set it before the object wakes.
    void SetAsMain(bool v) { _setAsMain = v; }
    bool IsSetAsMain() const { return _setAsMain; }
    void SetDesignSize(Engine::Vector2 size);
    void SetPixelsPerUnit(int ppu);
    void SetAxis(CameraAxis axis) { _axis = axis; }
    void SetDesignFrustumSize(Engine::Vector2 size);
    void SetAdjustMode(AdjustMode mode);
    AdjustMode GetAdjustMode() const { return _adjustMode; }

    Engine::Camera* EngineCamera() const;
    Engine::Camera* InternalCamera() const { return EngineCamera(); }
    Engine::Transform* Transform() const;
    Engine::Transform* CameraTransform() const;

    float FitWidthOrHeight() const { return fitWidthOrHeight; }
    // Clamped to [0, 1]; a change refits on the next frame update.
    void SetFitWidthOrHeight(float value);
    void AutoFitParameterChanged() { _autoFitParameterChanged = true; }

    float Zoom() const { return _zoom; }
    void SetZoom(float zoom);
    float InvZoom() const { return _invZoom; }
    float AutoFitScale() const { return _autoFitScale; }
    CameraAxis Axis() const { return _axis; }
    Engine::Vector2 DesignSize() const { return _designSize; }
    int PixelsPerUnit() const { return _pixelsPerUnit; }
    float FitedOrthoSize() const { return _fitedOrthoSize; }

    float ScreenWidth() const;
    float ScreenHeight() const;
    float ScreenWidthZoomed() const;
    float ScreenHeightZoomed() const;
    float HalfScreenWidth() const;
    float HalfScreenHeight() const;
    float HalfScreenWidthZoomed() const;
    float HalfScreenHeightZoomed() const;

    // The visible rectangle on the game plane, recomputed when stale or moved.
    Engine::Rect VisibleRect();
    float Right();
    float Left();
    float Top();
    float Bottom();
    // Moves the camera so that the edge lies at the value.
    void SetRight(float v);
    void SetLeft(float v);
    void SetTop(float v);
    void SetBottom(float v);

    float OrthoUnitsPerPixel() const;
    float OrthoPixelsPerUnit() const { return 1.0f / OrthoUnitsPerPixel(); }

    // Touching counts as visible.
    bool OrthographicIsCircleVisible(float circleX, float circleY, float circleRadius);
    bool OrthographicIsRectangleVisible(float left, float bottom, float right, float top, float expand);

    float Depth() const;
    Engine::Vector3 Position() const;
    float PositionHorizontal() const;
    void SetPositionHorizontal(float v);
    float PositionVertical() const;
    void SetPositionVertical(float v);
    void SetPosition(float horizontal, float vertical);

    Engine::Vector2 GetFrustumSize(float depthPositionWorld) const;
    Engine::Vector2 GetFrustumSize(const Engine::Vector3& targetPosition) const;
    Engine::Rect GetVisibleFrustumRect(float depthPositionWorld) const;
    const std::array<Engine::Plane, 6>& GetFrustumPlanes();
    void CalculateFrustumPlanes();

    // Raised after a refit caused by a change of screen size.
    Engine::Event<> screenResized;

    // Editor-set blend of FitWidthOrHeight: 0 fits the design width, 1 the height.
    float fitWidthOrHeight = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    // False when the screen has no area (minimised): the last fit stays.
    bool CalculateFitSize();
    void OnZoomChanged();
    void CalculateVisibleRect();
    bool IsOrthographic() const;
    bool MovedHorizontally() const;
    bool MovedVertically() const;
    bool MovedInDepth() const;
    float ChooseFit(float widthFit, float heightFit, float ratio) const;

    bool _setAsMain = true;
    Engine::Vector2 _designSize{1280.0f, 720.0f};
    int _pixelsPerUnit = 100;
    float _fitedOrthoSize = 3.6f;
    CameraAxis _axis = CameraAxis::XY;
    Engine::Vector2 _designFrustumSize{12.8f, 7.2f};
    Engine::Vector2 _frustumSize{12.8f, 7.2f};
    float _zoom = 1.0f;
    float _invZoom = 1.0f;
    AdjustMode _adjustMode = AdjustMode::FitWidthOrHeight;
    float _autoFitScale = 1.0f;
    mutable Engine::Ref<Engine::Camera> _camera;
    mutable Engine::Ref<Engine::Transform> _cameraTransform;
    Engine::Rect _visibleRectOrtho;
    bool _zoomChanged = true;
    bool _recalculateViewBounds = true;
    int _lastScreenWidth = 0;
    int _lastScreenHeight = 0;
    float _designAspect = 1280.0f / 720.0f;
    Engine::Vector3 _lastCameraPosition;
    std::array<Engine::Plane, 6> _frustumPlanes{};
    bool _autoFitParameterChanged = false;
    mutable Engine::Ref<Engine::Transform> _transform;

    static inline Engine::Ref<CameraEx> _instance;
};

}  // namespace Framework::View
