#pragma once
// The game's visible texts: the term tables of assets/terms/<code>.json (one
// per language, see TermTable.h), the current language, and the look-ups and
// formatting the screens use. This is the shell's own table; the framework's
// string tables (states/localization) serve no visible text of the game.
//
// Look-up: the current language's text, else English's, else "!{TERM}!" (a
// warning once per term), so a missing text is plain on screen and in the
// headless text dump.
//
// Formatting, in two passes:
//   1. every "{TERM}" becomes that term's text (one level: the texts put in
//      are not searched for further term names);
//   2. "{0}", "{1:N0}" ... take the positional arguments (number formats as
//      Localization::FormatString has them), "{{" and "}}" become braces.
//   Format("{YOUR_BEST_LENGTH}", 42)  with  YOUR_BEST_LENGTH = "Best: {0}"  ->  "Best: 42"
// An argument index with no argument, or a format the argument cannot take,
// stays as it is written, with a warning.
//
// Main thread only.
#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "shell/terms/TermTable.h"
#include "states/localization/FormatArg.h"

namespace Shell {

class TermService {
public:
    static constexpr std::string_view kFallbackLanguage = "en";
    // Under the streaming-assets folder.
    static constexpr std::string_view kTermsFolder = "terms";

    // Raised when the current language changes.
    static Engine::Event<> onLanguageChanged;

    // Reads every "<code>.json" of assets/terms once (nothing while tables
    // are loaded). A table that cannot be read is logged and left out; false
    // when no English table could be read.
    static bool Initialize();
    static bool IsInitialized();
    // The same over a folder of tables at hand (tests and tools).
    static bool LoadFolder(const std::string& folder);
    // Adds or replaces one language's table; false (logged, nothing changed)
    // when the text is not a table. source names it in the message.
    static bool AddTable(std::string_view language, std::string_view text, std::string_view source);
    static bool HasLanguage(std::string_view language);

    // The language of that code when a table has it, else English.
    static void SetLanguage(std::string_view language);
    // The device's language (LanguageUtils::GetSystemLanguage).
    static void SetLanguageFromDevice();
    static const std::string& CurrentLanguage();

    static std::string GetTranslation(std::string_view term);
    // False when neither the current language nor English has the term.
    static bool TryGetTranslation(std::string_view term, std::string& text);
    // The table of a language; none when not loaded.
    static const TermTable* Table(std::string_view language);

    static std::string Format(std::string_view text, std::span<const Framework::Localization::FormatArg> args);
    template <typename... Args>
    static std::string Format(std::string_view text, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return Format(text, std::span<const Framework::Localization::FormatArg>{});
        } else {
            const std::array<Framework::Localization::FormatArg, sizeof...(Args)> list{
                Framework::Localization::FormatArg(args)...};
            return Format(text, std::span<const Framework::Localization::FormatArg>(list));
        }
    }

    // Tables, language and warnings forgotten (tests, application load).
    static void ResetStatic();
};

}  // namespace Shell
