#pragma once
// Small value generators that turn a time into a 2D value: the idle wobble,
// squeeze, spin and glow pulse of each food item. A template animator holds
// the ranges from the settings; every item gets its own copy whose concrete
// values are drawn by Randomize and then sampled with the item's own clock.
//
// Animator lists in settings are polymorphic records written with "$type":
//   {"$type":"Animators.SinAnimator","enabled":true,"periodTime":{...}}
#include <memory>

#include "engine/core/TypeInfo.h"
#include "engine/core/Vector.h"
#include "engine/io/Json.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/RangedValuesJson.h"

namespace Animators {

class IXYAnimator {
    SA_INTERFACE(IXYAnimator, "Animators.IXYAnimator")

public:
    virtual ~IXYAnimator() = default;
    virtual bool Enabled() const = 0;
    // Draws the concrete values; returns this animator.
    virtual IXYAnimator* Randomize() = 0;
    virtual Engine::Vector2 Sample(float time) const = 0;
    // A new animator of the same class with the same settings; drawn values are not copied.
    virtual std::unique_ptr<IXYAnimator> Clone() const = 0;
    // The settings into dst, which must be of the same class (else nothing happens).
    virtual void CopyTo(IXYAnimator& dst) const = 0;
};

// sin(2 pi t / period * direction + phase) on each axis, y shifted by phaseShiftY.
class SinAnimator : public Engine::Typed, public IXYAnimator {
    SA_TYPE(SinAnimator, "Animators.SinAnimator", Engine::Typed, IXYAnimator)

public:
    enum class Direction : int { Random = 0, Forward = 1, Backward = 2 };

    SinAnimator() = default;

    bool Enabled() const override { return enabled; }
    IXYAnimator* Randomize() override;
    // Every range at its minimum (or maximum), both axes equal; direction +1 unless Backward.
    void SetMinimumValues();
    void SetMaximumValues();
    Engine::Vector2 Sample(float time) const override;
    std::unique_ptr<IXYAnimator> Clone() const override;
    void CopyTo(IXYAnimator& dst) const override;

    bool enabled = false;
    Direction direction = Direction::Random;
    bool twoDimensionalPeriod = false;
    bool constantSpeed = false;
    bool onlyPositiveValues = false;
    bool twoDimensionalAmplitude = false;
    bool twoDimensionalPhase = false;
    Framework::RangedFloat amplitude{0.5f, 1.0f};
    Framework::RangedFloat phase{0.0f, 360.0f};      // degrees
    Framework::RangedFloat phaseShiftY{90.0f};       // degrees
    Framework::RangedFloat periodTime{1.0f};         // seconds
    bool vibrationAxisMode = false;
    Framework::RangedFloat vibrationAxisAngle{0.0f};  // degrees

    SA_JSON_FIELDS(SinAnimator, enabled, direction, twoDimensionalPeriod, constantSpeed, onlyPositiveValues,
                   twoDimensionalAmplitude, twoDimensionalPhase, amplitude, phase, phaseShiftY, periodTime,
                   vibrationAxisMode, vibrationAxisAngle)

private:
    void CopySettings(SinAnimator& dst) const;
    void SetAtEnds(bool maximum);
    void ApplyPeriods(float periodX, float periodY);

    float _direction = 1.0f;
    Engine::Vector2 _frequency{0.0f, 0.0f};  // radians per second
    Engine::Vector2 _amplitude{0.0f, 0.0f};
    Engine::Vector2 _phase{0.0f, 0.0f};  // radians
    float _yPhaseShift = 0.0f;           // radians
    Engine::Vector2 _vibrationAxis{1.0f, 0.0f};
};

// startValue + changeSpeed * t * direction on both axes.
class LinearAnimator : public Engine::Typed, public IXYAnimator {
    SA_TYPE(LinearAnimator, "Animators.LinearAnimator", Engine::Typed, IXYAnimator)

public:
    LinearAnimator() = default;

    bool Enabled() const override { return enabled; }
    IXYAnimator* Randomize() override;
    Engine::Vector2 Sample(float time) const override;
    std::unique_ptr<IXYAnimator> Clone() const override;
    void CopyTo(IXYAnimator& dst) const override;

    bool enabled = true;
    Framework::RangedFloat startValue;
    Framework::RangedFloat changeSpeed{1.0f};
    // > 0 forward, < 0 backward, 0 a random direction per draw.
    float direction = 0.0f;

    SA_JSON_FIELDS(LinearAnimator, enabled, startValue, changeSpeed, direction)

private:
    float _startValue = 0.0f;
    float _changeSpeed = 0.0f;
    float _direction = 1.0f;
};

// A present and enabled animator.
inline bool IsOn(const IXYAnimator* animator) { return animator != nullptr && animator->Enabled(); }

// A randomised copy of the template kept in storage: the stored animator is
// reused when it already is of the template's class (no allocation once
// warm), made otherwise. None without a template (storage is kept).
IXYAnimator* CloneInto(const IXYAnimator* templateAnimator, std::unique_ptr<IXYAnimator>& storage);

}  // namespace Animators
