/*
 * Evaluates ranged numbers as bounds, interpolations, range tests and random draws. When
 * singleValue is set, the first value alone counts, even if a different second one is stored. The
 * ends may be stored in either order: the bounds sort them, while interpolation runs from first to
 * second.
 */
#include "framework/utils/RangedValues.h"

#include "engine/core/Mathf.h"
#include "framework/math/GeomUtils.h"
#include "framework/utils/PseudoRandom.h"
#include "framework/utils/RandomHelper.h"

namespace Framework {

namespace Mathf = Engine::Mathf;
using Math::GeomUtils;
using Utils::RandomHelper;

namespace {
// The two ends count as one value when they are this close.
bool EndsMeet(float a, float b) { return Mathf::Abs(a - b) <= Mathf::Epsilon; }
}  // namespace

float RangedFloat::Min() const { return singleValue ? _firstValue : Mathf::Min(_firstValue, _secondValue); }

float RangedFloat::Max() const { return singleValue ? _firstValue : Mathf::Max(_firstValue, _secondValue); }

float RangedFloat::Range() const { return singleValue ? 0.0f : Mathf::Abs(_firstValue - _secondValue); }

float RangedFloat::Clamp(float value) const {
    if (singleValue) return _firstValue;
    return Mathf::Clamp(value, Min(), Max());
}

float RangedFloat::Lerp(float t) const {
    return singleValue ? _firstValue : _firstValue + (_secondValue - _firstValue) * t;
}

float RangedFloat::LerpAngle(float t) const {
    return singleValue ? _firstValue : GeomUtils::LerpAngle(_firstValue, _secondValue, t);
}

// Inverse of Lerp: it keeps the direction and does not clamp. From 10 to 4, the value 4 gives -6 /
// -6 = 1, and 1 gives 1.5. Ends that meet return 0, which avoids a division by zero.
float RangedFloat::RemapTo01(float value) const {
    if (singleValue || EndsMeet(_firstValue, _secondValue)) return 0.0f;
    return (value - _firstValue) / (_secondValue - _firstValue);
}

// Measures from the lower end whatever the stored order: with ends 10 and 4, the value 4 gives 0
// here.
float RangedFloat::RemapTo01FromMinMax(float value) const {
    const float lo = Min();
    const float hi = Max();
    if (singleValue || hi - lo <= Mathf::Epsilon) return 0.0f;
    return (value - lo) / (hi - lo);
}

bool RangedFloat::IsValueInRange(float value) const {
    if (singleValue || EndsMeet(_firstValue, _secondValue)) return Mathf::Approximately(value, _firstValue);
    return Min() <= value && value <= Max();
}

bool RangedFloat::IsValueInRangeExceptBounds(float value) const {
    // Strict bounds would reject everything once the ends coincide, hence the approximate match.
    if (singleValue || EndsMeet(_firstValue, _secondValue)) return Mathf::Approximately(value, _firstValue);
    return Min() < value && value < Max();
}

float RangedFloat::GetRandom() const {
    return singleValue ? _firstValue : RandomHelper::RangeFull(_firstValue, _secondValue);
}

float RangedFloat::GetRandom(Utils::PseudoRandom& r) const {
    // A single value takes no draw, so r does not advance.
    return singleValue ? _firstValue : r.RangeFull(_firstValue, _secondValue);
}

// From 2 to 5, the result 5 needs a draw of exactly 5.
int RangedFloat::GetRandomInt() const { return Mathf::TruncToInt(GetRandom()); }

float RangedFloat::GetRandomAngle() const {
    return singleValue ? _firstValue : GeomUtils::LerpAngle(_firstValue, _secondValue, RandomHelper::FloatFull(1.0f));
}

// Large values can round in the float result: 16777217 becomes 16777216.
float RangedInt::Min() const {
    return static_cast<float>(singleValue ? minValue : (minValue < maxValue ? minValue : maxValue));
}

float RangedInt::Max() const {
    return static_cast<float>(singleValue ? minValue : (minValue < maxValue ? maxValue : minValue));
}

int RangedInt::GetRandom() const { return singleValue ? minValue : RandomHelper::RangeFull(minValue, maxValue); }

int RangedInt::GetRandom(Utils::PseudoRandom& r) const {
    return singleValue ? minValue : r.RangeFull(minValue, maxValue);
}

}  // namespace Framework
