#pragma once
// Where the game runs on the web: the host of the page that embeds it,
// matching that host against a portal's hosts, outbound links tagged with
// campaign parameters, and the page address's query parameters.
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Framework::Web {

class Domains {
public:
    // The host of the embedding page; "localhost" when there is none (every
    // build that is not a web page).
    static const std::string& CurrentDomain();
    static bool IsCurrentDomainLocalhost() { return CurrentDomain() == "localhost"; }
    // Case-insensitive; a candidate matches the whole host or a parent domain
    // of it: "games.portal.com" matches "portal.com", "portal.com.evil.net" does not.
    static bool MatchDomains(std::span<const std::string> domains);
    // The address with utm_campaign (when set), utm_source and utm_medium
    // added, percent-encoded, after any query of its own.
    static std::string GetAnalyticsUrl(std::string_view url, std::string_view metric);
    static void OpenUrl(std::string_view url);
    static void OpenUrlWithAnalytics(std::string_view url, std::string_view metric);

    static inline std::string analyticsCampaign;

private:
    static inline std::string _currentDomain;
};

class GETParameters {
public:
    // Parses the page address once per process, on first use.
    static void Initialize();
    // Replaces every parameter with those of the text.
    static void SetRequestParameters(std::string_view parametersString);
    static bool HasKey(const std::string& key);
    static std::string GetValue(const std::string& key, const std::string& defaultValue);
    static void SetValue(const std::string& key, const std::string& value);
    // Pieces between "?" and "&" become key=value pairs (unescaped); a piece
    // without "=" is a key with an empty value, so the address part before
    // the first "?" is a key too. A repeated key keeps its last value.
    static std::map<std::string, std::string> ParseParametersFromURL(std::string_view url);
    // Forgets the parse (the earliest start-up stage).
    static void ReInitStatic();

private:
    static inline bool _initialized = false;
    static inline std::map<std::string, std::string> _parameters;
};

// The browser sandbox of a web build: fixed answers outside one.
class WebGLSandboxDetect {
public:
    static bool PopupsAllowed() { return true; }
    static bool IsSandboxed() { return false; }
    static void UnsandboxAndReloadIfNeeded() {}

    static inline bool externalLinksBlocked = false;
};

}  // namespace Framework::Web
