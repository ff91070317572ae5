/*
 * Maps linear progress to eased progress and converts between eases and their names. EvaluateEase
 * settles the two ends and hands everything between to Raw, a switch with one closed formula per
 * curve; bounce, in-out quad and flash share helpers. Names is indexed by the enum's number and
 * serves both EaseName and TryParseEase. A new ease therefore needs its enum value, EaseCount, the
 * name table and Raw changed together. Nothing here keeps state.
 */
#include "engine/anim/Ease.h"

#include <array>

#include "engine/core/Mathf.h"

namespace Engine {
namespace {

constexpr float Pi = Mathf::PI;
constexpr float HalfPi = Mathf::HalfPI;
constexpr float TwoPi = Mathf::TwoPI;

// Overshoot of the Back family; InOutBack scales it by 1.525.
constexpr float BackOvershoot = 1.70158f;
// Elastic: amplitude 1, so the phase shift is a quarter period.
constexpr float ElasticPeriod = 0.3f;
// Measured on the doubled scale r = 2u - 1, so one wave takes 0.225 of u.
constexpr float ElasticPeriodInOut = 0.45f;

// Four parabolas of equal steepness, 7.5625 being 2.75². Each later one is centred between its
// borders and lifted so that neighbours meet at 1: at u = 2 / 2.75 the offset is 0.5 / 2.75,
// giving 0.25 + 0.75 = 1.
float OutBounce(float u) {
    if (u < 1.0f / 2.75f) {
        return 7.5625f * u * u;
    }
    if (u < 2.0f / 2.75f) {
        u -= 1.5f / 2.75f;
        return 7.5625f * u * u + 0.75f;
    }
    if (u < 2.5f / 2.75f) {
        u -= 2.25f / 2.75f;
        return 7.5625f * u * u + 0.9375f;
    }
    u -= 2.625f / 2.75f;
    return 7.5625f * u * u + 0.984375f;
}

float InBounce(float u) { return 1.0f - OutBounce(1.0f - u); }

// Kept apart from the switch because InOutFlash uses it as its base curve too. Both halves give
// 0.5 at the middle.
float InOutQuad(float u) {
    if (u < 0.5f) {
        return 2.0f * u * u;
    }
    const float r = 1.0f - u;
    return 1.0f - 2.0f * r * r;
}

// The flash family brightens in three pulses over its base curve: the
// positive lobes of sin(6πu) pull the value towards 1.
float FlashOver(float base, float u) {
    // The negative lobes are cut to 0, which leaves the base curve untouched between pulses, for
    // instance from u = 1/6 to 1/3. The peaks lie at 1/12, 5/12 and 3/4.
    const float pulse = Mathf::Max(0.0f, Mathf::Sin(6.0f * Pi * u));
    return base + (1.0f - base) * pulse;
}

// Expects the ends to be handled by EvaluateEase, since some formulas do not reach them exactly.
float Raw(Ease ease, float u) {
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return u;
        case Ease::InSine:
            return 1.0f - Mathf::Cos(u * HalfPi);
        case Ease::OutSine:
            return Mathf::Sin(u * HalfPi);
        case Ease::InOutSine:
            return -0.5f * (Mathf::Cos(Pi * u) - 1.0f);
        case Ease::InQuad:
            return u * u;
        case Ease::OutQuad:
            return -u * (u - 2.0f);
        case Ease::InOutQuad:
            return InOutQuad(u);
        case Ease::InCubic:
            return u * u * u;
        case Ease::OutCubic: {
            const float r = u - 1.0f;
            return r * r * r + 1.0f;
        }
        case Ease::InOutCubic: {
            if (u < 0.5f) {
                return 4.0f * u * u * u;
            }
            // In the second half r runs from -1 to 0, so the same power curve approaches 1 from
            // below: u = 0.75 gives r = -0.5 and 0.5 · -0.125 + 1 = 0.9375. The quart, quint and
            // circ versions use the same shift.
            const float r = 2.0f * u - 2.0f;
            return 0.5f * r * r * r + 1.0f;
        }
        case Ease::InQuart:
            return u * u * u * u;
        case Ease::OutQuart: {
            const float r = u - 1.0f;
            // An even power loses the sign of r, so it is subtracted here where the cubic and
            // quint forms add theirs.
            return 1.0f - r * r * r * r;
        }
        case Ease::InOutQuart: {
            if (u < 0.5f) {
                return 8.0f * u * u * u * u;
            }
            const float r = 2.0f * u - 2.0f;
            return 1.0f - 0.5f * r * r * r * r;
        }
        case Ease::InQuint:
            return u * u * u * u * u;
        case Ease::OutQuint: {
            const float r = u - 1.0f;
            return r * r * r * r * r + 1.0f;
        }
        case Ease::InOutQuint: {
            if (u < 0.5f) {
                return 16.0f * u * u * u * u * u;
            }
            const float r = 2.0f * u - 2.0f;
            return 0.5f * r * r * r * r * r + 1.0f;
        }
        case Ease::InExpo:
            // At u = 0 this would give 2^-10, about 0.001, instead of 0, which is why the start is
            // pinned by the caller.
            return Mathf::Exp2(10.0f * (u - 1.0f));
        case Ease::OutExpo:
            return 1.0f - Mathf::Exp2(-10.0f * u);
        case Ease::InOutExpo:
            if (u < 0.5f) {
                return 0.5f * Mathf::Exp2(10.0f * (2.0f * u - 1.0f));
            }
            return 0.5f * (2.0f - Mathf::Exp2(-10.0f * (2.0f * u - 1.0f)));
        case Ease::InCirc:
            // u is not clamped, so past 1 the term under the root turns negative; Max holds it at
            // 0 and avoids a NaN.
            return 1.0f - Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - u * u));
        case Ease::OutCirc: {
            const float r = u - 1.0f;
            return Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - r * r));
        }
        case Ease::InOutCirc: {
            if (u < 0.5f) {
                return 0.5f * (1.0f - Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - 4.0f * u * u)));
            }
            const float r = 2.0f * u - 2.0f;
            return 0.5f * (Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - r * r)) + 1.0f);
        }
        case Ease::InElastic: {
            // The quarter-period shift puts the sine at -1 when r = 0, so the curve ends at -(1 ·
            // -1) = 1.
            const float s = ElasticPeriod * 0.25f;
            const float r = u - 1.0f;
            return -(Mathf::Exp2(10.0f * r) * Mathf::Sin((r - s) * TwoPi / ElasticPeriod));
        }
        case Ease::OutElastic: {
            const float s = ElasticPeriod * 0.25f;
            return Mathf::Exp2(-10.0f * u) * Mathf::Sin((u - s) * TwoPi / ElasticPeriod) + 1.0f;
        }
        case Ease::InOutElastic: {
            const float s = ElasticPeriodInOut * 0.25f;
            const float r = 2.0f * u - 1.0f;
            const float wave = Mathf::Sin((r - s) * TwoPi / ElasticPeriodInOut);
            // The swing grows up to the middle and dies away after it. At r = 0 the wave is -1 and
            // both branches give 0.5, so they join without a jump.
            if (r < 0.0f) {
                return -0.5f * Mathf::Exp2(10.0f * r) * wave;
            }
            return 0.5f * Mathf::Exp2(-10.0f * r) * wave + 1.0f;
        }
        case Ease::InBack:
            // The bracket is negative until u is about 0.63 (1.70158 / 2.70158), and that stretch
            // is the pull below 0.
            return u * u * ((BackOvershoot + 1.0f) * u - BackOvershoot);
        case Ease::OutBack: {
            const float r = u - 1.0f;
            return r * r * ((BackOvershoot + 1.0f) * r + BackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = BackOvershoot * 1.525f;
            float r = 2.0f * u;
            if (r < 1.0f) {
                return 0.5f * (r * r * ((s + 1.0f) * r - s));
            }
            r -= 2.0f;
            return 0.5f * (r * r * ((s + 1.0f) * r + s) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(u);
        case Ease::OutBounce:
            return OutBounce(u);
        case Ease::InOutBounce:
            if (u < 0.5f) {
                // Each half holds a complete bounce at half height: u = 0.25 gives 0.5 ·
                // InBounce(0.5) = 0.1171875.
                return 0.5f * InBounce(2.0f * u);
            }
            return 0.5f * OutBounce(2.0f * u - 1.0f) + 0.5f;
        case Ease::Flash:
            return FlashOver(u, u);
        case Ease::InFlash:
            return FlashOver(u * u, u);
        case Ease::OutFlash: {
            const float r = 1.0f - u;
            return FlashOver(1.0f - r * r, u);
        }
        case Ease::InOutFlash:
            return FlashOver(InOutQuad(u), u);
    }
    // Reached by values outside the enumeration, which ease linearly.
    return u;
}

// The order must follow the enum's numbering. A missing entry would still compile and leave an
// empty name at the end, while one too many fails to build.
constexpr std::array<std::string_view, EaseCount> Names = {
    "Unset",     "Linear",     "InSine",       "OutSine",   "InOutSine", "InQuad",
    "OutQuad",   "InOutQuad",  "InCubic",      "OutCubic",  "InOutCubic", "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",      "OutQuint",  "InOutQuint", "InExpo",
    "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",   "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",    "OutBack",   "InOutBack", "InBounce",
    "OutBounce", "InOutBounce", "Flash",       "InFlash",   "OutFlash",  "InOutFlash",
};

}  // namespace

float EvaluateEase(Ease ease, float u) {
    // Several formulas miss the ends by a rounding step (Back's (s+1)-s, the
    // Expo tails): pin them so a finished tween lands exactly on its value.
    if (u == 0.0f) {
        return 0.0f;
    }
    if (u == 1.0f) {
        return 1.0f;
    }
    // Just the exact values 0 and 1 are caught above; u beyond them runs through the formula, so
    // InQuad at 1.1 gives 1.21.
    return Raw(ease, u);
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::int32_t>(ease);
    // The check comes before the unsigned conversion, where a negative value would become a huge
    // index.
    if (i < 0 || i >= EaseCount) {
        return {};
    }
    return Names[static_cast<std::size_t>(i)];
}

// The comparison is exact and case-sensitive, and out is written only on a match.
bool TryParseEase(std::string_view name, Ease& out) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace Engine
