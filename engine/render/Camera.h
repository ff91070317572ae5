#pragma once
// Cameras: orthographic (size = half the view height) or perspective
// (vertical field of view). A camera looks along its transform's +z with +y
// up; the game plane z = 0 lies in front of a camera at negative z. Screen
// points are pixels from the bottom-left of the target (the screen, or the
// target texture); viewport points are 0..1 of the camera's rect.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/CameraMath.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera : public Behaviour {
    SA_COMPONENT(Camera, "Engine.Camera", Behaviour)

public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool v) { _orthographic = v; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float v) { _orthographicSize = v; }
    // Degrees, vertical.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float v) { _fieldOfView = v; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float v) { _near = v; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float v) { _far = v; }

    // Width / height of the pixel rect unless set; ResetAspect goes back to that.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { _aspectSet = false; }

    // Normalised viewport rect within the target.
    Rect GetRect() const { return _rect; }
    void SetRect(const Rect& r) { _rect = r; }
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    float Depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags f) { _clearFlags = f; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& c) { _background = c; }
    // Bit n draws objects on layer n.
    std::int32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::int32_t mask) { _cullingMask = mask; }
    RenderTexture* TargetTexture() const { return _target.Get(); }
    void SetTargetTexture(RenderTexture* t) { _target = Ref<RenderTexture>(t); }
    // Stored only: nothing here draws a depth texture.
    int DepthTextureMode() const { return _depthTextureMode; }
    void SetDepthTextureMode(int mode) { _depthTextureMode = mode; }

    // Projection (GL convention): computed from the settings until set; a set
    // matrix is used by drawing, conversions and culling until reset.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { _customProjection = false; }
    Matrix4x4 WorldToCameraMatrix() const;
    Render::CameraView View() const;

    Vector3 WorldToScreenPoint(const Vector3& p) const { return View().WorldToScreenPoint(p); }
    Vector3 ScreenToWorldPoint(const Vector3& p) const { return View().ScreenToWorldPoint(p); }
    Vector3 WorldToViewportPoint(const Vector3& p) const { return View().WorldToViewportPoint(p); }
    Vector3 ViewportToWorldPoint(const Vector3& p) const { return View().ViewportToWorldPoint(p); }
    Vector3 ScreenToViewportPoint(const Vector3& p) const { return View().ScreenToViewportPoint(p); }
    Vector3 ViewportToScreenPoint(const Vector3& p) const { return View().ViewportToScreenPoint(p); }
    Ray ScreenPointToRay(const Vector3& p) const { return View().ScreenPointToRay(p); }
    // Left, right, bottom, top, near, far; inward unit normals.
    void CalculateFrustumPlanes(Plane planes[6]) const { View().FrustumPlanes(planes); }

    // The first active and enabled camera tagged "MainCamera" in engine order
    // (depth, then creation); null when there is none.
    static Camera* Main();
    // Active and enabled cameras in engine order.
    static int AllCamerasCount();
    static const std::vector<Camera*>& AllCameras();
    // Fills the buffer; returns how many were written.
    static int GetAllCameras(std::span<Camera*> buffer);

    // The frame: draws this camera's pass of the given renderers and masks,
    // then what the pass contributors submit.
    void DrawPass(Render::FrameRenderer& frame) const;
    // True when the culling mask draws objects on this layer.
    bool DrawsLayer(int layer) const;

    // Other modules' draws inside every camera pass (the canvas toolkit's
    // camera and world canvases). Added once per process; adding the same
    // function twice keeps one.
    using PassContributor = void (*)(const Camera& camera, Render::FrameRenderer& frame);
    static void AddPassContributor(PassContributor contributor);

private:
    int TargetWidth() const;
    int TargetHeight() const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _aspect = 1.0f;
    bool _aspectSet = false;
    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    Color _background = Color::Black();
    std::int32_t _cullingMask = -1;
    Ref<RenderTexture> _target;
    int _depthTextureMode = 0;
    bool _customProjection = false;
    Matrix4x4 _projection = Matrix4x4::Identity();
};

}  // namespace Engine
