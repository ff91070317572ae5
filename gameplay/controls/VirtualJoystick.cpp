/*
 * Turns pointer events into a stick axis and drives the knob, the background and their hiding. A
 * pointer down fixes the origin (_touchDownCanvas) and the radius in touch space, then it and the
 * later drags go through ProcessDrag, where the axis, the distances and the knob's target are
 * worked out. AfterPostUpdate then runs per frame: while _active it resends the outputs and eases
 * the graphics towards their targets, otherwise it returns the knob and counts down the hide delay
 * and the fade. An up, Deactivate and OnDisable send default values to the controls. The radius
 * must be set before ProcessDrag, which divides by it.
 */
#include "gameplay/controls/VirtualJoystick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/math/MathUtils.h"

namespace Framework::Input {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Length(Engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

// Counter-clockwise from +x, between -pi and pi: an axis of (0, 1) gives pi/2, or 90 from Angle().
// A zero axis gives 0, the same as pointing right, so callers must tell the two apart by the axis
// or the distance.
float VirtualJoystick::AngleRad() const { return std::atan2(_axis.y, _axis.x); }
float VirtualJoystick::Angle() const { return AngleRad() * kRadToDeg; }
// True only during the frame of the touch-down, as the stored frame number must equal the current
// one. A down and an up within one frame leave _active false, so only Deactivated() reports that
// tap.
bool VirtualJoystick::Activated() const { return _active && _activatedFrame == Engine::Time::FrameCount(); }
bool VirtualJoystick::Deactivated() const { return !_active && _deactivatedFrame == Engine::Time::FrameCount(); }
bool VirtualJoystick::JustDoubleTap() const { return _doubleTap && _dbTapFrame == Engine::Time::FrameCount(); }

void VirtualJoystick::Awake() {
    VirtualControlBase::Awake();
    _canvasGroup = GetSceneObject()->GetComponent<Engine::CanvasGroup>();
    // The fade works on the group's alpha, so an object without a CanvasGroup gets one here.
    if (_canvasGroup.Get() == nullptr) _canvasGroup = GetSceneObject()->AddComponent<Engine::CanvasGroup>();
}

Engine::Vector3 VirtualJoystick::ControlPosition() { return GetTransform()->Position(); }

const Engine::Camera* VirtualJoystick::TouchCamera() {
    Engine::Canvas* canvas = ParentCanvas();
    // Null tells the callers that touch space is plain screen pixels; otherwise they convert
    // through the camera returned here.
    if (canvas == nullptr || canvas->renderMode == Engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->worldCamera.Get();
}

float VirtualJoystick::CanvasScale() {
    Engine::Canvas* canvas = ParentCanvas();
    return canvas != nullptr ? canvas->scaleFactor : 1.0f;
}

Engine::Vector3 VirtualJoystick::TouchPosition(const PointerRecord& e) {
    if (const Engine::Camera* camera = TouchCamera()) {
        const Engine::Vector3 w = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0.0f});
        return w;
    }
    return {e.position.x, e.position.y, 0.0f};
}

Engine::Vector3 VirtualJoystick::ScreenCentreInTouchSpace() {
    PointerRecord centre;
    centre.position = {static_cast<float>(Engine::Screen::Width()) * 0.5f,
                       static_cast<float>(Engine::Screen::Height()) * 0.5f};
    return TouchPosition(centre);
}

void VirtualJoystick::SetXY(Engine::RectTransform* t, Engine::Vector3 p) {
    if (t == nullptr) return;
    const Engine::Vector3 now = t->Position();
    // Keeps the element's own z, which is why callers can pass 0 as p.z without changing its
    // depth.
    t->SetPosition({p.x, p.y, now.z});
}

// --- enable, disable, pause --------------------------------------------------

void VirtualJoystick::OnEnable() {
    // Makes the next WatchRect only record the corners; otherwise it would compare them with those
    // from before the stick was disabled.
    _rectWatched = false;
    GraphicsBack();
    if (!_graphicsVisible) {
        HideGraphics();
    } else if (_graphicsAlwaysVisible) {
        ShowGraphics();
    } else if (_delayBeforeStartupHide.enabled) {
        ShowGraphics();
        // Must follow ShowGraphics, which clears _graphicsHideState and would cancel this
        // countdown. AfterPostUpdate runs it down.
        _delayBeforeHideGraphics = _delayBeforeStartupHide.value;
        _graphicsHideState = true;
    } else {
        HideGraphics();
    }
    WireTouchZone(_controlPath, _doubleTapControlPath);
}

void VirtualJoystick::OnDisable() {
    GraphicsBack();
    ReleaseOutput();
    UnwireTouchZone();
    DeactivateHolder();
}

void VirtualJoystick::Deactivate() {
    if (!_active) return;
    // Floating and Dynamic graphics stay where the touch had put them.
    if (_behaviour == PositionBehaviour::FixedAll || _behaviour == PositionBehaviour::FixedGraphics) GraphicsBack();
    ReleaseOutput();
}

void VirtualJoystick::ReleaseOutput() {
    HideGraphics();
    GetCustomOnScreenButton()->InternalSendDefaultValueToControl();
    // Has to release the second control here, since the per-frame resend stops once _active is
    // false. _deactivatedFrame isn't touched, so Deactivated() reports pointer ups and not this
    // kind of release.
    EndDoubleTap();
    _active = false;
    _activeTouchId = -1;
}

Engine::SceneObject* VirtualJoystick::BackgroundSceneObject() const {
    const Engine::RectTransform* t = _background.Get();
    return t != nullptr ? t->GetSceneObject() : nullptr;
}

Engine::SceneObject* VirtualJoystick::KnobSceneObject() const {
    const Engine::RectTransform* t = _knob.Get();
    return t != nullptr ? t->GetSceneObject() : nullptr;
}

void VirtualJoystick::WatchRect() {
    const Engine::RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return;
    const auto corners = rect->GetWorldCorners();
    // Two opposite corners are enough to notice both a move and a resize. They are compared
    // exactly, so even a tiny change counts.
    const Engine::Vector3 lo = corners[0];
    const Engine::Vector3 hi = corners[2];
    const bool same = _rectWatched && lo.x == _lastCornerLo.x && lo.y == _lastCornerLo.y && hi.x == _lastCornerHi.x &&
                      hi.y == _lastCornerHi.y;
    if (same) return;
    const bool first = !_rectWatched;
    _rectWatched = true;
    _lastCornerLo = lo;
    _lastCornerHi = hi;
    // The first look after enabling has nothing to compare with, and OnEnable has already put the
    // graphics back.
    if (!first) GraphicsBack();
}

void VirtualJoystick::OnApplicationPause(bool paused) {
    // Only entering the pause with the stick held matters; resuming does nothing.
    if (!paused || !_active) return;
    GraphicsBack();
    HideGraphics();
    WriteAxis();
    _active = false;
}

void VirtualJoystick::GraphicsBack() {
    const Engine::Vector3 home = ControlPosition();
    SetXY(_background.Get(), home);
    SetXY(_knob.Get(), home);
    // The target moves along with the knob, or the idle return in AfterPostUpdate would pull the
    // knob back to the old place.
    _knobTargetPosition = home;
}

// --- events ------------------------------------------------------------------

void VirtualJoystick::OnDownEventProcessor(const PointerRecord& e) {
    // While the stick is held, a further down can't move the origin or restart the press.
    if (_active) return;
    _activatedFrame = Engine::Time::FrameCount();
    ShowGraphics();
    _pressEventCamera = e.pressEventCamera;
    _touchDownCanvas = TouchPosition(e);
    const float scale = CanvasScale();
    if (const Engine::Camera* camera = TouchCamera()) {
        // Measures the radius in world units by projecting a second point _maxMovementRadius
        // pixels to the right of the touch and taking the distance. Without a camera it is just
        // radius times scale: 70 at a scale of 2 gives 140.
        const Engine::Vector3 right =
            camera->ScreenToWorldPoint({e.position.x + _maxMovementRadius, e.position.y, 0.0f});
        const Engine::Vector3 d = right - _touchDownCanvas;
        _maxMovementCanvasSpace = d.Magnitude() * scale;
    } else {
        _maxMovementCanvasSpace = _maxMovementRadius * scale;
    }
    if (_behaviour == PositionBehaviour::Floating || _behaviour == PositionBehaviour::Dynamic) {
        // The background and knob jump to the touch without easing, so the press starts with the
        // knob centred.
        SetXY(_background.Get(), _touchDownCanvas);
        if (Engine::RectTransform* knob = _knob.Get()) {
            _knobTargetPosition = {_touchDownCanvas.x, _touchDownCanvas.y, knob->Position().z};
            knob->SetPosition(_knobTargetPosition);
        }
    }
    _active = true;
    _activeTouchId = e.pointerId;
    // Gives an axis in the frame of the press. With FixedAll a press off the centre already
    // deflects the stick; in the other behaviours the offset is zero, so the axis is cleared
    // unless _keepAxisWhenActivate is set.
    ProcessDrag(_touchDownCanvas);
}

void VirtualJoystick::OnDragEventProcessor(const PointerRecord& e) {
    _canvasDragPosition = TouchPosition(e);
    if (_active) ProcessDrag(_canvasDragPosition);
}

void VirtualJoystick::OnUpEventProcessor(const PointerRecord& /*e*/) {
    _deactivatedFrame = Engine::Time::FrameCount();
    if (_behaviour == PositionBehaviour::FixedAll || _behaviour == PositionBehaviour::FixedGraphics) {
        const Engine::Vector3 home = ControlPosition();
        // Smooth leaves the knob where it is and lets AfterPostUpdate bring it to this target;
        // LeaveOnThePlace never follows the target while idle.
        _knobTargetPosition = home;
        if (_knobReturnMode == KnobReturnType::Fast) SetXY(_knob.Get(), home);
        SetXY(_background.Get(), home);
    }
    AnimatedHide();
    GetCustomOnScreenButton()->InternalSendDefaultValueToControl();
    EndDoubleTap();
    if (_knobReturnMode != KnobReturnType::LeaveOnThePlace &&
        (_behaviour == PositionBehaviour::Floating || _behaviour == PositionBehaviour::Dynamic)) {
        // These behaviours return the knob to the origin of the touch, not to the control. For
        // Dynamic that is the origin as dragged along by ProcessDrag.
        _knobTargetPosition = {_touchDownCanvas.x, _touchDownCanvas.y, _knobTargetPosition.z};
    }
    _active = false;
    _activeTouchId = -1;
}

void VirtualJoystick::OnDoubleTapEventProcessor(const PointerRecord& /*e*/) {
    // Stays set until EndDoubleTap, so the second control is held for the rest of the press, while
    // JustDoubleTap() is true for this frame only.
    _doubleTap = true;
    _dbTapFrame = Engine::Time::FrameCount();
    if (!_doubleTapControlPath.empty()) GetCustomOnScreenButtonDoubleTap()->InternalSendValueToControl(1.0f);
}

void VirtualJoystick::EndDoubleTap() {
    // Sends the default only if a double tap was in progress, so repeated releases do nothing.
    if (!_doubleTap) return;
    _doubleTap = false;
    if (!_doubleTapControlPath.empty()) GetCustomOnScreenButtonDoubleTap()->InternalSendDefaultValueToControl();
}

void VirtualJoystick::WriteAxis() {
    if (!_controlPath.empty()) GetCustomOnScreenButton()->InternalSendValueToControl(_axis);
}

// --- the stick ---------------------------------------------------------------

void VirtualJoystick::ProcessDrag(Engine::Vector3 p) {
    // A copy, taken before Dynamic moves _touchDownCanvas below. The knob's target is built from
    // this old origin plus the full offset, which lands on the touch itself.
    const Engine::Vector3 origin = _behaviour == PositionBehaviour::FixedAll ? ControlPosition() : _touchDownCanvas;
    Engine::Vector2 d{p.x - origin.x, p.y - origin.y};
    Engine::Vector3 knobOffset{d.x, d.y, 0.0f};
    float m = Length(d);
    const float r = _maxMovementCanvasSpace;
    if (_limitMovementRadius) {
        // Example with r = 70 and a touch 100 to the right: d becomes (70, 0) and m becomes 70.
        // Dynamic also moves its origin 30 to the right, so the touch is exactly one radius away
        // again. knobOffset stays at 100, so LimitValues limits the reported values and not the
        // knob.
        if ((_behaviour == PositionBehaviour::Dynamic || _moveLimitType == MoveLimitType::LimitValues) && m > r) {
            const Engine::Vector2 dir{d.x / m, d.y / m};
            if (_behaviour == PositionBehaviour::Dynamic) {
                _touchDownCanvas.x += dir.x * (m - r);
                _touchDownCanvas.y += dir.y * (m - r);
            }
            d = {dir.x * r, dir.y * r};
            m = r;
        }
        const float k = Length({knobOffset.x, knobOffset.y});
        // LimitGraphics is the reverse: the knob stops at r while m keeps the full 100.
        // _knobOnBorder puts the knob on the circle for any non-zero offset: (3, 4) has length 5
        // and becomes (42, 56) for r = 70. The k test avoids dividing by zero.
        if ((_knobOnBorder || (_moveLimitType == MoveLimitType::LimitGraphics && m > r)) && k > 0.0f) {
            knobOffset = {knobOffset.x / k * r, knobOffset.y / k * r, 0.0f};
        }
    }
    // Inside the dead zone no new axis is computed, so this decides between a zero axis and the
    // previous one.
    if (!_keepAxisWhenActivate) _axis = {};
    if (m > kAxisDeadZone) {
        Engine::Vector2 axis{d.x / m, d.y / m};
        if (!_normalizeAxis) {
            // The unnormalized axis grows with the distance: 35 of 70 gives a length of 0.5, and
            // it stays at 1 beyond the radius. Without a limit, f is m and the axis is the raw
            // offset.
            const float f = _limitMovementRadius ? std::min(r, m) / r : m;
            axis = {axis.x * f, axis.y * f};
        }
        // A zero radius or canvas scale gives 0/0: such an axis is not taken.
        if (std::isfinite(axis.x) && std::isfinite(axis.y)) _axis = axis;
    }
    _distanceValue = m;
    // 35 of 70 gives 0.5. Under LimitGraphics m isn't cut, so 100 of 70 gives about 1.43 and
    // callers can't count on a maximum of 1. With neither a limit nor Dynamic it is the plain
    // distance.
    const float normalized = _limitMovementRadius || _behaviour == PositionBehaviour::Dynamic ? m / r : m;
    _distanceNormalized = std::isfinite(normalized) ? normalized : 0.0f;
    WriteAxis();
    if (_knob.Get() != nullptr) {
        // FixedGraphics measures from the touch-down but draws the same offset around the control.
        const Engine::Vector3 base = _behaviour == PositionBehaviour::FixedGraphics ? ControlPosition() : origin;
        _knobTargetPosition = {base.x + knobOffset.x, base.y + knobOffset.y, _knob.Get()->Position().z};
    }
}

void VirtualJoystick::InstantSetKnobAndOffsetBackground(Engine::Vector2 offset) {
    if (!_active) return;
    if (_limitMovementRadius && _moveLimitType == MoveLimitType::LimitGraphics) {
        const float len = Length(offset);
        if (len > _maxMovementRadius && len > 0.0f) {
            // Limited before scaling, in the units of _maxMovementRadius: (0, 140) with a radius
            // of 70 becomes (0, 70).
            offset = {offset.x / len * _maxMovementRadius, offset.y / len * _maxMovementRadius};
        }
    }
    const float scale = CanvasScale();
    Engine::Vector3 shift{offset.x * scale, offset.y * scale, 0.0f};
    if (const Engine::Camera* camera = _pressEventCamera.Get()) {
        const Engine::Vector3 a = camera->ScreenToWorldPoint({offset.x, offset.y, 0.0f});
        const Engine::Vector3 b = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
        // Subtracting the projection of the screen's zero point removes the camera's position and
        // leaves only the displacement.
        shift = {(a.x - b.x) * scale, (a.y - b.y) * scale, 0.0f};
    }
    const Engine::Vector3 oldOrigin = _touchDownCanvas;
    if (_behaviour != PositionBehaviour::FixedAll) {
        // Moves the origin backwards and then treats the old origin as the touch, so ProcessDrag
        // sees exactly the shift. With origin (300, 200) and shift (70, 0), the origin becomes
        // (230, 200), the offset is (70, 0) and the normalized axis is (1, 0).
        _touchDownCanvas = {_touchDownCanvas.x - shift.x, _touchDownCanvas.y - shift.y, _touchDownCanvas.z};
        if (_behaviour == PositionBehaviour::Floating || _behaviour == PositionBehaviour::Dynamic) {
            SetXY(_background.Get(), _touchDownCanvas);
        }
    }
    ProcessDrag(oldOrigin);
}

// --- every frame -------------------------------------------------------------

void VirtualJoystick::AfterPostUpdate() {
    WatchRect();
    const float dt = Engine::Time::DeltaTime();
    if (_active) {
        WriteAxis();
        if (_doubleTap && !_doubleTapControlPath.empty()) {
            GetCustomOnScreenButtonDoubleTap()->InternalSendValueToControl(1.0f);
        }
        if (_behaviour == PositionBehaviour::Dynamic) {
            if (Engine::RectTransform* bg = _background.Get()) {
                const Engine::Vector3 at = bg->Position();
                // Covers 65 % of the remaining gap per frame: 100 shrinks to 35, then to 12.25.
                // The background trails the dragged origin instead of jumping with it.
                SetXY(bg, {at.x + (_touchDownCanvas.x - at.x) * GRAPHICS_MOVEMENT_LOWPASS_FILTER_K,
                           at.y + (_touchDownCanvas.y - at.y) * GRAPHICS_MOVEMENT_LOWPASS_FILTER_K, 0.0f});
            }
        }
        if (Engine::RectTransform* knob = _knob.Get()) {
            const Engine::Vector3 at = knob->Position();
            SetXY(knob, {at.x + (_knobTargetPosition.x - at.x) * GRAPHICS_MOVEMENT_LOWPASS_FILTER_K,
                         at.y + (_knobTargetPosition.y - at.y) * GRAPHICS_MOVEMENT_LOWPASS_FILTER_K, 0.0f});
        }
        // The return and the hide timers below are for an idle stick only.
        return;
    }
    if (Engine::RectTransform* knob = _knob.Get()) {
        if (_knobReturnMode == KnobReturnType::Fast) {
            SetXY(knob, _knobTargetPosition);
        } else if (_knobReturnMode == KnobReturnType::Smooth) {
            const Engine::Vector3 at = knob->Position();
            const Engine::Vector2 to = Math::MathUtils::TimeBasedLerp(
                Engine::Vector2{at.x, at.y}, Engine::Vector2{_knobTargetPosition.x, _knobTargetPosition.y}, dt,
                _knobReturnSpeed);
            SetXY(knob, {to.x, to.y, 0.0f});
        }
    }
    if (_graphicsAlwaysVisible) return;
    if (_graphicsHideState) {
        _delayBeforeHideGraphics -= dt;
        if (_delayBeforeHideGraphics <= 0.0f) {
            // Cleared before the fade starts, so the next frame takes the fade branch instead of
            // counting the delay again.
            _graphicsHideState = false;
            if (_smoothHide.enabled) {
                StartFade();
            } else {
                HideGraphics();
            }
        }
    } else if (_smoothHideState) {
        _smoothGraphicsHideTimer -= dt;
        if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
            // With a fade of 0.1 s and 0.075 s left, alpha is 0.75. A zero length gives 0 without
            // dividing.
            group->alpha = _smoothHide.value > 0.0f
                               ? std::clamp(_smoothGraphicsHideTimer / _smoothHide.value, 0.0f, 1.0f)
                               : 0.0f;
        }
        if (_smoothGraphicsHideTimer <= 0.0f) HideGraphics();
    }
}

