// Hostile "nicknames_bin" bytes: decoding never crashes or over-reads, a
// list that decodes comes back the same through Encode and Decode, and a
// refused one leaves nothing behind but its reason.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "shell/FakeNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> names{"left over"};
    std::string error;
    const bool ok = Shell::FakeNames::Decode(std::span<const std::uint8_t>(data, size), names, error);
    if (ok) {
        // Lengths are written in their shortest form, so only that form comes back equal.
        const Engine::Bytes again = Shell::FakeNames::Encode(names);
        std::vector<std::string> twice;
        if (!Shell::FakeNames::Decode(again, twice, error) || twice != names) std::abort();
    } else if (!names.empty() || error.empty()) {
        std::abort();
    }
    return 0;
}
