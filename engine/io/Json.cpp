/*
 * Parses JSON text into values, prints values whole or cut to a length, and supplies the shared
 * parts of the typed reader. Parsing feeds a depth-limited handler and reports bad input as a
 * result with a message. The typed reader keeps a current path as it descends and collects
 * mismatches under it, from which Finish derives the outcome. A mutex-guarded registry maps types
 * to their polymorphic entries.
 */
#include "engine/io/Json.h"

#include <map>
#include <mutex>

#include "engine/core/Format.h"
#include "engine/io/JsonDom.h"
#include "engine/io/Utf8.h"

namespace Engine::Json {

namespace {

template <typename J>
BasicParseResult<J> ParseAs(std::string_view text, std::size_t cap) {
    BasicParseResult<J> r;
    if (text.size() > cap) {
        r.error = Format("The text is larger than {0} bytes", cap);
        return r;
    }
    // Declared out here because text may come to point into it and must stay valid until the parse
    // is over. Offsets reported below then count bytes of the repaired copy.
    std::string repaired;
    if (!Utf8::IsValidUtf8(text)) {
        repaired = Utf8::SanitizeUtf8(text);
        text = repaired;
    }
    J value;
    JsonDom<J> dom(value, MaxParseDepth);
    bool parsed = false;
    try {
        parsed = J::sax_parse(text.begin(), text.end(), &dom);
    } catch (const nlohmann::json::exception& e) {
        r.error = Format("JSON error: {0}", e.what());
        return r;
    }
    if (parsed) {
        r.value = std::move(value);
        r.ok = true;
    } else if (dom.TooDeep()) {
        r.error = Format("The JSON nests deeper than {0} arrays and objects", MaxParseDepth);
    } else if (dom.IsSyntaxError()) {
        // The library counts bytes from 1 and offsets here start at 0, so byte 5 becomes offset 4;
        // 0 stays 0 rather than wrapping round.
        r.offset = dom.ErrorByte() > 0 ? dom.ErrorByte() - 1 : 0;
        // nlohmann's text starts with its own id and a line/column; the offset says it better.
        std::string_view what = dom.Error();
        const auto column = what.find("column ");
        const auto colon = column == std::string_view::npos ? column : what.find(": ", column);
        if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
        r.error = Format("JSON syntax error at offset {0}: {1}", r.offset, what);
    } else {
        r.error = Format("JSON error: {0}", dom.Error());  // a number out of float range
    }
    return r;
}

}  // namespace

ParseResult Parse(std::string_view text, std::size_t cap) { return ParseAs<Value>(text, cap); }

BasicParseResult<nlohmann::json> ParseWide(std::string_view text, std::size_t cap) {
    return ParseAs<nlohmann::json>(text, cap);
}

// Invalid UTF-8 inside a string is written as the replacement character, where the library's
// default handler would throw.
std::string Dump(const Value& value, Style style) {
    return value.dump(style == Style::Indented ? 4 : -1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

namespace {

// Appends the compact text of `value` to `out` until `out` holds more than
// `limit` bytes; false once it does.
bool AppendPrefix(const Value& value, std::size_t limit, std::string& out) {
    if (out.size() > limit) return false;
    if (value.is_string()) {
        // Only the start of a long string is ever shown.
        const std::string& s = value.get_ref<const std::string&>();
        // The check at the top guarantees out.size() <= limit, so the subtraction cannot wrap.
        // With limit 10 and 4 bytes in out, at most 7 bytes are taken, and the two quotes bring
        // out to 13 or more. A shortened string therefore goes over the limit and is not mistaken
        // for a whole one.
        out += Dump(Value(s.substr(0, limit + 1 - out.size())));
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Value& element : value) {
            if (!first) out += ',';
            first = false;
            if (!AppendPrefix(element, limit, out)) return false;
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ',';
            first = false;
            if (!AppendPrefix(Value(key), limit, out)) return false;
            out += ':';
            if (!AppendPrefix(member, limit, out)) return false;
        }
        out += '}';
    } else {
        out += Dump(value);
    }
    return out.size() <= limit;
}

}  // namespace

// The dots come on top of the limit, so a cut result can be up to limit + 3 bytes long.
std::string DumpPrefix(const Value& value, std::size_t limit) {
    std::string out;
    if (AppendPrefix(value, limit, out)) return out;
    out.resize(limit);
    // Never end inside a UTF-8 sequence.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0u) == 0x80u) out.pop_back();
    // Drops the lead byte whose continuation bytes the loop removed. A character that was complete
    // goes too: an ending of C3 A9 loses both bytes.
    if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80u) != 0) out.pop_back();
    return out + "...";
}

std::string ReadResult::Describe() const {
    if (outcome == ReadOutcome::Failed) return error;
    std::string out;
    for (const auto& m : mismatches) {
        if (!out.empty()) out += "; ";
        out += m;
    }
    return out;
}

namespace Detail {

void Reader::Mismatch(std::string_view what) {
    mismatches.push_back(_path.empty() ? std::string(what) : _path + ": " + std::string(what));
}

// Saves the path's length before the push so that Pop can cut back to it: from "items[3]", pushing
// "name" saves 8 and gives "items[3].name". Pushes and pops must pair up, since Pop needs a saved
// mark.
void Reader::PushKey(std::string_view key) {
    _marks.push_back(_path.size());
    if (!_path.empty()) _path.push_back('.');
    _path.append(key);
}

void Reader::PushIndex(std::size_t index) {
    _marks.push_back(_path.size());
    _path.push_back('[');
    AppendText(_path, index);
    _path.push_back(']');
}

void Reader::Pop() {
    _path.resize(_marks.back());
    _marks.pop_back();
}

bool Reader::Enter() {
    // A refused call leaves _depth unchanged, so after false there is no level to give back.
    if (_depth >= MaxDepth) {
        Mismatch(Format("nested deeper than {0} records", MaxDepth));
        return false;
    }
    ++_depth;
    return true;
}

// Numbers and booleans are shown by value, strings and containers only by kind, which keeps
// messages short.
std::string KindOf(const Value& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return v.dump();
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a value";
    }
}

ReadResult Finish(Reader& reader) {
    ReadResult r;
    r.mismatches = std::move(reader.mismatches);
    r.outcome = r.mismatches.empty() ? ReadOutcome::Ok : ReadOutcome::OkWithMismatches;
    return r;
}

ReadResult Failure(std::string error, std::size_t offset) {
    ReadResult r;
    r.outcome = ReadOutcome::Failed;
    r.error = std::move(error);
    r.offset = offset;
    return r;
}

std::string DescribeException(const std::exception& e) { return FullDescription(e); }

namespace {
struct Registry {
    std::mutex mutex;
    std::map<const TypeInfo*, PolymorphicEntry> entries;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

void RegisterPolymorphic(const PolymorphicEntry& entry) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Registering a type again replaces its entry.
    r.entries[entry.type] = entry;
}

const PolymorphicEntry* FindPolymorphic(const TypeInfo& type) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    const auto it = r.entries.find(&type);
    // The pointer outlasts the lock: map nodes do not move when others are added, and nothing here
    // erases them.
    return it == r.entries.end() ? nullptr : &it->second;
}

}  // namespace Detail
}  // namespace Engine::Json
