#pragma once
// Remote configuration as text: the document the analytics service serves
// (a JSON object of key to value) and the typed reads of one value. Both read
// outside input: nothing here throws, a bad text gives none.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ZentiqSDK::RemoteValues {

// Surrounding white space and one leading '+' are allowed; the rest must be
// the whole number, within the int range.
std::optional<int> ParseInt(std::string_view text);
// Invariant form ("1.5", "-2e3", ".5"), whatever the process's locale; finite only.
std::optional<float> ParseFloat(std::string_view text);

struct Document {
    bool ok = false;
    std::string error;
    // Strings as they stand, numbers and bools as their JSON text; other
    // kinds of value are left out.
    std::map<std::string, std::string, std::less<>> values;
};
Document ParseDocument(std::string_view text);

}  // namespace ZentiqSDK::RemoteValues
