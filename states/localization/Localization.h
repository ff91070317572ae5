#pragma once
// The framework's string tables: one per language, read from a workbook (an
// XML Spreadsheet 2003 text resource). Each sheet's first row names its
// columns, "id" and language codes ("en", "ru", ...); every further row is
// one string in every language. Lookups fall back to English, then to the id
// wrapped in "!!" with a warning, so a missing string is visible on screen.
//
// A workbook that cannot be read (not XML, no worksheets, a row without an
// id, a duplicated id) is logged with the resource, sheet and row, and
// changes nothing: the tables and the language list are built aside and
// taken only when the whole workbook has been read, and a later load may try
// again.
//
// Main thread only: the tables, the format builder and the pools are shared.
#include <array>
#include <compare>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/io/Xml.h"
#include "states/localization/FormatArg.h"
#include "states/localization/Language.h"
#include "states/localization/StringTokenizer.h"

namespace Framework::Localization {

// Orders ids by their ASCII lower-case letters, so "Title" finds "title"
// without making a lower-cased copy.
struct IdLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

using StringTable = std::map<std::string, std::string, IdLess>;
using StringTables = std::map<std::string, StringTable, std::less<>>;

class Localization {
public:
    static constexpr std::string_view STRING_SPLITTER_CODE = "/-s/";
    // How deep a substitution ("{other_id}") may nest before it is cut off:
    // a string that names itself would otherwise never end.
    static constexpr int kMaxSubstitutionDepth = 8;

    struct LocalizationIdEntry {
        std::string id;
        std::string category;  // the worksheet's name
    };

    static Engine::Event<> onLanguageChanged;

    static Language CurrentLanguage();
    // An equal value does nothing; another one raises onLanguageChanged.
    static void SetCurrentLanguage(Language language);
    static const std::string& CurrentLanguageString();

    static const std::vector<std::string>& Languages();
    static bool HasLanguage(std::string_view code);
    static bool HasLanguage(Language language);
    // "uk_UA" → "uk" → "ru" (so is "be"); a code the tables lack → English.
    static void SetLanguageFromLocale(std::string_view locale);

    // Reads the text resource at resourcePath (once: nothing while a workbook
    // is loaded). False, with an error logged, when it cannot be read.
    static bool LoadLocalizationsFromResource(std::string_view resourcePath);
    // The same over workbook text at hand; source names it in messages.
    static bool LoadLocalizationsFromText(std::string_view text, std::string_view source);
    static bool IsLoaded();
    // Drops the listeners, the workbook, the tables and the language list;
    // the current language stays.
    static void ResetStatic();

    static std::string GetString(std::string_view stringId);
    // The current language's text cut at STRING_SPLITTER_CODE, empty pieces
    // dropped; no English fallback.
    static std::vector<std::string> GetSplittedStrings(std::string_view stringId);

    // Fills the placeholders of str (see StringTokenizer.h). A malformed
    // string is logged and returned as it is.
    static std::string FormatString(std::string_view str, std::span<const FormatArg> args);
    template <typename... Args>
    static std::string FormatString(std::string_view str, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return FormatString(str, std::span<const FormatArg>{});
        } else {
            const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
            return FormatString(str, std::span<const FormatArg>(list));
        }
    }

    static std::unique_ptr<StringTokenizer> GetStringTokenizer();
    static void ReleaseStringTokenizer(std::unique_ptr<StringTokenizer> tokenizer);
    static std::size_t SpareTokenizerCount();

    // Builds the tables of a parsed workbook. outLanguages gets every new
    // language code in first-seen order; idEntries, when given, every id with
    // its sheet. Throws Engine::FormatError for a workbook it cannot take.
    static StringTables FillDictionary(const Engine::XmlDocument& xml, std::vector<std::string>& outLanguages,
                                       std::vector<LocalizationIdEntry>* idEntries, std::string_view source);

private:
    static void TokenizeAndFormatString(std::string_view str, std::span<const FormatArg> args, int depth);
};

}  // namespace Framework::Localization
