#pragma once
// What the snapping carousel works with: the carousel as items and plugins
// see it (IScrollSnap), the item contract and its plain implementation, the
// plugin base with the scaling plugin, and the pagination bullet.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"

namespace Framework::UI {

enum class SnapDirection : int { Horizontal = 0, Vertical = 1 };

class IScrollSnapItem;

class IScrollSnap {
public:
    virtual ~IScrollSnap() = default;
    virtual SnapDirection Direction() const = 0;
    virtual bool Loop() const = 0;
    virtual float ItemsPadding() const = 0;
    virtual float ItemSize() const = 0;
    virtual const std::vector<IScrollSnapItem*>& GetItems() const = 0;
    virtual const std::vector<IScrollSnapItem*>& GetEnabledItems() const = 0;
    virtual IScrollSnapItem* GetItemAt(int index) const = 0;
    virtual Engine::RectTransform* RemoveItem(int index, bool destroyItem) = 0;
    virtual int ItemsCount() const = 0;
    virtual int CurrentItemIndex() const = 0;
    virtual void SetCurrentItemIndex(int index) = 0;
    virtual void SetDirty(bool dirty) = 0;
    virtual float ScrollPos() const = 0;
    virtual bool ActivateItemOnClick() const = 0;
    virtual void OnItemClick(IScrollSnapItem* item) = 0;
    virtual void ForceReLayout() = 0;
    virtual void InvalidateAfterItemsChanged(bool tryKeepActiveItem) = 0;
    virtual void SwitchItemSmooth(IScrollSnapItem* item) = 0;
    virtual void SwitchItemSmooth(int index) = 0;
    virtual void SwitchToNextSmooth() = 0;
    virtual void SwitchToPreviousSmooth() = 0;
};

class IScrollSnapItem {
public:
    virtual ~IScrollSnapItem() = default;
    virtual IScrollSnap* Owner() const = 0;
    virtual void SetOwner(IScrollSnap* owner) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual void SetRectTransform(Engine::RectTransform* rect) = 0;
    virtual Engine::SceneObject* SceneObject() const = 0;
    virtual void SetSceneObject(Engine::SceneObject* object) = 0;
    // Along the carousel axis, in the content's space.
    virtual float Position() const = 0;
    virtual void SetPosition(float position) = 0;
    // 0 at the view's left (or lower) edge, 1 at the other, 0.5 centred.
    virtual float ViewPositionFactor() const = 0;
    virtual void SetViewPositionFactor(float factor) = 0;
    virtual bool LoopWrapped() const = 0;
    virtual void SetLoopWrapped(bool wrapped) = 0;
    virtual void Initialize() = 0;
    virtual void BecameVisible() = 0;
    virtual void BecameHidden() = 0;
    virtual void BecameActive() = 0;
    virtual void BecameInactive() = 0;
    virtual void PostUpdate() = 0;
};

// The plain item: auto-properties and hooks that do nothing, to override.
class ScrollSnapItemSimple : public IScrollSnapItem {
public:
    IScrollSnap* Owner() const override { return _owner; }
    void SetOwner(IScrollSnap* owner) override { _owner = owner; }
    bool Visible() const override { return _visible; }
    void SetVisible(bool visible) override { _visible = visible; }
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    Engine::RectTransform* RectTransform() const override { return _rect.Get(); }
    void SetRectTransform(Engine::RectTransform* rect) override { _rect = rect; }
    Engine::SceneObject* SceneObject() const override { return _object.Get(); }
    void SetSceneObject(Engine::SceneObject* object) override { _object = object; }
    float Position() const override { return _position; }
    void SetPosition(float position) override { _position = position; }
    float ViewPositionFactor() const override { return _viewPositionFactor; }
    void SetViewPositionFactor(float factor) override { _viewPositionFactor = factor; }
    bool LoopWrapped() const override { return _loopWrapped; }
    void SetLoopWrapped(bool wrapped) override { _loopWrapped = wrapped; }

    // Enabled; with the owner's click-to-snap on, the item's object gets a
    // pass-through trigger whose click snaps the carousel to this item.
    void Initialize() override;
    void BecameVisible() override {}
    void BecameHidden() override {}
    void BecameActive() override {}
    void BecameInactive() override {}
    // BecameVisible or BecameHidden when Visible changed since the last call.
    void PostUpdate() override;

    void SwitchItem(Engine::BaseEventData& eventData);

private:
    IScrollSnap* _owner = nullptr;
    bool _visible = false;
    bool _enabled = true;
    bool _prevVisible = false;
    Engine::Ref<Engine::RectTransform> _rect;
    Engine::Ref<Engine::SceneObject> _object;
    float _position = 0.0f;
    float _viewPositionFactor = 0.0f;
    bool _loopWrapped = false;
};

// A step run over the items after each full relayout, in Order.
class ScrollSnapPluginBase : public Engine::Behaviour {
    SA_TYPE(ScrollSnapPluginBase, "Framework.UI.ScrollSnapPluginBase", Engine::Behaviour)

public:
    // The scroll view rect's local rect, set before each run.
    Engine::Rect parentScrollSnapRect;
    IScrollSnap* parentScrollSnap = nullptr;

    virtual bool ProcessInvisible() const { return false; }
    virtual float Order() const { return 0.0f; }
    virtual void Pre() {}
    virtual void Apply(int itemIndex, IScrollSnapItem* item) = 0;
    virtual void Post() {}

    void SetScrollDirty() {
        if (parentScrollSnap != nullptr) parentScrollSnap->SetDirty(true);
    }

protected:
    ScrollSnapPluginBase() = default;
    ScrollSnapPluginBase(const ScrollSnapPluginBase& other) : Behaviour(other) {}
};

// Scales each item by a curve of its place across the view: full size near
// the centre, smaller towards the edges.
class ScrollSnapScalePlugin : public ScrollSnapPluginBase {
    SA_COMPONENT(ScrollSnapScalePlugin, "Framework.UI.ScrollSnapScalePlugin", ScrollSnapPluginBase)

public:
    ScrollSnapScalePlugin();
    ScrollSnapScalePlugin(const ScrollSnapScalePlugin&) = default;

    // Ping-pong beyond its keys, so symmetric about 0.5.
    static Engine::AnimationCurve DefaultCurve();

    Engine::AnimationCurve scaleCurve;
    void Apply(int itemIndex, IScrollSnapItem* item) override;
};

// One pagination bullet: its normal look, or its toggled look for the current item.
class ScrollSnapPaginationToggle : public Engine::Behaviour {
    SA_COMPONENT(ScrollSnapPaginationToggle, "Framework.UI.ScrollSnapPaginationToggle", Engine::Behaviour)

public:
    ScrollSnapPaginationToggle() = default;
    ScrollSnapPaginationToggle(const ScrollSnapPaginationToggle&) = default;

    Engine::Ref<Engine::Image> normalImage;
    Engine::Ref<Engine::Image> toggledImage;

    float GetSize(SnapDirection direction) const;
    // The name the menus were written against.
    void Toogle(bool active);
};

}  // namespace Framework::UI
