#pragma once
// The framework's languages and their two-letter codes, and the device's own
// language as the platform reports it.
#include <cstdint>
#include <string>
#include <string_view>

namespace Framework::Localization {

enum class Language : std::int32_t { EN = 0, ES = 1, RU = 2, FR = 3, DE = 4, PT = 5, IT = 6, CH = 7, KR = 8 };

class LanguageUtils {
public:
    // Exact codes only ("en" ... "kr"); anything else is English.
    static Language FromString(std::string_view locale);
    // "en" for any value outside the enumeration.
    static std::string_view ToString(Language lang);
    // The device's language code: SDL's preferred locales on desktop, the
    // browser's language on the web; "en" when the platform cannot tell.
    static std::string GetSystemLanguage();
};

}  // namespace Framework::Localization
