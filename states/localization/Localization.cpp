/*
 * Loads a workbook of translated strings into one table per language and builds display strings
 * from them. Everything works on a single static State: a load parses the XML, FillDictionary
 * fills new tables, and only a complete result is moved into the State. Lookups read those tables
 * by current language and id. FormatString splits its text into tokens and writes them to a shared
 * builder, calling itself through TokenizeAndFormatString for strings that name other strings.
 * Nothing here locks, so the calls must not overlap between threads.
 */
#include "states/localization/Localization.h"

#include <algorithm>
#include <set>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/assets/Resources.h"
#include "framework/utils/NumberUtils.h"
#include "states/localization/XlsParser.h"

namespace Framework::Localization {

namespace {

constexpr Engine::LogTag kLog{"[Localization]: "};
constexpr std::size_t kBuilderCapacity = 100;
constexpr std::string_view kEnglish = "en";
constexpr std::size_t kMaxNumericCaseParts = 4;

// Changes A to Z only, so the bytes of UTF-8 characters pass through untouched.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToLowerAscii(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = LowerAscii(c);
    return s;
}

// "\n" and "\t" as written in a cell (backslash and letter) become the
// characters themselves.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end or before another letter is copied as it stands; the length
        // check keeps text[i + 1] in range.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
            out.push_back(text[i + 1] == 'n' ? '\n' : '\t');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// A fault that stops a workbook load, with where it was met.
class WorkbookError : public Engine::FormatError {
public:
    WorkbookError(const std::string& message, std::string sheet, int row)
        : Engine::FormatError(message), sheet(std::move(sheet)), row(row) {}
    // Empty, together with row 0, when the fault concerns the whole workbook; the log line then
    // names no place.
    std::string sheet;
    int row = 0;
};

// Everything the static methods share. The language fields are set as a pair by
// SetCurrentLanguage, and the document, tables and language list are replaced together by a
// successful load.
struct State {
    Language currentLanguage = Language::EN;
    std::string currentLanguageString{kEnglish};
    // Also serves as the loaded flag: while it is set, further loads return at once.
    std::unique_ptr<Engine::XmlDocument> xmlDoc;
    StringTables strings;
    std::vector<std::string> languages;
    // One buffer for a whole FormatString call, nested substitutions included. It is cleared
    // between calls but keeps its capacity.
    std::string tempStringBuilder;
    std::vector<std::unique_ptr<StringTokenizer>> stringTokenizersPool;

    State() { tempStringBuilder.reserve(kBuilderCapacity); }
};

State& S() {
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    static State state;
    return state;
}

// Returns null for an unknown language as well as an unknown id. The pointer leads into the live
// tables, so it must not be kept across ResetStatic.
const std::string* Lookup(std::string_view language, std::string_view id) {
    const auto& strings = S().strings;
    auto table = strings.find(language);
    if (table == strings.end()) return nullptr;
    auto entry = table->second.find(id);
    return entry == table->second.end() ? nullptr : &entry->second;
}

void WarnNotFound(std::string_view stringId) {
    kLog.Warning(Engine::Format("String id '{0}' is not found", stringId));
}

std::string Wrapped(std::string_view stringId) {
    std::string s("!!");
    s.append(stringId);
    s.append("!!");
    return s;
}

// One tokenizer from the pool for the length of a call, returned however the
// call ends.
class TokenizerLease {
public:
    TokenizerLease() : _tokenizer(Localization::GetStringTokenizer()) {}
    ~TokenizerLease() { Localization::ReleaseStringTokenizer(std::move(_tokenizer)); }
    TokenizerLease(const TokenizerLease&) = delete;
    TokenizerLease& operator=(const TokenizerLease&) = delete;
    StringTokenizer* operator->() const { return _tokenizer.get(); }

private:
    std::unique_ptr<StringTokenizer> _tokenizer;
};

// A whole decimal number without sign ("12"), read without a copy.
bool TryParseIndex(std::string_view text, int& value) {
    // Stricter than ParseIntNoAlloc, which would accept "1a" as 1. With only digits left, that
    // call can fail only on a number too large for int.
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return ParseIntNoAlloc(text, value);
}

// Without the separator find gives npos, and the whole text comes back.
std::string_view Before(std::string_view text, char separator) { return text.substr(0, text.find(separator)); }

}  // namespace

