/*
 * Samples keyed colour gradients, evaluates the min-max curves and gradients, and converts between
 * RGB and HSL. Both Gradient constructors go through SetKeys, which leaves the two key lists
 * clamped, sorted and non-empty; Sample's binary search depends on exactly that. Evaluate samples
 * colour and alpha separately and joins them. The min-max types draw no random numbers themselves:
 * the caller passes lerp, and the same lerp gives the same result.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <utility>

#include "engine/core/Mathf.h"

namespace Engine {
namespace {

// NaN reads as 0, like an unset time.
float ClampTime(float t) { return Mathf::Clamp01(t); }

// Blend: linear towards the first key at or after t; Fixed: that key.
// Keys are sorted and non-empty.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) {
    // Finds the first key at or after t. With two keys at 0.5, t = 0.5 yields the first of them
    // and any later t blends from the second, which makes a hard step.
    const auto next = std::lower_bound(keys.begin(), keys.end(), t,
                                       [](const Key& k, float time) { return k.time < time; });
    if (next == keys.end()) {
        return get(keys.back());
    }
    // Besides holding the first key's value before its time, this makes sure a previous key exists
    // for the step back below.
    if (next == keys.begin() || mode == GradientMode::Fixed) {
        return get(*next);
    }
    const Key& k0 = *(next - 1);
    const float span = next->time - k0.time;
    // Written as a negation so that a NaN span would leave here as well, ahead of the division.
    if (!(span > 0.0f)) {
        return get(*next);
    }
    // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
    const float f = (t - k0.time) / span;
    const Value a = get(k0);
    const Value b = get(*next);
    return a + (b - a) * f;
}

}  // namespace

// Going through SetKeys fills in the default keys; Sample reads the last key without checking for
// an empty list.
Gradient::Gradient() { SetKeys({}, {}); }

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode_)
    : mode(mode_) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    if (colorKeys.empty()) {
        colorKeys = {{Color::White(), 0.0f}, {Color::White(), 1.0f}};
    }
    if (alphaKeys.empty()) {
        alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    }
    for (auto& k : colorKeys) {
        k.time = ClampTime(k.time);
        // The colour's own alpha is not used, and levelling it keeps gradients that differ in it
        // alone equal.
        k.color.a = 1.0f;
    }
    for (auto& k : alphaKeys) {
        k.time = ClampTime(k.time);
    }
    // Sorting has to follow the clamping: a NaN time would break the ordering, and times such as
    // 1.5 and 1.2 both become 1 and should then keep the order they were given in.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    t = ClampTime(t);
    Color c = Sample<GradientColorKey, Color>(_colorKeys, t, mode, [](const GradientColorKey& k) { return k.color; });
    // Replaces the 1 stored in the colour keys with the value from the alpha keys, which may sit
    // at other times.
    c.a = Sample<GradientAlphaKey, float>(_alphaKeys, t, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

// Compares keys exactly, not the colours they produce: an extra key lying on the line between two
// others makes gradients unequal.
bool Gradient::operator==(const Gradient& other) const {
    if (mode != other.mode || _colorKeys.size() != other._colorKeys.size() ||
        _alphaKeys.size() != other._alphaKeys.size()) {
        return false;
    }
    for (std::size_t i = 0; i < _colorKeys.size(); ++i) {
        if (_colorKeys[i].time != other._colorKeys[i].time || _colorKeys[i].color != other._colorKeys[i].color) {
            return false;
        }
    }
    for (std::size_t i = 0; i < _alphaKeys.size(); ++i) {
        if (_alphaKeys[i].time != other._alphaKeys[i].time || _alphaKeys[i].alpha != other._alphaKeys[i].alpha) {
            return false;
        }
    }
    return true;
}

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
        case MinMaxCurveMode::Constant:
            return constantMax;
        case MinMaxCurveMode::Curve:
            return curveMax.Evaluate(time) * curveMultiplier;
        case MinMaxCurveMode::TwoCurves:
            // Both curves are read at the same time and then mixed. lerp is not clamped, so values
            // outside [0, 1] go beyond the two curves.
            return Mathf::LerpUnclamped(curveMin.Evaluate(time), curveMax.Evaluate(time), lerp) * curveMultiplier;
        case MinMaxCurveMode::TwoConstants:
            // The multiplier applies to curves, not constants: bounds 2 and 6 with lerp 0.25 give
            // 3.
            return Mathf::LerpUnclamped(constantMin, constantMax, lerp);
    }
    return constantMax;
}

float MinMaxCurve::MaxValue() const {
    const auto curvePeak = [](const AnimationCurve& c) {
        if (c.Empty()) {
            return 0.0f;
        }
        // Keys plus a sampling between them: Hermite segments can bulge.
        float peak = c.Keys().front().value;
        const float start = c.StartTime();
        const float span = c.EndTime() - start;
        // 33 samples, both ends included; a curve 2 s long is read every 0.0625 s.
        for (int i = 0; i <= 32; ++i) {
            peak = Mathf::Max(peak, c.Evaluate(start + span * (static_cast<float>(i) / 32.0f)));
        }
        return peak;
    };
    switch (mode) {
        case MinMaxCurveMode::Constant:
            return constantMax;
        case MinMaxCurveMode::Curve:
            return curvePeak(curveMax) * curveMultiplier;
        case MinMaxCurveMode::TwoCurves:
            return Mathf::Max(curvePeak(curveMin), curvePeak(curveMax)) * curveMultiplier;
        case MinMaxCurveMode::TwoConstants:
            // Takes the larger of the two because nothing forces constantMin to be the lower one.
            return Mathf::Max(constantMin, constantMax);
    }
    return constantMax;
}

Color MinMaxGradient::Evaluate(float time, float lerp) const {
    switch (mode) {
        case MinMaxGradientMode::Color:
            return colorMax;
        case MinMaxGradientMode::Gradient:
            return gradientMax.Evaluate(time);
        case MinMaxGradientMode::TwoColors:
            return Color::LerpUnclamped(colorMin, colorMax, lerp);
        case MinMaxGradientMode::TwoGradients:
            return Color::LerpUnclamped(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
        case MinMaxGradientMode::RandomColor:
            // Here lerp is the position along the gradient and time plays no part, so a fixed lerp
            // keeps one colour throughout.
            return gradientMax.Evaluate(lerp);
    }
    return colorMax;
}

void RGBToHSL(const Color& c, float& h, float& s, float& l) {
    const float maxC = Mathf::Max(c.r, c.g, c.b);
    const float minC = Mathf::Min(c.r, c.g, c.b);
    l = (maxC + minC) * 0.5f;
    const float d = maxC - minC;
    // Grey has no hue, and leaving here avoids dividing by zero below.
    if (!(d > 0.0f)) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    // The widest channel spread this lightness allows: 1 at l = 0.5, but 0.5 at l = 0.75.
    // Saturation is the share of it in use.
    const float denom = 1.0f - Mathf::Abs(2.0f * l - 1.0f);
    s = denom > 0.0f ? Mathf::Clamp01(d / denom) : 0.0f;
    float hue = 0.0f;
    // Hue is counted in sixths of a turn, with red at 0, green at 2 and blue at 4. Orange (1, 0.5,
    // 0) gives 0.5, so h is about 0.083.
    if (maxC == c.r) {
        hue = (c.g - c.b) / d;
        // Reds leaning to blue come out negative and wrap round: (1, 0, 0.5) gives -0.5, then 5.5.
        if (hue < 0.0f) {
            hue += 6.0f;
        }
    } else if (maxC == c.g) {
        hue = (c.b - c.r) / d + 2.0f;
    } else {
        hue = (c.r - c.g) / d + 4.0f;
    }
    h = hue / 6.0f;
    // Adding 6 to a tiny negative hue can round to exactly 6; a full turn is reported as 0.
    if (h >= 1.0f) {
        h = 0.0f;
    }
}

Color HSLToRGB(float h, float s, float l, float alpha) {
    h = Mathf::Repeat(h, 1.0f);
    if (h >= 1.0f) {
        h = 0.0f;
    }
    s = Mathf::Clamp01(s);
    l = Mathf::Clamp01(l);
    // Undoes the saturation formula of RGBToHSL, turning the share back into a channel spread.
    const float chroma = (1.0f - Mathf::Abs(2.0f * l - 1.0f)) * s;
    const float sector = h * 6.0f;
    // The middle channel rises and falls over each pair of sectors; the Floor term is the
    // remainder of sector by 2. Sector 0.5 gives half the chroma.
    const float x = chroma * (1.0f - Mathf::Abs(sector - 2.0f * Mathf::Floor(sector * 0.5f) - 1.0f));
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    if (sector < 1.0f) {
        r = chroma, g = x;
    } else if (sector < 2.0f) {
        r = x, g = chroma;
    } else if (sector < 3.0f) {
        g = chroma, b = x;
    } else if (sector < 4.0f) {
        g = x, b = chroma;
    } else if (sector < 5.0f) {
        r = x, b = chroma;
    } else {
        r = chroma, b = x;
    }
    // Lifts all three channels so that their highest and lowest average to l. With h = 1/12, s = 1
    // and l = 0.75, chroma is 0.5, x is 0.25 and m is 0.5, giving (1, 0.75, 0.5).
    const float m = l - chroma * 0.5f;
    return {r + m, g + m, b + m, alpha};
}

}  // namespace Engine
