// Stored scrambled values from a settings file: any bytes as the Base64
// part and the key must read back as valid UTF-8 or as "", never crash;
// and any text that is stored reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Utf8.h"
#include "sdk/portals/PortalUtils.h"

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
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first 16 bytes are the key, the rest the stored value.
    const std::string_view key = input.substr(0, std::min<std::size_t>(16, input.size()));
    const std::string_view stored = input.substr(key.size());
    const std::string value = SNLibrary::SecuredString::Decode(stored, key);
    Check(Engine::Utf8::IsValidUtf8(value));

    // Valid text round-trips through a fresh key.
    if (Engine::Utf8::IsValidUtf8(input)) {
        SNLibrary::SecuredString s(input);
        Check(s.Value() == input);
    }
    return 0;
}
