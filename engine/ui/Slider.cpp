/*
 * Implements two draggable controls that turn pointer positions into values and values into
 * anchors. Pointer events are converted to a fraction of the parent rect, flipped for reversed
 * directions, and passed through Set, which limits the value, moves the visuals and then invokes
 * the callback. Both keep the grab point in _offset, so a handle does not jump to centre itself
 * under the pointer. Visuals depend on settings as well as on the value, so setters refresh them
 * even when the value stays the same.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Null at any step (no rect, no object, no parent) gives null, so callers need just one check.
RectTransform* ParentRectOf(const RectTransform* rt) {
    const SceneObject* o = rt != nullptr ? rt->GetSceneObject() : nullptr;
    const SceneObject* p = o != nullptr ? o->Parent() : nullptr;
    return p != nullptr ? p->GetRectTransform() : nullptr;
}

void SetAnchors(RectTransform& rt, Vector2 min, Vector2 max) {
    // Writes only anchors that differ, so refreshing unchanged visuals does not touch the
    // transform.
    if (rt.AnchorMin() != min) rt.SetAnchorMin(min);
    if (rt.AnchorMax() != max) rt.SetAnchorMax(max);
}

// The pointer in the rect, as 0..1 along the axis after taking off the grab offset.
bool PointerFraction(const RectTransform& area, const PointerEventData& e, int axis, Vector2 offset, float& fraction) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local)) {
        return false;
    }
    const Rect r = area.GetRect();
    const float length = At(r.size(), axis);
    // Written as a negated comparison so that a NaN length is refused along with zero and negative
    // ones, before the division below.
    if (!(length > 0.0f)) return false;
    // Moves the origin to the rect's lower corner. With min.x = -80, width 160, pointer at 40 and
    // no offset: 40 + 80 = 120, and 120 / 160 = 0.75.
    local = local - r.min() - offset;
    fraction = Mathf::Clamp01(At(local, axis) / length);
    return true;
}

}  // namespace

// ---- Slider -----------------------------------------------------------------------

Slider::Slider(const Slider& o)
    : Selectable(o),
      IDragHandler(o),
      IInitializePotentialDragHandler(o),
      _fillRect(o._fillRect),
      _handleRect(o._handleRect),
      _direction(o._direction),
      _min(o._min),
      _max(o._max),
      _wholeNumbers(o._wholeNumbers),
      _value(o._value) {}

RectTransform* Slider::fillRect() const { return _fillRect.Get(); }
void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return _handleRect.Get(); }
void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}
void Slider::SetMinValue(float v) {
    _min = v;
    // Brings the value into the new range and notifies only if that changes it.
    Set(_value, true);
    // Needed although Set may already have refreshed: with value 5, going from 0..10 to 4..10
    // leaves the value alone but moves it from 1/2 to 1/6 of the range.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // Ordering the bounds here lets the minimum be larger than the maximum.
    float c = Mathf::Clamp(v, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) c = std::round(c);
    return c;
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it counts as the start.
    if (Mathf::Approximately(_min, _max)) return 0.0f;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(_min, _max, v)); }

void Slider::Set(float v, bool sendCallback) {
    // A NaN compares unequal to everything, so it would get past the equality check below and be
    // stored.
    if (std::isnan(v)) return;
    const float c = ClampValue(v);
    if (c == _value) return;
    _value = c;
    UpdateVisuals();
    // Comes last, so listeners see the new value and the moved visuals. If a listener sets the
    // same value again, the equality check ends the recursion.
    if (sendCallback) onValueChanged.Invoke(_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Applies the limits to the stored value without notifying. The refresh after it is still
    // needed, because Set returns early when nothing changes.
    Set(_value, false);
    UpdateVisuals();
}

// The fill stretches from the starting edge: at n = 0.25 its anchors span 0..0.25, or 0.75..1 when
// reversed. The handle has both anchors at one point along the axis, 0.25 or 0.75. Across the axis
// both span the whole parent.
void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = normalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 min = Vector2::Zero();
        Vector2 max{1.0f, 1.0f};
        if (Reversed()) {
            Put(min, axis, 1.0f - n);
        } else {
            Put(max, axis, n);
        }
        SetAnchors(*fill, min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 min = Vector2::Zero();
        Vector2 max{1.0f, 1.0f};
        Put(min, axis, Reversed() ? 1.0f - n : n);
        Put(max, axis, Reversed() ? 1.0f - n : n);
        SetAnchors(*handle, min, max);
    }
}

// The handle's parent wins over the fill's, so the pointer is measured in the space where the
// handle is placed. A slider with just a fill still works.
RectTransform* Slider::ClickRect() const {
    if (RectTransform* a = ParentRectOf(_handleRect.Get())) return a;
    return ParentRectOf(_fillRect.Get());
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActiveAndEnabled() && IsInteractable() && e.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    const RectTransform* area = ClickRect();
    float f = 0.0f;
    if (area == nullptr || !PointerFraction(*area, e, Axis(), _offset, f)) return;
    // The fraction counts from the left or bottom edge, so reversed directions mirror it: 0.2
    // becomes 0.8.
    SetNormalizedValue(Reversed() ? 1.0f - f : f);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Cleared on each accepted press, so the offset of an earlier grab cannot shift this one.
    _offset = Vector2::Zero();
    RectTransform* handle = _handleRect.Get();
    if (handle != nullptr && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.pressEventCamera())) {
        // A grab on the handle keeps the handle where it is under the pointer.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.pressEventCamera(), local)) {
            // A grab 4 units right of the centre stores 4, which PointerFraction takes off again
            // on each drag.
            _offset = local - handle->GetRect().center();
        }
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked on every drag event, so a slider disabled in mid-drag stops following the pointer.
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

// ---- Scrollbar --------------------------------------------------------------------

Scrollbar::Scrollbar(const Scrollbar& o)
    : Selectable(o),
      IBeginDragHandler(o),
      IDragHandler(o),
      IInitializePotentialDragHandler(o),
      _handleRect(o._handleRect),
      _direction(o._direction),
      _value(o._value),
      _size(o._size),
      _steps(o._steps) {}

RectTransform* Scrollbar::handleRect() const { return _handleRect.Get(); }
void Scrollbar::SetHandleRect(RectTransform* rect) {
    _handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}
void Scrollbar::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

// Snaps on reading and leaves the raw _value as it was. With 5 steps a raw 0.6 gives round(2.4) /
// 4 = 0.5. The test for more than one step also keeps the divisor from being zero.
float Scrollbar::value() const {
    if (_steps > 1) return std::round(_value * static_cast<float>(_steps - 1)) / static_cast<float>(_steps - 1);
    return _value;
}

void Scrollbar::SetSize(float s) {
    if (std::isnan(s)) return;
    const float c = Mathf::Clamp01(s);
    if (c == _size) return;
    _size = c;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    _steps = std::max(0, steps);
    Set(_value, true);
    // The step count changes what value() returns, so the handle has to be placed again.
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool sendCallback) {
    if (std::isnan(v)) return;
    const float before = value();
    _value = Mathf::Clamp01(v);
    // Compares the snapped values: with 5 steps, going from 0.5 to 0.6 stores the raw number but
    // neither moves the handle nor notifies.
    if (before == value()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value());
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handleRect.Get();
    if (handle == nullptr) return;
    const int axis = Axis();
    // The handle travels only over the part of the track it does not cover. Value 0.25 with size
    // 0.2 gives 0.25 * 0.8 = 0.2, so the anchors are 0.2..0.4, or 0.6..0.8 when reversed.
    const float movement = Mathf::Clamp01(value()) * (1.0f - _size);
    Vector2 min = Vector2::Zero();
    Vector2 max{1.0f, 1.0f};
    if (Reversed()) {
        Put(min, axis, 1.0f - movement - _size);
        Put(max, axis, 1.0f - movement);
    } else {
        Put(min, axis, movement);
        Put(max, axis, movement + _size);
    }
    SetAnchors(*handle, min, max);
}

RectTransform* Scrollbar::ContainerRect() const { return ParentRectOf(_handleRect.Get()); }

bool Scrollbar::MayDrag(const PointerEventData& e) const {
    return IsActiveAndEnabled() && IsInteractable() && e.button == InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    const RectTransform* area = ContainerRect();
    const RectTransform* handle = _handleRect.Get();
    if (area == nullptr || handle == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera(), local)) {
        return;
    }
    const int axis = Axis();
    const Rect r = area->GetRect();
    // The handle's centre follows the pointer within the track minus the handle.
    const float handleLength = At(handle->GetRect().size(), axis);
    // On a track of 200 with size 0.2, free is 160. A pointer 100 from the start with a handle 40
    // long puts the corner at 80, so f = 0.5.
    const float free = At(r.size(), axis) * (1.0f - _size);
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (!(free > 0.0f)) return;
    const float corner = At(local - r.min() - _offset, axis) - handleLength * 0.5f;
    const float f = Mathf::Clamp01(corner / free);
    SetValue(Reversed() ? 1.0f - f : f);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    RectTransform* handle = _handleRect.Get();
    if (handle == nullptr) return;
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.pressEventCamera())) return;
    // A press on the track pages one handle length towards the pointer.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.pressEventCamera(), local)) {
        return;
    }
    const float side = At(local - handle->GetRect().center(), Axis());
    // Reversed directions grow towards the low end of the axis, so there a press on the negative
    // side adds _size. Set clamps the result at either end.
    const float step = (side > 0.0f) != Reversed() ? _size : -_size;
    SetValue(_value + step);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    _offset = Vector2::Zero();
    RectTransform* handle = _handleRect.Get();
    // Uses the press position rather than the current one, since the pointer may have moved off
    // the grab point by now. If the press missed the handle, the offset stays zero and the handle
    // centres on the pointer.
    if (handle != nullptr && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.pressPosition, e.pressEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.pressPosition, e.pressEventCamera(), local)) {
            _offset = local - handle->GetRect().center();
        }
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace Engine
