// Hostile remote configurations: the first byte picks the reader, the rest
// is its input. A document reads as a key-to-text table or as an error,
// never both; an int or float read gives a value or none, and a float is
// always finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "sdk/analytics/RemoteValues.h"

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
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    namespace RV = ZentiqSDK::RemoteValues;
    switch (data[0] % 3) {
        case 0: {
            const RV::Document doc = RV::ParseDocument(input);
            Check(doc.ok == doc.error.empty());
            if (!doc.ok) Check(doc.values.empty());
            // Every value a game reads goes through the typed reads too.
            for (const auto& [key, text] : doc.values) {
                (void)RV::ParseInt(text);
                if (const auto f = RV::ParseFloat(text)) Check(std::isfinite(*f));
            }
            break;
        }
        case 1: (void)RV::ParseInt(input); break;
        default: {
            if (const auto f = RV::ParseFloat(input)) Check(std::isfinite(*f));
            break;
        }
    }
    return 0;
}
