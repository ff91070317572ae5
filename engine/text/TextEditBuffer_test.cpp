// The text field's editing model: cases as tables of operations, each with
// the text, caret and selection it must leave.
#include "engine/text/TextEditBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Each row runs on a fresh buffer. The offsets are in bytes, so equal caret and anchor mean that
// the edit left no selection.
struct EditCase {
    const char* name;
    int limit;
    std::function<void(TextEditBuffer&)> edit;
    std::string text;
    std::size_t caret;
    // The fixed end of the selection. The double click row ends with anchor 4 and caret 7, which
    // selects "two" in "one two three".
    std::size_t anchor;
};

// In the "selection is replaced" row the caret goes from 5 to 3 while the anchor stays at 5. "p!"
// then takes the place of "lo", and both offsets end at 5. In the multi-byte row the characters
// start at 0, 1, 3 and 6, so two moves left from the end at 10 stop at 6 and then 3.
TEST(TextEditBufferTest, Edits) {
    // "é" is 2 bytes, "€" 3, "😀" 4.
    const std::vector<EditCase> cases = {
        {"typing", 0, [](TextEditBuffer& b) { b.Insert("ab"); b.Insert("c"); }, "abc", 3, 3},
        {"selection is replaced", 0,
         [](TextEditBuffer& b) { b.Insert("hello"); b.MoveLeft(true); b.MoveLeft(true); b.Insert("p!"); },
         "help!", 5, 5},
        {"select all and type", 0, [](TextEditBuffer& b) { b.Insert("old"); b.SelectAll(); b.Insert("new"); }, "new",
         3, 3},
        {"caret steps over multi-byte characters", 0,
         [](TextEditBuffer& b) { b.Insert("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"); b.MoveLeft(false); b.MoveLeft(false); },
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3, 3},
        {"backspace takes a whole character", 0,
         [](TextEditBuffer& b) { b.Insert("x\xF0\x9F\x98\x80"); b.Backspace(); }, "x", 1, 1},
        {"delete at the caret", 0,
         [](TextEditBuffer& b) { b.Insert("\xE2\x82\xAC" "b"); b.MoveHome(false); b.Delete(); }, "b", 0, 0},
        {"a caret set inside a character moves to its start", 0,
         [](TextEditBuffer& b) { b.Insert("\xE2\x82\xAC" "b"); b.SetCaret(2); }, "\xE2\x82\xAC" "b", 0, 0},
        {"limit cuts typing", 3, [](TextEditBuffer& b) { b.Insert("ab"); b.Insert("cdef"); }, "abc", 3, 3},
        {"limit counts characters, not bytes", 2,
         [](TextEditBuffer& b) { b.Insert("\xC3\xA9\xC3\xA9\xC3\xA9"); }, "\xC3\xA9\xC3\xA9", 4, 4},
        {"limit leaves room for the selection it replaces", 3,
         [](TextEditBuffer& b) { b.Insert("abc"); b.MoveLeft(true); b.Insert("xy"); }, "abx", 3, 3},
        {"bad bytes become U+FFFD, line breaks go", 0, [](TextEditBuffer& b) { b.Insert("a\xFF\nb\tc"); },
         "a\xEF\xBF\xBD" "bc", 6, 6},
        {"shift extends, a plain move collapses", 0,
         [](TextEditBuffer& b) { b.Insert("abcd"); b.MoveLeft(true); b.MoveLeft(true); b.MoveRight(false); },
         "abcd", 4, 4},
        {"double click takes the word", 0,
         [](TextEditBuffer& b) { b.Insert("one two three"); b.SelectWordAt(5); }, "one two three", 7, 4},
        {"cut", 0, [](TextEditBuffer& b) { b.Insert("abc"); b.MoveLeft(true); b.Cut(); }, "ab", 2, 2},
    };
    for (const EditCase& c : cases) {
        TextEditBuffer b;
        // Set before the edit runs, because a limit set afterwards would cut the finished text and
        // not test how an insertion is cut.
        b.SetCharacterLimit(c.limit);
        c.edit(b);
        // EXPECT and not ASSERT, so that one failing row still lets the others run; the name tells
        // which row it was.
        EXPECT_EQ(b.Text(), c.text) << c.name;
        EXPECT_EQ(b.Caret(), c.caret) << c.name;
        EXPECT_EQ(b.Anchor(), c.anchor) << c.name;
    }
}

TEST(TextEditBufferTest, CompositionShowsAtTheCaretUntilCommitted) {
    TextEditBuffer b;
    b.Insert("ab");
    // Puts the caret at 1, between the two letters, so that the composition has text on both
    // sides.
    b.MoveLeft(false);
    b.SetComposition("\xE4\xBD\xA0", 3);
    EXPECT_EQ(b.Text(), "ab");
    EXPECT_EQ(b.Displayed(), "a\xE4\xBD\xA0" "b");
    // One byte before the caret plus the cursor's 3 bytes within the composition.
    EXPECT_EQ(b.DisplayedCaret(), 4u);
    // A cursor inside a character lands on its start; a negative one at the end.
    b.SetComposition("\xE4\xBD\xA0", 1);
    EXPECT_EQ(b.DisplayedCaret(), 1u);
    // Committing is an ordinary Insert: it ends the composition and puts its own text at the
    // caret.
    b.Insert("\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(b.Composition(), "");
    EXPECT_EQ(b.Text(), "a\xE4\xBD\xA0\xE5\xA5\xBD" "b");
    // A composition takes the selection's place as it begins.
    b.SelectAll();
    b.SetComposition("k", -1);
    // The selected text is gone as soon as the composition starts, before anything is committed.
    EXPECT_EQ(b.Text(), "");
    EXPECT_EQ(b.Displayed(), "k");
}

}  // namespace
}  // namespace Engine
