/*
 * Converts between Language values and their codes through one array, and reports the device's
 * language code.
 */
#include "states/localization/Language.h"

#include <array>

#include "engine/platform/Device.h"

namespace Framework::Localization {

namespace {
// Indexed by the enum's value: "ru" is third because RU is 2. A language added to the enum needs
// its code at the same position here.
constexpr std::array<std::string_view, 9> kCodes{"en", "es", "ru", "fr", "de", "pt", "it", "ch", "kr"};
}

Language LanguageUtils::FromString(std::string_view locale) {
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        if (kCodes[i] == locale) return static_cast<Language>(i);
    }
    return Language::EN;
}

std::string_view LanguageUtils::ToString(Language lang) {
    const auto index = static_cast<std::int32_t>(lang);
    // The signed cast lets negative values be caught as well.
    if (index < 0 || index >= static_cast<std::int32_t>(kCodes.size())) return kCodes[0];
    return kCodes[static_cast<std::size_t>(index)];
}

std::string LanguageUtils::GetSystemLanguage() {
    // The device layer already answers "en" when it cannot read a locale.
    std::string code = Engine::Device::Language();
    return code.empty() ? std::string(kCodes[0]) : code;
}

}  // namespace Framework::Localization
