/*
 * Turns clicks on a carousel item into calls to its owner, reports changes of visibility, scales
 * items by their place in the view and switches a bullet's look. Owner and object must be set
 * before Initialize, which otherwise leaves the item without a click trigger. A click then runs
 * through the trigger to SwitchItem and on to the owner's OnItemClick, so the item does no
 * scrolling itself.
 */
#include "ui/ScrollSnapItems.h"

#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/controls/PreventBlockingUIRaycasts.h"

namespace Framework::UI {

void ScrollSnapItemSimple::Initialize() {
    _enabled = true;
    if (_owner == nullptr || !_owner->ActivateItemOnClick()) return;
    Engine::SceneObject* o = _object.Get();
    if (o == nullptr) return;
    auto* trigger = o->GetOrAddComponent<Framework::Input::PreventBlockingUIRaycasts>();
    trigger->triggers.emplace_back();
    Engine::EventTrigger::Entry& entry = trigger->triggers.back();
    entry.eventID = Engine::EventKind::PointerClick;
    // Held weakly through the object: the trigger dies with the item's object.
    entry.callback.Add(Engine::Delegate::Of(o, [this](Engine::BaseEventData& e) { SwitchItem(e); }));
}

void ScrollSnapItemSimple::SwitchItem(Engine::BaseEventData& /*eventData*/) {
    if (_owner != nullptr) _owner->OnItemClick(this);
}

void ScrollSnapItemSimple::PostUpdate() {
    // Only the state at each call counts: an item shown and hidden again between two calls gets
    // neither hook.
    if (_visible && !_prevVisible) BecameVisible();
    if (!_visible && _prevVisible) BecameHidden();
    _prevVisible = _visible;
}

ScrollSnapScalePlugin::ScrollSnapScalePlugin() : scaleCurve(DefaultCurve()) {}

Engine::AnimationCurve ScrollSnapScalePlugin::DefaultCurve() {
    return Engine::AnimationCurve::CreatePingPong({
        Engine::Keyframe(-1.0f, 0.6f, 0.02f, 0.02f, 0.0f, 0.1f),
        Engine::Keyframe(0.4f, 1.0f, 0.0f, 0.0f, 0.33f, 0.31f),
        Engine::Keyframe(0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f),
    });
}

void ScrollSnapScalePlugin::Apply(int /*itemIndex*/, IScrollSnapItem* item) {
    Engine::RectTransform* rect = item != nullptr ? item->RectTransform() : nullptr;
    if (rect == nullptr) return;
    // A centred item has factor 0.5 and with the default curve gets scale 1, in x and y alike.
    const float x = scaleCurve.Evaluate(item->ViewPositionFactor());
    rect->SetLocalScale(Engine::Vector3(x, x, 0.0f));
}

float ScrollSnapPaginationToggle::GetSize(SnapDirection direction) const {
    const Engine::Image* image = normalImage.Get();
    const Engine::RectTransform* rect = image != nullptr ? image->GetSceneObject()->GetRectTransform() : nullptr;
    if (rect == nullptr) return 0.0f;
    const Engine::Rect r = rect->GetRect();
    return direction == SnapDirection::Horizontal ? r.width : r.height;
}

void ScrollSnapPaginationToggle::Toogle(bool active) {
    if (Engine::Image* n = normalImage.Get()) n->GetSceneObject()->SetActive(!active);
    // The images are tested one by one, so a bullet with just one of them still switches it.
    if (Engine::Image* t = toggledImage.Get()) t->GetSceneObject()->SetActive(active);
}

}  // namespace Framework::UI
