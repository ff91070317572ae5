#pragma once
// How a term text is cut into pieces, shared by the formatter and the slot
// scan so the two can never disagree:
//
//   "Got {0:N0} {HORNS}{{!}}"  ->  Text "Got ", Argument 0 "N0", Text " ",
//                                  Term "HORNS", Open, Text "!", Close
//
// A brace group whose content starts with a digit is an argument when the
// digits run to its end or to a ":" (the number format after it); any other
// non-empty group without a "{" inside names a term. Everything else (a lone
// brace, "{}", "{1x}", an unclosed group) is plain text, so no text can make
// formatting fail.
#include <cstddef>
#include <string_view>

namespace Shell::TermSyntax {

enum class Kind { Text, Open, Close, Argument, Term };

struct Piece {
    Kind kind = Kind::Text;
    std::string_view text;    // Text: the text; Term: the name; Argument: the whole group
    int index = 0;            // Argument
    std::string_view format;  // Argument: after ":", may be empty
};

// Arguments past this index are text: no caller passes that many.
inline constexpr int kMaxArgumentIndex = 99;

template <typename Visit>
void ForEachPiece(std::string_view text, Visit&& visit) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '{' || c == '}') {
            if (i + 1 < n && text[i + 1] == c) {
                visit(Piece{c == '{' ? Kind::Open : Kind::Close, text.substr(i, 2), 0, {}});
                i += 2;
                continue;
            }
            if (c == '}') {
                visit(Piece{Kind::Text, text.substr(i, 1), 0, {}});
                ++i;
                continue;
            }
            const std::size_t close = text.find('}', i + 1);
            const std::size_t reopen = text.find('{', i + 1);
            if (close == std::string_view::npos || reopen < close || close == i + 1) {
                visit(Piece{Kind::Text, text.substr(i, 1), 0, {}});
                ++i;
                continue;
            }
            const std::string_view group = text.substr(i, close + 1 - i);
            const std::string_view content = text.substr(i + 1, close - i - 1);
            if (content[0] >= '0' && content[0] <= '9') {
                std::size_t k = 0;
                int index = 0;
                while (k < content.size() && content[k] >= '0' && content[k] <= '9' && index <= kMaxArgumentIndex) {
                    index = index * 10 + (content[k] - '0');
                    ++k;
                }
                if (index <= kMaxArgumentIndex && (k == content.size() || content[k] == ':')) {
                    const std::string_view format = k < content.size() ? content.substr(k + 1) : std::string_view{};
                    visit(Piece{Kind::Argument, group, index, format});
                } else {
                    visit(Piece{Kind::Text, group, 0, {}});
                }
            } else {
                visit(Piece{Kind::Term, content, 0, {}});
            }
            i = close + 1;
            continue;
        }
        std::size_t end = i;
        while (end < n && text[end] != '{' && text[end] != '}') ++end;
        visit(Piece{Kind::Text, text.substr(i, end - i), 0, {}});
        i = end;
    }
}

}  // namespace Shell::TermSyntax
