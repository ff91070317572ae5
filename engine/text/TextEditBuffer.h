#pragma once
// The editing model of a one-line text field, apart from any drawing: UTF-8
// text, a caret and a selection (byte offsets, always on character
// boundaries inside the text), an IME composition shown at the caret until it
// is committed, and a limit in characters. Whatever bytes come in, the text
// stays valid UTF-8: bad bytes become U+FFFD, line breaks and other control
// characters are dropped (one line), and an insertion that passes the limit
// is cut at a character boundary.
//
//   TextEditBuffer b;  b.Insert("héllo");  b.MoveLeft(true);  b.Insert("O");   ->  "hélO"
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class TextEditBuffer {
public:
    const std::string& Text() const { return _text; }
    // Replaces everything (cut to the limit); the caret goes to the end.
    void SetText(std::string_view text);

    // 0: no limit. Lowering it cuts the text.
    int CharacterLimit() const { return _limit; }
    void SetCharacterLimit(int limit);
    int CharacterCount() const;

    // Byte offsets. The selection runs between the anchor and the caret.
    std::size_t Caret() const { return _caret; }
    std::size_t Anchor() const { return _anchor; }
    bool HasSelection() const { return _caret != _anchor; }
    std::size_t SelectionBegin() const { return _caret < _anchor ? _caret : _anchor; }
    std::size_t SelectionEnd() const { return _caret < _anchor ? _anchor : _caret; }
    std::string_view SelectedText() const;
    // Offsets are moved down to a character boundary and into the text.
    void SetCaret(std::size_t offset, bool extendSelection = false);
    void SelectAll();
    // The word around the offset (letters and digits, or one other character).
    void SelectWordAt(std::size_t offset);

    // Typed or pasted text over the selection; false when nothing fit.
    bool Insert(std::string_view utf8);
    // The selection, or the character before (Backspace) or after (Delete) the caret.
    bool Backspace();
    bool Delete();
    void MoveLeft(bool extendSelection);
    void MoveRight(bool extendSelection);
    void MoveHome(bool extendSelection);
    void MoveEnd(bool extendSelection);
    // Removes the selection and returns it (for the clipboard).
    std::string Cut();

    // The IME's text being composed (replacing the selection when it starts)
    // and its cursor in bytes within it; empty ends the composition.
    void SetComposition(std::string_view utf8, int cursor);
    const std::string& Composition() const { return _composition; }
    // The text as shown: the composition at the caret.
    std::string Displayed() const;
    // The caret in Displayed().
    std::size_t DisplayedCaret() const;

    // Valid UTF-8 of one line: bad bytes as U+FFFD, control characters out.
    static std::string Clean(std::string_view utf8);
    // The start of the character at or before the offset.
    static std::size_t Boundary(std::string_view utf8, std::size_t offset);

private:
    std::size_t Prev(std::size_t offset) const;
    std::size_t Next(std::size_t offset) const;
    void ReplaceSelection(std::string_view clean);

    std::string _text;
    std::string _composition;
    int _compositionCursor = 0;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    int _limit = 0;
};

}  // namespace Engine
