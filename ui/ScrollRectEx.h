#pragma once
// The game's scroll view: a content rect moved inside a viewport by drags
// (rubber band beyond the edges), inertia after release, an elastic spring
// back, the mouse wheel or track pad as a decaying velocity, and scroll-to
// operations (instant and eased). It also links optional scrollbars both
// ways, hides them when nothing scrolls, shrinks the viewport to make room
// for them, and can switch content children invisible while they are far
// from view (through IScrollRectExItemPlaceholder), so long lists draw only
// what is near the viewport.
//
// Motion runs in LateUpdate on the unscaled clock, so lists keep moving while
// the game's time scale is 0; the eased scroll-to alone uses the scaled clock
// and stalls then.
#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/utils/RangedValues.h"
#include "engine/ui/Slider.h"

namespace Framework::UI {

// A content child that takes part in occlusion. Visible = false must hide
// the child's drawing without deactivating its object: inactive children are
// skipped by the pass, so they would never be shown again.
class IScrollRectExItemPlaceholder {
    SA_INTERFACE(IScrollRectExItemPlaceholder, "Framework.UI.IScrollRectExItemPlaceholder")

public:
    virtual ~IScrollRectExItemPlaceholder() = default;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

class ScrollRectEx : public Engine::UIBehaviour,
                     public Engine::IInitializePotentialDragHandler,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler,
                     public Engine::IScrollHandler,
                     public Engine::ICanvasElement,
                     public Engine::ILayoutElement,
                     public Engine::ILayoutGroup {
    SA_COMPONENT(ScrollRectEx, "Framework.UI.ScrollRectEx", Engine::UIBehaviour, Engine::IInitializePotentialDragHandler,
                 Engine::IBeginDragHandler, Engine::IDragHandler, Engine::IEndDragHandler, Engine::IScrollHandler,
                 Engine::ICanvasElement, Engine::ILayoutElement, Engine::ILayoutGroup)

public:
    using Vector2 = Engine::Vector2;

    enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility : int { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
    // Fired with the normalized position.
    using ScrollRectEvent = Engine::Event<Vector2>;

    // The wheel decay constant: a wheel velocity v keeps |MOUSE_SCROLL_DURATION / v| per second.
    static constexpr float MOUSE_SCROLL_DURATION = 0.07f;
    // The jump of one wheel unit, in units of sensitivity, when inertia is off.
    static constexpr float kNoInertiaWheelStep = 0.08f;

    ScrollRectEx() = default;
    ScrollRectEx(const ScrollRectEx&) = default;

    // ---- settings ----------------------------------------------------------------
    Engine::Ref<Engine::RectTransform> m_Content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    float _overStretchingResist = 0.55f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float _scrollSpeedFactor = 1.0f;
    Framework::ToggleFloat m_MaxVelocity{300.0f, false};
    bool _originalVelocityFormula = false;
    float m_ScrollSensitivity = 200.0f;
    float m_ScrollFactor = 1.0f;
    bool _allowFewPointersControl = true;
    ScrollRectEvent m_OnValueChanged;

    float _childRectMarginToCheckVisibility = 100.0f;
    bool _autoCheckVisibilityOnStart = false;

    // ---- properties -------------------------------------------------------------
    Engine::RectTransform* content() const { return m_Content.Get(); }
    void SetContent(Engine::RectTransform* c) { m_Content = c; }
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool v) { m_Horizontal = v; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool v) { m_Vertical = v; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType t) { m_MovementType = t; }
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float v) { m_Elasticity = v; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool v) { m_Inertia = v; }
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float v) { m_DecelerationRate = v; }
    Framework::ToggleFloat maxVelocity() const { return m_MaxVelocity; }
    void SetMaxVelocity(Framework::ToggleFloat v) { m_MaxVelocity = v; }
    float scrollFactor() const { return m_ScrollFactor; }
    void SetScrollFactor(float v) { m_ScrollFactor = v; }
    bool AllowFewPointersControl() const { return _allowFewPointersControl; }
    void SetAllowFewPointersControl(bool v) { _allowFewPointersControl = v; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float v) { m_ScrollSensitivity = v; }
    ScrollRectEvent& onValueChanged() { return m_OnValueChanged; }
    // The drag and inertia velocity.
    Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }
    Vector2 mouseScrollVelocity() const { return m_MouseScrollVelocity; }
    bool dragging() const { return m_Dragging; }
    int dragPointerId() const { return _dragPointerId; }
    bool smoothScrolling() const { return _smoothScrollTo; }

    Engine::RectTransform* viewport() const { return m_Viewport.Get(); }
    void SetViewport(Engine::RectTransform* v);
    // The viewport, else the own rect; cached until SetDirtyCaching.
    Engine::RectTransform* viewRect();

    Engine::Scrollbar* horizontalScrollbar() const { return m_HorizontalScrollbar.Get(); }
    void SetHorizontalScrollbar(Engine::Scrollbar* bar);
    Engine::Scrollbar* verticalScrollbar() const { return m_VerticalScrollbar.Get(); }
    void SetVerticalScrollbar(Engine::Scrollbar* bar);
    ScrollbarVisibility horizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility v);
    ScrollbarVisibility verticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility v);
    float horizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
    void SetHorizontalScrollbarSpacing(float v);
    float verticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
    void SetVerticalScrollbarSpacing(float v);
    Framework::ToggleFloat _horizontalScrollbarFixedWidth{0.2f, false};
    Framework::ToggleFloat _verticalScrollbarFixedHeight{0.2f, false};

    bool AutohideInvisibleChildren() const { return _autohideInvisibleChildren; }
    void SetAutohideInvisibleChildren(bool on);

    // ---- positions --------------------------------------------------------------
    Vector2 normalizedPosition();
    // Axis 0 then axis 1, then the occlusion pass when it is on.
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    virtual void SetNormalizedPosition(float value, int axis);

    virtual void StopMovement();
    virtual void SetContentAnchoredPosition(Vector2 position);
    void FastScrollTo(Engine::Transform& target, bool scrollToEvenIfOverstretching);
    void SmoothScrollTo(Engine::Transform& target, float duration);
    // The rect of `from` in the local space of `to`; all zero when either is missing.
    static Engine::Rect TransformRectFromTo(const Engine::RectTransform* from, const Engine::RectTransform* to);
    // The band shift: sign(o) · (1 − 1 / (|o| · resist / viewSize + 1)) · viewSize; 0 for a view of size 0.
    float RubberDelta(float overStretching, float viewSize) const;

    // ---- occlusion --------------------------------------------------------------
    void ForceUpdateItemsOcclusion() { ProcessChildrenOcclusion(Vector2{}); }
    void ProcessChildrenOcclusion(Vector2 unused);
    template <typename T>
    T* CreateOcclusionItemPlaceholder(const std::string& itemName, float defaultWidth, float defaultHeight);

    // ---- pointer handlers -------------------------------------------------------
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    void OnScroll(Engine::PointerEventData& e) override;

    // ---- canvas and layout ------------------------------------------------------
    void Rebuild(Engine::CanvasUpdate executing) override;
    Engine::Transform* transform() override { return GetTransform(); }
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return -1.0f; }
    float preferredWidth() const override { return -1.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return -1.0f; }
    float preferredHeight() const override { return -1.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return -1; }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    bool IsActive() const override;
    void SetDirty();
    void SetDirtyCaching();

    // For tests and tools: the content and view boxes in the view's space.
    const Engine::Bounds& contentBounds() const { return m_ContentBounds; }
    const Engine::Bounds& viewBounds() const { return m_ViewBounds; }
    bool hScrollingNeeded() const;
    bool vScrollingNeeded() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void EnsureLayoutHasRebuilt();