Engine::Event<> Localization::onLanguageChanged;

// Orders ids without regard to ASCII case, so "Menu" and "MENU" are one key in a container that
// uses it. Bytes are compared as unsigned to keep the order the same whether or not char is
// signed.
bool IdLess::operator()(std::string_view a, std::string_view b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = LowerAscii(a[i]);
        const char y = LowerAscii(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    // When one id begins with the other, the shorter comes first; equal lengths give false both
    // ways, which means equal.
    return a.size() < b.size();
}

Language Localization::CurrentLanguage() { return S().currentLanguage; }

void Localization::SetCurrentLanguage(Language language) {
    State& s = S();
    if (language == s.currentLanguage) return;
    s.currentLanguage = language;
    s.currentLanguageString = std::string(LanguageUtils::ToString(language));
    // Raised after both fields are set, so a handler that reads the language back sees the new
    // one.
    onLanguageChanged.Invoke();
}

const std::string& Localization::CurrentLanguageString() { return S().currentLanguageString; }

const std::vector<std::string>& Localization::Languages() { return S().languages; }

bool Localization::HasLanguage(std::string_view code) {
    const auto& list = S().languages;
    // The comparison is exact. Codes taken from a workbook header are stored in lower case, so
    // "EN" does not match "en".
    return std::find(list.begin(), list.end(), code) != list.end();
}

bool Localization::HasLanguage(Language language) { return HasLanguage(LanguageUtils::ToString(language)); }

// Cuts "fr_CA" to "fr" and sends Ukrainian and Belarusian to Russian. The choice depends on the
// languages already loaded, so this belongs after a load; before one, the result is English.
void Localization::SetLanguageFromLocale(std::string_view locale) {
    std::string_view code = Before(locale, '_');
    if (code == "uk" || code == "be") code = "ru";
    SetCurrentLanguage(HasLanguage(code) ? LanguageUtils::FromString(code) : Language::EN);
}

bool Localization::IsLoaded() { return S().xmlDoc != nullptr; }

bool Localization::LoadLocalizationsFromResource(std::string_view resourcePath) {
    // A second load does not replace the first, whatever its path; ResetStatic has to come in
    // between.
    if (IsLoaded()) return true;
    const auto* text = Engine::Resources::Load<Engine::TextAsset>(resourcePath);
    if (text == nullptr) {
        kLog.Error(Engine::Format("Couldn't load '{0}': there is no such text resource", resourcePath));
        return false;
    }
    return LoadLocalizationsFromText(text->Text(), resourcePath);
}

bool Localization::LoadLocalizationsFromText(std::string_view text, std::string_view source) {
    State& s = S();
    if (s.xmlDoc) return true;
    Engine::XmlParseResult parsed = Engine::XmlDocument::Parse(text);
    if (!parsed.ok || !parsed.document) {
        kLog.Error(Engine::Format("Couldn't load '{0}': it is not XML ({1}); the tables are unchanged", source,
                                  parsed.error));
        return false;
    }
    // FillDictionary adds to the list it is given, so it gets a copy and a failed load leaves the
    // real one as it was.
    std::vector<std::string> languages = s.languages;
    StringTables tables;
    try {
        tables = FillDictionary(*parsed.document, languages, nullptr, source);
    } catch (const WorkbookError& e) {
        std::string where;
        if (!e.sheet.empty() || e.row > 0) where = Engine::Format(", sheet '{0}', row {1}", e.sheet, e.row);
        kLog.Error(Engine::Format("Couldn't load '{0}'{1}: {2}; the tables are unchanged", source, where, e.what()));
        return false;
    }
    // Nothing in the State changes before this point, which is what lets the error messages above
    // say that the tables are unchanged.
    s.xmlDoc = std::move(parsed.document);
    s.strings = std::move(tables);
    s.languages = std::move(languages);
    return true;
}

// Drops the loaded data and all listeners of the language event, after which a new load is
// possible. The current language and the spare tokenizers stay.
void Localization::ResetStatic() {
    State& s = S();
    onLanguageChanged.Clear();
    s.xmlDoc.reset();
    s.strings.clear();
    s.languages.clear();
}

// Works in two passes: the first finds ids that occur more than once in the workbook, the second
// fills the tables, when it is already known which ids need their sheet's name. outLanguages is
// read and extended; idEntries may be null.
StringTables Localization::FillDictionary(const Engine::XmlDocument& xml, std::vector<std::string>& outLanguages,
                                          std::vector<LocalizationIdEntry>* idEntries, std::string_view source) {
    XlsParser parser;
    parser.Parse(xml, source);
    if (parser.worksheets.empty()) {
        throw WorkbookError("no worksheets (element names are matched exactly: \"Workbook\", \"Worksheet\")", {},
                            0);
    }

    // Ids met in more than one row (of any sheet) get their sheet's name.
    std::map<std::string, int, std::less<>> idCounts;
    for (const Worksheet& sheet : parser.worksheets) {
        if (sheet.rows.empty()) continue;
        const auto& header = sheet.rows.front().cells;
        // The header's size stands for "no id column found".
        std::size_t idColumn = header.size();
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (ToLowerAscii(header[i]) == "id") {
                idColumn = i;
                break;
            }
        }
        for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
            const auto& cells = sheet.rows[r].cells;
            if (idColumn >= cells.size()) continue;
            // The number stored counts repeats, not rows: 0 after the first meeting, 1 after the
            // second.
            auto [it, added] = idCounts.try_emplace(ToLowerAscii(cells[idColumn]), 0);
            if (!added) ++it->second;
        }
    }

    StringTables tables;
    // Languages passed in get a table even if no sheet has a column for them.
    for (const std::string& code : outLanguages) tables.try_emplace(code);
    for (const Worksheet& sheet : parser.worksheets) {
        if (sheet.rows.empty()) continue;
        std::vector<std::string> columns;
        for (const std::string& cell : sheet.rows.front().cells) {
            columns.push_back(ToLowerAscii(cell));
            const std::string& code = columns.back();
            // Any other header cell counts as a language code, listed in the order first met.
            if (code == "id") continue;
            tables.try_emplace(code);
            if (std::find(outLanguages.begin(), outLanguages.end(), code) == outLanguages.end()) {
                outLanguages.push_back(code);
            }
        }

        std::set<std::string, IdLess> sheetIds;
        for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
            const Worksheet::Row& row = sheet.rows[r];
            std::size_t idCell = row.cells.size();
            for (std::size_t i = 0; i < row.cells.size() && i < columns.size(); ++i) {
                if (columns[i] == "id") {
                    idCell = i;
                    break;
                }
            }
            // Also reached by a row too short to extend to the id column. One such row fails the
            // whole load.
            if (idCell >= row.cells.size()) {
                throw WorkbookError("Couldn't find column 'ID' in worksheet '" + sheet.name + "'", sheet.name,
                                    row.number);
            }
            std::string id = ToLowerAscii(row.cells[idCell]);
            // An id "ok" in sheets Menu and Shop becomes "ok_Menu" and "ok_Shop", and plain "ok"
            // is not stored. Repeats inside one sheet get the same suffix, so they still collide
            // in the duplicate check below.
            if (auto count = idCounts.find(id); count != idCounts.end() && count->second > 0) {
                id += "_";
                id += sheet.name;
            }
            if (idEntries != nullptr) idEntries->push_back({id, sheet.name});
            // Every language known by now gets an empty entry. A cell missing from the row then
            // reads as an empty string, not as an unknown id, and causes no fallback to English.
            for (const std::string& code : outLanguages) tables[code].try_emplace(id);
            if (!sheetIds.insert(id).second) {
                throw WorkbookError("Found duplicated string \"" + id + "\" in \"" + sheet.name + "\"!", sheet.name,
                                    row.number);
            }
            if (row.cells.size() > columns.size()) {
                kLog.Warning(Engine::Format("'{0}', sheet '{1}', row {2}: {3} cells past the header's {4} columns "
                                            "are ignored",
                                            source, sheet.name, row.number, row.cells.size() - columns.size(),
                                            columns.size()));
            }
            for (std::size_t i = 0; i < row.cells.size() && i < columns.size(); ++i) {
                // The second test skips any further column headed "id", which has no language
                // table.
                if (i == idCell || columns[i] == "id") continue;
                // Replaces the empty entry made above.
                tables[columns[i]].insert_or_assign(id, Unescape(row.cells[i]));
            }
        }
    }
    return tables;
}

