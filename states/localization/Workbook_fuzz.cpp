// Arbitrary bytes as a localisation workbook, through the whole load: no
// crash, and a load either takes the workbook whole or changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "states/localization/Localization.h"

using Framework::Localization::Localization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    Localization::ResetStatic();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool loaded = Localization::LoadLocalizationsFromText(text, "Fuzz");
    if (loaded != Localization::IsLoaded()) std::abort();
    if (!loaded && !Localization::Languages().empty()) std::abort();
    for (const std::string& code : Localization::Languages()) {
        if (!Localization::HasLanguage(code)) std::abort();
    }
    (void)Localization::GetString("id");
    (void)Localization::GetSplittedStrings("a");
    return 0;
}
