/*
 * Turns text into typed shared-variable values and values back into text, with one overload per
 * value type. Text for a number or a bool is trimmed first, then checked as a whole, so trailing
 * characters make it fail. The integer overloads share one template and the floating ones another.
 * A failure returns false with a message that quotes the original text and leaves the output as it
 * was.
 */
#include "shared_data/variables/SharedVarValue.h"

#include <charconv>
#include <limits>

#include "engine/core/FloatText.h"
#include <system_error>

#include "engine/core/Format.h"
#include "engine/runtime/Runtime.h"

namespace SharedDataSystem {

// These lower-case names end up in messages such as "holds int values, not float". A value that no
// case names falls through to "unknown".
const char* SharedVarTypeName(SharedVarType type) noexcept {
    switch (type) {
        case SharedVarType::Int: return "int";
        case SharedVarType::UInt: return "uint";
        case SharedVarType::Float: return "float";
        case SharedVarType::Double: return "double";
        case SharedVarType::Bool: return "bool";
        case SharedVarType::String: return "string";
    }
    return "unknown";
}

namespace Detail {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Surrounding white space is allowed, as the standard number parsers allow it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The text as it goes into a message: bounded, because it comes from files.
std::string Quoted(std::string_view text) {
    // Counted in bytes: a text of 40 is shown whole, one of 41 is cut to 40 and gets the dots.
    constexpr std::size_t MaxShown = 40;
    std::string out = "'";
    if (text.size() > MaxShown) {
        out.append(text.substr(0, MaxShown));
        out.append("...");
    } else {
        out.append(text);
    }
    out.push_back('\'');
    return out;
}

// Works for signed and unsigned targets alike. After trimming, one optional sign and then at least
// one digit are accepted, so "+7" parses while "-", "1.5" and "- 3" do not.
template <typename I>
bool ParseInteger(std::string_view text, I& out, std::string& error, const char* typeName) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) {
        error = Engine::Format("{0} is not a whole number", Quoted(text));
        return false;
    }
    // Checking the digits here separates the two messages: whatever fails later is a well-formed
    // number that is too large or too small.
    for (char c : t) {
        if (c < '0' || c > '9') {
            error = Engine::Format("{0} is not a whole number", Quoted(text));
            return false;
        }
    }
    // Parsed as a magnitude in 64 bits first, so that no digit string can
    // overflow into a wrong value.
    std::uint64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude);
    // The largest magnitude allowed for this sign. For a 32-bit int that is 2147483647, or
    // 2147483648 after a minus, so the minimum itself still parses.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(std::numeric_limits<I>::max()) +
                                               (std::numeric_limits<I>::min() < 0 ? 1u : 0u)
                                         : static_cast<std::uint64_t>(std::numeric_limits<I>::max());
    // An unsigned target takes "-0" as 0 but refuses "-5", whose magnitude alone would pass the
    // limit.
    const bool negativeRefused = negative && std::numeric_limits<I>::min() == 0 && magnitude != 0;
    // When the digits overflow 64 bits, from_chars leaves magnitude at 0, which would pass the
    // limit, so the error code has to be tested too.
    if (ec == std::errc::result_out_of_range || ptr != t.data() + t.size() || magnitude > limit || negativeRefused) {
        error = Engine::Format("{0} is out of the range of a {1} value", Quoted(text), typeName);
        return false;
    }
    if (negative) {
        // Two's complement: the magnitude of the minimum fits because limit allows it.
        out = static_cast<I>(0 - magnitude);
    } else {
        out = static_cast<I>(magnitude);
    }
    return true;
}

// The three special spellings are matched exactly, case included, before the general parser sees
// the text.
template <typename F>
bool ParseFloating(std::string_view text, F& out, std::string& error, const char* typeName) {
    std::string_view t = Trim(text);
    if (t == "NaN") {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (t == "Infinity" || t == "+Infinity") {
        out = std::numeric_limits<F>::infinity();
        return true;
    }
    if (t == "-Infinity") {
        out = -std::numeric_limits<F>::infinity();
        return true;
    }
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    F value{};
    auto [ptr, ec] = Engine::FloatText::Parse(t.data(), t.data() + t.size(), value);
    // Malformed text is tested before the range, so a number followed by other characters is
    // reported as no number even if its value would also overflow.
    if (t.empty() || ec == std::errc::invalid_argument || ptr != t.data() + t.size()) {
        error = Engine::Format("{0} is not a {1} number", Quoted(text), typeName);
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        error = Engine::Format("{0} is out of the range of a {1} value", Quoted(text), typeName);
        return false;
    }
    // The result is parsed into a local and copied only here, which keeps out untouched on every
    // failure.
    out = value;
    return true;
}

// Folds only the ASCII letters A to Z and does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// A runtime that does not exist counts as not running, so this can be asked before one is created.
bool IsGameRunning() noexcept {
    const Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    return runtime != nullptr && runtime->IsStarted();
}

bool ParseValue(std::string_view text, std::int32_t& out, std::string& error) {
    return ParseInteger(text, out, error, "int");
}
bool ParseValue(std::string_view text, std::uint32_t& out, std::string& error) {
    return ParseInteger(text, out, error, "uint");
}
bool ParseValue(std::string_view text, float& out, std::string& error) {
    return ParseFloating(text, out, error, "float");
}
bool ParseValue(std::string_view text, double& out, std::string& error) {
    return ParseFloating(text, out, error, "double");
}
// Takes the two words in any letter case, so " TRUE " gives true; "1" and "0" are refused.
bool ParseValue(std::string_view text, bool& out, std::string& error) {
    const std::string_view t = Trim(text);
    if (EqualsIgnoreCase(t, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(t, "false")) {
        out = false;
        return true;
    }
    error = Engine::Format("{0} is not True or False", Quoted(text));
    return false;
}
// A string is taken as it is, with its surrounding white space and even when empty, so this
// overload cannot refuse a text and leaves the error unnamed.
bool ParseValue(std::string_view text, std::string& out, std::string&) {
    out.assign(text);
    return true;
}

std::string ValueText(std::int32_t v) { return Engine::ToText(v); }
std::string ValueText(std::uint32_t v) { return Engine::ToText(v); }
std::string ValueText(float v) { return Engine::ToText(v); }
std::string ValueText(double v) { return Engine::ToText(v); }
std::string ValueText(bool v) { return Engine::ToText(v); }

}  // namespace Detail
}  // namespace SharedDataSystem
