#pragma once
// UTF-8 helpers for text that comes from outside: files, feeds, players' names.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// True when every byte sequence is well-formed UTF-8 (no overlongs, no
// surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Copies the text, replacing each ill-formed sequence (maximal subpart) with
// U+FFFD, so the result is always valid UTF-8.
std::string SanitizeUtf8(std::string_view text);

// Decodes a whole file's bytes to UTF-8: a UTF-8 byte-order mark is dropped,
// a UTF-16 (LE or BE) byte-order mark selects UTF-16, anything else is read
// as UTF-8. Bad sequences become U+FFFD.
std::string DecodeText(std::span<const std::uint8_t> bytes);
std::string DecodeText(std::string_view bytes);

// The code point at text[pos], advancing pos past it. An ill-formed sequence
// gives U+FFFD and advances past its maximal subpart (always at least one
// byte), so a loop over any bytes ends. At or past the end: U+FFFD, pos kept.
char32_t DecodeNext(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point (U+FFFD for surrogates and values
// above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace Engine::Utf8
