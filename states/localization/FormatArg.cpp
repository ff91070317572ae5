/*
 * Turns one argument into text, plainly or under a short numeric format, and reads it back as an
 * int. AppendFormatted parses the format into a NumberFormat and then picks a path by the stored
 * kind. Integers handle D, X and bare G themselves and go to the real-number path as a double for
 * the other letters. Output is appended to the caller's string, so what is already there stays. A
 * refused format throws before the argument has added any character.
 */
#include "states/localization/FormatArg.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"

namespace Framework::Localization {

namespace {

constexpr const char* kBadFormat = "Format specifier was invalid.";
// A double in fixed notation with up to 99 decimals fits with room to spare.
constexpr std::size_t kNumberBufferSize = 512;

// A specifier after parsing: "x8" becomes letter X, upper false, precision 8. The letter is held
// as a capital so that later switches need one case per format, while upper keeps the typed case
// for hex digits, the exponent mark and G.
struct NumberFormat {
    char letter = 'G';
    bool upper = true;
    int precision = -1;  // -1: the format's default
};

NumberFormat ParseFormat(std::string_view format) {
    // One letter and at most two digits, so the precision cannot pass 99 and the sum below cannot
    // overflow.
    if (format.empty() || format.size() > 3) throw Engine::FormatError(kBadFormat);
    NumberFormat f;
    const char c = format[0];
    f.upper = c >= 'A' && c <= 'Z';
    // A byte that is not a letter is shifted too, but lands outside the accepted set: '1' (49)
    // becomes 17 and is refused below.
    f.letter = static_cast<char>(f.upper ? c : c - ('a' - 'A'));
    switch (f.letter) {
        case 'F': case 'N': case 'D': case 'X': case 'P': case 'E': case 'G': break;
        default: throw Engine::FormatError(kBadFormat);
    }
    if (format.size() > 1) {
        int p = 0;
        for (char d : format.substr(1)) {
            if (d < '0' || d > '9') throw Engine::FormatError(kBadFormat);
            p = p * 10 + (d - '0');
        }
        // An explicit zero differs from no precision: "N0" stores 0 and shows no decimals, "N"
        // keeps -1 and shows two.
        f.precision = p;
    }
    return f;
}

void AppendPrinted(std::string& out, const char* fmt, int precision, double value) {
    std::array<char, kNumberBufferSize> buf{};
    const int n = std::snprintf(buf.data(), buf.size(), fmt, precision, value);
    // snprintf returns the length the full text would need, so the count is clipped to what the
    // buffer can hold before it is used.
    if (n > 0) out.append(buf.data(), static_cast<std::size_t>(std::min<int>(n, static_cast<int>(buf.size()) - 1)));
}

// Fixed notation with "," between groups of three integer digits.
void AppendGrouped(std::string& out, int precision, double value) {
    std::array<char, kNumberBufferSize> buf{};
    int n = std::snprintf(buf.data(), buf.size(), "%.*f", precision, value);
    if (n <= 0) return;
    n = std::min<int>(n, static_cast<int>(buf.size()) - 1);
    std::string_view text(buf.data(), static_cast<std::size_t>(n));
    std::size_t start = 0;
    // The sign is written first and left out of the grouping, so -123456 gives "-123,456" with no
    // comma after the minus.
    if (text[0] == '-') {
        out.push_back('-');
        start = 1;
    }
    std::size_t intEnd = text.find('.', start);
    if (intEnd == std::string_view::npos) intEnd = text.size();
    for (std::size_t i = start; i < intEnd; ++i) {
        // A comma goes in when the digits still to come form whole groups. For 1234567 that is at
        // i = 1 (6 left) and i = 4 (3 left), giving 1,234,567.
        if (i > start && (intEnd - i) % 3 == 0) out.push_back(',');
        out.push_back(text[i]);
    }
    // Adds the point and the decimals as they are; with precision 0 there is no point and this
    // adds nothing.
    out.append(text.substr(intEnd));
}

// Exponent with a sign and at least three digits: 1.234560E+003.
void AppendScientific(std::string& out, int precision, double value, bool upper) {
    std::array<char, kNumberBufferSize> buf{};
    int n = std::snprintf(buf.data(), buf.size(), "%.*e", precision, value);
    if (n <= 0) return;
    std::string_view text(buf.data(), static_cast<std::size_t>(std::min<int>(n, static_cast<int>(buf.size()) - 1)));
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos) {  // inf, nan
        out.append(text);
        return;
    }
    out.append(text.substr(0, e));
    out.push_back(upper ? 'E' : 'e');
    out.push_back(text[e + 1]);
    std::string_view digits = text.substr(e + 2);
    // printf writes at least two exponent digits. 1234.56 arrives as "1.234560e+03", so one zero
    // is put before "03"; an exponent such as 100 already has three digits and gets none.
    for (std::size_t i = digits.size(); i < 3; ++i) out.push_back('0');
    out.append(digits);
}

void AppendRealFormatted(std::string& out, const NumberFormat& f, double value, bool isSingle) {
    // NaN and the infinities have no digits to format, so they leave here as plain text before the
    // letter is looked at.
    if (std::isnan(value) || std::isinf(value)) {
        Engine::AppendFloatText(out, value, isSingle);
        return;
    }
    const int p = f.precision;
    switch (f.letter) {
        case 'F': AppendPrinted(out, "%.*f", p < 0 ? 2 : p, value); break;
        case 'N': AppendGrouped(out, p < 0 ? 2 : p, value); break;
        case 'P':
            // Scaling comes before rounding, so 0.1234 under P shows "12.34 %".
            AppendGrouped(out, p < 0 ? 2 : p, value * 100.0);
            out.append(" %");
            break;
        case 'E': AppendScientific(out, p < 0 ? 6 : p, value, f.upper); break;
        case 'G':
            // G and G0 both mean the plain text. Any other precision counts significant digits,
            // not decimals: G3 shows 1234.5 as 1.23E+03.
            if (p <= 0) Engine::AppendFloatText(out, value, isSingle);
            else AppendPrinted(out, f.upper ? "%.*G" : "%.*g", p, value);
            break;
        default: throw Engine::FormatError(kBadFormat);  // D and X take integers only
    }
}

// For D and X the precision is the least number of digits, the sign not counted: D5 turns -42 into
// "-00042" and X4 turns 255 into "00FF". X shows a negative value as its 64-bit two's complement
// pattern, so -1 is sixteen F digits.
template <typename T>
void AppendIntegerFormatted(std::string& out, const NumberFormat& f, T value) {
    std::array<char, 80> buf{};
    if (f.letter == 'D' || f.letter == 'X') {
        const bool negative = f.letter == 'D' && value < 0;
        std::uint64_t magnitude = 0;
        if constexpr (std::is_signed_v<T>) {
            // The negation is done in unsigned arithmetic because the lowest int64 has no positive
            // counterpart; its magnitude still comes out as 9223372036854775808.
            magnitude = negative ? (~static_cast<std::uint64_t>(value) + 1u) : static_cast<std::uint64_t>(value);
        } else {
            magnitude = value;
        }
        auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, f.letter == 'X' ? 16 : 10);
        const std::size_t len = static_cast<std::size_t>(res.ptr - buf.data());
        if (negative) out.push_back('-');
        // A missing precision is -1, which max turns into no padding.
        for (std::size_t i = len; i < static_cast<std::size_t>(std::max(f.precision, 0)); ++i) out.push_back('0');
        for (std::size_t i = 0; i < len; ++i) {
            const char c = buf[i];
            out.push_back(f.upper && c >= 'a' && c <= 'f' ? static_cast<char>(c - ('a' - 'A')) : c);
        }
        return;
    }
    // Bare G keeps every digit of the integer, since it does not pass through a double as the
    // formats below do.
    if (f.letter == 'G' && f.precision <= 0) {
        Engine::AppendText(out, value);
        return;
    }
    AppendRealFormatted(out, f, static_cast<double>(value), false);
}

