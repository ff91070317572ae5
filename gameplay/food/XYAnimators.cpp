/*
 * Turns template settings into moving 2D values in two stages. Randomize draws concrete numbers
 * from the setting ranges into the underscored fields; for the sine it also converts degrees to
 * radians and periods to frequencies. Sample then works from those numbers, the mode flags and the
 * time, and changes nothing. Clone and CopyTo carry only the settings, which is why CloneInto
 * finishes with Randomize. Sampling before a draw uses the field defaults or the previous draw's
 * numbers.
 */
#include "gameplay/food/XYAnimators.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/Mathf.h"
#include "framework/utils/RandomHelper.h"

namespace Animators {

using Framework::Utils::RandomHelper;

namespace {

float RandomSign() { return RandomHelper::Float(1.0f) > 0.5f ? 1.0f : -1.0f; }

// A period of 0 or less (or not a number) would give an infinite frequency
// and NaN samples; such an axis stands still instead.
float FrequencyOf(float period) { return period > 0.0f ? Engine::Mathf::TwoPI / period : 0.0f; }

}  // namespace

// --- SinAnimator ---------------------------------------------------------------------

IXYAnimator* SinAnimator::Randomize() {
    _amplitude.x = amplitude.GetRandom();
    _amplitude.y = twoDimensionalAmplitude ? amplitude.GetRandom() : _amplitude.x;
    switch (direction) {
        case Direction::Forward: _direction = 1.0f; break;
        case Direction::Backward: _direction = -1.0f; break;
        default: _direction = RandomSign(); break;
    }
    _phase.x = phase.GetRandom() * Engine::Mathf::Deg2Rad;
    _phase.y = twoDimensionalPhase ? phase.GetRandom() * Engine::Mathf::Deg2Rad : _phase.x;
    _yPhaseShift = phaseShiftY.GetRandom() * Engine::Mathf::Deg2Rad;
    const float px = periodTime.GetRandom();
    const float py = periodTime.GetRandom();
    ApplyPeriods(px, py);
    if (vibrationAxisMode) {
        const float a = vibrationAxisAngle.GetRandom() * Engine::Mathf::Deg2Rad;
        _vibrationAxis = {std::cos(a), std::sin(a)};
    }
    return this;
}

// Needs _amplitude set first, because constant speed stretches each period by the amplitude of its
// axis, so the peak speed along x no longer depends on the amplitude. Amplitude 2 with a period of
// 1 s gives 2 s, a frequency of about 3.14. An amplitude of 0 makes the period 0 and the axis
// stands still.
void SinAnimator::ApplyPeriods(float periodX, float periodY) {
    if (constantSpeed) {
        periodX *= _amplitude.x;
        periodY *= _amplitude.y;
    }
    _frequency.x = FrequencyOf(periodX);
    // With a shared period y takes x's final frequency, already stretched by x's amplitude.
    _frequency.y = twoDimensionalPeriod ? FrequencyOf(periodY) : _frequency.x;
}

void SinAnimator::SetAtEnds(bool maximum) {
    auto end = [maximum](const Framework::RangedFloat& r) { return maximum ? r.Max() : r.Min(); };
    _amplitude = {end(amplitude), end(amplitude)};
    _direction = direction == Direction::Backward ? -1.0f : 1.0f;
    _phase.x = end(phase) * Engine::Mathf::Deg2Rad;
    _phase.y = _phase.x;
    _yPhaseShift = end(phaseShiftY) * Engine::Mathf::Deg2Rad;
    const float p = end(periodTime);
    ApplyPeriods(p, p);
    if (vibrationAxisMode) {
        const float a = end(vibrationAxisAngle) * Engine::Mathf::Deg2Rad;
        _vibrationAxis = {std::cos(a), std::sin(a)};
    }
}

void SinAnimator::SetMinimumValues() { SetAtEnds(false); }
void SinAnimator::SetMaximumValues() { SetAtEnds(true); }

Engine::Vector2 SinAnimator::Sample(float time) const {
    float x = std::sin(_frequency.x * time * _direction + _phase.x);
    float y = std::sin(_frequency.y * time * _direction + _phase.y + _yPhaseShift);
    // Maps -1..1 onto 0..1 before scaling, so a sine of -1 gives 0 and the peak stays at the
    // amplitude.
    if (onlyPositiveValues) {
        x = x * 0.5f + 0.5f;
        y = y * 0.5f + 0.5f;
    }
    x *= _amplitude.x;
    y *= _amplitude.y;
    if (vibrationAxisMode) {
        // The absolute values keep an axis that points left or down from turning a positive sample
        // negative: at 180 degrees the cosine is -1 but weighs x as 1.
        const float ax = onlyPositiveValues ? std::fabs(_vibrationAxis.x) : _vibrationAxis.x;
        const float ay = onlyPositiveValues ? std::fabs(_vibrationAxis.y) : _vibrationAxis.y;
        return {x * ax, y * ay};
    }
    return {x, y};
}

// Lists each setting by hand: a new setting must be added here too, or clones and reused animators
// would run with the default or the old value.
void SinAnimator::CopySettings(SinAnimator& dst) const {
    dst.enabled = enabled;
    dst.direction = direction;
    dst.twoDimensionalPeriod = twoDimensionalPeriod;
    dst.constantSpeed = constantSpeed;
    dst.onlyPositiveValues = onlyPositiveValues;
    dst.twoDimensionalAmplitude = twoDimensionalAmplitude;
    dst.twoDimensionalPhase = twoDimensionalPhase;
    dst.amplitude = amplitude;
    dst.phase = phase;
    dst.phaseShiftY = phaseShiftY;
    dst.periodTime = periodTime;
    dst.vibrationAxisMode = vibrationAxisMode;
    dst.vibrationAxisAngle = vibrationAxisAngle;
}

std::unique_ptr<IXYAnimator> SinAnimator::Clone() const {
    auto copy = std::make_unique<SinAnimator>();
    CopySettings(*copy);
    return copy;
}

void SinAnimator::CopyTo(IXYAnimator& dst) const {
    if (auto* sin = dynamic_cast<SinAnimator*>(&dst)) CopySettings(*sin);
}

// --- LinearAnimator ------------------------------------------------------------------

IXYAnimator* LinearAnimator::Randomize() {
    _startValue = startValue.GetRandom();
    _changeSpeed = changeSpeed.GetRandom();
    if (direction > 0.0f) {
        _direction = 1.0f;
    } else if (direction < 0.0f) {
        _direction = -1.0f;
    } else {
        // The sign goes to the drawn field and the setting stays 0, so a later draw can pick the
        // other way.
        _direction = RandomSign();
    }
    return this;
}

Engine::Vector2 LinearAnimator::Sample(float time) const {
    const float v = _startValue + _changeSpeed * time * _direction;
    return {v, v};
}

std::unique_ptr<IXYAnimator> LinearAnimator::Clone() const {
    auto copy = std::make_unique<LinearAnimator>();
    CopyTo(*copy);
    return copy;
}

void LinearAnimator::CopyTo(IXYAnimator& dst) const {
    auto* lin = dynamic_cast<LinearAnimator*>(&dst);
    if (lin == nullptr) return;
    lin->enabled = enabled;
    lin->startValue = startValue;
    lin->changeSpeed = changeSpeed;
    lin->direction = direction;
}

SA_JSON_POLYMORPHIC(SinAnimator);
SA_JSON_POLYMORPHIC(LinearAnimator);

// --- helpers -------------------------------------------------------------------------

IXYAnimator* CloneInto(const IXYAnimator* templateAnimator, std::unique_ptr<IXYAnimator>& storage) {
    if (templateAnimator == nullptr) return nullptr;
    // typeid matches the exact class, where a cast would also accept a derived one. On a match
    // CopyTo leaves the old drawn values in place until the Randomize below.
    if (storage && typeid(*storage) == typeid(*templateAnimator)) {
        templateAnimator->CopyTo(*storage);
    } else {
        // Replacing the stored animator destroys it, so pointers returned for it earlier are dead
        // from here on.
        storage = templateAnimator->Clone();
    }
    return storage->Randomize();
}

}  // namespace Animators
