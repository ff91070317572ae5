/*
 * Turns a one-axis scroll view into a carousel that comes to rest with an item centred. Pointer,
 * wheel and button input choose a target scroll position; LateUpdate eases the content towards it,
 * wraps both round when the list loops, and rebuilds the layout while something moves or is marked
 * dirty. A rebuild filters the enabled items, finds the current one, aligns the rest around it and
 * then lets plugins adjust them. These steps share the current index, the total length and the
 * loop flag, so after a change of items the alignment must run before positions are read.
 */
#include "ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/math/ScalarMath.h"

namespace Framework::UI {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
namespace Mathf = Engine::Mathf;

namespace {

constexpr Engine::LogTag kTag{"[ScrollSnap] "};
constexpr float kSnapArrived = 1e-4f;
constexpr float kBulletsNearDistance = 10.0f;
constexpr float kStartLerpMinDistance = 0.01f;
constexpr float kNoLengthEpsilon = 0.001f;

// The number as a count: NaN and infinities are clamped before they become ints.
int CountOf(double v) { return Mathf::TruncToInt(v); }

}  // namespace

ScrollSnapBase::ScrollSnapBase()
    : positionCurve({Engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Engine::Keyframe(0.5f, 1.0f, 0.0f, 0.0f),
                     Engine::Keyframe(1.0f, 0.0f, 0.0f, 0.0f)}) {}

// Settings only: the copy scans its own content when it is created.
ScrollSnapBase::ScrollSnapBase(const ScrollSnapBase& other)
    : UIBehaviour(other),
      _direction(other._direction),
      automaticallySearchItemsInAwake(other.automaticallySearchItemsInAwake),
      _scrollSpeedFactor(other._scrollSpeedFactor),
      _mouseWheelScrollSensitivity(other._mouseWheelScrollSensitivity),
      _loop(other._loop),
      _earlierItemsWrapFactor(other._earlierItemsWrapFactor),
      fitItemsToView(other.fitItemsToView),
      positionCurve(other.positionCurve),
      paginationContainer(other.paginationContainer),
      paginationToggleTemplate(other.paginationToggleTemplate),
      paginationTogglesPadding(other.paginationTogglesPadding),
      paginationFastChangeToggles(other.paginationFastChangeToggles),
      paginationCustomTogglesLayout(other.paginationCustomTogglesLayout),
      nextButton(other.nextButton),
      prevButton(other.prevButton),
      _activateItemOnClick(other._activateItemOnClick),
      itemsPadding(other.itemsPadding),
      minimumVisibleItems(other.minimumVisibleItems),
      visibleItemsCount(other.visibleItemsCount),
      itemSize(other.itemSize) {}

// ---- set-up and lifecycle -------------------------------------------------------------

void ScrollSnapBase::EnsureCreated() {
    // The flag is set before the work, because the scan at the end calls
    // InvalidateAfterItemsChanged, which calls this method again. Awake, a forced relayout and a
    // change of items all come through here, so the first of them does the set-up.
    if (_created) return;
    _created = true;
    Engine::SceneObject* o = GetSceneObject();
    std::vector<ScrollSnapPluginBase*> plugins;
    o->GetComponents(plugins);
    std::stable_sort(plugins.begin(), plugins.end(),
                     [](const ScrollSnapPluginBase* a, const ScrollSnapPluginBase* b) { return a->Order() < b->Order(); });
    _plugins.clear();
    for (ScrollSnapPluginBase* plugin : plugins) {
        plugin->parentScrollSnap = this;
        _plugins.emplace_back(plugin);
    }
    _scrollRect = o->GetComponent<ScrollRectEx>();
    if (ScrollRectEx* sr = _scrollRect.Get()) {
        _scrollRectTransform = sr->rectTransform();
        sr->SetAllowFewPointersControl(false);
        _contentRect = sr->content();
    }
    if (_contentRect.Get() != nullptr && automaticallySearchItemsInAwake) ScanAndAddChildrenItems(true);
}

void ScrollSnapBase::Awake() {
    UIBehaviour::Awake();
    EnsureCreated();
    if (ScrollRectEx* sr = _scrollRect.Get()) {
        sr->SetHorizontal(_direction == SnapDirection::Horizontal);
        sr->SetVertical(_direction == SnapDirection::Vertical);
    }
    if (Engine::Button* next = nextButton.Get()) {
        next->onClick.Add(Engine::Delegate::Of<&ScrollSnapBase::SwitchToNextSmooth>(this));
    }
    if (Engine::Button* prev = prevButton.Get()) {
        prev->onClick.Add(Engine::Delegate::Of<&ScrollSnapBase::SwitchToPreviousSmooth>(this));
    }
}

void ScrollSnapBase::OnEnable() {
    UIBehaviour::OnEnable();
    _dragPointerId = -1;
    ForceReLayout();
}

void ScrollSnapBase::OnDisable() {
    _dragPointerId = -1;
    // A disabled list gets no more frames to finish its easing, so the content jumps to the
    // target. _lerp is cleared before the wrap, which then moves the position and leaves the
    // target as it is.
    if (_lerp) {
        SetScrollPos(_lerpTarget);
        _lerp = false;
    }
    WrapContentHolderIfLoop();
    ChangeBulletsInfo(_currentItemIndex);
    UIBehaviour::OnDisable();
}

// ---- plain accessors ------------------------------------------------------------------

IScrollSnapItem* ScrollSnapBase::GetItemAt(int index) const {
    return _filteredEnabledItems.at(static_cast<std::size_t>(index));
}

float ScrollSnapBase::ScrollPos() const {
    const RectTransform* c = _contentRect.Get();
    if (c == nullptr) return 0.0f;
    // One number for both axes: x as it is, y with its sign turned. Larger values show earlier
    // items whichever way the list runs, so the snapping code can share one set of formulas.
    return _direction == SnapDirection::Horizontal ? c->AnchoredPosition().x : -c->AnchoredPosition().y;
}

void ScrollSnapBase::SetScrollPos(float pos) {
    RectTransform* c = _contentRect.Get();
    if (c == nullptr) return;
    Vector2 a = c->AnchoredPosition();
    if (_direction == SnapDirection::Horizontal) {
        a.x = pos;
    } else {
        a.y = -pos;
    }
    c->SetAnchoredPosition(a);
}

float ScrollSnapBase::ViewLength() const {
    const RectTransform* r = _scrollRectTransform.Get();
    if (r == nullptr) return 0.0f;
    const Engine::Rect rect = r->GetRect();
    return _direction == SnapDirection::Horizontal ? rect.width : rect.height;
}

void ScrollSnapBase::ResolveItemSize() {
    if (itemSize != 0.0f || _filteredEnabledItems.empty()) return;
    const RectTransform* first = _filteredEnabledItems.front()->RectTransform();
    if (first == nullptr) return;
    const Engine::Rect r = first->GetRect();
    itemSize = _direction == SnapDirection::Horizontal ? r.width : r.height;
}

// ---- geometry -------------------------------------------------------------------------

float ScrollSnapBase::GetItemPositionFromIndex(int index) const {
    // The scroll position that centres an item, falling as the index grows. Five items of 100 with
    // padding 20 have a step of 120 and a total of 580, which gives 240, 120, 0, -120 and -240.
    // The examples further down use this list unless they name another.
    return (_totalItemsSize - ItemSize()) / 2.0f - Step() * static_cast<float>(index);
}

int ScrollSnapBase::GetClosestItemIndex(float pos) const {
    // d is the distance between the first and the last item's positions, here 480. Position 100
    // gives f = 1 - 340 / 480 = 0.29, times 4 is 1.17, so item 1. A single item makes d zero,
    // which must not become a divisor. In a loop f is not clamped, and the index may come out
    // below 0 or past the last item.
    const float d = _totalItemsSize - ItemSize();
    if (std::fabs(d) < kNoLengthEpsilon) return 0;
    float f = 1.0f - (d / 2.0f + pos) / d;
    if (!LoopInForce()) f = Mathf::Clamp01(f);
    // Half-even, so a tie between two items is settled the same way every time.
    return Mathf::RoundToInt(f * static_cast<float>(ItemsCount() - 1));
}

float ScrollSnapBase::GetClosestItemPosition(float pos) const {
    const int index = GetClosestItemIndex(pos);
    float r = GetItemPositionFromIndex(index);
    if (LoopInForce()) {
        // Beyond an end the target is brought nearer by one padding: index 5 lies at -360 and
        // becomes -340. The first wrap in WrapContentHolderIfLoop then adds 580 and not the full
        // cycle of 600, which lands on 240, the position of item 0.
        if (index >= ItemsCount()) r += itemsPadding;
        if (index < 0) r -= itemsPadding;
    }
    return r;
}

float ScrollSnapBase::GetNextItemFactor() const {
    const float step = Step();
    if (step == 0.0f) return 0.0f;
    // How far the content is from resting on the closest item, in steps. Positive means it has
    // gone past that item towards the next: at 80 item 1 is closest and the result is 40 / 120 =
    // 0.33.
    return (GetClosestItemPosition(ScrollPos()) - ScrollPos()) / step;
}

// ---- relayout -------------------------------------------------------------------------

void ScrollSnapBase::RebuildFilteredList() {
    _filteredEnabledItems.clear();
    for (IScrollSnapItem* item : _itemViews) {
        if (item->Enabled()) _filteredEnabledItems.push_back(item);
    }
}

void ScrollSnapBase::AlignItems() {
    const int n = ItemsCount();
    ResolveItemSize();
    const float s = ItemSize();
    const float p = itemsPadding;
    const float step = s + p;
    _totalItemsSize = static_cast<float>(n) * step - p;
    const float L = _totalItemsSize;
    const float V = ViewLength();

    if (RectTransform* c = _contentRect.Get()) {
        ScrollRectEx* sr = _scrollRect.Get();
        const bool clamped = sr != nullptr && sr->movementType() == ScrollRectEx::MovementType::Clamped;
        const float size = clamped ? L - s : L - s + 2.0f * V;
        c->SetSizeWithCurrentAnchors(
            _direction == SnapDirection::Horizontal ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
            size);
    }
    // Too few items to fill the view: no loop, whatever was asked.
    _internalLoop = _loop && !(V > L);
    // The content size and the loop flag are set for an empty list too. From here on n is at least
    // 1, which the clamps from 1 to n and the remainder h % n rely on.
    if (n == 0) return;

    for (int i = 0; i < n; ++i) {
        // i counts along the coordinate and y grows upwards, so a vertical list is filled from its
        // end: item 4 goes to -240 and item 0 to 240, at the top.
        const int listIndex = _direction == SnapDirection::Horizontal ? i : n - 1 - i;
        _filteredEnabledItems[static_cast<std::size_t>(listIndex)]->SetPosition(-GetItemPositionFromIndex(i));
    }

    // The window of visible items around the current one.
    const int c = _currentItemIndex;
    // k is the number of items shown on either side of the current one. A width of 500 and a step
    // of 120 need 5 items, half of that rounded up is 3, so the window holds seven. A
    // visibleItemsCount of 5 or 4 gives 2, and a count of 1 is raised to k = 1, which shows both
    // neighbours. With neither setting nothing is hidden and k serves the wrapping alone.
    int k = 0;
    bool bounded = true;
    if (minimumVisibleItems) {
        const RectTransform* own = rectTransform();
        const Engine::Rect r = own != nullptr ? own->GetRect() : Engine::Rect{};
        const float w = _direction == SnapDirection::Horizontal ? r.width : r.height;
        const double perView = std::ceil(static_cast<double>(w) / static_cast<double>(step));
        k = std::clamp(CountOf(std::ceil(perView * 0.5)), 1, n);
    } else if (visibleItemsCount > 0) {
        k = std::clamp(static_cast<int>(std::floor(static_cast<float>(std::min(visibleItemsCount, n)) * 0.5f)), 1, n);
    } else {
        k = n / 2;
        bounded = false;
    }
    const int lo = c - k;
    const int hi = c + k;
    for (int i = 0; i < n; ++i) {
        _filteredEnabledItems[static_cast<std::size_t>(i)]->SetVisible(!bounded || (lo <= i && i <= hi));
    }

    const float F = n % 2 == 1 ? 0.0f : GetNextItemFactor();
    const bool loop = LoopInForce();

    if (loop && _dragging) {
        const float q = L + p;
        const float corr = _loopItemsOffsetCorrection;
        if (corr != 0.0f && q != 0.0f) {
            // Shifts by whole cycles, so the gaps between items stay the same: with a cycle of 600
            // a correction of 10 shifts by 600 and one of 610 by 1200. It happens before the wrap
            // loop, which places items relative to front() and back() and so carries the shift
            // along.
            const float shift = q * (std::floor(std::fabs(corr) / q) + 1.0f);
            for (IScrollSnapItem* item : _filteredEnabledItems) {
                item->SetPosition(item->Position() + (corr < 0.0f ? shift : -shift));
            }
        }
    }

    int B = 0;
    int A = 0;
    const int h = c + k;
    float R = 0.0f;
    // B is how many places the window reaches before the first item, and R the index it starts at
    // once wrapped. With five items, k 2 and item 0 current, lo is -2, B is 2 and R is 3. A serves
    // the other end: with item 4 current, h is 6 and A is 2, so items 0 and 1 go past the last.
    if (loop) {
        B = c < k ? k - c : 0;
        if (n % 2 == 1) {
            if (c >= n - k) A = h - n + 1;
        } else if (c >= n / 2) {
            if (c > n - k) A = h - n;
        } else if (c >= n - k) {
            A = h - n + 1;
        }
        R = Mathf::Repeat(static_cast<float>(lo), static_cast<float>(n));
    }
    const bool even = n % 2 == 0;
    const float wrapStep = _direction == SnapDirection::Horizontal ? step : -step;
    for (int i = 0; i < n; ++i) {
        IScrollSnapItem* item = _filteredEnabledItems[static_cast<std::size_t>(i)];
        if (!loop) {
            item->SetLoopWrapped(false);
            continue;
        }
        const float fi = static_cast<float>(i);
        bool front = false;
        // With an even count one item is equally far on either side, and F decides where it goes.
        // With six items, k 3 and item 0 current, items 3 to 5 go before the first. Once F exceeds
        // _earlierItemsWrapFactor the content has moved on towards item 1, and item 3 stays in its
        // own place after item 2.
        if (even && F > _earlierItemsWrapFactor && lo < 0 && B >= 1 && fi <= R) {
            front = false;
        } else {
            front = (lo < 0 && ((B > 0 && fi >= R) || (c <= B + 1 && i >= n - B))) ||
                    (lo >= 0 && c <= B + 1 && i >= n - B);
        }
        const int hm = h % n;
        bool back = false;
        if (!even) {
            back = (h >= n && A >= 1 && hm >= i) || (c >= n - A - 2 && i < A);
        } else {
            back = (h >= n && A >= 1 && hm > i) || (i < A && c >= n - A - 2) ||
                   (F > _earlierItemsWrapFactor && h >= n && hm >= i);
        }
        if (front) {
            item->SetVisible(true);
            // Counts back from the first item: of five, item 4 goes from 240 to -360, one step
            // before item 0, and item 3 to -480. On a vertical list wrapStep is negative, which
            // puts them above.
            item->SetPosition(_filteredEnabledItems.front()->Position() - wrapStep * static_cast<float>(n - i));
        }
        if (back) {
            item->SetVisible(true);
            item->SetPosition(_filteredEnabledItems.back()->Position() + wrapStep * static_cast<float>(i + 1));
        }
        item->SetLoopWrapped(front || back);
    }
}

void ScrollSnapBase::LayoutItems() {
    RectTransform* c = _contentRect.Get();
    RectTransform* view = _scrollRectTransform.Get();
    RectTransform* own = rectTransform();
    if (c == nullptr || view == nullptr || own == nullptr) return;
    const bool horizontal = _direction == SnapDirection::Horizontal;
    const Engine::Rect vr = view->GetRect();
    // The view's corners are expressed in the content's own coordinates, the ones item positions
    // use. They depend on where the content stands, so the scroll position has to be set before
    // this method runs.
    const Vector3 mn = c->InverseTransformPoint(view->TransformPoint(Vector3(vr.min())));
    const Vector3 mx = c->InverseTransformPoint(view->TransformPoint(Vector3(vr.max())));
    const float vMin = horizontal ? mn.x : mn.y;
    const float vMax = horizontal ? mx.x : mx.y;
    const float span = vMax - vMin;
    const Engine::Rect ownRect = own->GetRect();
    const float across =
        horizontal ? (own->Pivot().y - 0.5f) * ownRect.height : (own->Pivot().x - 0.5f) * ownRect.width;
    const float scrollPos = ScrollPos();
    for (IScrollSnapItem* item : _filteredEnabledItems) {
        // A view of no length has no inside: every item counts as centred.
        const float factor = span != 0.0f ? (item->Position() - vMin) / span : 0.5f;
        // The factor is 0 at the view's lower edge, 0.5 in the middle and 1 at the upper one, and
        // leaves that range outside the view. Items outside the window get it too, since plugins
        // may process them, but they are not moved.
        item->SetViewPositionFactor(factor);
        if (!item->Visible()) continue;
        RectTransform* rt = item->RectTransform();
        if (rt == nullptr) continue;
        float along = item->Position();
        if (fitItemsToView) {
            // The curve gives a place in the view: half its value up to the middle, one minus that
            // beyond, so the default maps edges to edges and centre to centre. Subtracting half
            // the span centres it, and the scroll position turns it from view into content
            // coordinates, with the sign the axis has in ScrollPos.
            const float b = 0.5f * positionCurve.Evaluate(factor);
            along = span * (factor > 0.5f ? 1.0f - b : b) - span / 2.0f;
            along = horizontal ? along - scrollPos : along + scrollPos;
        }
        rt->SetLocalPosition(horizontal ? Vector3(along, across, 0.0f) : Vector3(across, along, 0.0f));
    }
}

void ScrollSnapBase::ApplyPlugins() {
    const RectTransform* view = _scrollRectTransform.Get();
    for (const Engine::Ref<ScrollSnapPluginBase>& ref : _plugins) {
        ScrollSnapPluginBase* plugin = ref.Get();
        if (plugin == nullptr || !plugin->IsEnabled()) continue;
        plugin->parentScrollSnapRect = view != nullptr ? view->GetRect() : Engine::Rect{};
        plugin->Pre();
        const bool all = plugin->ProcessInvisible();
        for (std::size_t i = 0; i < _filteredEnabledItems.size(); ++i) {
            IScrollSnapItem* item = _filteredEnabledItems[i];
            if (all || item->Visible()) plugin->Apply(static_cast<int>(i), item);
        }
        plugin->Post();
    }
}

void ScrollSnapBase::RebuildItemsAll() {
    RebuildFilteredList();
    // The closest item has to be known before AlignItems can lay the window round it, and the view
    // factors need aligned positions. The last call of this method looks again, since a new total
    // size or loop flag can make another item the closest.
    RecalculateCurrentItem();
    AlignItems();
    LayoutItems();
    ApplyPlugins();
    for (IScrollSnapItem* item : _itemViews) {
        Engine::SceneObject* o = item->SceneObject();
        const bool shown = item->Visible() && item->Enabled();
        if (o != nullptr && o->ActiveSelf() != shown) o->SetActive(shown);
    }
    for (IScrollSnapItem* item : _filteredEnabledItems) item->PostUpdate();
    RecalculateCurrentItem();
}

void ScrollSnapBase::RecalculateCurrentItem() {
    const int n = ItemsCount();
    int a = -1;
    if (n > 0) {
        a = GetClosestItemIndex(ScrollPos());
        if (LoopInForce()) {
            // Past either end of the loop the index wraps round to the other
            // end: -1 is the last item and n the first, in a drag or not.
            if (a < 0) a = n - (std::abs(a) % n);
            // Not an else branch: with five items -5 becomes 5 - 0 = 5 above, and this line takes
            // it to 0.
            if (a >= n) a = std::abs(a) % n;
        }
    }
    const bool valid = _currentItemIndex >= 0 && _currentItemIndex < n;
    if (valid && _currentItemIndex != a) _filteredEnabledItems[static_cast<std::size_t>(_currentItemIndex)]->BecameInactive();
    // Compares with _prevCurrentItem and not with _currentItemIndex: InvalidateAfterItemsChanged
    // sets the latter by itself, and the change is still reported here. An empty list leaves a at
    // -1 and the current index untouched.
    if (a != -1 && a != _prevCurrentItem) {
        _currentItemIndex = a;
        IScrollSnapItem* item = _filteredEnabledItems[static_cast<std::size_t>(a)];
        if (item->Enabled()) {
            Engine::SceneObject* o = item->SceneObject();
            if (o != nullptr && !o->ActiveSelf()) o->SetActive(true);
            item->BecameActive();
            FireItemActivated(item, _activeItemChangedByUserInput || _dragging);
        }
    }
    _prevCurrentItem = _currentItemIndex;
}

void ScrollSnapBase::ReLayoutItems() {
    if (_itemViews.empty()) return;
    WrapContentHolderIfLoop();
    // The wrap above is done on each call that has items; the rebuild waits for movement or a
    // change. With no items the method has already returned, and Dirty stays set for later.
    if (_dragging || _lerp || Dirty) {
        RebuildItemsAll();
        if (paginationCustomTogglesLayout) LayoutPagination();
        if (paginationFastChangeToggles) ChangeBulletsInfo(_currentItemIndex);
        if (ScrollRectEx* sr = _scrollRect.Get()) sr->StopMovement();
        Dirty = false;
    }
}

void ScrollSnapBase::WrapContentHolderIfLoop() {
    if (!LoopInForce()) return;
    if (ScrollRectEx* sr = _scrollRect.Get()) sr->SetMovementType(ScrollRectEx::MovementType::Unrestricted);
    const float L = _totalItemsSize;
    const float p = itemsPadding;
    // Half a cycle, here 300, bounds the position on both sides of 0: 310 lies 10 beyond and
    // becomes -290, which is the same place in the loop one cycle of 600 away.
    const float half = (L + p) / 2.0f;
    float pos = ScrollPos();
    _loopItemsOffsetCorrection = 0.0f;
    const float o = std::fabs(half - std::fabs(pos));
    if (_dragging) {
        // The content stays under the finger; the items follow it instead.
        if (pos > half || pos < -half) _loopItemsOffsetCorrection = pos < -half ? -o : o;
        return;
    }
    if (pos >= half) {
        pos = o - half;
        if (_lerp) {
            // The target moves with the position, so the easing goes on without a jump. The first
            // wrap of a fling takes 580, as its target left out one padding: 340 becomes -240, the
            // position of item 4. Later wraps take the full 600.
            _lerpTarget -= L + (_lerpNumLoopedWraps > 0 ? p : 0.0f);
            ++_lerpNumLoopedWraps;
        }
    }
    if (pos <= -half) {
        pos = half - o;
        if (_lerp) {
            _lerpTarget += L + (_lerpNumLoopedWraps > 0 ? p : 0.0f);
            ++_lerpNumLoopedWraps;
        }
    }
    SetScrollPos(pos);
}

// ---- snapping -------------------------------------------------------------------------

void ScrollSnapBase::StartLerpBasedOnVelocity() {
    _lerpNumLoopedWraps = 0;
    const float pos = ScrollPos();
    ScrollRectEx* sr = _scrollRect.Get();
    if (sr == nullptr) return;
    const float v = _direction == SnapDirection::Horizontal ? sr->velocity().x : -sr->velocity().y;
    const float r = sr->decelerationRate();
    // Until a speed kept at r per second falls to 1, and the way covered by then.
    const float lnR = std::log(r);
    // For a speed of 1000 and a rate of 0.135 this gives t = 6.91 / 2.00 = 3.45 seconds and a way
    // of 999 / 2.00, about 499 units.
    const float t = std::log(1.0f / std::fabs(v)) / lnR;
    const float d = std::fabs(v) * (std::pow(r, t) - 1.0f) / lnR;
    // With a rate below 1, a speed of 0 makes t minus infinity and the product 0 * infinity, which
    // is NaN. The list then returns to the closest item.
    if (std::isnan(d)) {
        StartLerpTo(GetClosestItemPosition(pos));
        return;
    }
    float duration = (std::sqrt(0.1f * t + 1.0f) - 1.0f) / _scrollSpeedFactor;
    if (std::isnan(duration)) duration = 0.0f;
    _lerpDuration = duration;
    _lerp = true;
    _lerpVelocity = v;
    // Picks the item closest to where the fling would end, not to where it starts. From 240 with a
    // speed of -1000 the end is about -259, which is nearest to item 4 at -240.
    _lerpTarget = GetClosestItemPosition(pos + d * Mathf::Sign(v));
}

void ScrollSnapBase::StartLerpTo(float target, bool exactItemPosition) {
    const float delta = std::fabs(target - ScrollPos());
    // Closer than this no easing starts, and _lerp and _lerpTarget keep the values they had.
    if (delta <= kStartLerpMinDistance) return;
    // A wrap takes out the padding that GetClosestItemPosition adds beyond the
    // ends only at the first wrap; an item's own position carries none, so
    // its wraps count as later ones and the carousel comes to rest centred.
    if (exactItemPosition) _lerpNumLoopedWraps = 1;
    const ScrollRectEx* sr = _scrollRect.Get();
    const float r = sr != nullptr ? sr->decelerationRate() : 0.135f;
    // The time grows slowly with the distance: 120 units give (sqrt(4.79 + 1) - 1) * 0.135 = 0.19,
    // before the speed factor. Below about 0.37 units the root is of a negative number, and the
    // NaN becomes 0.
    float duration = (std::sqrt(std::log(delta) + 1.0f) - 1.0f) * r / _scrollSpeedFactor;
    if (std::isnan(duration)) duration = 0.0f;
    _lerpDuration = duration;
    _lerpVelocity = 0.0f;
    _lerp = true;
    _lerpTarget = target;
}

void ScrollSnapBase::LateUpdate() {
    if (!_started) {
        _started = true;
        Dirty = true;
    }
    if (_lerp) {
        // Unscaled time, so a snap also finishes while the game clock is stopped. After a fling
        // _lerpVelocity starts as the release speed, so the easing picks up where the finger left
        // off.
        const float pos = Framework::Math::springDamp(ScrollPos(), _lerpTarget, _lerpVelocity, _lerpDuration,
                                                      std::numeric_limits<float>::max(),
                                                      Engine::Time::UnscaledDeltaTime());
        SetScrollPos(pos);
        if (ScrollRectEx* sr = _scrollRect.Get()) sr->StopMovement();
        const float remaining = std::fabs(_lerpTarget - ScrollPos());
        if (remaining <= kSnapArrived) {
            _lerp = false;
            // With _lerp now false ReLayoutItems would skip the rebuild for the final position;
            // Dirty makes it run once more.
            Dirty = true;
            _activeItemChangedByUserInput = false;
        }
        if (remaining < kBulletsNearDistance && !paginationFastChangeToggles) ChangeBulletsInfo(_currentItemIndex);
    }
    ReLayoutItems();
}

// ---- pointer input --------------------------------------------------------------------

void ScrollSnapBase::OnInitializePotentialDrag(Engine::PointerEventData& /*e*/) {}

void ScrollSnapBase::OnBeginDrag(Engine::PointerEventData& e) {
    if (e.button != Engine::InputButton::Left || _dragPointerId != -1) return;
    _lerp = false;
    _dragPointerId = e.pointerId;
    _dragging = true;
    _lerpVelocity = 0.0f;
}

void ScrollSnapBase::OnDrag(Engine::PointerEventData& e) {
    if (e.button != Engine::InputButton::Left || e.pointerId != _dragPointerId) return;
    _lerp = false;
}

void ScrollSnapBase::OnEndDrag(Engine::PointerEventData& e) {
    if (e.button != Engine::InputButton::Left || e.pointerId != _dragPointerId) return;
    // Cleared first: during a drag WrapContentHolderIfLoop leaves the content alone and merely
    // notes a correction. Now it moves the content back into the cycle, the rebuild drops the
    // items' shift, and the snap is worked out from that position.
    _dragging = false;
    if (LoopInForce()) {
        WrapContentHolderIfLoop();
        RebuildItemsAll();
    }
    StartLerpBasedOnVelocity();
    _activeItemChangedByUserInput = true;
    _dragPointerId = -1;
}

void ScrollSnapBase::OnPointerUp(Engine::PointerEventData& e) {
    if (e.button != Engine::InputButton::Left) return;
    // A release with no drag (the drag pointer reads -1, as does the mouse)
    // snaps too: a list stopped by a touch comes to rest on an item.
    if (e.pointerId == _dragPointerId) StartLerpBasedOnVelocity();
}

void ScrollSnapBase::OnScroll(Engine::PointerEventData& e) {
    ScrollRectEx* sr = _scrollRect.Get();
    if (sr == nullptr) return;
    const Vector2 s = e.scrollDelta;
    Vector2 d{s.x, -s.y};
    Vector2 velocity = sr->velocity();
    if (_direction == SnapDirection::Horizontal) {
        if (std::fabs(s.x) < std::fabs(s.y)) d.x = -s.y;
        d.y = 0.0f;
        // Half of the former speed is kept, so quick notches build up. With a sensitivity of 200,
        // turns of -1 in d.x straight after each other give 200, 300, 350 and so on towards 400,
        // within MAX_SCROLL_VELOCITY.
        _lerpVelocity = std::clamp(_lerpVelocity * 0.5f - d.x * _mouseWheelScrollSensitivity, -MAX_SCROLL_VELOCITY,
                                   MAX_SCROLL_VELOCITY);
        velocity.x = _lerpVelocity;
    } else {
        if (std::fabs(s.x) > std::fabs(s.y)) d.y = s.x;
        d.x = 0.0f;
        // _lerpVelocity is in scroll-position units, which run against the
        // content's y: the wheel's share and the written velocity take that
        // sign, so successive notches add up instead of cancelling.
        _lerpVelocity = std::clamp(_lerpVelocity * 0.5f - d.y * _mouseWheelScrollSensitivity, -MAX_SCROLL_VELOCITY,
                                   MAX_SCROLL_VELOCITY);
        velocity.y = -_lerpVelocity;
    }
    // StartLerpBasedOnVelocity reads the speed from the scroll rect, so it must be written there
    // first.
    sr->SetVelocity(velocity);
    StartLerpBasedOnVelocity();
    _activeItemChangedByUserInput = true;
    _dragging = false;
}

// ---- switching ------------------------------------------------------------------------

void ScrollSnapBase::SwitchItemSmooth(int index) {
    const int n = ItemsCount();
    if (n == 0 || index < 0 || index >= n) return;
    const int c = _currentItemIndex;
    // From item 0 to item 4 of five the indices differ by 4, more than 2.5. The position jumps
    // from 240 to -360, the same place in the loop, and eases 120 units to -240 instead of 480.
    if (LoopInForce() && std::fabs(static_cast<float>(c - index)) > static_cast<float>(n) / 2.0f) {
        // The shorter way round: jump one cycle, then ease the few steps.
        const float cycle = _totalItemsSize + itemsPadding;
        SetScrollPos(ScrollPos() + (index < c ? cycle : -cycle));
    }
    StartLerpTo(GetItemPositionFromIndex(index), true);
    ForceReLayout();
    if (ScrollRectEx* sr = _scrollRect.Get()) sr->StopMovement();
}

void ScrollSnapBase::SwitchItemSmooth(IScrollSnapItem* item) {
    if (item == nullptr || !IsItemOfType(item)) {
        kTag.Error("SwitchItemSmooth was given an item of another type");
        return;
    }
    const auto it = std::find(_filteredEnabledItems.begin(), _filteredEnabledItems.end(), item);
    if (it == _filteredEnabledItems.end()) return;
    SwitchItemSmooth(static_cast<int>(it - _filteredEnabledItems.begin()));
}

IScrollSnapItem* ScrollSnapBase::SwitchItemFastInternal(int index) {
    const int n = ItemsCount();
    if (n == 0 || index < 0 || index >= n) return nullptr;
    SetScrollPos(GetItemPositionFromIndex(index));
    ForceReLayout();
    if (ScrollRectEx* sr = _scrollRect.Get()) sr->StopMovement();
    return _filteredEnabledItems[static_cast<std::size_t>(index)];
}

void ScrollSnapBase::SwitchToNextSmooth() {
    const int n = ItemsCount();
    if (n == 0) return;
    // While a snap runs, the count starts from the item it is heading for, so presses in quick
    // succession add up.
    const int i = _lerp ? GetClosestItemIndex(_lerpTarget) : _currentItemIndex;
    if (i < n - 1) {
        _lerp = true;
        StartLerpTo(GetItemPositionFromIndex(i + 1), true);
        ChangeBulletsInfo(i + 1);
    } else if (LoopInForce()) {
        _lerp = true;
        // From item 4 at -240 the position jumps one cycle to 360 and eases to 240, one step
        // onwards and not back across the whole list.
        SetScrollPos(ScrollPos() + _totalItemsSize + itemsPadding);
        StartLerpTo(GetItemPositionFromIndex(0), true);
        ChangeBulletsInfo(0);
    }
}

void ScrollSnapBase::SwitchToPreviousSmooth() {
    const int n = ItemsCount();
    if (n == 0) return;
    const int i = _lerp ? GetClosestItemIndex(_lerpTarget) : _currentItemIndex;
    if (i > 0) {
        _lerp = true;
        StartLerpTo(GetItemPositionFromIndex(i - 1), true);
        ChangeBulletsInfo(i - 1);
    } else if (LoopInForce()) {
        _lerp = true;
        SetScrollPos(ScrollPos() - _totalItemsSize - itemsPadding);
        StartLerpTo(GetItemPositionFromIndex(n - 1), true);
        ChangeBulletsInfo(n - 1);
    }
}

void ScrollSnapBase::OnItemClick(IScrollSnapItem* item) {
    if (_dragging) return;
    _activeItemChangedByUserInput = true;
    SwitchItemSmooth(item);
}

// ---- items ----------------------------------------------------------------------------

void ScrollSnapBase::ScanAndAddChildrenItems(bool tryKeepActiveItem) {
    RectTransform* c = _contentRect.Get();
    if (c != nullptr) {
        // A snapshot: adding an item re-parents it under the content.
        _scanScratch.clear();
        for (std::size_t i = 0; i < c->ChildCount(); ++i) _scanScratch.push_back(c->GetChild(i));
        for (Engine::Transform* child : _scanScratch) {
            Engine::SceneObject* o = child->GetSceneObject();
            if (!o->ActiveSelf()) continue;
            RectTransform* rect = o->GetRectTransform();
            if (rect == nullptr) continue;  // every child made under a canvas has one
            CreateItemFromInternal(rect);
        }
    }
    InvalidateAfterItemsChanged(tryKeepActiveItem);
}

IScrollSnapItem* ScrollSnapBase::CreateItemFromInternal(RectTransform* rect) {
    std::unique_ptr<IScrollSnapItem> item = NewItem();
    item->SetRectTransform(rect);
    return AddBehaviourItemInternal(std::move(item));
}

IScrollSnapItem* ScrollSnapBase::AddBehaviourItemInternal(std::unique_ptr<IScrollSnapItem> owned) {
    IScrollSnapItem* item = owned.get();
    RectTransform* rect = item->RectTransform();
    item->SetOwner(this);
    item->SetSceneObject(rect != nullptr ? rect->GetSceneObject() : nullptr);
    // _items owns the item; _itemViews holds a plain pointer at the same index, and the filtered
    // list another if the item is enabled. Owner and scene object are set before, so that they are
    // in place for Enabled and Initialize.
    _items.push_back(std::move(owned));
    _itemViews.push_back(item);
    if (item->Enabled()) _filteredEnabledItems.push_back(item);
    if (rect != nullptr && _contentRect.Get() != nullptr) {
        if (rect->Parent() != _contentRect.Get()) rect->SetParent(_contentRect.Get(), false);
        const Vector3 p = rect->LocalPosition();
        rect->SetLocalPosition(Vector3(p.x, p.y, 0.0f));
    }
    item->Initialize();
    CreatePaginationToggle();
    Dirty = true;
    return item;
}

RectTransform* ScrollSnapBase::RemoveItem(int index, bool destroyItem) {
    IScrollSnapItem* item = _itemViews.at(static_cast<std::size_t>(index));
    RectTransform* rect = item->RectTransform();
    if (destroyItem) {
        if (Engine::SceneObject* o = item->SceneObject()) Engine::Destroy(o);
    }
    // The plain pointers go before _items frees the item. The index counts disabled items too,
    // unlike the one in GetItemAt. With destroyItem the returned rect belongs to an object marked
    // for destruction; without it the object is left where it is.
    _filteredEnabledItems.erase(std::remove(_filteredEnabledItems.begin(), _filteredEnabledItems.end(), item),
                                _filteredEnabledItems.end());
    _itemViews.erase(_itemViews.begin() + index);
    _items.erase(_items.begin() + index);
    DeletePaginationToggle();
    Dirty = true;
    return rect;
}

void ScrollSnapBase::InvalidateAfterItemsChanged(bool tryKeepActiveItem) {
    Dirty = true;
    EnsureCreated();
    IScrollSnapItem* remembered = nullptr;
    // Remembered by pointer, as its index can change when the list is filtered again. One that has
    // been disabled is told so before it drops out.
    if (_currentItemIndex >= 0 && _currentItemIndex < ItemsCount()) {
        remembered = _filteredEnabledItems[static_cast<std::size_t>(_currentItemIndex)];
        if (!remembered->Enabled()) remembered->BecameInactive();
    }
    RebuildFilteredList();
    if (_filteredEnabledItems.empty()) return;
    const auto it = remembered != nullptr
                        ? std::find(_filteredEnabledItems.begin(), _filteredEnabledItems.end(), remembered)
                        : _filteredEnabledItems.end();
    if (tryKeepActiveItem && remembered != nullptr && remembered->Enabled() && it != _filteredEnabledItems.end()) {
        _currentItemIndex = static_cast<int>(it - _filteredEnabledItems.begin());
    } else {
        _currentItemIndex = 0;
        IScrollSnapItem* first = _filteredEnabledItems.front();
        Engine::SceneObject* o = first->SceneObject();
        if (o != nullptr && !o->ActiveSelf()) o->SetActive(true);
        first->BecameActive();
    }
    // Alignment comes first, since the position of an item depends on the new total size. The
    // content then jumps without easing, and Dirty stays set so that the next relayout also
    // switches the objects on and off.
    AlignItems();
    _lerpTarget = GetItemPositionFromIndex(_currentItemIndex);
    SetScrollPos(_lerpTarget);
    ChangeBulletsInfo(_currentItemIndex);
    LayoutItems();
    ApplyPlugins();
    for (IScrollSnapItem* item : _filteredEnabledItems) item->PostUpdate();
    _lerp = false;
    Dirty = true;
}

void ScrollSnapBase::ForceReLayout() {
    Dirty = true;
    EnsureCreated();
    RecalculateCurrentItem();
    ReLayoutItems();
}

// ---- bullets --------------------------------------------------------------------------

void ScrollSnapBase::CreatePaginationToggle() {
    RectTransform* container = paginationContainer.Get();
    ScrollSnapPaginationToggle* templ = paginationToggleTemplate.Get();
    if (container == nullptr || templ == nullptr) return;
    Engine::SceneObject* copy = Engine::Instantiate(templ->GetSceneObject(), container);
    copy->GetTransform()->SetLocalScale(Vector3::One());
    if (!copy->ActiveSelf()) copy->SetActive(true);
}

void ScrollSnapBase::DeletePaginationToggle() {
    RectTransform* container = paginationContainer.Get();
    if (container == nullptr || paginationToggleTemplate.Get() == nullptr) return;
    // The last bullet, whichever item went: bullets are interchangeable and
    // re-toggled by index. One destroyed this frame still counts until the
    // frame ends, as the engine keeps it in the tree until then.
    if (container->ChildCount() > 0) Engine::Destroy(container->GetChild(container->ChildCount() - 1)->GetSceneObject());
}

void ScrollSnapBase::LayoutPagination() {
    RectTransform* container = paginationContainer.Get();
    ScrollSnapPaginationToggle* templ = paginationToggleTemplate.Get();
    if (container == nullptr || templ == nullptr) return;
    const float a = templ->GetSize(_direction);
    const float g = paginationTogglesPadding;
    const std::size_t m = container->ChildCount();
    // Centres the row on 0: five bullets of 20 with padding 10 start at -(150 - 30) / 2 = -60 and
    // end at 60. On a vertical list the sign is turned, so the first bullet is at the top.
    float b = -((a + g) * static_cast<float>(m) - a - g) / 2.0f;
    for (std::size_t i = 0; i < m; ++i) {
        RectTransform* child = container->GetChild(i)->GetSceneObject()->GetRectTransform();
        if (child != nullptr) child->SetAnchoredPosition(_direction == SnapDirection::Horizontal ? Vector2{b, 0} : Vector2{0, -b});
        b += a + g;
    }
}

void ScrollSnapBase::ChangeBulletsInfo(int currentScreen) {
    RectTransform* container = paginationContainer.Get();
    if (container == nullptr || paginationToggleTemplate.Get() == nullptr) return;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        auto* toggle = container->GetChild(i)->GetSceneObject()->GetComponent<ScrollSnapPaginationToggle>();
        // A bullet's place among the children is its index, so a child without the toggle
        // component still takes up a number.
        if (toggle != nullptr) toggle->Toogle(static_cast<int>(i) == currentScreen);
    }
}

}  // namespace Framework::UI
