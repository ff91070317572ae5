#include "framework/utils/WebHelpers.h"

#include <cctype>

#include "engine/net/Url.h"
#include "engine/runtime/Application.h"

namespace Framework::Web {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// --- Domains -----------------------------------------------------------------------

const std::string& Domains::CurrentDomain() {
    const std::string& page = Engine::Application::AbsoluteUrl();
    std::string host;
    if (!page.empty()) {
        if (auto parts = Engine::Url::Parse(page)) host = parts->host;
    }
    _currentDomain = host.empty() ? "localhost" : host;
    return _currentDomain;
}

bool Domains::MatchDomains(std::span<const std::string> domains) {
    const std::string host = Lower(CurrentDomain());
    for (const std::string& domain : domains) {
        const std::string candidate = Lower(domain);
        if (candidate.empty()) continue;
        if (host == candidate) return true;
        // A parent domain: the host ends with "." + candidate.
        if (host.size() > candidate.size() && host.compare(host.size() - candidate.size(), candidate.size(), candidate) == 0 &&
            host[host.size() - candidate.size() - 1] == '.') {
            return true;
        }
    }
    return false;
}

std::string Domains::GetAnalyticsUrl(std::string_view url, std::string_view metric) {
    // The query goes before any fragment.
    const std::size_t hash = url.find('#');
    const std::string_view base = hash == std::string_view::npos ? url : url.substr(0, hash);
    const std::string_view fragment = hash == std::string_view::npos ? std::string_view{} : url.substr(hash);
    std::string out(base);
    if (base.find('?') == std::string_view::npos) {
        out += '?';
    } else if (!base.empty() && base.back() != '?' && base.back() != '&') {
        out += '&';
    }
    if (!analyticsCampaign.empty()) {
        out += "utm_campaign=" + Engine::Url::Escape(analyticsCampaign) + "&";
    }
    out += "utm_source=" + Engine::Url::Escape(CurrentDomain()) + "&utm_medium=" + Engine::Url::Escape(metric);
    out += fragment;
    return out;
}

void Domains::OpenUrl(std::string_view url) { Engine::Application::OpenUrl(url); }

void Domains::OpenUrlWithAnalytics(std::string_view url, std::string_view metric) {
    OpenUrl(GetAnalyticsUrl(url, metric));
}

// --- GETParameters -------------------------------------------------------------------

void GETParameters::ReInitStatic() {
    _initialized = false;
    _parameters.clear();
}

void GETParameters::Initialize() {
    if (_initialized) return;
    _initialized = true;
    SetRequestParameters(Engine::Application::AbsoluteUrl());
}

void GETParameters::SetRequestParameters(std::string_view parametersString) {
    Initialize();
    _parameters = ParseParametersFromURL(parametersString);
}

bool GETParameters::HasKey(const std::string& key) {
    Initialize();
    return _parameters.contains(key);
}

std::string GETParameters::GetValue(const std::string& key, const std::string& defaultValue) {
    Initialize();
    const auto it = _parameters.find(key);
    return it != _parameters.end() ? it->second : defaultValue;
}

void GETParameters::SetValue(const std::string& key, const std::string& value) {
    Initialize();
    _parameters.insert_or_assign(key, value);
}

std::map<std::string, std::string> GETParameters::ParseParametersFromURL(std::string_view url) {
    std::map<std::string, std::string> result;
    std::size_t start = 0;
    while (start <= url.size()) {
        const std::size_t end = url.find_first_of("?&", start);
        const std::string_view piece =
            url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty()) {
            const std::size_t eq = piece.find('=');
            if (eq == std::string_view::npos) {
                result.insert_or_assign(Engine::Url::Unescape(piece), std::string());
            } else {
                const std::string_view rest = piece.substr(eq + 1);
                const std::size_t eq2 = rest.find('=');
                result.insert_or_assign(Engine::Url::Unescape(piece.substr(0, eq)),
                                        Engine::Url::Unescape(eq2 == std::string_view::npos ? rest : rest.substr(0, eq2)));
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return result;
}

}  // namespace Framework::Web