private:
    Engine::Bounds GetBounds();
    static void AdjustBounds(const Engine::Bounds& viewBounds, Vector2 contentPivot, Engine::Bounds& content);
    void UpdatePrevData();
    void UpdateScrollbars(Vector2 offset);
    void UpdateScrollbarVisibility();
    static void UpdateOneScrollbarVisibility(bool needed, bool axisEnabled, ScrollbarVisibility mode,
                                             Engine::Scrollbar* bar);
    void UpdateCachedData();
    void UpdateScrollbarLayout();
    void TakeLayoutBoxes();
    void SubscribeOcclusion(bool on);
    // Puts the target's origin on the view's origin and takes out any gap at the ends.
    void ScrollToTargetPosition(Engine::Transform& target, bool removeOverstretch);

    Engine::Ref<Engine::RectTransform> m_Viewport;
    Engine::Ref<Engine::Scrollbar> m_HorizontalScrollbar;
    Engine::Ref<Engine::Scrollbar> m_VerticalScrollbar;
    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float m_HorizontalScrollbarSpacing = 0.0f;
    float m_VerticalScrollbarSpacing = 0.0f;
    bool _autohideInvisibleChildren = false;

    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    Engine::Ref<Engine::RectTransform> m_ViewRect;
    Engine::Bounds m_ContentBounds;
    Engine::Bounds m_ViewBounds;
    Vector2 m_Velocity;
    Vector2 m_MouseScrollVelocity;
    float m_ScrollVelocityDecelerationRateX = 0.0f;
    float m_ScrollVelocityDecelerationRateY = 0.0f;
    int _dragPointerId = -1;
    bool m_Dragging = false;
    bool m_Scrolling = false;
    bool _smoothScrollTo = false;
    Vector2 _smoothScrollPosFrom;
    Vector2 _smoothScrollTargetPos;
    float _smoothScrollFinishTime = 0.0f;
    float _smoothScrollDuration = 0.0f;
    Vector2 m_PrevPosition;
    Engine::Bounds m_PrevContentBounds;
    Engine::Bounds m_PrevViewBounds;
    bool m_HasRebuiltLayout = false;
    bool _occlusionSubscribed = false;

    Engine::Ref<Engine::RectTransform> m_HorizontalScrollbarRect;
    Engine::Ref<Engine::RectTransform> m_VerticalScrollbarRect;
    bool m_HSliderExpand = false;
    bool m_VSliderExpand = false;
    float m_HSliderHeight = 0.0f;
    float m_VSliderWidth = 0.0f;
    Engine::DrivenRectTransformTracker m_Tracker;
    std::array<Engine::Vector3, 4> m_Corners{};
};

template <typename T>
T* ScrollRectEx::CreateOcclusionItemPlaceholder(const std::string& itemName, float defaultWidth, float defaultHeight) {
    Engine::RectTransform* parent = m_Content.Get();
    Engine::SceneObject* o = Engine::SceneObject::Create(itemName, parent, true, true);
    T* component = o->AddComponent<T>();
    Engine::RectTransform* rt = o->GetRectTransform();
    rt->SetLocalScale(Engine::Vector3::One());
    rt->SetLocalPosition(Engine::Vector3::Zero());
    rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, defaultWidth);
    rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, defaultHeight);
    return component;
}

}  // namespace Framework::UI
