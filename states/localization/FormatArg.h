#pragma once
// One argument of Localization::FormatString: a text, an integer or a real
// number, held by value (texts as views), so an argument list can sit on the
// stack and formatting allocates nothing of its own.
//
// Numbers take the invariant standard formats of the "{0:F2}" holes: F, N,
// D, X, P, E and G with an optional precision of up to two digits ("N0",
// "D3", "X8"). Any other format, or D and X on a real number, is a format
// error (FormatString then shows the string unformatted).
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Framework::Localization {

class FormatArg {
public:
    enum class Kind : std::uint8_t { Text, Integer, Unsigned, Real, Single };

    FormatArg(std::string_view text) : _kind(Kind::Text), _text(text) {}  // NOLINT: implicit on purpose
    FormatArg(const char* text) : _kind(Kind::Text), _text(text != nullptr ? text : "") {}  // NOLINT
    FormatArg(const std::string& text) : _kind(Kind::Text), _text(text) {}  // NOLINT
    FormatArg(bool value) : _kind(Kind::Text), _text(value ? "True" : "False") {}  // NOLINT
    template <std::signed_integral T>
        requires(!std::same_as<T, char>)
    FormatArg(T value) : _kind(Kind::Integer), _int(static_cast<std::int64_t>(value)) {}  // NOLINT
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T value) : _kind(Kind::Unsigned), _uint(static_cast<std::uint64_t>(value)) {}  // NOLINT
    FormatArg(float value) : _kind(Kind::Single), _real(static_cast<double>(value)) {}  // NOLINT
    FormatArg(double value) : _kind(Kind::Real), _real(value) {}  // NOLINT

    Kind GetKind() const { return _kind; }
    // Numbers take a format; texts are always shown as they are.
    bool IsFormattable() const { return _kind != Kind::Text; }

    // The argument's plain text: numbers in their shortest invariant form.
    void AppendText(std::string& out) const;
    // Throws Engine::FormatError for a format the argument cannot take.
    void AppendFormatted(std::string& out, std::string_view format) const;
    // The argument's text read as a 32-bit integer (an optional sign, then
    // digits only); false for anything else.
    bool TryGetInteger(int& value) const;

private:
    Kind _kind;
    std::string_view _text;
    union {
        std::int64_t _int;
        std::uint64_t _uint;
        double _real = 0.0;
    };
};

// The leading decimal digits of text as a non-negative index: false when the
// text does not start with a digit or the number passes the int range.
bool ParseIntNoAlloc(std::string_view text, int& value);

}  // namespace Framework::Localization
