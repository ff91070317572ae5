/*
 * Picks word forms for counts, rounds floats to steps and writes doubles with grouped digits. The
 * functions keep no state, and GetNumericCase only puts the number in front of what
 * GetNumericCaseForm chooses.
 */
#include "framework/utils/NumberUtils.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Mathf.h"

namespace Framework::Utils {

namespace Mathf = Engine::Mathf;

std::string_view NumberUtils::GetNumericCaseForm(int number, std::string_view nominative,
                                                 std::string_view genitiveSingular, std::string_view genitivePlural) {
    // The last digit picks the form and the last two catch the teens: 21 gives u = 1, t = 21 and
    // the nominative, while 111 gives t = 11 and falls through to the genitive plural.
    const int u = number % 10;
    const int t = number % 100;
    if (u == 1 && t != 11) return nominative;
    if ((u == 2 && t != 12) || (u == 3 && t != 13) || (u == 4 && t != 14)) return genitiveSingular;
    return genitivePlural;
}

std::string NumberUtils::GetNumericCase(int number, std::string_view nominative, std::string_view genitiveSingular,
                                        std::string_view genitivePlural, bool showNumber) {
    std::string s;
    if (showNumber) Engine::AppendText(s, number);
    s.append(GetNumericCaseForm(number, nominative, genitiveSingular, genitivePlural));
    return s;
}

// Only an exact half needs the parity test: 0.125 by 100 is 12.5 and stays at 12, giving 0.12,
// while 0.375 gives 37.5 and goes to 38.
float NumberUtils::NumberToFixed(float number, int factor) {
    const float f = static_cast<float>(factor);
    const float s = number * f;
    const float whole = Mathf::Trunc(s);
    const float fraction = s - whole;
    const bool even = std::fmod(whole, 2.0f) == 0.0f;
    if (s >= 0.0f) {
        if (fraction != 0.5f) return Mathf::Floor(s + 0.5f) / f;
        return (even ? whole : whole + 1.0f) / f;
    }
    if (fraction != -0.5f) return Mathf::Ceil(s - 0.5f) / f;
    return (even ? whole : whole - 1.0f) / f;
}

float NumberUtils::RoundToNearestMultiple(float value, float factor) {
    return Mathf::RoundHalfAway(value / factor) * factor;
}

// Floors toward negative infinity, so -7 with a factor of 5 gives -10, not -5.
float NumberUtils::FloorToNearestMultiple(float value, float factor) { return Mathf::Floor(value / factor) * factor; }

std::string NumberUtils::SplitNumberThousands(double value, int decimalPlaces) {
    if (!Mathf::IsFinite(value)) return Engine::ToText(value);
    const int places = decimalPlaces < 0 ? 0 : (decimalPlaces > 15 ? 15 : decimalPlaces);
    double scale = 1.0;
    for (int i = 0; i < places; ++i) scale *= 10.0;
    // Saturates beyond 2^63, where a double's digits mean nothing anyway.
    const auto units = static_cast<std::uint64_t>(Mathf::TruncToInt64(Mathf::RoundHalfAway(std::fabs(value) * scale)));
    // The same power of ten as scale, but as an integer, so the split into whole and decimals is
    // exact.
    std::uint64_t divisor = 1;
    for (int i = 0; i < places; ++i) divisor *= 10;
    const std::string whole = Engine::ToText(units / divisor);
    std::string out;
    // A value that rounds to zero loses its sign: -0.001 with 2 places is "0.00".
    if (value < 0.0 && units != 0) out.push_back('-');
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Counts the digits still to come: with "1234567" commas fall before indexes 1 and 4,
        // where 6 and 3 remain.
        if (i != 0 && (whole.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(whole[i]);
    }
    if (places > 0) {
        out.push_back('.');
        std::string fraction = Engine::ToText(units % divisor);
        // Restores the leading zeros an integer drops: 5.05 with 2 places has remainder 5, padded
        // to "05". The remainder is below 10^places, so the subtraction can't go under zero.
        out.append(static_cast<std::size_t>(places) - fraction.size(), '0');
        out.append(fraction);
    }
    return out;
}

}  // namespace Framework::Utils
