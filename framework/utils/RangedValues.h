#pragma once
// Tunable numbers of settings and components: one value or a range to draw
// or interpolate from (RangedFloat, RangedInt), and optional values with an
// enabled flag (the toggles). Readers decide what a disabled toggle means;
// the conversions never look at the flag.
#include "engine/core/Vector.h"

namespace Framework::Utils {
class PseudoRandom;
}

namespace Framework {

struct RangedFloat {
    // Zero-initialised: a range from 0 to 0.
    bool singleValue = false;
    float _firstValue = 0.0f;
    float _secondValue = 0.0f;

    RangedFloat() = default;
    RangedFloat(float singleValue_) : singleValue(true), _firstValue(singleValue_), _secondValue(singleValue_) {}  // NOLINT: implicit on purpose
    RangedFloat(float value, bool singleValue_) : singleValue(singleValue_), _firstValue(value), _secondValue(value) {}
    RangedFloat(float first, float second) : singleValue(false), _firstValue(first), _secondValue(second) {}

    // Keeps the single flag.
    void Set(float first, float second) {
        _firstValue = first;
        _secondValue = second;
    }
    bool IsRanged() const { return !singleValue; }
    float SingleValue() const { return _firstValue; }
    float FirstValue() const { return _firstValue; }
    float SecondValue() const { return _secondValue; }
    float Min() const;
    float Max() const;
    Engine::Vector2 MinMax() const { return {Min(), Max()}; }
    Engine::Vector2 FirstSecond() const { return {_firstValue, _secondValue}; }
    float Range() const;
    float Clamp(float value) const;
    // From first to second, t not clamped.
    float Lerp(float t) const;
    float LerpAngle(float t) const;
    float RemapTo01(float value) const;
    float RemapTo01FromMinMax(float value) const;
    // A range whose ends meet (or a single value) matches approximately.
    bool IsValueInRange(float value) const;
    bool IsValueInRangeExceptBounds(float value) const;
    // Both ends included.
    float GetRandom() const;
    float GetRandom(Utils::PseudoRandom& r) const;
    // GetRandom truncated towards zero.
    int GetRandomInt() const;
    float GetRandomAngle() const;

    friend RangedFloat operator*(const RangedFloat& r, float mult) {
        RangedFloat out(r._firstValue * mult, r._secondValue * mult);
        out.singleValue = r.singleValue;
        return out;
    }
};

struct RangedInt {
    bool singleValue = false;
    int minValue = 0;
    int maxValue = 0;  // no order is enforced despite the names

    RangedInt() = default;
    RangedInt(int singleValue_) : singleValue(true), minValue(singleValue_), maxValue(singleValue_) {}  // NOLINT: implicit on purpose
    RangedInt(int value, bool singleValue_) : singleValue(singleValue_), minValue(value), maxValue(value) {}
    RangedInt(int min, int max) : singleValue(false), minValue(min), maxValue(max) {}

    float Min() const;
    float Max() const;
    // Both ends included, each with about half the weight of an inner value.
    int GetRandom() const;
    int GetRandom(Utils::PseudoRandom& r) const;
};

struct ToggleFloat {
    bool enabled = false;
    float value = 0.0f;

    ToggleFloat() = default;
    ToggleFloat(float value_) : enabled(true), value(value_) {}  // NOLINT: implicit on purpose
    ToggleFloat(float value_, bool enabled_) : enabled(enabled_), value(value_) {}
    operator float() const { return value; }  // NOLINT: implicit on purpose
};

struct ToggleInt {
    bool enabled = false;
    int value = 0;

    ToggleInt() = default;
    ToggleInt(int value_) : enabled(true), value(value_) {}  // NOLINT: implicit on purpose
    ToggleInt(int value_, bool enabled_) : enabled(enabled_), value(value_) {}
    explicit ToggleInt(bool enabled_) : enabled(enabled_), value(0) {}
    operator int() const { return value; }  // NOLINT: implicit on purpose
};

struct ToggleVector2 {
    bool enabled = false;
    bool _isUniform = false;
    Engine::Vector2 _value;
    float _uniformValue = 0.0f;

    ToggleVector2() = default;
    ToggleVector2(float f) : enabled(true), _isUniform(true), _uniformValue(f) {}  // NOLINT: implicit on purpose
    ToggleVector2(float f, bool enabled_) : enabled(enabled_), _isUniform(true), _uniformValue(f) {}
    ToggleVector2(Engine::Vector2 v) : enabled(true), _value(v) {}  // NOLINT: implicit on purpose
    ToggleVector2(Engine::Vector2 v, bool enabled_) : enabled(enabled_), _value(v) {}

    Engine::Vector2 Value() const { return _isUniform ? Engine::Vector2(_uniformValue, _uniformValue) : _value; }
    operator Engine::Vector2() const { return Value(); }  // NOLINT: implicit on purpose
};

struct ToggleVector3 {
    bool enabled = false;
    bool _isUniform = false;
    Engine::Vector3 _value;
    float _uniformValue = 0.0f;

    ToggleVector3() = default;
    ToggleVector3(float f) : enabled(true), _isUniform(true), _uniformValue(f) {}  // NOLINT: implicit on purpose
    ToggleVector3(float f, bool enabled_) : enabled(enabled_), _isUniform(true), _uniformValue(f) {}
    ToggleVector3(const Engine::Vector3& v) : enabled(true), _value(v) {}  // NOLINT: implicit on purpose
    ToggleVector3(const Engine::Vector3& v, bool enabled_) : enabled(enabled_), _value(v) {}

    // Uniform: (u, u, 0) here, but (u, u, u) through the conversion.
    Engine::Vector3 Value() const {
        return _isUniform ? Engine::Vector3(_uniformValue, _uniformValue, 0.0f) : _value;
    }
    operator Engine::Vector3() const {  // NOLINT: implicit on purpose
        return _isUniform ? Engine::Vector3(_uniformValue, _uniformValue, _uniformValue) : _value;
    }
};

template <typename T>
class GenericToggle {
public:
    bool enabled = false;
    T value{};

    GenericToggle() = default;
    GenericToggle(T value_) : enabled(true), value(value_) {}  // NOLINT: implicit on purpose
    GenericToggle(T value_, bool enabled_) : enabled(enabled_), value(value_) {}
    virtual ~GenericToggle() = default;
    GenericToggle(const GenericToggle&) = default;
    GenericToggle& operator=(const GenericToggle&) = default;

    operator T() const { return value; }  // NOLINT: implicit on purpose
};

namespace Types {

class ToggleRangedFloat : public GenericToggle<RangedFloat> {
public:
    using GenericToggle::GenericToggle;
    ToggleRangedFloat() = default;
};

class ToggleRangedInt : public GenericToggle<RangedInt> {
public:
    using GenericToggle::GenericToggle;
    ToggleRangedInt() = default;
    // The other toggle's value, enabled whatever the other's flag. A named
    // form, so that ordinary copies (of settings assets too) keep the flag.
    static ToggleRangedInt EnabledCopyOf(const ToggleRangedInt& other) {
        return ToggleRangedInt(static_cast<RangedInt>(other), true);
    }
};

}  // namespace Types

}  // namespace Framework