// Tries the current language, then English, then gives the id between "!!" marks and logs a
// warning. The result is a copy, so it outlives a reset.
std::string Localization::GetString(std::string_view stringId) {
    const State& s = S();
    if (const std::string* text = Lookup(s.currentLanguageString, stringId)) return *text;
    if (s.currentLanguageString != kEnglish) {
        if (const std::string* text = Lookup(kEnglish, stringId)) return *text;
    }
    WarnNotFound(stringId);
    return Wrapped(stringId);
}

// Looks in the current language only, with no step to English. An unknown id gives one marked
// piece, so the list is then not empty.
std::vector<std::string> Localization::GetSplittedStrings(std::string_view stringId) {
    const std::string* text = Lookup(S().currentLanguageString, stringId);
    if (text == nullptr) {
        WarnNotFound(stringId);
        return {Wrapped(stringId)};
    }
    std::vector<std::string> pieces;
    std::string_view rest = *text;
    while (true) {
        const std::size_t at = rest.find(STRING_SPLITTER_CODE);
        const std::string_view piece = rest.substr(0, at);
        // Empty pieces between, before or after splitters are dropped, so an empty text yields an
        // empty list.
        if (!piece.empty()) pieces.emplace_back(piece);
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + STRING_SPLITTER_CODE.size());
    }
    return pieces;
}

