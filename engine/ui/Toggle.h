#pragma once
// An on/off switch: a left click or a submit flips it; its graphic (the
// checkmark) shows while on. In an enabled ToggleGroup at most one member is
// on: turning one on turns the others off, and unless the group allows
// switching off, the one that is on stays on when clicked.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    SA_COMPONENT(Toggle, "Engine.UI.Toggle", Selectable, IPointerClickHandler, ISubmitHandler)

public:
    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool isOn() const { return _isOn; }
    // Sets the value and raises onValueChanged when it changed.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    // The checkmark: shown (tint alpha 1) while on, hidden (0) while off.
    Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect();

    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    bool _isOn = false;
};

class ToggleGroup : public Behaviour {
    SA_COMPONENT(ToggleGroup, "Engine.UI.ToggleGroup", Behaviour)

public:
    ToggleGroup() = default;
    // A copy starts without members: toggles join when they are enabled.
    ToggleGroup(const ToggleGroup& other) : Behaviour(other), _allowSwitchOff(other._allowSwitchOff) {}

    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow);

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other member off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    // The members that are on and active, in joining order.
    void ActiveToggles(std::vector<Toggle*>& out) const;
    Toggle* GetFirstActiveToggle() const;
    // Ignores allowSwitchOff for the moment of the call.
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switching off, one member must be on: the first one when none
    // is; when several are, the first stays on.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    friend class Toggle;
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine
