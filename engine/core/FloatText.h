#pragma once
// Floating-point text in one place: the shortest text that reads back to
// the same value, and the strict reading of such text. Both follow the
// standard library's to_chars / from_chars (plain form, no leading blanks
// or '+', "inf" and "nan" read). Where the standard library lacks the
// floating-point forms of those (the web build's), a portable version of
// ours gives the same text; the tests compare the two.
#include <cstddef>
#include <system_error>

namespace Engine::FloatText {

// Writes the shortest round-trip text; returns the end, or null when the
// buffer is too small (48 bytes always suffice).
char* Format(char* first, char* last, float value);
char* Format(char* first, char* last, double value);

struct ParseResult {
    const char* ptr = nullptr;  // one past the text read
    std::errc ec{};             // invalid_argument: no number; result_out_of_range: value kept
};
ParseResult Parse(const char* first, const char* last, float& value);
ParseResult Parse(const char* first, const char* last, double& value);

// The portable versions, on every build.
char* FormatPortable(char* first, char* last, double value, bool isSingle);
ParseResult ParsePortable(const char* first, const char* last, double& value);
ParseResult ParsePortable(const char* first, const char* last, float& value);

}  // namespace Engine::FloatText
