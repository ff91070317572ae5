/*
 * Turns typed text into a nickname in a fixed order: the engine's cleaner, a trim, the cap, then a
 * second trim. Decode expects valid UTF-8, so the cleaner has to run first.
 */
#include "shell/menu/PlayerName.h"

#include "engine/text/TextEditBuffer.h"

namespace Shell {

namespace {

// One code point of valid UTF-8 at i; its byte length.
std::size_t Decode(std::string_view s, std::size_t i, char32_t& cp) {
    // The lead byte gives the length and the top bits, each later byte adds six: D0 96 gives n =
    // 2, then 0x10 << 6 | 0x16 = 0x416.
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + n > s.size()) n = s.size() - i;
    cp = n == 1 ? b : n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    return n == 0 ? 1 : n;
}

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200B) || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

// The bytes [begin, end) without spaces at either end.
std::string_view Trim(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size()) {
        char32_t cp = 0;
        const std::size_t n = Decode(s, begin, cp);
        if (!IsSpace(cp)) break;
        begin += n;
    }
    // end moves only past non-space characters, so inner spaces stay and trailing ones fall off.
    std::size_t end = begin;
    for (std::size_t i = begin; i < s.size();) {
        char32_t cp = 0;
        const std::size_t n = Decode(s, i, cp);
        i += n;
        if (!IsSpace(cp)) end = i;
    }
    return s.substr(begin, end - begin);
}

}  // namespace

std::string PlayerName::Clean(std::string_view typed) {
    const std::string valid = Engine::TextEditBuffer::Clean(typed);
    // name is a view into valid, which must outlive it. Trimming before the count keeps leading
    // spaces from using up the cap.
    std::string_view name = Trim(valid);
    std::size_t bytes = 0;
    for (int count = 0; bytes < name.size() && count < MaxCodePoints; ++count) {
        char32_t cp = 0;
        bytes += Decode(name, bytes, cp);
    }
    return std::string(Trim(name.substr(0, bytes)));
}

}  // namespace Shell
