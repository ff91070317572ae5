#pragma once
// The scroll position as a bar: a value from 0 to 1 and a handle size (the
// visible fraction). Only what scroll views use: the value and size they
// write, and the value-changed event they listen to (fired on a change of
// the value, never on a write of the same value, so the two cannot ping-pong).
#include "engine/core/Event.h"
#include "engine/ui/UIBehaviour.h"

namespace Framework::UI {

class Scrollbar : public Engine::UIBehaviour {
    SA_COMPONENT(Scrollbar, "Framework.UI.Scrollbar", Engine::UIBehaviour)

public:
    Scrollbar() = default;
    Scrollbar(const Scrollbar&) = default;

    float value() const { return _value; }
    // Clamped to 0..1; fires onValueChanged when the value changes.
    void SetValue(float v);
    float size() const { return _size; }
    // The same without the event: what a scroll view writes, so that its own
    // overshoot (a position past 1) does not come back as a jump to the edge.
    void SetValueWithoutNotify(float v);
    // Clamped to 0..1.
    void SetSize(float s);

    Engine::Event<float> onValueChanged;

private:
    float _value = 0.0f;
    float _size = 0.2f;
};

}  // namespace Framework::UI
