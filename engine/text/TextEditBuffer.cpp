/*
 * Edits one line of UTF-8 text with a caret, a selection and an IME composition. Caret and anchor
 * are byte offsets kept on character boundaries, and the span between them is the selection. Text
 * comes in through Clean, which leaves valid UTF-8 without control characters; the helpers that
 * count and step by looking only at continuation bytes rely on that. The composition is kept apart
 * from the text and only merged in by Displayed, until a commit through Insert or a new text
 * clears it.
 */
#include "engine/text/TextEditBuffer.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Bytes after the first of a character have the top bits 10: 0xBD & 0xC0 is 0x80, while the lead
// byte 0xE4 gives 0xC0.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one code point at i; returns its length (0 at the end) and whether it was valid.
std::size_t DecodeOne(std::string_view s, std::size_t i, char32_t& cp, bool& valid) {
    // Set up as a failure, so that each early return below reports an invalid character without
    // further work.
    valid = false;
    cp = 0xFFFD;
    if (i >= s.size()) return 0;
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t v = 0;
    char32_t min = 0;
    if (c < 0x80) {
        cp = c;
        valid = true;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2;
        v = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        v = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        v = c & 0x07;
        min = 0x10000;
    } else {
        return 1;
    }
    // A bad or cut-off sequence uses up one byte only, so decoding resumes at the very next byte
    // and a valid character there is not lost.
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if (!Continuation(d)) return 1;
        // Each further byte adds six bits: E4 BD A0 starts as 0x4, becomes 0x13D and ends as
        // 0x4F60.
        v = (v << 6) | (d & 0x3F);
    }
    // Refuses values written with more bytes than they need, such as C0 80 for 0, as well as
    // surrogates and values past the end of Unicode.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 1;
    cp = v;
    valid = true;
    return n;
}

bool IsWordChar(char32_t cp) {
    if (cp >= '0' && cp <= '9') return true;
    if (cp >= 'a' && cp <= 'z') return true;
    if (cp >= 'A' && cp <= 'Z') return true;
    if (cp == '_') return true;
    return cp >= 0x80 && cp != 0xFFFD && cp != 0x3000;  // other scripts' letters count as word
}

int CountChars(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += Continuation(c) ? 0 : 1;
    return n;
}

// The longest prefix of valid UTF-8 `s` with at most `chars` characters.
std::size_t PrefixOfChars(std::string_view s, int chars) {
    std::size_t i = 0;
    for (int n = 0; i < s.size(); ++n) {
        // chars must not be negative: n would never meet it and the whole string would be
        // returned. Callers clamp their room to 0 for this reason.
        if (n == chars) break;
        ++i;
        while (i < s.size() && Continuation(static_cast<unsigned char>(s[i]))) ++i;
    }
    return i;
}

}  // namespace

// Dropping control characters and line separators keeps the text on one line: "a\nb" becomes "ab".
// Each undecodable byte turns into one replacement character, so the result can be longer than the
// input.
std::string TextEditBuffer::Clean(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        bool valid = false;
        const std::size_t n = DecodeOne(s, i, cp, valid);
        if (!valid) {
            out.append(kReplacement);
        } else if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) && cp != 0x2028 && cp != 0x2029) {
            out.append(s.substr(i, n));
        }
        i += n;
    }
    return out;
}

// Steps back from the middle of a character to its first byte: offset 1 in a two-byte "é" gives 0.
std::size_t TextEditBuffer::Boundary(std::string_view s, std::size_t offset) {
    if (offset >= s.size()) return s.size();
    while (offset > 0 && Continuation(static_cast<unsigned char>(s[offset]))) --offset;
    return offset;
}

void TextEditBuffer::SetText(std::string_view text) {
    _text = Clean(text);
    // Cut after cleaning, because cleaning can change the number of characters.
    if (_limit > 0) _text.resize(PrefixOfChars(_text, _limit));
    _composition.clear();
    _caret = _anchor = _text.size();
}

void TextEditBuffer::SetCharacterLimit(int limit) {
    _limit = std::max(0, limit);
    if (_limit > 0 && CountChars(_text) > _limit) {
        _text.resize(PrefixOfChars(_text, _limit));
        // The cut falls between characters, so clamping is enough to keep both offsets on a
        // boundary.
        _caret = std::min(_caret, _text.size());
        _anchor = std::min(_anchor, _text.size());
    }
}

int TextEditBuffer::CharacterCount() const { return CountChars(_text); }

// The view points into _text and is valid only until the next edit.
std::string_view TextEditBuffer::SelectedText() const {
    return std::string_view(_text).substr(SelectionBegin(), SelectionEnd() - SelectionBegin());
}

void TextEditBuffer::SetCaret(std::size_t offset, bool extend) {
    _caret = Boundary(_text, offset);
    if (!extend) _anchor = _caret;
}

void TextEditBuffer::SelectAll() {
    _anchor = 0;
    _caret = _text.size();
}

