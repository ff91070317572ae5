#pragma once
// The snapping carousel: a row (or column) of equal items inside the
// ScrollRectEx on the same object that always comes to rest with one item
// centred. The scroll view moves the content while the player drags; on
// release the carousel picks the resting item from the fling's travel under
// the scroll view's deceleration and eases there. It keeps the current item
// and announces it, can loop endlessly by borrowing items from the other end,
// shows only a window of items around the current one, can squeeze items
// towards the view's edges along a curve, runs plugins over the items, and
// drives pagination bullets and next and previous buttons.
//
// Geometry, with s the item size, p the padding and n the enabled items:
// L = n(s + p) − p, and item i is centred at scroll position
// P(i) = (L − s) / 2 − (s + p) · i.
//
// The per-frame work runs in LateUpdate, ordered before the scroll view's, so
// that it sees this frame's pointer events (dispatched after Update) and
// stops the scroll view's own motion before that moves the content.
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "ui/ScrollRectEx.h"
#include "ui/ScrollSnapItems.h"

namespace Framework::UI {

// Everything of the carousel that does not depend on the item type.
class ScrollSnapBase : public Engine::UIBehaviour,
                       public IScrollSnap,
                       public Engine::IInitializePotentialDragHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IScrollHandler {
    SA_TYPE(ScrollSnapBase, "Framework.UI.ScrollSnapBase", Engine::UIBehaviour, Engine::IInitializePotentialDragHandler,
            Engine::IBeginDragHandler, Engine::IDragHandler, Engine::IEndDragHandler, Engine::IPointerUpHandler,
            Engine::IScrollHandler)

public:
    // Before the scroll view's LateUpdate.
    static constexpr int ExecutionOrder = -10;
    static constexpr float MAX_SCROLL_VELOCITY = 5000.0f;

    // ---- settings ----------------------------------------------------------------
    SnapDirection _direction = SnapDirection::Horizontal;
    bool automaticallySearchItemsInAwake = true;
    float _scrollSpeedFactor = 1.0f;
    float _mouseWheelScrollSensitivity = 100.0f;
    bool _loop = false;
    float _earlierItemsWrapFactor = 0.0f;
    bool fitItemsToView = false;
    Engine::AnimationCurve positionCurve;
    Engine::Ref<Engine::RectTransform> paginationContainer;
    Engine::Ref<ScrollSnapPaginationToggle> paginationToggleTemplate;
    float paginationTogglesPadding = 5.0f;
    bool paginationFastChangeToggles = false;
    bool paginationCustomTogglesLayout = true;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::Button> prevButton;
    bool _activateItemOnClick = false;
    float itemsPadding = 5.0f;
    bool minimumVisibleItems = true;
    int visibleItemsCount = 3;
    float itemSize = 0.0f;

    // ---- IScrollSnap --------------------------------------------------------------
    SnapDirection Direction() const override { return _direction; }
    bool Loop() const override { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float ItemsPadding() const override { return itemsPadding; }
    float ItemSize() const override { return itemSize; }
    const std::vector<IScrollSnapItem*>& GetItems() const override { return _itemViews; }
    const std::vector<IScrollSnapItem*>& GetEnabledItems() const override { return _filteredEnabledItems; }
    // Index into the enabled items; it must be valid.
    IScrollSnapItem* GetItemAt(int index) const override;
    // Index into all items; it must be valid.
    Engine::RectTransform* RemoveItem(int index, bool destroyItem) override;
    int ItemsCount() const override { return static_cast<int>(_filteredEnabledItems.size()); }
    int CurrentItemIndex() const override { return _currentItemIndex; }
    void SetCurrentItemIndex(int index) override { SwitchItemFastInternal(index); }
    void SetDirty(bool dirty) override { Dirty = dirty; }
    float ScrollPos() const override;
    void SetScrollPos(float pos);
    bool ActivateItemOnClick() const override { return _activateItemOnClick; }
    void SetActivateItemOnClick(bool v) { _activateItemOnClick = v; }
    void OnItemClick(IScrollSnapItem* item) override;
    void ForceReLayout() override;
    void InvalidateAfterItemsChanged(bool tryKeepActiveItem) override;
    void SwitchItemSmooth(IScrollSnapItem* item) override;
    void SwitchItemSmooth(int index) override;
    void SwitchToNextSmooth() override;
    void SwitchToPreviousSmooth() override;

    // ---- items --------------------------------------------------------------------
    void ScanAndAddChildrenItems(bool tryKeepActiveItem);
    IScrollSnapItem* SwitchItemFastInternal(int index);
    Engine::RectTransform* ContentRect() const { return _contentRect.Get(); }
    ScrollRectEx* scrollRect() const { return _scrollRect.Get(); }

    // ---- geometry, for tests and tools --------------------------------------------
    float GetItemPositionFromIndex(int index) const;
    int GetClosestItemIndex(float pos) const;
    float GetClosestItemPosition(float pos) const;
    float GetNextItemFactor() const;
    bool InternalLoop() const { return _internalLoop; }
    bool IsSnapping() const { return _lerp; }
    float LerpTarget() const { return _lerpTarget; }
    float LerpDuration() const { return _lerpDuration; }
    float LerpVelocity() const { return _lerpVelocity; }
    float TotalItemsSize() const { return _totalItemsSize; }

    // ---- pointer handlers ---------------------------------------------------------
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnScroll(Engine::PointerEventData& e) override;

    // ---- bullets ------------------------------------------------------------------
    void CreatePaginationToggle();
    void DeletePaginationToggle();
    void LayoutPagination();
    void ChangeBulletsInfo(int currentScreen);

    bool Dirty = false;

protected:
    ScrollSnapBase();
    ScrollSnapBase(const ScrollSnapBase& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnRectTransformDimensionsChange() override { Dirty = true; }

    // Makes the item object of the carousel's type.
    virtual std::unique_ptr<IScrollSnapItem> NewItem() const = 0;
    // Whether an item handed in from outside is of the carousel's type.
    virtual bool IsItemOfType(const IScrollSnapItem* item) const = 0;
    virtual void FireItemActivated(IScrollSnapItem* item, bool byUser) = 0;
    IScrollSnapItem* CreateItemFromInternal(Engine::RectTransform* rect);
    IScrollSnapItem* AddBehaviourItemInternal(std::unique_ptr<IScrollSnapItem> item);

    void EnsureCreated();
    void RebuildFilteredList();
    void RecalculateCurrentItem();
    void AlignItems();
    void LayoutItems();
    void ApplyPlugins();
    void RebuildItemsAll();
    void ReLayoutItems();
    void WrapContentHolderIfLoop();
    void StartLerpBasedOnVelocity();
    // exactItemPosition: the target is an item's own resting place (no end
    // padding added), so every loop wrap moves it by the full cycle L + p.
    void StartLerpTo(float target, bool exactItemPosition = false);

private:
    bool LoopInForce() const { return _loop && _internalLoop; }
    float Step() const { return ItemSize() + itemsPadding; }
    float ViewLength() const;
    void ResolveItemSize();

    std::vector<std::unique_ptr<IScrollSnapItem>> _items;
    std::vector<IScrollSnapItem*> _itemViews;
    std::vector<IScrollSnapItem*> _filteredEnabledItems;
    std::vector<Engine::Ref<ScrollSnapPluginBase>> _plugins;
    std::vector<Engine::Transform*> _scanScratch;
    Engine::Ref<ScrollRectEx> _scrollRect;
    Engine::Ref<Engine::RectTransform> _scrollRectTransform;
    Engine::Ref<Engine::RectTransform> _contentRect;
    float _totalItemsSize = 0.0f;
    float _lerpVelocity = 0.0f;
    int _lerpNumLoopedWraps = 0;
    float _lerpTarget = 0.0f;
    float _lerpDuration = 0.0f;
    bool _lerp = false;
    float _loopItemsOffsetCorrection = 0.0f;
    int _dragPointerId = -1;
    bool _dragging = false;
    int _prevCurrentItem = -2;
    int _currentItemIndex = -1;
    bool _activeItemChangedByUserInput = false;
    bool _internalLoop = false;
    bool _started = false;
    bool _created = false;
};

// The carousel over items of type T (an IScrollSnapItem made with no arguments).
template <typename T>
class ScrollSnapGeneric : public ScrollSnapBase {
    SA_TYPE(ScrollSnapGeneric, "Framework.UI.ScrollSnapGeneric", ScrollSnapBase)

public:
    // Fired when an item becomes the current one: (item, by the player).
    Engine::Event<T*, bool> onItemActivated;

    T* CreateItemFrom(Engine::RectTransform* rect) { return static_cast<T*>(CreateItemFromInternal(rect)); }
    // Adds an item made elsewhere; it must carry its RectTransform.
    T* AddBehaviourItem(std::unique_ptr<T> item) { return static_cast<T*>(AddBehaviourItemInternal(std::move(item))); }
    T* GetScrollItemAt(int index) const { return static_cast<T*>(GetItemAt(index)); }
    T* SwitchItemFast(int index) { return static_cast<T*>(SwitchItemFastInternal(index)); }
    // Every item in insertion order, and the enabled ones in the same order,
    // as their own type. Copies: adding or removing items leaves them as they were.
    std::vector<T*> GetItemsGeneric() const { return Typed(GetItems()); }
    std::vector<T*> GetEnabledItemsGeneric() const { return Typed(GetEnabledItems()); }

protected:
    ScrollSnapGeneric() = default;
    ScrollSnapGeneric(const ScrollSnapGeneric& other) : ScrollSnapBase(other) {}

    std::unique_ptr<IScrollSnapItem> NewItem() const override { return std::make_unique<T>(); }
    bool IsItemOfType(const IScrollSnapItem* item) const override { return dynamic_cast<const T*>(item) != nullptr; }
    void FireItemActivated(IScrollSnapItem* item, bool byUser) override {
        onItemActivated.Invoke(static_cast<T*>(item), byUser);
    }

private:
    static std::vector<T*> Typed(const std::vector<IScrollSnapItem*>& items) {
        std::vector<T*> typed;
        typed.reserve(items.size());
        for (IScrollSnapItem* item : items) typed.push_back(static_cast<T*>(item));
        return typed;
    }
};

// The carousel placed in scenes.
class ScrollSnap : public ScrollSnapGeneric<ScrollSnapItemSimple> {
    SA_COMPONENT(ScrollSnap, "Framework.UI.ScrollSnap", ScrollSnapGeneric<ScrollSnapItemSimple>)

public:
    ScrollSnap() = default;
    ScrollSnap(const ScrollSnap&) = default;
};

}  // namespace Framework::UI