// Hands ownership to the caller, who gives the tokenizer back through ReleaseStringTokenizer. The
// pool grows only to the largest number in use at once, which is one per level of substitution.
std::unique_ptr<StringTokenizer> Localization::GetStringTokenizer() {
    auto& pool = S().stringTokenizersPool;
    if (pool.empty()) return std::make_unique<StringTokenizer>();
    std::unique_ptr<StringTokenizer> t = std::move(pool.back());
    pool.pop_back();
    return t;
}

void Localization::ReleaseStringTokenizer(std::unique_ptr<StringTokenizer> tokenizer) {
    if (tokenizer) S().stringTokenizersPool.push_back(std::move(tokenizer));
}

std::size_t Localization::SpareTokenizerCount() { return S().stringTokenizersPool.size(); }

// The outermost call, which owns the shared builder from clear to return. It must not be entered
// again while running, as that would wipe the text built so far; nested strings go through
// TokenizeAndFormatString instead.
std::string Localization::FormatString(std::string_view str, std::span<const FormatArg> args) {
    std::string& builder = S().tempStringBuilder;
    builder.clear();
    try {
        TokenizeAndFormatString(str, args, 0);
    } catch (const Engine::FormatError& e) {
        // Throws away the part written before the faulty token, so the caller gets the source
        // string and not half a result.
        builder.clear();
        kLog.Error(Engine::Format("{0} (in \"{1}\"); the string is shown unformatted", e.what(), str));
        return std::string(str);
    }
    // Returned as a copy, which leaves the builder its memory for the next call.
    return builder;
}

