#pragma once
// Colour gradients over [0, 1] (colour keys and alpha keys kept apart, as
// authored data has them) and the min-max values that particles and text
// effects read: a constant, a curve, or a random pick between two of either.
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"

namespace Engine {

enum class GradientMode : std::uint8_t {
    Blend = 0,  // linear between neighbouring keys
    Fixed = 1,  // the first key at or after the time, no blending
};

struct GradientColorKey {
    Color color = Color::White();  // alpha ignored: alpha keys hold it
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    // White, alpha 1 everywhere.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // t is clamped to [0, 1], NaN reads as 0; the end keys hold outside the
    // keyed range. Float channels; Color32(...) converts by the core rule.
    Color Evaluate(float t) const;

    // Key times are clamped to [0, 1] and sorted stably; an empty list means
    // white (colour) or 1 (alpha).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }

    bool operator==(const Gradient& other) const;

    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

enum class MinMaxCurveMode : std::uint8_t {
    Constant = 0,
    Curve = 1,
    TwoCurves = 2,
    TwoConstants = 3,
};

struct MinMaxCurve {
    MinMaxCurve() = default;
    // Constant mode.
    MinMaxCurve(float constant) : constantMax(constant) {}  // NOLINT: implicit, reads like a number field
    MinMaxCurve(float min, float max) : mode(MinMaxCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(MinMaxCurveMode::Curve), curveMultiplier(multiplier), curveMax(std::move(curve)) {}
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode(MinMaxCurveMode::TwoCurves), curveMultiplier(multiplier), curveMax(std::move(max)),
          curveMin(std::move(min)) {}

    // time: where on the curves (0..1 over a particle's life, say); lerp: where
    // between the lower and the upper value (a random pick, fixed per particle).
    float Evaluate(float time, float lerp) const;
    // The value with lerp 1: the constant, the upper constant or curve.
    float Evaluate(float time) const { return Evaluate(time, 1.0f); }
    // The largest value it can give, for sizing buffers (samples curves).
    float MaxValue() const;

    bool operator==(const MinMaxCurve& other) const = default;

    MinMaxCurveMode mode = MinMaxCurveMode::Constant;
    float curveMultiplier = 1.0f;
    AnimationCurve curveMax;  // the curve of Curve mode; the upper one of TwoCurves
    AnimationCurve curveMin;
    float constantMin = 0.0f;
    float constantMax = 0.0f;  // the constant of Constant mode
};

enum class MinMaxGradientMode : std::uint8_t {
    Color = 0,
    Gradient = 1,
    TwoColors = 2,
    TwoGradients = 3,
    RandomColor = 4,  // a random point of gradientMax
};

struct MinMaxGradient {
    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : colorMax(c) {}  // NOLINT: implicit, reads like a colour field
    MinMaxGradient(const Color& min, const Color& max)
        : mode(MinMaxGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(Engine::Gradient g) : mode(MinMaxGradientMode::Gradient), gradientMax(std::move(g)) {}  // NOLINT
    MinMaxGradient(Engine::Gradient min, Engine::Gradient max)
        : mode(MinMaxGradientMode::TwoGradients), gradientMax(std::move(max)), gradientMin(std::move(min)) {}

    Color Evaluate(float time, float lerp) const;
    Color Evaluate(float time) const { return Evaluate(time, 1.0f); }

    bool operator==(const MinMaxGradient& other) const = default;

    MinMaxGradientMode mode = MinMaxGradientMode::Color;
    Color colorMin = Color::White();
    Color colorMax = Color::White();  // the colour of Color mode
    Engine::Gradient gradientMax;     // the gradient of Gradient and RandomColor modes
    Engine::Gradient gradientMin;
};

// Hue, saturation and lightness, each in [0, 1] (hue 1 = a full turn); grey
// gives h = s = 0. HSLToRGB wraps h and clamps s and l to [0, 1].
void RGBToHSL(const Color& c, float& h, float& s, float& l);
Color HSLToRGB(float h, float s, float l, float alpha = 1.0f);

}  // namespace Engine
