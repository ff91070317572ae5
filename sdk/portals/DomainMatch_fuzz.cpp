// The portal domain check on hostile page addresses: a match means the
// page's host is the portal's domain or a subdomain of it, compared without
// case, and nothing else ("poki.com.example.net" and "xpoki.com" never pass).
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "framework/utils/WebHelpers.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    // The page address, then after a newline the portal's domains, one a line.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view page = input.substr(0, split);
    std::vector<std::string> domains;
    if (split != std::string_view::npos) {
        std::string_view rest = input.substr(split + 1);
        while (!rest.empty()) {
            const std::size_t nl = rest.find('\n');
            domains.emplace_back(rest.substr(0, nl));
            rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        }
    }
    Engine::Application::SetAbsoluteUrl(std::string(page));
    const std::string host = Lower(Framework::Web::Domains::CurrentDomain());
    Check(!host.empty());
    const bool matched = Framework::Web::Domains::MatchDomains(domains);
    bool expected = false;
    for (const std::string& d : domains) {
        const std::string candidate = Lower(d);
        if (candidate.empty()) continue;
        if (host == candidate) expected = true;
        if (host.size() > candidate.size() && host.ends_with(candidate) &&
            host[host.size() - candidate.size() - 1] == '.') {
            expected = true;
        }
    }
    Check(matched == expected);
    // The two look-alikes of a portal domain never match it.
    const std::vector<std::string> poki{"poki.com"};
    if (host.ends_with(".attacker.test") || host == "xpoki.com") Check(!Framework::Web::Domains::MatchDomains(poki));
    return 0;
}
