/*
 * Turns floats and doubles into text and back behind one pair of calls, Format and Parse.
 * SA_FLOAT_CHARCONV decides at compile time whether these go to the library's to_chars and
 * from_chars or to the portable pair, which is built either way. The portable writer raises the
 * printf precision until the text reads back to the same value, then lays those digits out in the
 * shorter of two forms. The portable reader leaves the number to strtof or strtod, but first turns
 * away or cuts short input that they accept and from_chars does not.
 */
#include "engine/core/FloatText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// libc++ before 14 has no floating-point to_chars / from_chars.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define SA_FLOAT_CHARCONV 0
#else
#define SA_FLOAT_CHARCONV 1
#endif

namespace Engine::FloatText {

namespace {

char* Put(char* out, char* last, const char* text, std::size_t n) {
    // A null out is passed along, so when the sign does not fit, the later Put fails too and the
    // caller tests only the final result.
    if (out == nullptr || static_cast<std::size_t>(last - out) < n) return nullptr;
    std::memcpy(out, text, n);
    return out + n;
}

bool ReadsBack(const char* text, double value, bool isSingle) {
    // A single is read with strtof because it needs only enough digits to pick out the float:
    // "1e-1" gives 0.1f back, though the widened value differs from the double 0.1.
    if (isSingle) return std::strtof(text, nullptr) == static_cast<float>(value);
    return std::strtod(text, nullptr) == value;
}

}  // namespace

char* FormatPortable(char* first, char* last, double value, bool isSingle) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
    char* out = first;
    // signbit also catches -0.0, which a test for value < 0 would miss; it comes out as "-0".
    if (std::signbit(value)) {
        out = Put(out, last, "-", 1);
        value = -value;
    }
    if (value == 0.0) return Put(out, last, "0", 1);

    // The fewest significant digits that read back, as d.ddde±x.
    char sci[40];
    // 9 and 17 significant digits identify any float or double, so the last pass leaves usable
    // text. For 1.5 the first pass gives "2e+00" and fails, the second gives "1.5e+00", hence
    // mantissa "15" and exponent 0.
    const int maxDigits = isSingle ? 9 : 17;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
        if (ReadsBack(sci, value, isSingle)) break;
    }
    std::string mantissa;
    const char* e = std::strchr(sci, 'e');
    for (const char* p = sci; p < e; ++p) {
        if (*p != '.') mantissa.push_back(*p);
    }
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    const int exponent = std::atoi(e + 1);
    const int n = static_cast<int>(mantissa.size());

    // The plain form when it is no longer than the exponent form, as to_chars does.
    std::string fixed;
    if (exponent >= 0) {
        // exponent + 1 is the number of digits before the point. 1234.5 has mantissa "12345" and
        // exponent 3, so 4 < 5 and the point goes after the fourth digit.
        if (exponent + 1 >= n) {
            // A whole number: to_chars writes its exact digits, not the
            // shortest ones padded with zeros (123456792, not 123456790).
            char whole[400];
            // The largest double has 309 digits before the point, so the buffer holds any finite
            // value.
            std::snprintf(whole, sizeof whole, "%.0f", value);
            fixed = whole;
        } else {
            fixed = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    mantissa.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        // 0.00125 has mantissa "125" and exponent -3, so two zeros follow the point.
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    std::string scientific = mantissa.substr(0, 1);
    if (n > 1) scientific += "." + mantissa.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += exp;
    // A tie goes to the plain form: 10000 stays as it is against "1e+04", while 100000 is longer
    // than "1e+05" and loses.
    const std::string& chosen = fixed.size() <= scientific.size() ? fixed : scientific;
    return Put(out, last, chosen.data(), chosen.size());
}

namespace {

template <typename F>
ParseResult ParseWith(const char* first, const char* last, F& value, F (*convert)(const char*, char**)) {
    ParseResult r;
    r.ptr = first;
    // strto* would skip leading blanks and take a '+'. The empty range is tested first so that
    // *first is not read there.
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
        *first == '\f' || *first == '\v') {
        r.ec = std::errc::invalid_argument;
        return r;
    }
    // strto* reads hexadecimal floats, which the general form does not.
    const char* digits = *first == '-' ? first + 1 : first;
    // Only the zero is converted, so "0x1p3" gives 0 with ptr at the 'x'.
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        std::string zero(first, digits + 1);
        char* end = nullptr;
        value = convert(zero.c_str(), &end);
        r.ptr = first + (end - zero.c_str());
        return r;
    }
    // strto* needs a terminating null, which the range need not have; the offset in the copy is
    // then mapped back onto first.
    const std::string text(first, last);
    char* end = nullptr;
    // strto* never sets errno back to zero, so an old ERANGE would pass for a failure of this
    // call.
    errno = 0;
    const F parsed = convert(text.c_str(), &end);
    if (end == text.c_str()) {
        r.ec = std::errc::invalid_argument;
        return r;
    }
    r.ptr = first + (end - text.c_str());
    // For "1e400" ptr moves past the number, but value keeps what the caller had in it.
    if (errno == ERANGE) {
        r.ec = std::errc::result_out_of_range;
        return r;
    }
    value = parsed;
    return r;
}

}  // namespace

ParseResult ParsePortable(const char* first, const char* last, double& value) {
    return ParseWith<double>(first, last, value, &std::strtod);
}
ParseResult ParsePortable(const char* first, const char* last, float& value) {
    return ParseWith<float>(first, last, value, &std::strtof);
}

#if SA_FLOAT_CHARCONV
char* Format(char* first, char* last, float value) {
    const auto r = std::to_chars(first, last, value);
    return r.ec == std::errc() ? r.ptr : nullptr;
}
char* Format(char* first, char* last, double value) {
    const auto r = std::to_chars(first, last, value);
    return r.ec == std::errc() ? r.ptr : nullptr;
}
ParseResult Parse(const char* first, const char* last, float& value) {
    const auto r = std::from_chars(first, last, value, std::chars_format::general);
    return {r.ptr, r.ec};
}
ParseResult Parse(const char* first, const char* last, double& value) {
    const auto r = std::from_chars(first, last, value, std::chars_format::general);
    return {r.ptr, r.ec};
}
#else
char* Format(char* first, char* last, float value) {
    // Widening to double is exact; the flag keeps the digit search at float precision.
    return FormatPortable(first, last, static_cast<double>(value), true);
}
char* Format(char* first, char* last, double value) { return FormatPortable(first, last, value, false); }
ParseResult Parse(const char* first, const char* last, float& value) { return ParsePortable(first, last, value); }
ParseResult Parse(const char* first, const char* last, double& value) { return ParsePortable(first, last, value); }
#endif

}  // namespace Engine::FloatText
