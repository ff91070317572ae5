/*
 * Moves a content rect inside a view by dragging, wheel, scrollbars or scripted jumps, with
 * inertia, elastic or clamped edges. Pointer handlers place the content or set velocities;
 * LateUpdate turns those velocities into movement, then refreshes the scrollbars and raises the
 * value-changed event. Decisions rest on two boxes in the view's local space, m_ViewBounds and
 * m_ContentBounds, which must be measured again after the content moves. The layout callbacks fit
 * the viewport around auto-hiding bars, and Rebuild marks the layout as ready for the position
 * methods. Optionally, the value-changed event also tells placeholder children whether they are
 * near the view.
 */
#include "ui/ScrollRectEx.h"

#include <cmath>
#include <limits>

#include "engine/core/Delegate.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/math/ScalarMath.h"

namespace Framework::UI {

using Engine::Bounds;
using Engine::PointerEventData;
using Engine::RectTransform;
using Engine::Vector3;
using Vector2 = Engine::Vector2;

namespace {

// Compared with squared lengths, so the real threshold is a distance of 0.00001.
constexpr float kNonZeroSqr = 1e-10f;
// Gaps up to this size count as rounding noise; otherwise a resting list would keep correcting
// itself.
constexpr float kOffsetEpsilon = 0.001f;
constexpr float kScrollingNeededExcess = 0.01f;
// A normalized position that would shift the content by no more than this is ignored, which also
// stops tiny scrollbar rounding from moving the list.
constexpr float kNormalizedMoveThreshold = 0.01f;
constexpr float kWheelRateFloor = 1e-4f;
// In units per second. Exponential decay does not reach zero by itself, so slower speeds are cut
// to 0 and the list comes to rest.
constexpr float kStopSpeed = 1.0f;
constexpr float kElasticWheelFactor = 3.0f;
constexpr float kSmoothedVelocityRate = 10.0f;

// Lets one loop body serve both axes: 0 is x and other values are y.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }

bool NonZero(Vector2 v) { return v.SqrMagnitude() >= kNonZeroSqr; }

bool BoundsDiffer(const Bounds& a, const Bounds& b) {
    return (a.center - b.center).SqrMagnitude() >= kNonZeroSqr || (a.extents - b.extents).SqrMagnitude() >= kNonZeroSqr;
}

Vector2 XY(const Vector3& v) { return {v.x, v.y}; }

// Returns the shift that closes a gap between content and view after the content has moved by
// delta, or zero when there is none. With a view from 0 to 100 and content from 10 to 310,
// minOffset is -10, so x becomes -10 and the left edges meet. Content from -250 to 50 gives
// maxOffset 50 and moves right by 50. If gaps exist at both ends, x lines up the left edges and y
// the top edges. A switched-off axis stays 0.
Vector2 InternalCalculateOffset(const Bounds& view, const Bounds& content, bool horizontal, bool vertical,
                                ScrollRectEx::MovementType type, Vector2 delta) {
    Vector2 offset;
    if (type == ScrollRectEx::MovementType::Unrestricted) return offset;
    if (horizontal) {
        const float mn = content.min().x + delta.x;
        const float mx = content.max().x + delta.x;
        const float minOffset = view.min().x - mn;
        const float maxOffset = view.max().x - mx;
        if (minOffset < -kOffsetEpsilon) {
            offset.x = minOffset;
        } else if (maxOffset > kOffsetEpsilon) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float maxOffset = view.max().y - (content.max().y + delta.y);
        const float minOffset = view.min().y - (content.min().y + delta.y);
        if (maxOffset > kOffsetEpsilon) {
            offset.y = maxOffset;
        } else if (minOffset < -kOffsetEpsilon) {
            offset.y = minOffset;
        }
    }
    return offset;
}

}  // namespace

// ---- set-up and lifecycle ------------------------------------------------------------

void ScrollRectEx::Awake() {
    UIBehaviour::Awake();
    if (_autohideInvisibleChildren) SubscribeOcclusion(true);
}

void ScrollRectEx::Start() {
    UIBehaviour::Start();
    if (_autohideInvisibleChildren && _autoCheckVisibilityOnStart) ProcessChildrenOcclusion(Vector2{});
}

// The listeners added here are the ones OnDisable removes, so the two must stay paired.
// Registering for a layout rebuild leads to Rebuild(), which takes the first valid bounds.
void ScrollRectEx::OnEnable() {
    UIBehaviour::OnEnable();
    _dragPointerId = -1;
    if (Engine::Scrollbar* h = m_HorizontalScrollbar.Get()) {
        h->onValueChanged.Add(Engine::Delegate::Of<&ScrollRectEx::SetHorizontalNormalizedPosition>(this));
    }
    if (Engine::Scrollbar* v = m_VerticalScrollbar.Get()) {
        v->onValueChanged.Add(Engine::Delegate::Of<&ScrollRectEx::SetVerticalNormalizedPosition>(this));
    }
    Engine::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this, GetSceneObject());
    SetDirty();
}

void ScrollRectEx::OnDisable() {
    Engine::CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    if (Engine::Scrollbar* h = m_HorizontalScrollbar.Get()) {
        h->onValueChanged.Remove(Engine::Delegate::Of<&ScrollRectEx::SetHorizontalNormalizedPosition>(this));
    }
    if (Engine::Scrollbar* v = m_VerticalScrollbar.Get()) {
        v->onValueChanged.Remove(Engine::Delegate::Of<&ScrollRectEx::SetVerticalNormalizedPosition>(this));
    }
    m_Dragging = false;
    m_Scrolling = false;
    // After enabling again the old bounds may be stale, so the next position call must force a
    // fresh layout through EnsureLayoutHasRebuilt().
    m_HasRebuiltLayout = false;
    // Releases the viewport and scrollbar properties that the layout code was driving.
    m_Tracker.Clear();
    m_Velocity = {};
    _smoothScrollTo = false;
    _dragPointerId = -1;
    // Marked directly, because SetDirty() does nothing when the component is inactive or has no
    // content.
    if (RectTransform* rt = rectTransform()) Engine::LayoutRebuilder::MarkLayoutForRebuild(*rt);
    UIBehaviour::OnDisable();
}