// --- showing and hiding ------------------------------------------------------

void VirtualJoystick::ShowGraphics() {
    if (!_graphicsVisible) return;
    // Cancels a pending delay or a running fade, so a new press isn't hidden by the previous
    // release.
    _graphicsHideState = false;
    _smoothHideState = false;
    if (Engine::RectTransform* bg = _background.Get()) bg->GetSceneObject()->SetActive(true);
    if (Engine::RectTransform* knob = _knob.Get()) knob->GetSceneObject()->SetActive(true);
    // A finished fade leaves alpha at 0, and activating the objects alone wouldn't make them
    // visible again.
    if (_smoothHide.enabled && _canvasGroup.Get() != nullptr) _canvasGroup.Get()->alpha = 1.0f;
}

void VirtualJoystick::HideGraphics() {
    // _graphicsAlwaysVisible protects the graphics only while _graphicsVisible is set too;
    // otherwise they are hidden regardless.
    if (_graphicsVisible && _graphicsAlwaysVisible) return;
    _graphicsHideState = false;
    _smoothHideState = false;
    if (Engine::RectTransform* bg = _background.Get()) bg->GetSceneObject()->SetActive(false);
    if (Engine::RectTransform* knob = _knob.Get()) knob->GetSceneObject()->SetActive(false);
}

