/*
 * Lets colour arithmetic run in float and narrows to bytes only on request, since both conversions
 * between the two types are explicit. Unpacking is constexpr and divides by 255; packing goes
 * through Color32::ToByte, which Color32::Lerp matches in its rounding. Operators work channel by
 * channel and include alpha.
 */
#pragma once
// Colours: `Color` holds unclamped float channels (HDR values and arithmetic
// overshoot survive), `Color32` the 8-bit form that vertices and textures use.
// Float to 8-bit is one rule: RoundHalfEven(Clamp01(c) * 255), NaN gives 0.
#include <cstdint>

#include "engine/core/Mathf.h"
#include "engine/core/Vector.h"

namespace Engine {

// Color's converting constructor only needs the name here; its body has to wait until Color32 is
// complete.
struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Three arguments give an opaque colour, whereas the default constructor gives transparent
    // black with alpha 0.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel b / 255.
    constexpr explicit Color(const Color32& c);

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is left out, so an opaque black still yields 0.
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

    // A t outside 0 to 1 extrapolates: from 0 to 1 with t = 1.5 a channel becomes 1.5.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }

    // h in [0, 1), s in [0, 1], v = the largest channel (may exceed 1).
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
    // Opaque (alpha 1); h wraps, v is not clamped, so a v of 1.3 gives channels up to 1.3.
    static Color HSVToRGB(float h, float s, float v);

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel-wise product (tinting).
    friend constexpr Color operator*(const Color& x, const Color& y) {
        // Alpha is multiplied too, so a tint with alpha 0.5 halves the opacity; use a tint alpha
        // of 1 to keep it.
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend constexpr Color operator*(float k, const Color& x) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend constexpr Color operator/(const Color& x, float k) { return {x.r / k, x.g / k, x.b / k, x.a / k}; }
    // Exact comparison with no tolerance: results that differ by one rounding step are unequal,
    // and a colour with a NaN channel is unequal even to itself.
    friend constexpr bool operator==(const Color& x, const Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

// Alpha has no default in the four-value constructor, so callers must state the opacity; only the
// empty constructor fills it in, with 0.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Lossy: channels of 1.0 and 1.3 both become 255, so overshoot cannot be recovered by
    // converting back.
    explicit Color32(const Color& c)
        : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    // The one float-to-8-bit rule of the engine.
    static std::uint8_t ToByte(float channel) { return Mathf::RoundToUInt8(Mathf::Clamp01(channel) * 255.0f); }

    // t clamped; channels rounded half-even.
    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        // With t held to 0 to 1 the mix stays between the two bytes, so it needs no clamp of its
        // own.
        t = Mathf::Clamp01(t);
        const auto mix = [t](std::uint8_t p, std::uint8_t q) {
            // Float keeps the fraction until the final rounding and lets a channel fall: 200 to
            // 100 at t = 0.25 gives 200 - 25 = 175.
            const float fp = static_cast<float>(p);
            return Mathf::RoundToUInt8(fp + (static_cast<float>(q) - fp) * t);
        };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }

    friend constexpr bool operator==(const Color32& x, const Color32& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }
};

// Placed after Color32 because it reads the members. 255 maps to exactly 1, and Color32::ToByte
// brings each byte back to itself.
constexpr Color::Color(const Color32& c)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

}  // namespace Engine
