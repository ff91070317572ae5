/*
 * Turns JSON text into an ordered list of terms with a name index, and lists the slots a term text
 * uses. Read hands the text to the JSON library's event parser, which calls back into a
 * FlatTableReader; a callback that refuses notes its reason and ends the parse. Only a finished
 * parse moves the reader's list and index into the table, so the two always change together.
 * ScanSlots needs no table and works on the pieces ForEachPiece cuts.
 */
#include "shell/terms/TermTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Format.h"
#include "shell/terms/TermSyntax.h"

namespace Shell {

namespace {

using Json = nlohmann::json;

// Reads exactly one flat object of strings and stops at the first thing that
// is not, so no nesting is ever built.
class FlatTableReader {
public:
    std::vector<std::pair<std::string, std::string>> terms;
    // Name to position in terms; a position stays right when the vector reallocates.
    std::map<std::string, std::size_t, std::less<>> index;
    std::string error;

    bool null() { return Refuse("null"); }
    bool boolean(bool) { return Refuse("a true or false"); }
    bool number_integer(Json::number_integer_t) { return Refuse("a number"); }
    bool number_unsigned(Json::number_unsigned_t) { return Refuse("a number"); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Refuse("a number"); }
    bool binary(Json::binary_t&) { return Refuse("binary data"); }
    bool start_array(std::size_t) { return Refuse("a list"); }
    bool end_array() { return false; }
    bool start_object(std::size_t) {
        if (_depth++ == 0) return true;
        return Refuse("an object");
    }
    bool end_object() {
        --_depth;
        return true;
    }
    bool key(Json::string_t& name) {
        if (name.empty()) return Fail("a term has an empty name");
        if (name.size() > TermTable::kMaxTermNameLength) {
            return Fail(Engine::Format("the term \"{0}...\" has a name longer than {1} bytes", name.substr(0, 32),
                                       TermTable::kMaxTermNameLength));
        }
        // Escapes in the JSON can still produce control characters. The cast keeps UTF-8 bytes
        // from 0x80 up from counting as negative, and so as below 0x20, where char is signed.
        if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            return Fail("a term name holds a control character");
        }
        if (index.contains(name)) return Fail(Engine::Format("the term \"{0}\" is listed twice", name));
        _key = name;
        return true;
    }
    bool string(Json::string_t& text) {
        // A bare string as the whole document arrives here at depth 0, with no key before it.
        if (_depth != 1) return Fail("the top level is not an object");
        // The index has to copy the key and take the size first: the next line moves the key away
        // and makes the list one longer.
        index.emplace(_key, terms.size());
        terms.emplace_back(std::move(_key), std::move(text));
        _key.clear();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        if (error.empty()) {
            std::string_view what = e.what();
            const auto colon = what.find("; last read");
            // The parser's position counts characters read, so 5 becomes offset 4. The message is
            // cut before "; last read", or kept whole when that is absent.
            error = Engine::Format("JSON syntax error at offset {0}: {1}", position > 0 ? position - 1 : 0,
                                   what.substr(0, colon));
        }
        return false;
    }

private:
    bool Refuse(std::string_view what) {
        if (_depth == 0) return Fail("the top level is not an object");
        return Fail(Engine::Format("the term \"{0}\" is {1}, not a text", _key, what));
    }
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    int _depth = 0;
    std::string _key;
};

}  // namespace

bool TermTable::Read(std::string_view text, std::string& error) {
    if (text.size() > kMaxFileBytes) {
        error = Engine::Format("the table is larger than {0} bytes", kMaxFileBytes);
        return false;
    }
    FlatTableReader reader;
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const nlohmann::json::exception& e) {
        reader.error = e.what();
    }
    if (!ok) {
        error = reader.error.empty() ? std::string("the text is not a term table") : reader.error;
        return false;
    }
    _terms = std::move(reader.terms);
    _index = std::move(reader.index);
    return true;
}

// The pointer leads into the table's own list, so it holds only until the next successful Read or
// the end of the table.
const std::string* TermTable::Find(std::string_view term) const {
    const auto it = _index.find(term);
    return it != _index.end() ? &_terms[it->second].second : nullptr;
}

// For "{1:N0} {0} {HORNS} {1}" the arguments are 0 and 1 and the terms HORNS; a term named twice
// is listed twice. "{{0}}" has no slots, since its braces are escapes.
TermSlots ScanSlots(std::string_view text) {
    TermSlots slots;
    TermSyntax::ForEachPiece(text, [&slots](const TermSyntax::Piece& piece) {
        if (piece.kind == TermSyntax::Kind::Argument) {
            if (std::find(slots.arguments.begin(), slots.arguments.end(), piece.index) == slots.arguments.end()) {
                slots.arguments.push_back(piece.index);
            }
        } else if (piece.kind == TermSyntax::Kind::Term) {
            slots.terms.emplace_back(piece.text);
        }
    });
    std::sort(slots.arguments.begin(), slots.arguments.end());
    return slots;
}

}  // namespace Shell