void TextEditBuffer::SelectWordAt(std::size_t offset) {
    if (_text.empty()) return;
    // An offset at or past the end counts as the last character, so a click behind the text takes
    // the last word.
    std::size_t at = Boundary(_text, std::min(offset, _text.size() - 1));
    char32_t cp = 0;
    bool valid = false;
    DecodeOne(_text, at, cp, valid);
    // A space or punctuation mark is selected alone. In "aaaa bbbb" offset 4 selects just the
    // space, while offset 6 grows to bytes 5 to 9.
    if (!IsWordChar(cp)) {
        _anchor = at;
        _caret = Next(at);
        return;
    }
    std::size_t begin = at;
    while (begin > 0) {
        const std::size_t p = Prev(begin);
        DecodeOne(_text, p, cp, valid);
        if (!IsWordChar(cp)) break;
        begin = p;
    }
    std::size_t end = at;
    while (end < _text.size()) {
        DecodeOne(_text, end, cp, valid);
        if (!IsWordChar(cp)) break;
        end = Next(end);
    }
    _anchor = begin;
    _caret = end;
}

std::size_t TextEditBuffer::Prev(std::size_t offset) const {
    if (offset == 0) return 0;
    return Boundary(_text, offset - 1);
}

std::size_t TextEditBuffer::Next(std::size_t offset) const {
    if (offset >= _text.size()) return _text.size();
    ++offset;
    while (offset < _text.size() && Continuation(static_cast<unsigned char>(_text[offset]))) ++offset;
    return offset;
}

// Expects text that is already cleaned and cut to the limit. The selection collapses to the end of
// what was put in.
void TextEditBuffer::ReplaceSelection(std::string_view clean) {
    const std::size_t b = SelectionBegin();
    _text.replace(b, SelectionEnd() - b, clean);
    _caret = _anchor = b + clean.size();
}

bool TextEditBuffer::Insert(std::string_view utf8) {
    std::string clean = Clean(utf8);
    _composition.clear();
    if (_limit > 0) {
        // Selected characters are about to go, so they count as free: with limit 4 and "cd"
        // selected in "abcd", the room is 4 - (4 - 2) = 2.
        const int room = _limit - (CountChars(_text) - CountChars(SelectedText()));
        clean.resize(PrefixOfChars(clean, std::max(0, room)));
    }
    // False tells the caller that the text did not change; a selection is then left in place.
    if (clean.empty()) return false;
    ReplaceSelection(clean);
    return true;
}

bool TextEditBuffer::Backspace() {
    if (HasSelection()) {
        ReplaceSelection({});
        return true;
    }
    if (_caret == 0) return false;
    const std::size_t p = Prev(_caret);
    _text.erase(p, _caret - p);
    _caret = _anchor = p;
    return true;
}

bool TextEditBuffer::Delete() {
    if (HasSelection()) {
        ReplaceSelection({});
        return true;
    }
    if (_caret >= _text.size()) return false;
    _text.erase(_caret, Next(_caret) - _caret);
    return true;
}

void TextEditBuffer::MoveLeft(bool extend) {
    // A plain arrow first collapses the selection to its edge without moving further: with bytes 3
    // to 5 selected, left goes to 3 and right to 5.
    if (HasSelection() && !extend) {
        _caret = _anchor = SelectionBegin();
        return;
    }
    SetCaret(Prev(_caret), extend);
}

void TextEditBuffer::MoveRight(bool extend) {
    if (HasSelection() && !extend) {
        _caret = _anchor = SelectionEnd();
        return;
    }
    _caret = Next(_caret);
    if (!extend) _anchor = _caret;
}

void TextEditBuffer::MoveHome(bool extend) { SetCaret(0, extend); }

void TextEditBuffer::MoveEnd(bool extend) {
    _caret = _text.size();
    if (!extend) _anchor = _caret;
}

std::string TextEditBuffer::Cut() {
    // Copied before the removal, since SelectedText is only a view of the text being changed.
    std::string out(SelectedText());
    if (!out.empty()) ReplaceSelection({});
    return out;
}

void TextEditBuffer::SetComposition(std::string_view utf8, int cursor) {
    std::string clean = Clean(utf8);
    // A composition begins by taking the selection's place.
    if (_composition.empty() && !clean.empty() && HasSelection()) ReplaceSelection({});
    if (_limit > 0) {
        // The composition must fit the limit too: with limit 4 and three characters in the text,
        // only its first character is kept.
        const int room = _limit - CountChars(_text);
        clean.resize(PrefixOfChars(clean, std::max(0, room)));
    }
    _composition = std::move(clean);
    // A negative cursor means the end. Other values are byte offsets, clamped to the composition
    // and moved back to a character's start.
    const std::size_t c = cursor < 0 ? _composition.size() : static_cast<std::size_t>(cursor);
    _compositionCursor = static_cast<int>(Boundary(_composition, std::min(c, _composition.size())));
}

std::string TextEditBuffer::Displayed() const {
    if (_composition.empty()) return _text;
    std::string out = _text;
    out.insert(_caret, _composition);
    return out;
}

// An offset into Displayed and not into the text: with "ab", the caret at 2 and the composition
// "ni" with its cursor at 2, the result is 4.
std::size_t TextEditBuffer::DisplayedCaret() const {
    return _caret + (_composition.empty() ? 0 : static_cast<std::size_t>(_compositionCursor));
}

}  // namespace Engine
