/*
 * Clamps each written value or size to 0..1; SetValue compares after clamping, so writing 1.5 at 1
 * fires no event.
 */
#include "ui/Scrollbar.h"

#include "engine/core/Mathf.h"

namespace Framework::UI {

void Scrollbar::SetValue(float v) {
    const float clamped = Engine::Mathf::Clamp01(v);
    if (clamped == _value) return;
    _value = clamped;
    onValueChanged.Invoke(_value);
}

void Scrollbar::SetValueWithoutNotify(float v) { _value = Engine::Mathf::Clamp01(v); }

void Scrollbar::SetSize(float s) { _size = Engine::Mathf::Clamp01(s); }

}  // namespace Framework::UI
