/*
 * Computes an orthographic size or field of view that shows a design area on the current screen,
 * and keeps the visible rectangle or the frustum planes cached for queries. Awake derives the
 * design aspect, makes the first fit and fills the cache; Update repeats the fit when the screen,
 * a fit parameter, the zoom or a perspective camera's depth has changed, then renews the cache.
 * Fit setters only raise a flag, so their effect arrives with the next Update. The rectangle and
 * the planes share one stale flag and one remembered camera position, which the position queries
 * compare against.
 */
#include "framework/view/CameraEx.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/runtime/Application.h"

namespace Framework::View {

namespace {
constexpr Engine::LogTag kLog{"[CameraEx] "};
constexpr float kRad2Deg = 57.29578f;
}  // namespace

// --- main instance -------------------------------------------------------------

CameraEx* CameraEx::Get() {
    // The stored instance wins while it is alive; the search below runs only when none is set or
    // the last one is gone.
    if (_instance) return _instance.Get();
    if (Engine::Camera::AllCamerasCount() == 0) return nullptr;
    Engine::Camera* found = nullptr;
    for (Engine::Camera* cam : Engine::Camera::AllCameras()) {
        const CameraEx* ex = cam->GetComponent<CameraEx>();
        // There is no early exit, so of several cameras marked as main the last one in the
        // engine's list is taken.
        if (ex != nullptr && ex->_setAsMain) found = cam;
    }
    // With no marked camera the engine's own main camera decides. If it carries no CameraEx the
    // result stays null, and the next call searches again.
    if (found == nullptr) found = Engine::Camera::Main();
    if (found != nullptr) _instance = found->GetComponent<CameraEx>();
    return _instance.Get();
}

Engine::Camera* CameraEx::Camera() {
    CameraEx* main = Get();
    return main != nullptr ? main->EngineCamera() : nullptr;
}

void CameraEx::ReInitStatic() { _instance.Reset(); }

// --- configuration -------------------------------------------------------------

void CameraEx::SetDesignSize(Engine::Vector2 size) {
    _designSize = size;
    // Only an orthographic camera takes its aspect from the design size; a perspective one uses
    // the design frustum size. A zero height keeps the previous aspect.
    if (IsOrthographic() && size.y != 0.0f) _designAspect = size.x / size.y;
    _autoFitParameterChanged = true;
}

void CameraEx::SetPixelsPerUnit(int ppu) {
    // This becomes a divisor in CalculateFitSize, so it must not be zero.
    _pixelsPerUnit = ppu;
    _autoFitParameterChanged = true;
}

void CameraEx::SetDesignFrustumSize(Engine::Vector2 size) {
    _designFrustumSize = size;
    if (!IsOrthographic() && size.y != 0.0f) _designAspect = size.x / size.y;
    _autoFitParameterChanged = true;
}

void CameraEx::SetAdjustMode(AdjustMode mode) {
    _adjustMode = mode;
    _autoFitParameterChanged = true;
}

void CameraEx::SetFitWidthOrHeight(float value) {
    const float v = Engine::Mathf::Clamp01(value);
    // Compared after clamping, so passing 3 when the value is already 1 causes no refit.
    if (v != fitWidthOrHeight) {
        fitWidthOrHeight = v;
        _autoFitParameterChanged = true;
    }
}

Engine::Camera* CameraEx::EngineCamera() const {
    // Looked up on first use rather than in Awake, because setters such as SetDesignSize ask for
    // the projection type while the object may still be inactive.
    if (!_camera) _camera = GetComponent<Engine::Camera>();
    return _camera.Get();
}

Engine::Transform* CameraEx::Transform() const {
    if (!_transform) _transform = GetTransform();
    return _transform.Get();
}

Engine::Transform* CameraEx::CameraTransform() const {
    if (!_cameraTransform) {
        Engine::Camera* cam = EngineCamera();
        if (cam != nullptr) _cameraTransform = cam->GetTransform();
    }
    return _cameraTransform.Get();
}

bool CameraEx::IsOrthographic() const {
    const Engine::Camera* cam = EngineCamera();
    // Without a camera the orthographic branch is chosen, whose size helpers have fallbacks for a
    // null camera.
    return cam == nullptr || cam->Orthographic();
}

// --- zoom and fit ----------------------------------------------------------------

void CameraEx::SetZoom(float zoom) {
    _zoom = zoom;
    OnZoomChanged();
}

void CameraEx::OnZoomChanged() {
    // Zero would make the inverse infinite; the replacement gives an inverse of about 100000,
    // which is large but finite.
    if (_zoom == 0.0f) _zoom = 0.00001f;
    _zoomChanged = true;
    _recalculateViewBounds = true;
    _invZoom = 1.0f / _zoom;
    Engine::Camera* cam = EngineCamera();
    // An orthographic camera is rescaled at once from the last fit: a fit of 3.6 at zoom 2 gives
    // 1.8. A perspective camera waits for Update, which sees _zoomChanged and refits.
    if (cam != nullptr && cam->Orthographic()) cam->SetOrthographicSize(_invZoom * _fitedOrthoSize);
}

float CameraEx::ChooseFit(float widthFit, float heightFit, float ratio) const {
    switch (_adjustMode) {
        case AdjustMode::FitWidthOrHeight: return Engine::Mathf::Lerp(widthFit, heightFit, fitWidthOrHeight);
        case AdjustMode::Expand: return ratio <= 1.0f ? widthFit : heightFit;
        case AdjustMode::Shrink: return ratio >= 1.0f ? widthFit : heightFit;
    }
    // Reached only when the mode holds a value outside the enum.
    return heightFit;
}

bool CameraEx::CalculateFitSize() {
    Engine::Camera* cam = EngineCamera();
    const int sw = Engine::Screen::Width();
    const int sh = Engine::Screen::Height();
    // A minimised window has no area: every size would come out infinite, so
    // the last fit stays until the window is back.
    if (cam == nullptr || sw <= 0 || sh <= 0) return false;
    const float w = static_cast<float>(sw);
    const float h = static_cast<float>(sh);
    const float screenAspect = w / h;
    const float ratio = screenAspect / _designAspect;
    if (cam->Orthographic()) {
        // Orthographic size is half the visible height in world units, hence the 0.5: 720 pixels
        // at 100 per unit are 7.2 units, so the height fit is 3.6.
        const float k = 0.5f / static_cast<float>(_pixelsPerUnit);
        const float heightFit = _designSize.y * k;
        // Half the design width divided by the screen aspect gives the half height that shows that
        // width: 6.4 / 2.222 is 2.88.
        const float widthFit = (k * _designSize.x) / screenAspect;
        const float fit = ChooseFit(widthFit, heightFit, ratio);
        cam->SetOrthographicSize(fit * _invZoom);
        // The fit is stored without zoom, so OnZoomChanged can rescale from it without compounding
        // earlier zooms.
        _fitedOrthoSize = fit;
        _autoFitScale = heightFit / fit;
    } else {
        const float a = cam->Aspect();
        // Unlike the orthographic branch, these are full heights, not halves.
        const float widthFit = _designFrustumSize.x / w * h;
        // When the engine camera's aspect equals the screen's, w / h / a is 1 and this is just the
        // design height.
        const float heightFit = _designFrustumSize.y / h * w / a;
        const float fit = ChooseFit(widthFit, heightFit, ratio);
        _frustumSize = {fit * a, fit};
        _autoFitScale = _designFrustumSize.y / fit;
        // The angle is chosen so that the plane at depth coordinate 0 shows the fitted height: 7.2
        // units seen from 10 away give 2 * atan(0.36), about 39.6 degrees. It depends on the
        // camera's depth, which is why Update refits after a move in depth.
        cam->SetFieldOfView(2.0f * Engine::Mathf::Atan(fit * _invZoom * 0.5f / std::fabs(Depth())) * kRad2Deg);
    }
    return true;
}

// --- sizes -------------------------------------------------------------------------

namespace {
float AspectOf(const Engine::Camera* cam) { return cam != nullptr ? cam->Aspect() : 1.0f; }
float OrthoSizeOf(const Engine::Camera* cam) { return cam != nullptr ? cam->OrthographicSize() : 0.0f; }
}  // namespace

// The unzoomed sizes come from the stored fit and the Zoomed ones include the zoom. The
// orthographic fit is already a half height, while _frustumSize holds full extents and is halved
// here.
float CameraEx::HalfScreenWidth() const {
    if (IsOrthographic()) return _fitedOrthoSize * AspectOf(EngineCamera());
    return _frustumSize.x * 0.5f;
}
float CameraEx::HalfScreenHeight() const {
    if (IsOrthographic()) return _fitedOrthoSize;
    return _frustumSize.y * 0.5f;
}
float CameraEx::HalfScreenWidthZoomed() const {
    const Engine::Camera* cam = EngineCamera();
    // The engine camera's size already contains the zoom, so _invZoom must not be applied again.
    if (IsOrthographic()) return OrthoSizeOf(cam) * AspectOf(cam);
    return _frustumSize.x * 0.5f * _invZoom;
}
float CameraEx::HalfScreenHeightZoomed() const {
    if (IsOrthographic()) return OrthoSizeOf(EngineCamera());
    return _frustumSize.y * 0.5f * _invZoom;
}
float CameraEx::ScreenWidth() const { return IsOrthographic() ? 2.0f * HalfScreenWidth() : _frustumSize.x; }
float CameraEx::ScreenHeight() const { return IsOrthographic() ? 2.0f * HalfScreenHeight() : _frustumSize.y; }
float CameraEx::ScreenWidthZoomed() const {
    return IsOrthographic() ? 2.0f * HalfScreenWidthZoomed() : _frustumSize.x * _invZoom;
}
float CameraEx::ScreenHeightZoomed() const {
    return IsOrthographic() ? 2.0f * HalfScreenHeightZoomed() : _frustumSize.y * _invZoom;
}

// --- position ----------------------------------------------------------------------

float CameraEx::Depth() const {
    // Depth is the world coordinate across the game plane, with its sign: z for XY, y for XZ.
    const Engine::Vector3 p = Position();
    return _axis == CameraAxis::XY ? p.z : p.y;
}

Engine::Vector3 CameraEx::Position() const {
    const Engine::Transform* t = CameraTransform();
    return t != nullptr ? t->Position() : Engine::Vector3::Zero();
}

float CameraEx::PositionHorizontal() const { return Position().x; }

float CameraEx::PositionVertical() const {
    const Engine::Vector3 p = Position();
    return _axis == CameraAxis::XY ? p.y : p.z;
}

void CameraEx::SetPositionHorizontal(float v) {
    Engine::Transform* t = CameraTransform();
    if (t == nullptr) return;
    Engine::Vector3 p = t->Position();
    p.x = v;
    t->SetPosition(p);
}

void CameraEx::SetPositionVertical(float v) {
    Engine::Transform* t = CameraTransform();
    if (t == nullptr) return;
    Engine::Vector3 p = t->Position();
    (_axis == CameraAxis::XY ? p.y : p.z) = v;
    t->SetPosition(p);
}

void CameraEx::SetPosition(float horizontal, float vertical) {
    Engine::Transform* t = CameraTransform();
    if (t == nullptr) return;
    // The current position is read first so that the depth coordinate survives the write.
    Engine::Vector3 p = t->Position();
    p.x = horizontal;
    (_axis == CameraAxis::XY ? p.y : p.z) = vertical;
    t->SetPosition(p);
}

bool CameraEx::MovedHorizontally() const {
    // Measured from the position at the last cache refresh, not from the last frame, so slow drift
    // adds up: one step of 0.00005 is ignored, three are noticed.
    return std::fabs(Position().x - _lastCameraPosition.x) > FLOAT_EQUALS_TOLERANCE;
}

bool CameraEx::MovedVertically() const {
    const Engine::Vector3 p = Position();
    const float now = _axis == CameraAxis::XY ? p.y : p.z;
    const float last = _axis == CameraAxis::XY ? _lastCameraPosition.y : _lastCameraPosition.z;
    return std::fabs(now - last) > FLOAT_EQUALS_TOLERANCE;
}

bool CameraEx::MovedInDepth() const {
    const Engine::Vector3 p = Position();
    const float now = _axis == CameraAxis::XY ? p.z : p.y;
    const float last = _axis == CameraAxis::XY ? _lastCameraPosition.z : _lastCameraPosition.y;
    return std::fabs(now - last) > FLOAT_EQUALS_TOLERANCE;
}

// --- visible rectangle -------------------------------------------------------------

void CameraEx::CalculateVisibleRect() {
    const Engine::Vector3 p = Position();
    const float hw = HalfScreenWidthZoomed();
    const float hh = HalfScreenHeightZoomed();
    const float v = _axis == CameraAxis::XY ? p.y : p.z;
    // In XZ mode the rectangle's y range holds world z.
    _visibleRectOrtho = Engine::Rect::MinMaxRect(p.x - hw, v - hh, p.x + hw, v + hh);
    // The whole position is recorded, so one refresh settles the horizontal, vertical and depth
    // checks together.
    _lastCameraPosition = p;
    _recalculateViewBounds = false;
}

Engine::Rect CameraEx::VisibleRect() {
    if (_recalculateViewBounds || MovedHorizontally() || MovedVertically() || MovedInDepth()) CalculateVisibleRect();
    return _visibleRectOrtho;
}

float CameraEx::Right() {
    // A vertical move cannot shift this edge, so only the horizontal axis is checked; when a
    // refresh does happen it rebuilds all four edges.
    if (_recalculateViewBounds || MovedHorizontally()) CalculateVisibleRect();
    return _visibleRectOrtho.xMax();
}
float CameraEx::Left() {
    if (_recalculateViewBounds || MovedHorizontally()) CalculateVisibleRect();
    return _visibleRectOrtho.xMin();
}
float CameraEx::Top() {
    if (_recalculateViewBounds || MovedVertically()) CalculateVisibleRect();
    return _visibleRectOrtho.yMax();
}
float CameraEx::Bottom() {
    if (_recalculateViewBounds || MovedVertically()) CalculateVisibleRect();
    return _visibleRectOrtho.yMin();
}

void CameraEx::SetRight(float v) {
    // The camera sits half a zoomed width inside the edge: with a half width of 6.4, a right edge
    // at 10 puts it at x = 3.6. The remembered position is left alone, so after a move beyond the
    // tolerance the next query rebuilds the full rectangle.
    SetPositionHorizontal(v - HalfScreenWidthZoomed());
    _visibleRectOrtho.SetXMax(v);
}
void CameraEx::SetLeft(float v) {
    SetPositionHorizontal(v + HalfScreenWidthZoomed());
    _visibleRectOrtho.SetXMin(v);
}
void CameraEx::SetTop(float v) {
    SetPositionVertical(v - HalfScreenHeightZoomed());
    _visibleRectOrtho.SetYMax(v);
}
void CameraEx::SetBottom(float v) {
    SetPositionVertical(v + HalfScreenHeightZoomed());
    _visibleRectOrtho.SetYMin(v);
}

float CameraEx::OrthoUnitsPerPixel() const {
    const Engine::Camera* cam = Camera();
    if (cam == nullptr) return 0.0f;
    // Unprojects two neighbouring pixels and measures the world distance between them, so the
    // current zoom is included.
    const Engine::Vector3 a = cam->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
    const Engine::Vector3 b = cam->ScreenToWorldPoint({1.0f, 0.0f, 0.0f});
    return Engine::Vector3::Distance(a, b);
}

bool CameraEx::OrthographicIsCircleVisible(float circleX, float circleY, float circleRadius) {
    const Engine::Rect r = VisibleRect();
    // Tests the circle's bounding square, so near a corner of the view a circle can count as
    // visible without reaching it.
    return !(circleX + circleRadius < r.xMin() || circleY + circleRadius < r.yMin() ||
             circleX - circleRadius > r.xMax() || circleY - circleRadius > r.yMax());
}

bool CameraEx::OrthographicIsRectangleVisible(float left, float bottom, float right, float top, float expand) {
    const Engine::Rect r = VisibleRect();
    return !(right + expand < r.xMin() || left - expand > r.xMax() || bottom - expand > r.yMax() ||
             top + expand < r.yMin());
}

// --- perspective ---------------------------------------------------------------------

Engine::Vector2 CameraEx::GetFrustumSize(float depthPositionWorld) const {
    const Engine::Camera* cam = EngineCamera();
    if (cam == nullptr) return {};
    // Distance along the depth axis only, so the sideways position of the camera has no effect.
    const float d = std::fabs(depthPositionWorld - Depth());
    const float h = 2.0f * d * Engine::Mathf::Tan(cam->FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    return {h * cam->Aspect(), h};
}

Engine::Vector2 CameraEx::GetFrustumSize(const Engine::Vector3& targetPosition) const {
    const Engine::Camera* cam = EngineCamera();
    if (cam == nullptr) return {};
    // Straight-line distance, not depth: a target 3 units aside and 4 deep counts as 5 away and
    // gives a larger size than the depth overload.
    const float d = Engine::Vector3::Distance(Position(), targetPosition);
    const float h = 2.0f * d * Engine::Mathf::Tan(cam->FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    return {h * cam->Aspect(), h};
}

Engine::Rect CameraEx::GetVisibleFrustumRect(float depthPositionWorld) const {
    const Engine::Vector2 size = GetFrustumSize(depthPositionWorld);
    const Engine::Vector2 centre{PositionHorizontal(), PositionVertical()};
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

const std::array<Engine::Plane, 6>& CameraEx::GetFrustumPlanes() {
    if (_recalculateViewBounds || MovedHorizontally() || MovedVertically() || MovedInDepth()) {
        CalculateFrustumPlanes();
    }
    return _frustumPlanes;
}

void CameraEx::CalculateFrustumPlanes() {
    const Engine::Camera* cam = EngineCamera();
    // Without a camera the previous planes stay as they are.
    if (cam != nullptr) cam->CalculateFrustumPlanes(_frustumPlanes.data());
    _recalculateViewBounds = false;
    _lastCameraPosition = Position();
}

// --- lifecycle -----------------------------------------------------------------------

void CameraEx::Awake() {
    Transform();
    // Recorded now so that the first Update does not take the starting size for a resize and raise
    // screenResized.
    _lastScreenWidth = Engine::Screen::Width();
    _lastScreenHeight = Engine::Screen::Height();
    // Must precede CalculateFitSize, which multiplies by the _invZoom computed here. It also
    // leaves _zoomChanged set, so the first Update refits.
    OnZoomChanged();
    if (_setAsMain) {
        // The last main camera to wake takes over; the error is logged only while playing.
        if (_instance && _instance.Get() != this && Engine::Application::IsPlaying()) kLog.Error("More then 1 camera is set as main.");
        _instance = this;
    }
    // The aspect is derived again here, before the fit that needs it, because the projection type
    // may have changed since the setters ran.
    const bool ortho = IsOrthographic();
    if (ortho) {
        if (_designSize.y != 0.0f) _designAspect = _designSize.x / _designSize.y;
    } else if (_designFrustumSize.y != 0.0f) {
        _designAspect = _designFrustumSize.x / _designFrustumSize.y;
    }
    _lastCameraPosition = Position();
    // If the screen has no area yet, nothing is fitted; Update does it once the size differs from
    // the one recorded above.
    CalculateFitSize();
    if (ortho) {
        CalculateVisibleRect();
    } else {
        CalculateFrustumPlanes();
    }
}

void CameraEx::Update() {
    const bool ortho = IsOrthographic();
    const bool depthMoved = !ortho && MovedInDepth();
    const int sw = Engine::Screen::Width();
    const int sh = Engine::Screen::Height();
    // A minimised window does not count as a resize, so coming back at the same size raises no
    // event.
    const bool screenHasArea = sw > 0 && sh > 0;
    const bool screenChanged = screenHasArea && (sw != _lastScreenWidth || sh != _lastScreenHeight);
    if (screenChanged || depthMoved || _autoFitParameterChanged || _zoomChanged) {
        if (CalculateFitSize()) {
            _lastScreenWidth = sw;
            _lastScreenHeight = sh;
            // Cleared only after a successful fit, so a parameter changed while minimised is
            // applied once the window is back.
            _autoFitParameterChanged = false;
            if (screenChanged) screenResized.Invoke();
        }
    } else if (!MovedHorizontally() && !MovedVertically()) {
        _zoomChanged = false;
        return;
    }
    // Reached after a refit and also when the camera only moved on the plane, where the fit still
    // holds but the cache does not.
    if (ortho) {
        CalculateVisibleRect();
    } else {
        CalculateFrustumPlanes();
    }
    _zoomChanged = false;
}

}  // namespace Framework::View