void Localization::TokenizeAndFormatString(std::string_view str, std::span<const FormatArg> args, int depth) {
    std::string& builder = S().tempStringBuilder;
    // Each level takes its own tokenizer, because the level above is still walking the tokens of
    // its own.
    TokenizerLease tokenizer;
    tokenizer->SetString(str);
    for (const auto& token : tokenizer->Tokens()) {
        const std::string_view value = token->Value();
        switch (token->type) {
            case TokenType::Text: builder.append(value); break;
            case TokenType::OpenCurvyBrace: builder.push_back('{'); break;
            case TokenType::CloseCurvyBrace: builder.push_back('}'); break;
            case TokenType::Argument: {
                int index = 0;
                // An index with no argument behind it prints nothing: "{7}" with two arguments
                // simply disappears.
                if (!args.empty() && ParseIntNoAlloc(value, index) && static_cast<std::size_t>(index) < args.size()) {
                    args[static_cast<std::size_t>(index)].AppendText(builder);
                }
                break;
            }
            case TokenType::FormattedArgument: {
                int index = 0;
                const std::size_t colon = value.find(':');
                // The part before the colon is the index and the rest is the format, so "0:F2"
                // gives index 0 and "F2".
                if (args.empty() || !TryParseIndex(value.substr(0, colon), index) ||
                    static_cast<std::size_t>(index) >= args.size()) {
                    break;
                }
                const FormatArg& arg = args[static_cast<std::size_t>(index)];
                if (arg.IsFormattable()) arg.AppendFormatted(builder, value.substr(colon + 1));
                else arg.AppendText(builder);
                break;
            }
            case TokenType::NumericCaseArgument: {
                std::array<std::string_view, kMaxNumericCaseParts> parts{};
                std::size_t partCount = 0;
                std::string_view rest = value;
                while (true) {
                    const std::size_t bar = rest.find('|');
                    // Parts past the fourth are counted but not stored, so the array is never
                    // overrun and the count still shows that there were too many.
                    if (partCount < parts.size()) parts[partCount] = rest.substr(0, bar);
                    ++partCount;
                    if (bar == std::string_view::npos) break;
                    rest.remove_prefix(bar + 1);
                }
                int index = 0;
                if (!TryParseIndex(parts[0], index) || static_cast<std::size_t>(index) >= args.size()) break;
                const FormatArg& arg = args[static_cast<std::size_t>(index)];
                int n = 0;
                // An argument such as 2.5 has no plural form, so it is shown with a trailing space
                // and no word.
                if (!arg.TryGetInteger(n)) {
                    arg.AppendText(builder);
                    builder.push_back(' ');
                    // Written out a second time for the log, since the builder already holds the
                    // text before this token.
                    std::string shown;
                    arg.AppendText(shown);
                    kLog.Warning(Engine::Format("\"{0}\" is not a whole number for the plural in \"{1}\"", shown,
                                                str));
                    break;
                }
                Engine::AppendText(builder, n);
                builder.push_back(' ');
                // The index counts as a part, so "1|x|y|z" has four. Any count other than three or
                // four prints the number and a space without a word.
                if (partCount == 4) {
                    builder.append(Utils::NumberUtils::GetNumericCaseForm(n, parts[1], parts[2], parts[3]));
                } else if (partCount == 3) {
                    // With two forms, the second also stands in for the third.
                    builder.append(Utils::NumberUtils::GetNumericCaseForm(n, parts[1], parts[2], parts[2]));
                }
                break;
            }
            case TokenType::StringSubstitution: {
                // Ends strings that name themselves or each other. The outermost string is depth
                // 0, and at the limit the id is printed in place of its text.
                if (depth >= kMaxSubstitutionDepth) {
                    kLog.Warning(Engine::Format("String id '{0}' is substituted more than {1} levels deep in \"{2}\"; "
                                                "it is shown as !!{0}!!",
                                                value, kMaxSubstitutionDepth, str));
                    builder.append("!!").append(value).append("!!");
                    break;
                }
                const State& s = S();
                const std::string* text = Lookup(s.currentLanguageString, value);
                // The same order as GetString: current language first, then English.
                if (text == nullptr && s.currentLanguageString != kEnglish) text = Lookup(kEnglish, value);
                if (text == nullptr) {
                    WarnNotFound(value);
                    builder.append("!!").append(value).append("!!");
                    break;
                }
                // The arguments are passed on unchanged, so "{0}" inside the substituted string
                // means the outer call's first argument. The text pointer stays valid because
                // formatting does not alter the tables.
                TokenizeAndFormatString(*text, args, depth + 1);
                break;
            }
        }
    }
}

}  // namespace Framework::Localization
