/*
 * Turns pointer events on an area that draws nothing into down, drag, up and double-tap callbacks.
 * One pointer at a time owns the zone: an accepted press stores its id, and drags and releases
 * from other pointers are ignored until it ends. Disabling the zone or pausing the application
 * ends the press with a made-up release, so listeners that saw a down also get an up.
 */
#include "gameplay/controls/UITouchZone.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"

namespace Framework::Input {

namespace {
constexpr float kCentimetresPerInch = 2.54f;
}

// Copies the settings only; press state, filters and the pixel distance are not carried over.
UITouchZone::UITouchZone(const UITouchZone& other)
    : Graphic(other),
      doubleTapDelay(other.doubleTapDelay),
      _doubleTapActivationDistanceCentimeters(other._doubleTapActivationDistanceCentimeters),
      _interactWithMouseButton(other._interactWithMouseButton) {}

// Cuts to whole dots: 401.7 gives 401, while 0.6 cuts to 0 and takes the fallback, as negative
// values do.
int UITouchZone::UsableDpi(float dpi) {
    // Cutting NaN or an infinity to an integer is undefined: those count as unknown too.
    if (!std::isfinite(dpi) || dpi >= 1.0e6f) return kFallbackDpi;
    const int whole = static_cast<int>(dpi);
    return whole > 0 ? whole : kFallbackDpi;
}

void UITouchZone::OnEnable() {
    Graphic::OnEnable();
    _dpi = UsableDpi(Engine::Screen::Dpi());
    // With a distance of 2.54 cm and 160 dpi this gives 160 pixels.
    _doubleTapActivationDistancePixels =
        _doubleTapActivationDistanceCentimeters / kCentimetresPerInch * static_cast<float>(_dpi);
}

void UITouchZone::OnDisable() {
    // Runs before the base class is disabled, while the zone can still report the release.
    Deactivate();
    Graphic::OnDisable();
}

void UITouchZone::OnApplicationPause(bool paused) {
    if (paused) Deactivate();
}

void UITouchZone::OnPopulateMesh(Engine::VertexHelper& vh) { vh.Clear(); }

bool UITouchZone::AllowedButton(const Engine::PointerEventData& e) const {
    const auto flags = static_cast<std::uint8_t>(_interactWithMouseButton);
    const auto has = [flags](MouseButton b) { return (flags & static_cast<std::uint8_t>(b)) != 0; };
    switch (e.button) {
        case Engine::InputButton::Left: return has(MouseButton::Left);
        case Engine::InputButton::Middle: return has(MouseButton::Middle);
        case Engine::InputButton::Right: return has(MouseButton::Right);
    }
    return false;
}

void UITouchZone::OnPointerDown(Engine::PointerEventData& e) {
    if (_active || !AllowedButton(e)) return;
    const float now = Engine::Time::RealTimeSinceStart();
    const float dx = e.position.x - _lastTapPos.x;
    const float dy = e.position.y - _lastTapPos.y;
    // With a delay of 0.3, taps on one spot at 1.0, 1.2 and 1.4 give single, double, single: the
    // double tap stores -1, so the third tap cannot pair with the second.
    const bool doubleTap = _lastPointerDownTime >= 0.0f && now < _lastPointerDownTime + doubleTapDelay &&
                           std::sqrt(dx * dx + dy * dy) <= _doubleTapActivationDistancePixels;
    _lastPointerDownTime = doubleTap ? -1.0f : now;
    _lastTapPos = e.position;
    _active = true;
    // Stored before the callbacks run, so a handler that disables the zone gets a release with the
    // right id.
    _touchId = e.pointerId;
    OnPointerDownHandler.Invoke(e);
    onDown.Invoke();
    if (doubleTap) {
        OnPointerDoubleTapHandler.Invoke(e);
        onDoubleTap.Invoke();
    }
}

void UITouchZone::OnPointerUp(Engine::PointerEventData& e) {
    if (!AllowedButton(e) || !_active || e.pointerId != _touchId) return;
    _active = false;
    OnPointerUpHandler.Invoke(e);
    onUp.Invoke();
    _touchId = -1;
}

void UITouchZone::OnDrag(Engine::PointerEventData& e) {
    if (!AllowedButton(e) || !_active || e.pointerId != _touchId) return;
    OnPointerDragHandler.Invoke(e);
}

// The release carries the position of the press, not of the last drag. _active is cleared before
// the callbacks, so a nested call returns at once.
void UITouchZone::Deactivate() {
    if (!_active) return;
    // Works with no event system as well: the up still goes out.
    _deactivationData = Engine::PointerEventData();
    _deactivationData.pointerId = _touchId;
    _deactivationData.position = _lastTapPos;
    _active = false;
    OnPointerUpHandler.Invoke(_deactivationData);
    onUp.Invoke();
}

void UITouchZone::AddRaycastFilter(Engine::Callback<bool()> filter) {
    if (filter) _raycastFilters.push_back(std::move(filter));
}

// Searches from the back, so of several equal filters only the newest goes.
void UITouchZone::RemoveRaycastFilter(const Engine::Callback<bool()>& filter) {
    for (auto it = _raycastFilters.end(); it != _raycastFilters.begin();) {
        --it;
        if (*it == filter) {
            _raycastFilters.erase(it);
            return;
        }
    }
}

bool UITouchZone::IsRaycastLocationValid(Engine::Vector2 screenPoint, const Engine::Camera* eventCamera) {
    // Only the newest filter is asked; older ones take effect again once it is removed.
    if (!_raycastFilters.empty() && !_raycastFilters.back()()) return false;
    Engine::Vector3 world;
    return Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(GetRectTransform(), screenPoint,
                                                                            eventCamera, world);
}

// Reuses a child named "TouchZone", adding the component if it lacks one, so repeated calls do not
// stack up zones.
UITouchZone* UITouchZone::InstantiateOrFind(Engine::SceneObject& container) {
    if (Engine::Transform* child = container.GetTransform()->Find("TouchZone")) {
        if (auto* zone = child->GetSceneObject()->GetComponent<UITouchZone>()) return zone;
        return child->GetSceneObject()->AddComponent<UITouchZone>();
    }
    Engine::SceneObject* object = Engine::SceneObject::Create("TouchZone", container.GetTransform(), true, true);
    object->SetLayer(container.Layer());
    object->SetTag(container.Tag());
    auto* rect = static_cast<Engine::RectTransform*>(object->GetTransform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetLocalPosition({0, 0, 0});
    rect->SetLocalScale({1, 1, 1});
    // Stretched with no size delta: the container's size.
    rect->SetSizeDelta({0, 0});
    return object->AddComponent<UITouchZone>();
}

}  // namespace Framework::Input