// Content is part of being active. OnBeginDrag and OnDrag rely on this check when they use
// m_Content without testing it.
bool ScrollRectEx::IsActive() const { return UIBehaviour::IsActive() && m_Content.Get() != nullptr; }

void ScrollRectEx::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) Engine::LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Stronger than SetDirty(): it also asks for a Rebuild() pass, so the cached scrollbar rects and
// expand flags are worked out again.
void ScrollRectEx::SetDirtyCaching() {
    if (!IsActive()) return;
    Engine::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this, GetSceneObject());
    if (RectTransform* rt = rectTransform()) Engine::LayoutRebuilder::MarkLayoutForRebuild(*rt);
    // Emptying the cache makes viewRect() choose again between the viewport and the own rect.
    m_ViewRect = {};
}

void ScrollRectEx::SetViewport(RectTransform* v) {
    m_Viewport = v;
    SetDirtyCaching();
}

// The assigned viewport, or the scroll view's own rect when there is none, cached until
// SetDirtyCaching(). The result can still be null, and callers check for that.
RectTransform* ScrollRectEx::viewRect() {
    if (m_ViewRect.Get() == nullptr) m_ViewRect = m_Viewport.Get() != nullptr ? m_Viewport.Get() : rectTransform();
    return m_ViewRect.Get();
}

void ScrollRectEx::SetHorizontalScrollbar(Engine::Scrollbar* bar) {
    // The old bar has to be unhooked first, or it would go on moving this content after being
    // replaced.
    if (Engine::Scrollbar* old = m_HorizontalScrollbar.Get()) {
        old->onValueChanged.Remove(Engine::Delegate::Of<&ScrollRectEx::SetHorizontalNormalizedPosition>(this));
    }
    m_HorizontalScrollbar = bar;
    if (bar != nullptr) bar->onValueChanged.Add(Engine::Delegate::Of<&ScrollRectEx::SetHorizontalNormalizedPosition>(this));
    SetDirtyCaching();
}

void ScrollRectEx::SetVerticalScrollbar(Engine::Scrollbar* bar) {
    if (Engine::Scrollbar* old = m_VerticalScrollbar.Get()) {
        old->onValueChanged.Remove(Engine::Delegate::Of<&ScrollRectEx::SetVerticalNormalizedPosition>(this));
    }
    m_VerticalScrollbar = bar;
    if (bar != nullptr) bar->onValueChanged.Add(Engine::Delegate::Of<&ScrollRectEx::SetVerticalNormalizedPosition>(this));
    SetDirtyCaching();
}

void ScrollRectEx::SetHorizontalScrollbarVisibility(ScrollbarVisibility v) {
    m_HorizontalScrollbarVisibility = v;
    SetDirtyCaching();
}

void ScrollRectEx::SetVerticalScrollbarVisibility(ScrollbarVisibility v) {
    m_VerticalScrollbarVisibility = v;
    SetDirtyCaching();
}

// Spacing changes sizes but not which rects take part, so marking the layout is enough and the
// cached viewport can stay.
void ScrollRectEx::SetHorizontalScrollbarSpacing(float v) {
    m_HorizontalScrollbarSpacing = v;
    SetDirty();
}

void ScrollRectEx::SetVerticalScrollbarSpacing(float v) {
    m_VerticalScrollbarSpacing = v;
    SetDirty();
}

// ---- bounds ---------------------------------------------------------------------------

void ScrollRectEx::UpdateBounds() {
    // Both boxes end up in the view's local space, which is what makes them comparable. The
    // content box is then widened to at least the view's size, so later code need not treat short
    // content separately.
    RectTransform* view = viewRect();
    if (view != nullptr) {
        const Engine::Rect r = view->GetRect();
        m_ViewBounds = Bounds(Vector3(r.center()), Vector3(r.size()));
    } else {
        m_ViewBounds = Bounds();
    }
    m_ContentBounds = GetBounds();
    if (RectTransform* c = m_Content.Get()) AdjustBounds(m_ViewBounds, c->Pivot(), m_ContentBounds);
}