bool ParseInt32(std::string_view text, int& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int parsed = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The error code catches numbers outside the int range and the pointer check catches leftovers
    // such as the "a" in "12a". The caller's value is written only after both pass.
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

}  // namespace

void FormatArg::AppendText(std::string& out) const {
    switch (_kind) {
        case Kind::Text: out.append(_text); break;
        case Kind::Integer: Engine::AppendText(out, _int); break;
        case Kind::Unsigned: Engine::AppendText(out, _uint); break;
        case Kind::Real: Engine::AppendFloatText(out, _real, false); break;
        case Kind::Single: Engine::AppendFloatText(out, _real, true); break;
    }
}

void FormatArg::AppendFormatted(std::string& out, std::string_view format) const {
    // Texts leave before the format is parsed, so even an invalid specifier raises no error for
    // them.
    if (_kind == Kind::Text) {
        out.append(_text);
        return;
    }
    const NumberFormat f = ParseFormat(format);
    switch (_kind) {
        case Kind::Integer: AppendIntegerFormatted(out, f, _int); break;
        case Kind::Unsigned: AppendIntegerFormatted(out, f, _uint); break;
        case Kind::Real: AppendRealFormatted(out, f, _real, false); break;
        case Kind::Single: AppendRealFormatted(out, f, _real, true); break;
        case Kind::Text: break;
    }
}

// Decides whether a plural can be chosen for the argument. On false, value is left untouched.
bool FormatArg::TryGetInteger(int& value) const {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    switch (_kind) {
        case Kind::Text: return ParseInt32(_text, value);
        case Kind::Integer:
            if (_int < kMin || _int > kMax) return false;
            value = static_cast<int>(_int);
            return true;
        case Kind::Unsigned:
            if (_uint > static_cast<std::uint64_t>(kMax)) return false;
            value = static_cast<int>(_uint);
            return true;
        case Kind::Real:
        case Kind::Single:
            // A whole number's text has no point ("21"), so it reads as an integer.
            if (!(_real >= static_cast<double>(kMin) && _real <= static_cast<double>(kMax))) return false;
            // NaN has already been turned away, because the range test above is negated as a
            // whole. 21.0 passes here, 21.5 does not.
            if (std::trunc(_real) != _real) return false;
            value = static_cast<int>(_real);
            return true;
    }
    return false;
}

// Stops at the first character that is not a digit and ignores the rest, so "3rd" gives 3 while
// "-1" fails.
bool ParseIntNoAlloc(std::string_view text, int& value) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0) return false;
    int parsed = 0;
    auto res = std::from_chars(text.data(), text.data() + digits, parsed);
    // Reached with an error only when the digits pass the int range, such as 2147483648.
    if (res.ec != std::errc{}) return false;
    value = parsed;
    return true;
}

}  // namespace Framework::Localization
