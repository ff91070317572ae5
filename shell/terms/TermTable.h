#pragma once
// One language's table of the game's visible texts, read from
// content/terms/<code>.json (shipped as assets/terms/<code>.json): a flat
// JSON object from term name to text, in the order the translators keep it.
//
//   {"PLAY": "Play", "YOUR_BEST_LENGTH": "Best length: {0}", "HUD/LEADERBOARD_YOU": "You"}
//
// A name may carry one group ("HUD/" above); the generated accessors put a
// grouped term into a nested class of its group. A text may hold slots:
// "{0}", "{1:N0}" take positional arguments, "{TERM}" takes another term's
// text, "{{" and "}}" stand for single braces (see TermService.h).
//
// Reading checks everything before anything is taken: the top level must be
// an object, every value a string, every name non-empty, at most
// kMaxTermNameLength bytes, without control characters, and not repeated.
// The error names the term and what is wrong with it.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Shell {

class TermTable {
public:
    static constexpr std::size_t kMaxTermNameLength = 128;
    // Larger files are refused: a shipped table is a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;

    // False, with a message and this table left as it was, when the text is not a table.
    bool Read(std::string_view text, std::string& error);

    // The term's text; none when the table lacks it.
    const std::string* Find(std::string_view term) const;
    // Terms in file order.
    const std::vector<std::pair<std::string, std::string>>& Terms() const { return _terms; }
    std::size_t Count() const { return _terms.size(); }

private:
    std::vector<std::pair<std::string, std::string>> _terms;
    std::map<std::string, std::size_t, std::less<>> _index;
};

// The slots of a text: the positional argument indices it reads (sorted,
// each once) and the terms it names in braces (in order of appearance).
struct TermSlots {
    std::vector<int> arguments;
    std::vector<std::string> terms;
    bool operator==(const TermSlots&) const = default;
};
TermSlots ScanSlots(std::string_view text);

}  // namespace Shell