// Brings the content's four world corners into the view's space and takes the box around them, so
// scale and rotation of the content are included. Returns an empty box when content or view is
// missing.
Bounds ScrollRectEx::GetBounds() {
    RectTransform* c = m_Content.Get();
    RectTransform* view = viewRect();
    if (c == nullptr || view == nullptr) return Bounds();
    m_Corners = c->GetWorldCorners();
    // The limits start reversed so that the first corner replaces both of them.
    Vector3 mn(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector3 mx(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
               -std::numeric_limits<float>::max());
    for (const Vector3& corner : m_Corners) {
        const Vector3 p = view->InverseTransformPoint(corner);
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

void ScrollRectEx::AdjustBounds(const Bounds& viewBounds, Vector2 contentPivot, Bounds& content) {
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Vector3 size = content.size();
    Vector3 center = content.center;
    const Vector3 excess = viewBounds.size() - size;
    if (excess.x > 0.0f) {
        // Keeps the content's pivot side in place while the box grows. A view 100 wide centred on
        // 0 with content from -50 to -10 and pivot 0 has an excess of 60: the centre moves from
        // -30 to 0 and the box becomes -50 to 50, with the left edge unmoved.
        center.x -= excess.x * (contentPivot.x - 0.5f);
        size.x = viewBounds.size().x;
    }
    if (excess.y > 0.0f) {
        center.y -= excess.y * (contentPivot.y - 0.5f);
        size.y = viewBounds.size().y;
    }
    content.center = center;
    content.SetSize(size);
}

// The bounds describe the current position, so delta is a move still to be made; zero asks how far
// the content is out of place now.
Vector2 ScrollRectEx::CalculateOffset(Vector2 delta) const {
    return InternalCalculateOffset(m_ViewBounds, m_ContentBounds, m_Horizontal, m_Vertical, m_MovementType, delta);
}

// Turns the distance pulled past an edge into the smaller distance shown, approaching viewSize as
// the pull grows. With a view of 100, a resist of 0.5 and a pull of 200, the result is (1 - 1 / 2)
// * 100 = 50. The sign of the pull is kept.
float ScrollRectEx::RubberDelta(float overStretching, float viewSize) const {
    // A view of size 0 has no band to stretch: no offset, rather than a NaN
    // that would stay in the content's position for good.
    if (viewSize == 0.0f) return 0.0f;
    return Engine::Mathf::Sign(overStretching) *
           (1.0f - 1.0f / (std::fabs(overStretching) * _overStretchingResist / viewSize + 1.0f)) * viewSize;
}

// The slack stops a rounding difference between equal sizes from switching a scrollbar on.
bool ScrollRectEx::hScrollingNeeded() const {
    return m_ContentBounds.size().x > m_ViewBounds.size().x + kScrollingNeededExcess;
}

bool ScrollRectEx::vScrollingNeeded() const {
    return m_ContentBounds.size().y > m_ViewBounds.size().y + kScrollingNeededExcess;
}

// Positions worked out before the first layout would use unset sizes, so the canvases are updated
// at once. During a layout rebuild this is skipped, since forcing another update from inside it
// would re-enter the layout.
void ScrollRectEx::EnsureLayoutHasRebuilt() {
    if (!m_HasRebuiltLayout && !Engine::CanvasUpdateRegistry::IsRebuildingLayout()) Engine::Canvas::ForceUpdateCanvases();
}

// Records the state LateUpdate compares against to detect a change and to measure drag speed. It
// therefore has to run after both.
void ScrollRectEx::UpdatePrevData() {
    RectTransform* c = m_Content.Get();
    m_PrevPosition = c != nullptr ? c->AnchoredPosition() : Vector2{};
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

// ---- positions ------------------------------------------------------------------------

void ScrollRectEx::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = m_Content.Get();
    if (c == nullptr) return;
    const Vector2 current = c->AnchoredPosition();
    // A switched-off axis keeps its present coordinate, so callers may pass a full position
    // without checking the axes.
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if ((position - current).SqrMagnitude() < kNonZeroSqr) return;
    c->SetAnchoredPosition(position);
    // The bounds moved with the content, and code later in the same frame reads them.
    UpdateBounds();
}

// 0 means the left edges meet, 1 the right edges. With a view from 0 to 100 and content from -50
// to 250 the result is 50 / 200 = 0.25. Overstretched content gives values outside 0..1.
float ScrollRectEx::horizontalNormalizedPosition() {
    UpdateBounds();
    const float contentSize = m_ContentBounds.size().x;
    const float viewSize = m_ViewBounds.size().x;
    // With nothing hidden the division below would have a zero divisor, so the answer is just one
    // end or the other.
    if (contentSize <= viewSize || Engine::Mathf::Approximately(contentSize, viewSize)) {
        return m_ViewBounds.min().x > m_ContentBounds.min().x ? 1.0f : 0.0f;
    }
    return (m_ViewBounds.min().x - m_ContentBounds.min().x) / (contentSize - viewSize);
}

float ScrollRectEx::verticalNormalizedPosition() {
    UpdateBounds();
    const float contentSize = m_ContentBounds.size().y;
    const float viewSize = m_ViewBounds.size().y;
    if (contentSize <= viewSize || Engine::Mathf::Approximately(contentSize, viewSize)) {
        return m_ViewBounds.min().y > m_ContentBounds.min().y ? 1.0f : 0.0f;
    }
    return (m_ViewBounds.min().y - m_ContentBounds.min().y) / (contentSize - viewSize);
}

Vector2 ScrollRectEx::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRectEx::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
    // Run directly because this method raises no event itself; otherwise the placeholders would
    // wait for LateUpdate to notice the move.
    if (_autohideInvisibleChildren) ProcessChildrenOcclusion(Vector2{});
}

// Finds where the content's lower edge must lie and shifts the anchored position by the
// difference. With a view from 0 to 100, content 300 long and value 0.5, hidden is 200 and
// contentMin is -100; if the edge is at 0 now, the coordinate drops by 100. Value is not clamped,
// and the position is written directly, so the axis switches do not apply here.
void ScrollRectEx::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = m_Content.Get();
    if (c == nullptr) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hidden = At(m_ContentBounds.size(), axis) - At(m_ViewBounds.size(), axis);
    const float contentMin = At(m_ViewBounds.min(), axis) - value * hidden;
    Vector2 anchored = c->AnchoredPosition();
    const float newCoordinate = At(anchored, axis) + contentMin - At(m_ContentBounds.min(), axis);
    if (std::fabs(At(anchored, axis) - newCoordinate) > kNormalizedMoveThreshold) {
        At(anchored, axis) = newCoordinate;
        c->SetAnchoredPosition(anchored);
        // Left-over inertia would carry the list away from the position just set.
        At(m_Velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

void ScrollRectEx::StopMovement() {
    _smoothScrollTo = false;
    m_Velocity = {};
    m_MouseScrollVelocity = {};
}

// The rect of one transform in another's local space. Corner 0 gives the origin, corners 1 and 2
// the width, corners 0 and 1 the height, which assumes the two are not rotated against each other.
Engine::Rect ScrollRectEx::TransformRectFromTo(const RectTransform* from, const RectTransform* to) {
    if (from == nullptr || to == nullptr) return Engine::Rect{};
    const auto corners = from->GetWorldCorners();
    Vector3 local[4];
    for (int i = 0; i < 4; ++i) local[i] = to->InverseTransformPoint(corners[static_cast<std::size_t>(i)]);
    return Engine::Rect(local[0].x, local[0].y, local[2].x - local[1].x, local[1].y - local[0].y);
}

// Jumps the content so that the target lies at the view's origin, then pulls it back where that
// would leave a gap. The target's local position is read as content coordinates, so it is expected
// to be a direct child of the content.
void ScrollRectEx::ScrollToTargetPosition(Engine::Transform& target, bool removeOverstretch) {
    RectTransform* c = m_Content.Get();
    RectTransform* view = m_Viewport.Get() != nullptr ? m_Viewport.Get() : rectTransform();
    if (c == nullptr || view == nullptr) return;
    const bool enabled[2] = {m_Horizontal, m_Vertical};

    // The target's origin on the view's origin.
    Vector3 local = c->LocalPosition();
    const Vector2 viewAnchored = view->AnchoredPosition();
    const Vector3 viewScale = view->LocalScale();
    const Vector3 targetLocal = target.LocalPosition();
    const Vector3 contentScale = c->LocalScale();
    // The content moves opposite to the target's place in it: with the view anchored at 0 and
    // scale 1, a target at y = -200 puts the content at y = 200.
    if (enabled[0]) local.x = -(viewAnchored.x * viewScale.x + targetLocal.x * contentScale.x);
    if (enabled[1]) local.y = -(viewAnchored.y * viewScale.y + targetLocal.y * contentScale.y);
    c->SetLocalPosition(local);

    // No gap at either end: content inside the view is centred on its origin,
    // content sticking out on one side has its other edge on the view's edge.
    const Engine::Rect r = TransformRectFromTo(c, view);
    const Engine::Rect v = view->GetRect();
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        // A positive dMin is a gap at the lower edge and a negative dMax one at the upper edge.
        // With a view from 0 to 100 and content from 20 to 320, dMin is 20 and dMax 220, so the
        // coordinate drops by 20.
        const float dMin = At(r.min(), axis) - At(v.min(), axis);
        const float dMax = At(r.max(), axis) - At(v.max(), axis);
        float& coordinate = axis == 0 ? local.x : local.y;
        if (dMin > 0.0f && dMax < 0.0f) {
            coordinate = 0.0f;
        } else if (dMin > 0.0f) {
            coordinate -= dMin;
        } else if (dMax < 0.0f) {
            coordinate -= dMax;
        }
    }
    c->SetLocalPosition(local);

    if (removeOverstretch) {
        // The content was just moved by its local position, which does not refresh the bounds, so
        // they are measured again before the remaining offset is asked for.
        EnsureLayoutHasRebuilt();
        UpdateBounds();
        const Vector2 o = CalculateOffset(Vector2{});
        c->SetLocalPosition(Vector3(local.x + o.x, local.y + o.y, local.z));
    }
}

void ScrollRectEx::FastScrollTo(Engine::Transform& target, bool scrollToEvenIfOverstretching) {
    if (m_Content.Get() == nullptr) return;
    ScrollToTargetPosition(target, !scrollToEvenIfOverstretching);
    // Raised at once, so listeners see the new position without waiting for LateUpdate.
    m_OnValueChanged.Invoke(normalizedPosition());
}

// Finds the end point by really jumping there, reading the position and putting the content back;
// LateUpdate then blends between the two points. The end point is corrected for overstretch, so
// the elastic pull has nothing to undo on arrival.
void ScrollRectEx::SmoothScrollTo(Engine::Transform& target, float duration) {
    RectTransform* c = m_Content.Get();
    if (c == nullptr) return;
    const Vector3 from = c->LocalPosition();
    ScrollToTargetPosition(target, true);
    const Vector3 to = c->LocalPosition();
    c->SetLocalPosition(Vector3(from.x, from.y, 0.0f));
    _smoothScrollPosFrom = XY(from);
    _smoothScrollTargetPos = XY(to);
    _smoothScrollTo = true;
    // Uses scaled time, so the movement slows or pauses with the game clock, unlike inertia below,
    // which uses unscaled time.
    _smoothScrollFinishTime = Engine::Time::ScaledTime() + duration;
    _smoothScrollDuration = duration;
    m_OnValueChanged.Invoke(normalizedPosition());
}

// ---- pointer handlers -----------------------------------------------------------------

void ScrollRectEx::OnInitializePotentialDrag(PointerEventData& e) {
    // With several pointers allowed a touch stops the list at once; otherwise
    // a moving list keeps moving until a drag begins.
    if (!_allowFewPointersControl || e.button != Engine::InputButton::Left) return;
    _smoothScrollTo = false;
    m_Velocity = {};
    m_MouseScrollVelocity = {};
    _dragPointerId = e.pointerId;
}

void ScrollRectEx::OnBeginDrag(PointerEventData& e) {
    if (e.button != Engine::InputButton::Left || !IsActive()) return;
    // With one pointer in control, the first to begin owns the drag until OnEndDrag or OnDisable
    // sets the id back to -1. A second finger is ignored and cannot make the list jump.
    if (!_allowFewPointersControl && _dragPointerId != -1) return;
    _dragPointerId = e.pointerId;
    UpdateBounds();
    m_PointerStartLocalCursor = {};
    RectTransform* view = viewRect();
    if (view != nullptr) {
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(),
                                                                       m_PointerStartLocalCursor);
    }
    // OnDrag measures from this position and the start cursor, so both must be taken at the same
    // moment.
    m_ContentStartPosition = m_Content->AnchoredPosition();
    _smoothScrollTo = false;
    m_Dragging = true;
    m_Velocity = {};
    m_MouseScrollVelocity = {};
}

void ScrollRectEx::OnDrag(PointerEventData& e) {
    if (!m_Dragging || e.button != Engine::InputButton::Left || !IsActive()) return;
    if (!_allowFewPointersControl && e.pointerId != _dragPointerId) return;
    RectTransform* view = viewRect();
    Vector2 cursor;
    if (view == nullptr ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(),
                                                                        cursor)) {
        return;
    }
    UpdateBounds();
    // Computed from the start of the drag rather than added up per event, so rubber-band reduction
    // does not pile up and moving the pointer back retraces the same path.
    Vector2 position = m_ContentStartPosition + (cursor - m_PointerStartLocalCursor) * m_ScrollFactor;
    // The bounds belong to the current position, so only the difference from it may be passed, not
    // the whole target position.
    const Vector2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
    position = position + offset;
    if (m_MovementType == MovementType::Elastic) {
        // Adding the offset has put the content exactly on the edge; subtracting the rubber value
        // gives part of the pull back. With offset -200 and a rubber value of -50, the content
        // ends 50 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, m_ViewBounds.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, m_ViewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRectEx::OnEndDrag(PointerEventData& e) {
    if (e.button != Engine::InputButton::Left) return;
    // The release of a finger that does not own the drag must not end it.
    if (!_allowFewPointersControl && e.pointerId != _dragPointerId) return;
    m_Dragging = false;
    _dragPointerId = -1;
}

void ScrollRectEx::OnScroll(PointerEventData& e) {
    if (!IsActive()) return;
    // Wheel input can arrive before the first layout, when the overstretch test below would have
    // no real sizes to use.
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    _smoothScrollTo = false;

    const Vector2 s = e.scrollDelta;
    Vector2 d{s.x, -s.y};
    if (m_Vertical && !m_Horizontal) {
        // In a vertical list the stronger wheel axis wins, so a sideways wheel works too: a delta
        // of (3, 1) gives d.y = 3. The horizontal case mirrors this.
        if (std::fabs(s.x) > std::fabs(s.y)) d.y = s.x;
        d.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(s.y) > std::fabs(s.x)) d.x = -s.y;
        d.y = 0.0f;
    }
    // Remembered until the end of the next LateUpdate, where it softens the elastic pull.
    if (e.IsScrolling()) m_Scrolling = true;

    // Speeds add up over several wheel events, so fast turning scrolls further than single
    // notches.
    m_MouseScrollVelocity.x -= d.x * m_ScrollSensitivity;
    m_MouseScrollVelocity.y += d.y * m_ScrollSensitivity;
    if (m_MovementType == MovementType::Elastic) {
        const Vector2 offset = CalculateOffset(Vector2{});
        // Past an edge the wheel speed is scaled by the resist factor in addition to the elastic
        // pull.
        if (offset.x != 0.0f) m_MouseScrollVelocity.x *= _overStretchingResist;
        if (offset.y != 0.0f) m_MouseScrollVelocity.y *= _overStretchingResist;
    }
    // Whatever its size, the wheel velocity would decay to MOUSE_SCROLL_DURATION
    // after one second; it is zeroed below 1 long before.
    auto rateFor = [](float v) { return std::fabs(v) < kWheelRateFloor ? 0.0f : std::fabs(MOUSE_SCROLL_DURATION / v); };
    // The rate depends on the speed just set, so it has to be worked out after the resist factor.
    // A speed near zero gets rate 0 instead of being used as a divisor.
    m_ScrollVelocityDecelerationRateX = rateFor(m_MouseScrollVelocity.x);
    m_ScrollVelocityDecelerationRateY = rateFor(m_MouseScrollVelocity.y);
    // Inertia from an earlier drag is dropped, so the wheel alone sets the movement.
    m_Velocity = {};
    UpdateBounds();
}

// ---- the frame ------------------------------------------------------------------------

void ScrollRectEx::LateUpdate() {
    RectTransform* c = m_Content.Get();
    if (c == nullptr) return;

    if (_smoothScrollTo) {
        const float remaining = _smoothScrollFinishTime - Engine::Time::ScaledTime();
        // A duration of zero ends here on the first pass, before the division by the duration
        // below.
        if (remaining <= 0.0f) {
            _smoothScrollTo = false;
            c->SetLocalPosition(Vector3(_smoothScrollTargetPos.x, _smoothScrollTargetPos.y, 0.0f));
        } else {
            // t runs from 1 at the start to 0 at the end: a cosine ease-in-out.
            const float t = Engine::Mathf::Clamp01(
                (1.0f - std::cos(Engine::Mathf::PI * remaining / _smoothScrollDuration)) / 2.0f);
            // The blend starts and ends gently: with half the time left t is 0.5, with a quarter
            // left about 0.15.
            const Vector2 p = _smoothScrollTargetPos + (_smoothScrollPosFrom - _smoothScrollTargetPos) * t;
            c->SetLocalPosition(Vector3(p.x, p.y, 0.0f));
        }
        m_OnValueChanged.Invoke(normalizedPosition());
    }

    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Unscaled, so the list still glides and springs back while game time is paused.
    const float dt = Engine::Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2{});

    // While dragging, OnDrag alone places the content; springing back here would fight the finger.
    if (!m_Dragging && (NonZero(offset) || NonZero(m_Velocity) || NonZero(m_MouseScrollVelocity))) {
        const Vector2 anchored = c->AnchoredPosition();
        Vector2 position = anchored;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(m_Velocity, axis);
            float& wheel = At(m_MouseScrollVelocity, axis);
            // Outside the bounds the spring takes over from inertia on this axis alone, so the
            // other axis can keep gliding.
            if (m_MovementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = v + wheel;
                // A wheel event since the last LateUpdate makes the spring three times slower for
                // this frame, so the wheel is not cancelled at once.
                const float smoothTime = m_Elasticity * (m_Scrolling ? kElasticWheelFactor : 1.0f);
                At(position, axis) =
                    Framework::Math::springDamp(At(anchored, axis), At(anchored, axis) + At(offset, axis), speed,
                                                smoothTime, std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < kStopSpeed) speed = 0.0f;
                v = speed;
            } else if (m_Inertia) {
                // Raising the rate to dt makes the decay independent of frame rate. If the product
                // is 0.25, half the speed is left after half a second, however many frames that
                // took.
                v *= std::pow(m_DecelerationRate * _overStretchingResist, dt);
                if (std::fabs(v) < kStopSpeed) v = 0.0f;
                At(position, axis) += dt * (v + wheel);
            } else {
                // Without inertia the wheel moves the content in one step, and its speed is
                // cleared so that the next frame does not repeat it.
                At(position, axis) += wheel * kNoInertiaWheelStep;
                v = 0.0f;
                wheel = 0.0f;
            }
        }
        if (m_MovementType == MovementType::Clamped) {
            // The offset is taken for the position about to be set, so clamped content does not
            // show past the edge for a frame.
            offset = CalculateOffset(position - anchored);
            position = position + offset;
        }
        SetContentAnchoredPosition(position);
    }

    // Speed is measured during the drag so that the list can continue with it on release. Moving
    // 10 units in 0.02 seconds with a speed factor of 1 gives 500 units per second.
    if (m_Dragging && m_Inertia) {
        // A frame of zero length measures nothing: the velocity of the last
        // real frame stays, rather than becoming an infinity or a NaN.
        if (dt > 0.0f) {
            const Vector2 measured = (c->AnchoredPosition() - m_PrevPosition) / dt * _scrollSpeedFactor;
            if (_originalVelocityFormula) {
                // Moves part of the way towards the new value, which evens out jittery input: a
                // frame of 0.02 seconds covers 20 percent, one of 0.1 seconds or more takes the
                // new value whole.
                m_Velocity = m_Velocity + (measured - m_Velocity) * Engine::Mathf::Clamp01(kSmoothedVelocityRate * dt);
            } else {
                m_Velocity = measured;
            }
        }
        if (m_MaxVelocity.enabled && m_Velocity.Magnitude() > m_MaxVelocity.value) {
            // Scaling the whole vector limits the speed but keeps its direction.
            m_Velocity = m_Velocity.Normalized() * m_MaxVelocity.value;
        }
    }

    // The wheel speed fades here for all movement types, after this frame's movement has used it.
    m_MouseScrollVelocity.x *= std::pow(m_ScrollVelocityDecelerationRateX, dt);
    if (std::fabs(m_MouseScrollVelocity.x) < kStopSpeed) m_MouseScrollVelocity.x = 0.0f;
    m_MouseScrollVelocity.y *= std::pow(m_ScrollVelocityDecelerationRateY, dt);
    if (std::fabs(m_MouseScrollVelocity.y) < kStopSpeed) m_MouseScrollVelocity.y = 0.0f;

    // Listeners hear of a change in size as well as in position, and a resting list raises no
    // event.
    if (BoundsDiffer(m_ViewBounds, m_PrevViewBounds) || BoundsDiffer(m_ContentBounds, m_PrevContentBounds) ||
        (c->AnchoredPosition() - m_PrevPosition).SqrMagnitude() >= kNonZeroSqr) {
        UpdateScrollbars(offset);
        m_OnValueChanged.Invoke(normalizedPosition());
        // Must follow the comparison and the drag measurement above; storing the state earlier
        // would make both see no movement.
        UpdatePrevData();
    }
    UpdateScrollbarVisibility();
    m_Scrolling = false;
}

