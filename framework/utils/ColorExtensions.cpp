/*
 * Changes colours in two ways, without shared state. The HSV functions split a colour into hue,
 * saturation and brightness, replace one part and rebuild the colour; the relative ones read the
 * current part, add or subtract, and hand the sum to the matching setter, which does the wrapping
 * or clamping. The other functions work on the RGBA channels directly and leave results outside 0
 * to 1 as they are.
 */
#include "framework/utils/ColorExtensions.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Mathf.h"

using Engine::Color;

namespace {

struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};

// Alpha has no place in the result, so whatever is rebuilt from it has lost the input's
// transparency.
Hsv ToHsv(const Color& c) {
    Hsv out;
    Color::RGBToHSV(c, out.h, out.s, out.v);
    return out;
}

}  // namespace

float ColorExtensions::GetHue(const Color& color) { return ToHsv(color).h; }
float ColorExtensions::GetSaturation(const Color& color) { return ToHsv(color).s; }
float ColorExtensions::GetBrightness(const Color& color) { return ToHsv(color).v; }

Color ColorExtensions::SetHue(const Color& color, float hue) {
    const Hsv c = ToHsv(color);
    // Subtracting the floor also brings negative hues into range: -0.05 - (-1) = 0.95, where
    // dropping the whole part would leave -0.05.
    return Color::HSVToRGB(hue - std::floor(hue), c.s, c.v);
}

Color ColorExtensions::SetSaturation(const Color& color, float saturation, bool clamp) {
    const Hsv c = ToHsv(color);
    return Color::HSVToRGB(c.h, clamp ? Engine::Mathf::Clamp01(saturation) : saturation, c.v);
}

Color ColorExtensions::SetBrightness(const Color& color, float brightness, bool clamp) {
    const Hsv c = ToHsv(color);
    return Color::HSVToRGB(c.h, c.s, clamp ? Engine::Mathf::Clamp01(brightness) : brightness);
}

Color ColorExtensions::Brighten(const Color& color, float amount, bool clamp) {
    // Clamped steps do not always cancel out: 0.8 brightened by 0.5 stops at 1.0, and darkening by
    // 0.5 then gives 0.5.
    return SetBrightness(color, GetBrightness(color) + amount, clamp);
}
Color ColorExtensions::Darken(const Color& color, float amount, bool clamp) {
    return SetBrightness(color, GetBrightness(color) - amount, clamp);
}
Color ColorExtensions::Saturate(const Color& color, float amount, bool clamp) {
    return SetSaturation(color, GetSaturation(color) + amount, clamp);
}
Color ColorExtensions::Desaturate(const Color& color, float amount, bool clamp) {
    return SetSaturation(color, GetSaturation(color) - amount, clamp);
}
Color ColorExtensions::ShiftHue(const Color& color, float hueAngle) { return SetHue(color, GetHue(color) + hueAngle); }

Color ColorExtensions::GammaCorrection(const Color& color, float gamma) {
    // The exponent is the reciprocal, so gamma 2 lifts 0.25 to 0.5. Gamma must not be zero, and a
    // negative channel with a fractional exponent gives NaN.
    const float e = 1.0f / gamma;
    return {std::pow(color.r, e), std::pow(color.g, e), std::pow(color.b, e), color.a};
}

Color ColorExtensions::ColorMultiply(const Color& color, float rMul, float gMul, float bMul) {
    return {color.r * rMul, color.g * gMul, color.b * bMul, color.a};
}

Color ColorExtensions::ColorMultiply(const Color& color, const Color& color2, bool multiplyAlpha) {
    return {color.r * color2.r, color.g * color2.g, color.b * color2.b, multiplyAlpha ? color.a * color2.a : color.a};
}

// One float scales alpha, while three floats scale the colour channels and keep alpha.
Color ColorExtensions::ColorMultiply(const Color& color, float alpha) {
    return {color.r, color.g, color.b, color.a * alpha};
}

Color ColorExtensions::ColorAddUniform(const Color& color, float add) {
    return {color.r + add, color.g + add, color.b + add, color.a};
}

Color ColorExtensions::ColorAdd(const Color& color, float rAdd, float gAdd, float bAdd) {
    return {color.r + rAdd, color.g + gAdd, color.b + bAdd, color.a};
}

Color ColorExtensions::ColorAddAlpha(const Color& color, float alpha) {
    return {color.r, color.g, color.b, color.a + alpha};
}

Color ColorExtensions::SetAlpha(const Color& color, float alpha) { return {color.r, color.g, color.b, alpha}; }

Engine::Vector3 ColorExtensions::ToVector3(const Color& color) { return {color.r, color.g, color.b}; }

std::array<float, 4> ColorExtensions::ToFloatArray(const Color& color) { return {color.r, color.g, color.b, color.a}; }

Color ColorExtensions::ToColor(std::span<const float> array) {
    // Indexing a span does not check bounds, so the size is tested first. Values past the fourth
    // are ignored.
    if (array.size() < 4) throw Engine::ArgumentError("A colour needs four values", "array");
    return {array[0], array[1], array[2], array[3]};
}
