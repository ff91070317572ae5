// The preferences file on hostile text: no crash, and the entries it keeps
// are written back to a file that reads to the same entries.
#include <cstdlib>

#include "engine/io/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::Preferences;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Preferences::ParseText(text);
    if (parsed.status != Preferences::Parsed::Status::Ok) return 0;
    const std::string written = Preferences::ToText(parsed.entries);
    const auto again = Preferences::ParseText(written);
    if (again.status != Preferences::Parsed::Status::Ok || !again.skipped.empty()) std::abort();
    if (again.entries.size() != parsed.entries.size()) std::abort();
    for (std::size_t i = 0; i < parsed.entries.size(); ++i) {
        if (again.entries[i].key != parsed.entries[i].key || again.entries[i].value != parsed.entries[i].value) {
            std::abort();
        }
    }
    return 0;
}