// ---- scrollbars and layout ------------------------------------------------------------

void ScrollRectEx::UpdateScrollbars(Vector2 offset) {
    if (Engine::Scrollbar* h = m_HorizontalScrollbar.Get()) {
        const float contentWidth = m_ContentBounds.size().x;
        if (_horizontalScrollbarFixedWidth.enabled) {
            h->SetSize(_horizontalScrollbarFixedWidth.value);
        } else if (contentWidth > 0.0f) {
            // The handle shows the visible share and shrinks with overstretch: a view of 100 and
            // content of 400 give 0.25, and an offset of 20 gives 0.2.
            h->SetSize(Engine::Mathf::Clamp01((m_ViewBounds.size().x - std::fabs(offset.x)) / contentWidth));
        } else {
            h->SetSize(1.0f);
        }
        // Set without notifying, since the bar's value listener would feed the number back into
        // the content position.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Engine::Scrollbar* v = m_VerticalScrollbar.Get()) {
        const float contentHeight = m_ContentBounds.size().y;
        if (_verticalScrollbarFixedHeight.enabled) {
            v->SetSize(_verticalScrollbarFixedHeight.value);
        } else if (contentHeight > 0.0f) {
            v->SetSize(Engine::Mathf::Clamp01((m_ViewBounds.size().y - std::fabs(offset.y)) / contentHeight));
        } else {
            v->SetSize(1.0f);
        }
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRectEx::UpdateScrollbarVisibility() {
    UpdateOneScrollbarVisibility(vScrollingNeeded(), m_Vertical, m_VerticalScrollbarVisibility,
                                 m_VerticalScrollbar.Get());
    UpdateOneScrollbarVisibility(hScrollingNeeded(), m_Horizontal, m_HorizontalScrollbarVisibility,
                                 m_HorizontalScrollbar.Get());
}

void ScrollRectEx::UpdateOneScrollbarVisibility(bool needed, bool axisEnabled, ScrollbarVisibility mode,
                                                Engine::Scrollbar* bar) {
    if (bar == nullptr) return;
    Engine::SceneObject* o = bar->GetSceneObject();
    // A permanent bar follows the axis switch; both auto-hide modes follow whether the content is
    // longer than the view.
    const bool shown = mode == ScrollbarVisibility::Permanent ? axisEnabled : needed;
    // Compared first so that the object is not switched again on each frame, as this runs from
    // LateUpdate.
    if (o->ActiveSelf() != shown) o->SetActive(shown);
}

// Collects what the layout passes need about the bars. It runs in the prelayout step and again at
// the start of SetLayoutHorizontal(), because bars or parents may have changed.
void ScrollRectEx::UpdateCachedData() {
    Engine::Transform* own = GetTransform();
    m_HorizontalScrollbarRect = m_HorizontalScrollbar.Get() != nullptr ? m_HorizontalScrollbar->GetSceneObject()->GetRectTransform() : nullptr;
    m_VerticalScrollbarRect = m_VerticalScrollbar.Get() != nullptr ? m_VerticalScrollbar->GetSceneObject()->GetRectTransform() : nullptr;
    RectTransform* view = viewRect();
    // The viewport can only grow into a bar's place when it and the bars are
    // direct children of the scroll view.
    const bool viewIsChild = view != nullptr && view->Parent() == own;
    // A missing bar counts as a child, so it does not stop the other one from expanding the
    // viewport.
    const bool hIsChild = m_HorizontalScrollbarRect.Get() == nullptr || m_HorizontalScrollbarRect->Parent() == own;
    const bool vIsChild = m_VerticalScrollbarRect.Get() == nullptr || m_VerticalScrollbarRect->Parent() == own;
    const bool allAreChildren = viewIsChild && hIsChild && vIsChild;
    m_HSliderExpand = allAreChildren && m_HorizontalScrollbarRect.Get() != nullptr &&
                      m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_VSliderExpand = allAreChildren && m_VerticalScrollbarRect.Get() != nullptr &&
                      m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    // A missing bar has size 0.
    m_HSliderHeight = m_HorizontalScrollbarRect.Get() != nullptr ? m_HorizontalScrollbarRect->GetRect().height : 0.0f;
    m_VSliderWidth = m_VerticalScrollbarRect.Get() != nullptr ? m_VerticalScrollbarRect->GetRect().width : 0.0f;
}

// Measures like UpdateBounds() but leaves short content at its real size. The view must exist;
// both callers check for it first.
void ScrollRectEx::TakeLayoutBoxes() {
    RectTransform* view = viewRect();
    const Engine::Rect r = view->GetRect();
    m_ViewBounds = Bounds(Vector3(r.center()), Vector3(r.size()));
    m_ContentBounds = GetBounds();
}

// Decides how much room the auto-hiding bars take from the viewport. It starts with the full area,
// measures, and then narrows for one bar at a time, because each bar can make the other one
// necessary.
void ScrollRectEx::SetLayoutHorizontal() {
    m_Tracker.Clear();
    UpdateCachedData();
    RectTransform* view = viewRect();
    RectTransform* c = m_Content.Get();
    if (view == nullptr) return;

    if (m_HSliderExpand || m_VSliderExpand) {
        // Marks these viewport properties as driven by the scroll view, so hand-set values for
        // them are replaced.
        m_Tracker.Add(this, view,
                      Engine::DrivenTransformProperties::AnchorMinX | Engine::DrivenTransformProperties::AnchorMinY |
                          Engine::DrivenTransformProperties::AnchorMaxX | Engine::DrivenTransformProperties::AnchorMaxY |
                          Engine::DrivenTransformProperties::SizeDeltaX | Engine::DrivenTransformProperties::SizeDeltaY |
                          Engine::DrivenTransformProperties::AnchoredPositionX |
                          Engine::DrivenTransformProperties::AnchoredPositionY);
        view->SetAnchorMin({0.0f, 0.0f});
        view->SetAnchorMax({1.0f, 1.0f});
        view->SetSizeDelta({0.0f, 0.0f});
        view->SetAnchoredPosition({0.0f, 0.0f});
        // The content has to be laid out at the full viewport size first, or its old size would
        // decide whether bars are needed.
        if (c != nullptr) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
        TakeLayoutBoxes();
    }

    const float vRoom = m_VSliderWidth + m_VerticalScrollbarSpacing;
    const float hRoom = m_HSliderHeight + m_HorizontalScrollbarSpacing;
    // With a viewport 200 wide, content taller than it, a bar 20 wide and spacing 0, the size
    // delta becomes -20 and 180 is left.
    if (m_VSliderExpand && vScrollingNeeded()) {
        view->SetSizeDelta({-vRoom, view->SizeDelta().y});
        // Content that follows the viewport's width may become taller or wrap differently, so it
        // is laid out again before the horizontal bar is judged.
        if (c != nullptr) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
        TakeLayoutBoxes();
    }
    if (m_HSliderExpand && hScrollingNeeded()) {
        view->SetSizeDelta({view->SizeDelta().x, -hRoom});
        TakeLayoutBoxes();
    }
    // The horizontal bar made the view shorter, so vertical scrolling became
    // needed only now: the vertical bar takes its room in this same pass.
    if (m_VSliderExpand && vScrollingNeeded() && view->SizeDelta().x == 0.0f && view->SizeDelta().y < 0.0f) {
        view->SetSizeDelta({-vRoom, view->SizeDelta().y});
    }
}

// Runs after the horizontal pass, whose expand flags and boxes it uses. The boxes are taken again
// at the end because the viewport may have changed size since.
void ScrollRectEx::SetLayoutVertical() {
    UpdateScrollbarLayout();
    if (viewRect() != nullptr) TakeLayoutBoxes();
}

// Stretches each bar along its own edge and shortens it by the other bar's room, so the two do not
// overlap in the corner. With a vertical bar 20 wide and spacing 0, the horizontal bar gets a
// width delta of -20, or 0 when vertical scrolling is not needed.
void ScrollRectEx::UpdateScrollbarLayout() {
    if (m_VSliderExpand && m_HorizontalScrollbarRect.Get() != nullptr) {
        RectTransform* h = m_HorizontalScrollbarRect.Get();
        m_Tracker.Add(this, h,
                      Engine::DrivenTransformProperties::AnchorMinX | Engine::DrivenTransformProperties::AnchorMaxX |
                          Engine::DrivenTransformProperties::SizeDeltaX |
                          Engine::DrivenTransformProperties::AnchoredPositionX);
        h->SetAnchorMin({0.0f, h->AnchorMin().y});
        h->SetAnchorMax({1.0f, h->AnchorMax().y});
        h->SetAnchoredPosition({0.0f, h->AnchoredPosition().y});
        const float x = vScrollingNeeded() ? -(m_VSliderWidth + m_VerticalScrollbarSpacing) : 0.0f;
        h->SetSizeDelta({x, h->SizeDelta().y});
    }
    if (m_HSliderExpand && m_VerticalScrollbarRect.Get() != nullptr) {
        RectTransform* v = m_VerticalScrollbarRect.Get();
        m_Tracker.Add(this, v,
                      Engine::DrivenTransformProperties::AnchorMinY | Engine::DrivenTransformProperties::AnchorMaxY |
                          Engine::DrivenTransformProperties::SizeDeltaY |
                          Engine::DrivenTransformProperties::AnchoredPositionY);
        v->SetAnchorMin({v->AnchorMin().x, 0.0f});
        v->SetAnchorMax({v->AnchorMax().x, 1.0f});
        v->SetAnchoredPosition({v->AnchoredPosition().x, 0.0f});
        const float y = hScrollingNeeded() ? -(m_HSliderHeight + m_HorizontalScrollbarSpacing) : 0.0f;
        v->SetSizeDelta({v->SizeDelta().x, y});
    }
}

void ScrollRectEx::Rebuild(Engine::CanvasUpdate executing) {
    if (executing == Engine::CanvasUpdate::Prelayout) {
        UpdateCachedData();
    } else if (executing == Engine::CanvasUpdate::PostLayout) {
        // The sizes are final at this point. Storing them as previous data keeps the next
        // LateUpdate from reporting the layout itself as a scroll.
        UpdateBounds();
        UpdateScrollbars(Vector2{});
        UpdatePrevData();
        // From here on EnsureLayoutHasRebuilt() no longer forces a canvas update, until OnDisable
        // clears the flag.
        m_HasRebuiltLayout = true;
    }
}

// ---- occlusion ------------------------------------------------------------------------

void ScrollRectEx::SetAutohideInvisibleChildren(bool on) {
    // Done while the old setting still stands, so setting the same value twice does not leave two
    // listeners.
    if (_autohideInvisibleChildren) SubscribeOcclusion(false);
    _autohideInvisibleChildren = on;
    if (on) {
        SubscribeOcclusion(true);
        // Children get their state at once instead of at the next scroll.
        ProcessChildrenOcclusion(Vector2{});
    }
}

// The flag makes repeated calls harmless: the listener is added once, however often Awake and the
// setter ask for it.
void ScrollRectEx::SubscribeOcclusion(bool on) {
    const auto listener = Engine::Delegate::Of<&ScrollRectEx::ProcessChildrenOcclusion>(this);
    if (on && !_occlusionSubscribed) {
        m_OnValueChanged.Add(listener);
        _occlusionSubscribed = true;
    } else if (!on && _occlusionSubscribed) {
        m_OnValueChanged.Remove(listener);
        _occlusionSubscribed = false;
    }
}

// The argument exists so that the method fits the value-changed event; direct callers pass an
// empty vector.
void ScrollRectEx::ProcessChildrenOcclusion(Vector2 /*unused*/) {
    if (!_autohideInvisibleChildren) return;
    RectTransform* own = rectTransform();
    RectTransform* c = m_Content.Get();
    if (own == nullptr || c == nullptr) return;

    // The band: the scroll view's own rect (not the viewport's) plus the margin
    // on each scrolling axis; an axis that does not scroll is unbounded.
    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    const Engine::Rect r = own->GetRect();
    const float margin = _childRectMarginToCheckVisibility;
    const float left = m_Horizontal ? r.xMin() - margin : -kUnbounded;
    const float right = m_Horizontal ? r.xMax() + margin : kUnbounded;
    const float bottom = m_Vertical ? r.yMin() - margin : -kUnbounded;
    const float top = m_Vertical ? r.yMax() + margin : kUnbounded;

    const std::size_t n = c->ChildCount();
    for (std::size_t i = 0; i < n; ++i) {
        Engine::Transform* child = c->GetChild(i);
        Engine::SceneObject* o = child->GetSceneObject();
        if (o == nullptr || !o->ActiveSelf()) continue;
        // Children without the placeholder component are left as they are, so fixed items such as
        // headers can share the content.
        auto* placeholder = o->GetComponent<IScrollRectExItemPlaceholder>();
        RectTransform* childRect = o->GetRectTransform();
        if (placeholder == nullptr || childRect == nullptr) continue;
        // The child's pivot in the scroll view's space; its rect edges are relative to that pivot
        // and are added below.
        const Vector3 p = own->InverseTransformPoint(child->Position());
        const Engine::Rect cr = childRect->GetRect();
        // Touching the band counts as inside. With the view's bottom at -100, a pivot at -130 and
        // a top edge 25 above it, the child reaches -105 and is outside; a margin of 10 moves the
        // limit to -110 and brings it in.
        const bool vOverlap = p.y + cr.yMax() >= bottom && p.y + cr.yMin() <= top;
        const bool hOverlap = p.x + cr.xMax() >= left && p.x + cr.xMin() <= right;
        bool visible = true;
        if (m_Vertical) {
            visible = vOverlap || (m_Horizontal && hOverlap);
        } else if (m_Horizontal) {
            visible = hOverlap;
        }
        placeholder->SetVisible(visible);
    }
}

}  // namespace Framework::UI
