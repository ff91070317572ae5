#pragma once
// Easing curves for tweens. The numbering is fixed: game data stores these
// values and casts its own ease enums to this one unchanged.
#include <cstdint>
#include <string_view>

namespace Engine {

enum class Ease : std::int32_t {
    Unset = 0,  // the tween engine's default ease (OutQuad unless changed)
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

inline constexpr int EaseCount = 36;  // values 0..35

// Eased progress for u in [0, 1]: exactly 0 at 0 and 1 at 1; Back and Elastic
// overshoot in between. Unset and unknown values ease linearly here: the tween
// engine resolves Unset to its default before calling.
float EvaluateEase(Ease ease, float u);

// "OutQuad" for Ease::OutQuad; empty for values outside the enumeration.
std::string_view EaseName(Ease ease);
// Parses a name as EaseName writes it; false when unknown.
bool TryParseEase(std::string_view name, Ease& out);

}  // namespace Engine
