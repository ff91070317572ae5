// A text field's input is whatever the keyboard, the IME and the clipboard
// hand over: any bytes as typed text, compositions and edit keys must leave
// valid UTF-8 within the limit, with the caret and selection inside it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/TextEditBuffer.h"

namespace {

// Clean drops control characters as well as replacing bad bytes, so a line break in the text fails
// this check too.
bool ValidUtf8(std::string_view s) {
    return Engine::TextEditBuffer::Clean(s) == s;
}

// Continuation bytes have the form 10xxxxxx. In the three bytes of "€", offsets 0 and 3 pass while
// 1 and 2 fail. The end is tested first so that s[i] is not read past the text.
bool OnBoundary(std::string_view s, std::size_t i) {
    return i <= s.size() && (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80);
}

}  // namespace

// Reads the input as a small program: an operation byte, then its operands. The checks run after
// each operation, so a trap stops at the first one that broke a rule.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::TextEditBuffer b;
    std::string clipboard;
    std::size_t i = 0;
    auto chunk = [&]() {
        // A length byte, then that many bytes.
        if (i >= size) return std::string_view{};
        const std::size_t want = data[i] % 16;
        ++i;
        // A length byte may ask for more than is left: 20 wants 4 bytes, but gets 2 if only 2
        // remain.
        const std::size_t n = std::min<std::size_t>(want, size - i);
        const std::string_view s(reinterpret_cast<const char*>(data + i), n);
        i += n;
        return s;
    };
    while (i < size) {
        const std::uint8_t op = data[i++];
        // The top bit is shift and the low four bits pick the operation, so 0x84 is MoveLeft
        // extending the selection.
        const bool shift = (op & 0x80) != 0;
        switch (op % 16) {
            case 0: b.Insert(chunk()); break;
            case 1: {
                // Taken in its own statement because the order in which arguments are evaluated is
                // unspecified, and both reads move i.
                const std::string_view s = chunk();
                // The cursor runs from -8 to 247, so it can be negative or beyond a composition of
                // at most 15 bytes.
                b.SetComposition(s, i < size ? static_cast<int>(data[i++]) - 8 : 0);
                break;
            }
            case 2: b.Backspace(); break;
            case 3: b.Delete(); break;
            case 4: b.MoveLeft(shift); break;
            case 5: b.MoveRight(shift); break;
            case 6: b.MoveHome(shift); break;
            case 7: b.MoveEnd(shift); break;
            case 8: b.SelectAll(); break;
            case 9: clipboard = b.Cut(); break;
            case 10: b.Insert(clipboard); break;
            // Offsets up to 255 may lie past the end or inside a character.
            case 11: b.SetCaret(i < size ? data[i++] : 0, shift); break;
            case 12: b.SelectWordAt(i < size ? data[i++] : 0); break;
            case 13: b.SetCharacterLimit(i < size ? data[i++] % 12 : 0); break;
            case 14: b.SetText(chunk()); break;
            default: clipboard = std::string(b.SelectedText()); break;
        }
        const std::string& t = b.Text();
        if (!ValidUtf8(t) || !ValidUtf8(b.Composition())) __builtin_trap();
        if (!OnBoundary(t, b.Caret()) || !OnBoundary(t, b.Anchor())) __builtin_trap();
        if (b.CharacterLimit() > 0 && b.CharacterCount() > b.CharacterLimit()) __builtin_trap();
        const std::string shown = b.Displayed();
        if (!ValidUtf8(shown) || !OnBoundary(shown, b.DisplayedCaret())) __builtin_trap();
    }
    return 0;
}
