/*
 * Answers questions about the machine and the build by trying an override first, then falling back
 * to a system reading, another module or a fixed value. The locale, machine name, system name and
 * memory size are read together by the first getter that needs one of them and kept in one
 * process-wide state; Reset drops them, so the next getter reads again. The locale passes through
 * NormalizeLocale before it is kept, and the language is cut from it. The graphics API name is
 * held by Gpu and not in that state, so it is set and reset there.
 */
#include "engine/platform/Device.h"

#include <SDL2/SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/gpu/GraphicsApi.h"

namespace Engine {

namespace {

struct Probed {
    bool done = false;
    std::string locale = "en";
    std::string deviceName;
    std::string operatingSystem;
    int systemMemoryMB = 0;
};

struct State {
    DeviceOverrides overrides;
    Probed probed;
};

State& S() {
    static State s;
    return s;
}

// The environment's answer, in the order the C library gives it priority.
std::string EnvironmentLocale() {
    // LANGUAGE may hold a list split by colons, and only its first entry counts: "pt_BR:en" gives
    // "pt_BR". A list that starts with a colon has an empty first entry and falls through to the
    // variables below.
    if (const char* language = std::getenv("LANGUAGE"); language != nullptr && *language != '\0') {
        std::string first(language);
        first = first.substr(0, first.find(':'));
        if (!first.empty()) return first;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return v;
    }
    return {};
}

std::string PreferredLocale() {
    // SDL reads the same variables; it is asked first so that other
    // platforms' preferences (a browser's, a phone's) come through one road.
    if (SDL_Locale* locales = SDL_GetPreferredLocales(); locales != nullptr) {
        std::string result;
        if (locales[0].language != nullptr) {
            result = locales[0].language;
            if (locales[0].country != nullptr && *locales[0].country != '\0') {
                result += "_";
                result += locales[0].country;
            }
        }
        // The strings belong to the list SDL allocated, so they are copied into result before it
        // is freed.
        SDL_free(locales);
        if (!result.empty()) return result;
    }
    return EnvironmentLocale();
}

const Probed& Probe() {
    Probed& p = S().probed;
    if (p.done) return p;
    // Marked before the reading, so a failed uname is not tried again until Reset.
    p.done = true;
    p.locale = Device::NormalizeLocale(PreferredLocale());
    utsname names{};
    if (uname(&names) == 0) {
        p.deviceName = names.machine;
        p.operatingSystem = std::string(names.sysname) + " " + names.release;
    } else {
        // deviceName stays empty in this case, and DeviceName answers with an empty string.
        p.operatingSystem = "Linux";
    }
    p.systemMemoryMB = SDL_GetSystemRAM();
    return p;
}

}  // namespace

std::string Device::NormalizeLocale(std::string_view locale) {
    const std::size_t cut = locale.find_first_of(".@");
    // With neither mark present, cut is npos and substr keeps the whole text.
    std::string_view base = locale.substr(0, cut);
    if (base.empty() || base == "C" || base == "POSIX") return "en";
    std::string out;
    const std::size_t sep = base.find_first_of("_-");
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    for (char c : base.substr(0, sep)) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // A separator with nothing after it is dropped: "pt_" gives "pt". Only the first separator
    // splits, so "zh-Hant-TW" becomes "zh_HANT-TW".
    if (sep != std::string_view::npos && sep + 1 < base.size()) {
        out.push_back('_');
        for (char c : base.substr(sep + 1)) {
            out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        }
    }
    // Anything that is not a plain language code reads as English.
    if (out.size() < 2 || !std::isalpha(static_cast<unsigned char>(out[0])) ||
        !std::isalpha(static_cast<unsigned char>(out[1]))) {
        return "en";
    }
    return out;
}

std::string Device::LanguageFromLocale(std::string_view locale) {
    const std::string normal = NormalizeLocale(locale);
    return normal.substr(0, normal.find('_'));
}

std::string Device::Language() {
    const auto& o = S().overrides;
    // An overridden language is returned as given, while an overridden locale is still normalised
    // and cut; neither touches the system.
    if (o.language) return *o.language;
    if (o.locale) return LanguageFromLocale(*o.locale);
    return LanguageFromLocale(Probe().locale);
}

std::string Device::Locale() {
    const auto& o = S().overrides;
    return o.locale ? *o.locale : Probe().locale;
}

std::string Device::Model() {
    const auto& o = S().overrides;
    return o.model ? *o.model : std::string("Linux PC");
}

std::string Device::DeviceName() {
    const auto& o = S().overrides;
    return o.deviceName ? *o.deviceName : Probe().deviceName;
}

std::string Device::OperatingSystem() {
    const auto& o = S().overrides;
    return o.operatingSystem ? *o.operatingSystem : Probe().operatingSystem;
}

int Device::ApiLevel() {
    const auto& o = S().overrides;
    return o.apiLevel ? *o.apiLevel : 0;
}

int Device::SystemMemoryMB() {
    const auto& o = S().overrides;
    return o.systemMemoryMB ? *o.systemMemoryMB : Probe().systemMemoryMB;
}

std::int64_t Device::ProcessMemoryBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    long long size = 0;
    long long resident = 0;
    // The first two fields of statm are the total and resident sizes in pages, so 2560 resident
    // pages of 4096 bytes make 10485760 bytes.
    const int got = std::fscanf(f, "%lld %lld", &size, &resident);
    std::fclose(f);
    if (got != 2 || resident < 0) return 0;
    return static_cast<std::int64_t>(resident) * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

std::string Device::GraphicsApi() {
    const auto& o = S().overrides;
    return o.graphicsApi ? *o.graphicsApi : Gpu::GraphicsApi();
}

void Device::SetGraphicsApi(std::string name) { Gpu::SetGraphicsApi(std::move(name)); }

std::string Device::AppIdentifier() {
    const auto& o = S().overrides;
    return o.appIdentifier ? *o.appIdentifier : std::string("com.snakearena.game");
}

std::string Device::AppVersion() {
    const auto& o = S().overrides;
    return o.appVersion ? *o.appVersion : std::string(SA_VERSION);
}

std::string Device::EngineVersion() {
    const auto& o = S().overrides;
    return o.engineVersion ? *o.engineVersion : std::string(SA_VERSION);
}

void Device::SetOverrides(DeviceOverrides overrides) { S().overrides = std::move(overrides); }
const DeviceOverrides& Device::Overrides() { return S().overrides; }

void Device::Reset() {
    State& s = S();
    s.overrides = {};
    // Clears done as well, so a changed LANG is seen by the next getter.
    s.probed = {};
    Gpu::SetGraphicsApi("Null");
}

}  // namespace Engine
