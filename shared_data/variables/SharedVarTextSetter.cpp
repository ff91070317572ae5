/*
 * Shows an int variable plus an optional addend, either at once or as a count-up. Awake builds one
 * reusable tween that drives _progress to 1, and its updates recompute the number between start
 * and final value. Value changes restart that tween, or write the final value directly when
 * _lerpValue is off. The tween is made only if _lerpValue is set and the variable resolves when
 * Awake runs, so the setter is configured before its object is activated.
 */
#include "shared_data/variables/SharedVarTextSetter.h"

#include <cstdint>
#include <limits>

#include "engine/anim/TweenManager.h"
#include "engine/core/Mathf.h"
#include "framework/utils/SceneHelper.h"

namespace SharedDataSystem {

namespace {

int ClampToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

// _tween is left out because its callbacks capture the source object. A new setting has to be
// added to this list by hand.
TextSetterSharedVarInt::TextSetterSharedVarInt(const TextSetterSharedVarInt& other)
    : GenericSharedVarTextSetter<int>(other),
      _addToFinalValue(other._addToFinalValue),
      _lerpValue(other._lerpValue),
      _delay(other._delay),
      _fromValue(other._fromValue),
      _lerpDuration(other._lerpDuration),
      _ease(other._ease),
      _interpolatedValue(other._interpolatedValue),
      _progress(other._progress) {}

int TextSetterSharedVarInt::GetFinalValue() {
    // Widened to 64 bits before the addition: 2147483600 + 100 would overflow an int, but here it
    // is clamped to 2147483647.
    const std::int64_t value = _value.GetValue<int>();
    // The sum saturates instead of wrapping past the int range.
    return ClampToInt(value + (_addToFinalValue.enabled ? _addToFinalValue.value : 0));
}

void TextSetterSharedVarInt::Awake() {
    GenericSharedVarTextSetter<int>::Awake();
    // GetValue throws on an unresolved reference, so this returns before reading it.
    if (!_value.IsValidReference()) {
        Engine::Log::Error("Variable is null. SceneObject '" +
                           Framework::Utils::SceneHelper::GetSceneObjectPath(*GetSceneObject()) + "'");
        return;
    }
    if (!_lerpValue) return;
    _interpolatedValue = _value.GetValue<int>();
    // Without auto-kill off, a finished tween couldn't be restarted by the next change.
    _tween = Engine::TweenManager::Main()
                 .To<float>([this] { return _progress; }, [this](const float& p) { _progress = p; }, 1.0f,
                            _lerpDuration)
                 .SetDelay(_delay)
                 .SetEase(_ease)
                 .SetAutoKill(false)
                 .SetLink(GetSceneObject())
                 .OnUpdate([this] { UpdateCountUp(); });
}

void TextSetterSharedVarInt::OnDestroy() {
    // The tween's callbacks point at this component.
    _tween.Kill();
    _tween = {};
}

void TextSetterSharedVarInt::UpdateCountUp() {
    const std::int64_t start = _fromValue.enabled ? _fromValue.value : _value.GetValue<int>();
    const std::int64_t end = GetFinalValue();
    const double u = static_cast<double>(Engine::Mathf::Clamp01(_progress));
    // The 64-bit difference can't overflow, even between the int limits. From 0 to 20 at progress
    // 0.5 this gives 10.
    _interpolatedValue = Engine::Mathf::TruncToInt(static_cast<double>(start) + static_cast<double>(end - start) * u);
    SetText(_interpolatedValue);
}

void TextSetterSharedVarInt::OnValueChanged(int /*value*/) {
    if (_lerpValue) {
        if (_tween.IsActive()) _tween.Restart(true);
    } else {
        SetText(GetFinalValue());
    }
}

void TextSetterSharedVarInt::SetValueForce() {
    if (_lerpValue && _tween.IsActive()) _tween.Complete(true);
    _interpolatedValue = GetFinalValue();
    SetText(_interpolatedValue);
}

void TextSetterSharedVarInt::StartAnimate(int fromValue) {
    if (!_lerpValue) {
        SetText(GetFinalValue());
        return;
    }
    // The start is kept, so later changes also count up from it.
    _fromValue = Framework::ToggleInt(fromValue, true);
    _interpolatedValue = fromValue;
    SetText(fromValue);
    if (_tween.IsActive()) _tween.Restart(true);
}

void TextSetterSharedVarInt::Reset() {
    if (_value.IsValidReference()) {
        const int final = GetFinalValue();
        _fromValue = Framework::ToggleInt(final, true);
        _interpolatedValue = final;
        SetText(final);
    } else {
        SetText(_interpolatedValue);
    }
}

}  // namespace SharedDataSystem
