// Addresses come from feeds, settings and redirects: parsing and decoding
// must hold for any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto parts = Engine::Url::Parse(text)) {
        (void)parts->EffectivePort();
        // What Parse accepts keeps its pieces inside the input.
        if (parts->host.size() > size || parts->path.size() > size || parts->query.size() > size) __builtin_trap();
    }
    const std::string escaped = Engine::Url::Escape(text);
    if (Engine::Url::UnescapePath(escaped) != text) __builtin_trap();
    (void)Engine::Url::Unescape(text);
    (void)Engine::Url::WithoutQuery(text);
    return 0;
}