void VirtualJoystick::StartFade() {
    _smoothHideState = true;
    _smoothGraphicsHideTimer = _smoothHide.value;
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
}

void VirtualJoystick::AnimatedHide() {
    if (_graphicsVisible && !_graphicsAlwaysVisible) {
        // The delay comes first. If the fade is enabled as well, AfterPostUpdate starts it once
        // the delay has run out.
        if (_delayBeforeHide.enabled) {
            _graphicsHideState = true;
            _smoothHideState = false;
            _delayBeforeHideGraphics = _delayBeforeHide.value;
            return;
        }
        if (_smoothHide.enabled) {
            StartFade();
            return;
        }
    }
    HideGraphics();
}

void VirtualJoystick::RefreshVisibility() {
    if (_graphicsVisible || _graphicsAlwaysVisible) {
        ShowGraphics();
    } else {
        HideGraphics();
    }
}

void VirtualJoystick::SetGraphicsVisible(bool visible) {
    _graphicsVisible = visible;
    RefreshVisibility();
}

void VirtualJoystick::SetGraphicsAlwaysVisible(bool always) {
    _graphicsAlwaysVisible = always;
    RefreshVisibility();
}

void VirtualJoystick::SetSmoothGraphicsHide(ToggleFloat hide) {
    _smoothHide = hide;
    // ShowGraphics restores alpha only while the fade is enabled, so a group left half faded has
    // to be reset here.
    if (!hide.enabled && _canvasGroup.Get() != nullptr) _canvasGroup.Get()->alpha = 1.0f;
}

}  // namespace Framework::Input
