#pragma once
// What the game asks about the device and the build: language, model, memory,
// graphics API, versions. Read from the system on first use; every value can
// be overridden (tests, and runs that present themselves as another device).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct DeviceOverrides {
    std::optional<std::string> language;        // "pt"
    std::optional<std::string> locale;          // "pt_BR"
    std::optional<std::string> model;           // "Linux PC"
    std::optional<std::string> deviceName;      // uname's machine: "x86_64"
    std::optional<std::string> operatingSystem;
    std::optional<int> apiLevel;
    std::optional<int> systemMemoryMB;
    std::optional<std::string> graphicsApi;     // "OpenGLES2", "Null"
    std::optional<std::string> appIdentifier;
    std::optional<std::string> appVersion;
    std::optional<std::string> engineVersion;
};

class Device {
public:
    // Lower-case language code of the first preferred locale; "en" when there
    // is none, it cannot be read, or it is "C"/"POSIX".
    static std::string Language();
    // Language and region: "uk_UA"; "en" alone when there is no region.
    static std::string Locale();
    static std::string Model();
    static std::string DeviceName();
    static std::string OperatingSystem();
    // The phone build's platform level; 0 here.
    static int ApiLevel();
    static int SystemMemoryMB();
    // Resident memory of this process, in bytes; 0 when unknown.
    static std::int64_t ProcessMemoryBytes();
    // Set by the renderer when it has a GL ES 2 context; "Null" until then.
    static std::string GraphicsApi();
    static void SetGraphicsApi(std::string name);
    static std::string AppIdentifier();
    static std::string AppVersion();
    static std::string EngineVersion();

    static void SetOverrides(DeviceOverrides overrides);
    static const DeviceOverrides& Overrides();
    // Drops the overrides and what was read from the system (tests).
    static void Reset();

    // "pt_BR.UTF-8" → "pt"; "C", "POSIX" and "" → "en".
    static std::string LanguageFromLocale(std::string_view locale);
    // "pt_BR.UTF-8@euro" → "pt_BR"; "C", "POSIX" and "" → "en".
    static std::string NormalizeLocale(std::string_view locale);
};

}  // namespace Engine
