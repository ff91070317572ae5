/*
 * Keeps the term tables, the current language and the set of terms already warned about in one
 * process-wide state, which every method here reads or changes. Tables come in through LoadFolder
 * or AddTable; look-ups and Format then share one search that tries the current language before
 * English. A table must be loaded before a look-up can find a text, but an early look-up only
 * yields the missing marker. Changing the language raises an event, while adding a table does not.
 */
#include "shell/terms/TermService.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "shell/terms/TermSyntax.h"
#include "states/localization/Language.h"

namespace Shell {

namespace {

constexpr Engine::LogTag kLog{"[Terms] "};

// The transparent comparators let the look-ups search by string_view without building a string.
// initialized records that a folder scan has run, not that it found a table.
struct State {
    std::map<std::string, TermTable, std::less<>> tables;
    std::string current{TermService::kFallbackLanguage};
    bool initialized = false;
    std::set<std::string, std::less<>> warnedTerms;
};

// The state is built on first use, so it does not depend on the order in which static objects are
// constructed.
State& S() {
    static State state;
    return state;
}

// Returns a pointer rather than a copy, null when neither table has the term. Callers copy the
// text at once, because AddTable may replace the table behind it.
const std::string* Lookup(std::string_view term) {
    State& s = S();
    for (const std::string_view language : {std::string_view(s.current), TermService::kFallbackLanguage}) {
        const auto it = s.tables.find(language);
        if (it == s.tables.end()) continue;
        if (const std::string* text = it->second.Find(term)) return text;
    }
    return nullptr;
}

// The key is the term, not the message. The set is emptied when a table is added or the language
// changes, so a term that is still missing then warns again.
void WarnOnce(std::string_view term, std::string_view message) {
    State& s = S();
    if (s.warnedTerms.contains(term)) return;
    s.warnedTerms.emplace(term);
    kLog.Warning(message);
}

void AppendMissing(std::string& out, std::string_view term) {
    out += "!{";
    out += term;
    out += "}!";
}

// A language code is a file name: letters, digits, "-" and "_" only.
bool IsLanguageCode(std::string_view code) {
    // Dots and slashes fail the test, so "en.bak.json", whose stem is "en.bak", is skipped.
    return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace

Engine::Event<> TermService::onLanguageChanged;

bool TermService::Initialize() {
    // After a scan without English this returns false again without rereading the folder.
    if (S().initialized) return HasLanguage(kFallbackLanguage);
    return LoadFolder(Engine::Folders::Join(Engine::Folders::StreamingAssetsPath(), kTermsFolder));
}

bool TermService::IsInitialized() { return S().initialized; }

bool TermService::LoadFolder(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code forms do not throw. A folder that cannot be opened skips the loop, and a
    // failure midway ends it with the files found so far still read below.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec) kLog.Error(Engine::Format("Cannot list the term tables in {0}: {1}", folder, ec.message()));
    // Directory order is unspecified; sorting makes the load and log order repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string code = file.stem().string();
        if (!IsLanguageCode(code)) {
            kLog.Warning(Engine::Format("{0} is not named for a language code; it is skipped", file.string()));
            continue;
        }
        const Engine::TextReadResult read = Engine::ReadText(file.string(), TermTable::kMaxFileBytes);
        if (!read.Ok()) {
            kLog.Error(Engine::Format("Cannot read the term table: {0}", read.Describe()));
            continue;
        }
        // The result is ignored on purpose of the loop: a refused table is logged by AddTable and
        // the other files still load.
        AddTable(code, read.text, file.string());
    }
    // Set even when no table was read, which is what keeps Initialize from scanning again.
    S().initialized = true;
    if (!HasLanguage(kFallbackLanguage)) {
        kLog.Error(Engine::Format("No English term table in {0}; every text shows as its term", folder));
        return false;
    }
    return true;
}

bool TermService::AddTable(std::string_view language, std::string_view text, std::string_view source) {
    // Parsing goes into a local table, so a refused text leaves the language's earlier table in
    // use.
    TermTable table;
    std::string error;
    if (!table.Read(text, error)) {
        kLog.Error(Engine::Format("{0}: {1}; the \"{2}\" texts are not used", source, error, language));
        return false;
    }
    State& s = S();
    s.tables.insert_or_assign(std::string(language), std::move(table));
    s.warnedTerms.clear();
    return true;
}

bool TermService::HasLanguage(std::string_view language) { return S().tables.contains(language); }

void TermService::SetLanguage(std::string_view language) {
    State& s = S();
    // The fallback is applied before the comparison: asking for "fr" without such a table while
    // English is current changes nothing and raises nothing.
    const std::string_view chosen = HasLanguage(language) ? language : kFallbackLanguage;
    if (chosen == s.current) return;
    s.current = std::string(chosen);
    s.warnedTerms.clear();
    kLog.Info(Engine::Format("Language {0}", s.current));
    // Raised last, so handlers that look up texts already get the new language.
    onLanguageChanged.Invoke();
}

void TermService::SetLanguageFromDevice() { SetLanguage(Framework::Localization::LanguageUtils::GetSystemLanguage()); }

const std::string& TermService::CurrentLanguage() { return S().current; }

bool TermService::TryGetTranslation(std::string_view term, std::string& text) {
    const std::string* found = Lookup(term);
    if (found == nullptr) return false;
    text = *found;
    return true;
}

std::string TermService::GetTranslation(std::string_view term) {
    if (const std::string* found = Lookup(term)) return *found;
    WarnOnce(term, Engine::Format("The term \"{0}\" has no text", term));
    std::string out;
    AppendMissing(out, term);
    return out;
}

const TermTable* TermService::Table(std::string_view language) {
    const auto it = S().tables.find(language);
    return it != S().tables.end() ? &it->second : nullptr;
}

// With PRICE = "{0:N0} {HORNS}" and the argument 1234, "{PRICE}" becomes "{0:N0} {HORNS}" after
// pass 1 and "1,234 {HORNS}" after pass 2. Arguments go in last and are not scanned, so braces in
// them stay literal.
std::string TermService::Format(std::string_view text, std::span<const Framework::Localization::FormatArg> args) {
    using TermSyntax::Kind;
    // Pass 1: term names become their texts; everything else is kept as written.
    std::string withTerms;
    withTerms.reserve(text.size());
    // Escaped braces must stay doubled in this pass; unescaped here, "{{0}}" would reach pass 2 as
    // argument 0.
    TermSyntax::ForEachPiece(text, [&withTerms](const TermSyntax::Piece& piece) {
        if (piece.kind != Kind::Term) {
            withTerms += piece.text;
        } else if (const std::string* found = Lookup(piece.text)) {
            withTerms += *found;
        } else {
            WarnOnce(piece.text, Engine::Format("The term \"{0}\" has no text", piece.text));
            AppendMissing(withTerms, piece.text);
        }
    });
    // Pass 2: arguments and escaped braces.
    std::string out;
    out.reserve(withTerms.size());
    TermSyntax::ForEachPiece(withTerms, [&](const TermSyntax::Piece& piece) {
        switch (piece.kind) {
            case Kind::Open: out += '{'; return;
            case Kind::Close: out += '}'; return;
            case Kind::Text: out += piece.text; return;
            // A term name left at this point came from inside a term's text or from a missing
            // marker. The piece holds the bare name, so the braces are put back.
            case Kind::Term: out += '{'; out += piece.text; out += '}'; return;
            case Kind::Argument: break;
        }
        if (piece.index < 0 || static_cast<std::size_t>(piece.index) >= args.size()) {
            kLog.Warning(Engine::Format("\"{0}\" has no argument for {1}", text, piece.text));
            out += piece.text;
            return;
        }
        const auto& arg = args[static_cast<std::size_t>(piece.index)];
        // An argument that takes no format ignores the one written: "{0:N0}" with "text" gives
        // "text".
        if (piece.format.empty() || !arg.IsFormattable()) {
            arg.AppendText(out);
            return;
        }
        // Formatting into a separate string keeps a partial result out of the output if
        // AppendFormatted throws.
        std::string formatted;
        try {
            arg.AppendFormatted(formatted, piece.format);
            out += formatted;
        } catch (const Engine::FormatError&) {
            kLog.Warning(Engine::Format("\"{0}\": the argument cannot take the format {1}", text, piece.text));
            out += piece.text;
        }
    });
    return out;
}

// Also drops the event's subscribers, and goes back to English without raising the event.
void TermService::ResetStatic() {
    State& s = S();
    s.tables.clear();
    s.current = std::string(kFallbackLanguage);
    s.initialized = false;
    s.warnedTerms.clear();
    onLanguageChanged.Clear();
}

}  // namespace Shell
