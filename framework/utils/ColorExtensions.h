#pragma once
// Colour helpers: hue, saturation and brightness changes (HSV), channel
// arithmetic, gamma and conversions. Only the operations that say so clamp.
#include <array>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

class ColorExtensions {
public:
    static float GetHue(const Engine::Color& color);
    static float GetSaturation(const Engine::Color& color);
    static float GetBrightness(const Engine::Color& color);
    // The HSV changes give an opaque colour whatever the input's alpha.
    // Wrapped into [0, 1).
    static Engine::Color SetHue(const Engine::Color& color, float hue);
    static Engine::Color SetSaturation(const Engine::Color& color, float saturation, bool clamp = true);
    static Engine::Color SetBrightness(const Engine::Color& color, float brightness, bool clamp = true);
    static Engine::Color Brighten(const Engine::Color& color, float amount, bool clamp = true);
    static Engine::Color Darken(const Engine::Color& color, float amount, bool clamp = true);
    static Engine::Color Saturate(const Engine::Color& color, float amount, bool clamp = true);
    static Engine::Color Desaturate(const Engine::Color& color, float amount, bool clamp = true);
    // In hue units: 1 is a full turn.
    static Engine::Color ShiftHue(const Engine::Color& color, float hueAngle);

    static Engine::Color GammaCorrection(const Engine::Color& color, float gamma);
    static Engine::Color ColorMultiply(const Engine::Color& color, float rMul, float gMul, float bMul);
    static Engine::Color ColorMultiply(const Engine::Color& color, const Engine::Color& color2, bool multiplyAlpha);
    static Engine::Color ColorMultiply(const Engine::Color& color, float alpha);
    static Engine::Color ColorAddUniform(const Engine::Color& color, float add);
    static Engine::Color ColorAdd(const Engine::Color& color, float rAdd, float gAdd, float bAdd);
    static Engine::Color ColorAddAlpha(const Engine::Color& color, float alpha);
    static Engine::Color SetAlpha(const Engine::Color& color, float alpha);

    static Engine::Vector3 ToVector3(const Engine::Color& color);
    static std::array<float, 4> ToFloatArray(const Engine::Color& color);
    // The first four values; fewer is an ArgumentError.
    static Engine::Color ToColor(std::span<const float> array);
};
