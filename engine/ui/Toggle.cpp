/*
 * Implements an on/off control and the group that keeps its members exclusive. A toggle registers
 * with its group while active; switching it on makes the group switch the others off, and
 * switching it off can be refused if the group needs one to stay on. Clicks and submits both go
 * through InternalToggle, which checks that the toggle may be used. The two classes work on each
 * other's private state, so changes to the rules have to be made in both.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace Engine {

// ---- Toggle ---------------------------------------------------------------------

Toggle::Toggle(const Toggle& other)
    : Selectable(other),
      IPointerClickHandler(other),
      ISubmitHandler(other),
      _group(other._group),
      _graphic(other._graphic),
      _isOn(other._isOn) {}

Toggle::~Toggle() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
}

ToggleGroup* Toggle::group() const { return _group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group first, so the toggle is not listed in two groups.
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    _group = Ref<ToggleGroup>(group);
    // An inactive toggle only stores the group; OnEnable registers it later.
    if (group != nullptr && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (_isOn) group->NotifyToggleOn(this);
    }
}

Graphic* Toggle::graphic() const { return _graphic.Get(); }

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = Ref<Graphic>(graphic);
    PlayEffect();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) {
        g->RegisterToggle(this);
        // Registered before this call, and silent: enabling a toggle that is already on clears the
        // others without invoking their callbacks.
        if (_isOn) g->NotifyToggleOn(this, false);
        g->EnsureValidState();
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback) {
    if (value == _isOn) return;
    ToggleGroup* g = _group.Get();
    // The group's rules apply only while both the group and this toggle are active; otherwise the
    // value changes freely.
    const bool grouped = g != nullptr && g->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (grouped && !value && !g->allowSwitchOff()) {
        // The last one on stays on.
        bool another = false;
        for (const auto& r : g->_toggles) {
            const Toggle* t = r.Get();
            another = another || (t != nullptr && t != this && t->_isOn && t->IsActiveAndEnabled());
        }
        if (!another) return;
    }
    // Set before notifying the group, so callbacks of the toggles being switched off already see
    // this one as on. Its own callback comes last.
    _isOn = value;
    if (grouped && value) g->NotifyToggleOn(this, sendCallback);
    PlayEffect();
    if (sendCallback) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect() {
    if (Graphic* g = _graphic.Get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f);
}

void Toggle::InternalToggle() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

// ---- ToggleGroup ----------------------------------------------------------------

void ToggleGroup::SetAllowSwitchOff(bool allow) {
    _allowSwitchOff = allow;
    EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle == nullptr) return;
    for (const auto& t : _toggles) {
        if (t.Get() == toggle) return;
    }
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also drops references whose toggle no longer exists.
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(),
                                  [toggle](const Ref<Toggle>& t) { return t.Get() == toggle || !t; }),
                   _toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Loops by index and rereads the size, since a callback may add or remove toggles and
    // invalidate iterators.
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* t = _toggles[i].Get();
        if (t == nullptr || t == toggle || !t->_isOn) continue;
        // Written directly rather than through Set, so the rule that keeps the last toggle on
        // cannot refuse it.
        t->_isOn = false;
        t->PlayEffect();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    // Counts inactive toggles that are on as well, unlike the two lookups below.
    for (const auto& r : _toggles) {
        if (const Toggle* t = r.Get(); t != nullptr && t->isOn()) return true;
    }
    return false;
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
    out.clear();
    for (const auto& r : _toggles) {
        if (Toggle* t = r.Get(); t != nullptr && t->isOn() && t->IsActiveAndEnabled()) out.push_back(t);
    }
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const auto& r : _toggles) {
        if (Toggle* t = r.Get(); t != nullptr && t->isOn() && t->IsActiveAndEnabled()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = _allowSwitchOff;
    // Lifted for the loop, as Set would otherwise refuse to switch off the last toggle; the old
    // setting is put back afterwards.
    _allowSwitchOff = true;
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        if (Toggle* t = _toggles[i].Get()) t->Set(false, sendCallback);
    }
    _allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (!_allowSwitchOff && !AnyTogglesOn()) {
        for (const auto& r : _toggles) {
            if (Toggle* t = r.Get(); t != nullptr && t->IsActiveAndEnabled()) {
                t->SetIsOn(true);
                // Leaves at once, so the iterator is not used again after the change, which may
                // run callbacks.
                break;
            }
        }
    }
    // If several active toggles are on, the one registered first stays: with B and C on in that
    // order, C goes off.
    if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(first);
}

}  // namespace Engine
