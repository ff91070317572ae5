/*
 * Appends integers and floats to a string as digits. Each form deals with the sign itself and
 * hands an unsigned 64-bit magnitude to AppendDigits. A float is split into an integer part and a
 * scaled fraction, which are written as two integers around the point.
 */
#include "framework/utils/StringBuilderExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/Mathf.h"

namespace {

// The base form on 64 bits, so a float's integer part is never cut to 32.
void AppendDigits(std::string& sb, std::uint64_t value, std::uint32_t padAmount, char padChar, std::uint32_t base) {
    if (base < 2 || base > 16) {
        throw Engine::ArgumentOutOfRangeError("The base must lie between 2 and 16.", "baseVal");
    }
    // Starts at 1 so that zero still gets a digit.
    std::uint32_t n = 1;
    for (std::uint64_t rest = value; rest >= base; rest /= base) ++n;
    const std::size_t width = padAmount > n ? padAmount : n;
    sb.append(width, padChar);
    std::size_t at = sb.size();
    for (std::uint32_t i = 0; i < n; ++i) {
        // Remainders come out lowest digit first, so the field is filled from its end. 255 in base
        // 16 padded to 4 overwrites the last two of "0000" and gives "00FF".
        sb[--at] = StringBuilderExtensions::digits[value % base];
        value /= base;
    }
}

constexpr std::uint32_t kMaxFractionDigits = 9;

}  // namespace

std::string& StringBuilderExtensions::AppendNoAlloc(std::string& sb, std::uint32_t value, std::uint32_t padAmount,
                                                    char padChar, std::uint32_t baseVal) {
    AppendDigits(sb, value, padAmount, padChar, baseVal);
    return sb;
}

std::string& StringBuilderExtensions::AppendNoAlloc(std::string& sb, std::int32_t value, std::uint32_t padAmount,
                                                    char padChar, std::uint32_t baseVal) {
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
        sb.push_back('-');
        // Widened before negating, because the magnitude of the smallest 32-bit value, 2147483648,
        // does not fit in 32 signed bits.
        magnitude = static_cast<std::uint64_t>(-static_cast<std::int64_t>(value));
    }
    AppendDigits(sb, magnitude, padAmount, padChar, baseVal);
    return sb;
}

std::string& StringBuilderExtensions::AppendNoAlloc(std::string& sb, float value, std::uint32_t decimalPlaces,
                                                    std::uint32_t padAmount, char padChar) {
    if (Engine::Mathf::IsNaN(value)) return sb.append("NaN");
    if (!Engine::Mathf::IsFinite(value)) return sb.append(value < 0.0f ? "-Infinity" : "Infinity");

    if (decimalPlaces == 0) {
        const float rounded = value >= 0.0f ? value + 0.5f : value - 0.5f;
        const std::int64_t whole = Engine::Mathf::TruncToInt64(rounded);
        // The sign comes from the rounded number, so -0.4 gives "0" and not "-0".
        if (whole < 0) sb.push_back('-');
        AppendDigits(sb, static_cast<std::uint64_t>(whole < 0 ? -whole : whole), padAmount, padChar, 10);
        return sb;
    }

    // Taken from the value, since the integer part of -0.25 is 0 and has no sign.
    const bool negative = value < 0.0f;
    const std::int64_t whole = Engine::Mathf::TruncToInt64(value);
    std::uint64_t magnitude = static_cast<std::uint64_t>(whole < 0 ? -whole : whole);
    float fraction = Engine::Mathf::Abs(value - static_cast<float>(whole));
    const std::uint32_t places = decimalPlaces < kMaxFractionDigits ? decimalPlaces : kMaxFractionDigits;
    std::uint64_t scale = 1;
    for (std::uint32_t i = 0; i < places; ++i) {
        fraction *= 10.0f;
        scale *= 10;
    }
    auto fractionDigits = static_cast<std::uint64_t>(Engine::Mathf::TruncToInt64(fraction + 0.5f));
    // 1.999 to 2 places: 99.9 plus 0.5 truncates to 100, which reaches the scale of 100, so the
    // fraction becomes 0 and the integer part 2.
    if (fractionDigits >= scale) {
        fractionDigits -= scale;
        ++magnitude;
    }
    if (negative) sb.push_back('-');
    AppendDigits(sb, magnitude, padAmount, padChar, 10);
    sb.push_back('.');
    // Padded to the full places, or 1.05 would read "1.5".
    AppendDigits(sb, fractionDigits, places, '0', 10);
    if (decimalPlaces > places) sb.append(decimalPlaces - places, '0');
    return sb;
}
