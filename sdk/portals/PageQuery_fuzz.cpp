// The hosting page's address as the portal layer reads it: the query
// parameters and the debug settings filled from them. Keys and values come
// out whole; absent debug values keep what they held.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/utils/WebHelpers.h"
#include "sdk/portals/SN.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    const auto query = Framework::Web::GETParameters::ParseParametersFromURL(url);
    for (const auto& [key, value] : query) Check(query.count(key) == 1);

    SNLibrary::SocialSettings::DebugSettings::VkSettings vk;
    vk.secret = "\x01kept";
    vk.ParseFrom(url);
    const auto it = query.find("secret");
    Check(it != query.end() ? vk.secret == it->second : vk.secret == "\x01kept");
    const auto id = query.find("api_id");
    Check(id != query.end() ? vk.appId == id->second : vk.appId.empty());
    return 0;
}
