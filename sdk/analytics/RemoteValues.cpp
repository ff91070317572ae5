/*
 * Turns text from the remote configuration into typed values. ParseDocument flattens a JSON object
 * into a table of texts, and ParseInt and ParseFloat each read one such text in full or give none.
 * The functions share no state.
 */
#include "sdk/analytics/RemoteValues.h"

#include <charconv>
#include <cmath>

#include "engine/io/Json.h"

namespace ZentiqSDK::RemoteValues {

namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(space);
    // Both ends are inclusive, hence the + 1: for " -3 " first is 1 and last is 2, which gives the
    // two characters "-3".
    return s.substr(first, last - first + 1);
}

// A remote value is a short text; longer ones are not numbers we would serve.
constexpr std::size_t kMaxNumberChars = 64;

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // Without this test "+-3" would lose its plus and then read as -3.
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty() || s.size() > kMaxNumberChars || s.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Out of range input such as "2147483648" sets ec, while "12x" parses 12 but stops before the
    // x; both give none.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.empty() || s.size() > kMaxNumberChars) return std::nullopt;
    // The JSON number grammar is the invariant one, less a leading '+' and a bare leading '.'.
    std::string number;
    // JSON refuses a leading plus, so it is taken off here, and a minus right after it is refused.
    const bool plus = s.front() == '+';
    if (plus) s.remove_prefix(1);
    if (plus && !s.empty() && s.front() == '-') return std::nullopt;
    if (!plus && !s.empty() && s.front() == '-') {
        number.push_back('-');
        s.remove_prefix(1);
    }
    // JSON needs a digit before the point, so ".5" becomes "0.5" and "-.25" becomes "-0.25"; the
    // sign is already in number by now.
    if (!s.empty() && s.front() == '.') number.push_back('0');
    number.append(s);
    if (s.empty() || s.back() == '.') return std::nullopt;
    const Engine::Json::ParseResult parsed = Engine::Json::Parse(number);
    // Text that is valid JSON but no number, such as "[1]" or "false", ends here.
    if (!parsed.ok || !parsed.value.is_number()) return std::nullopt;
    const float value = parsed.value.get<float>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

Document ParseDocument(std::string_view text) {
    Document doc;
    const Engine::Json::ParseResult parsed = Engine::Json::Parse(text);
    if (!parsed.ok) {
        doc.error = parsed.error.empty() ? std::string("the remote configuration is not valid JSON") : parsed.error;
        return doc;
    }
    if (!parsed.value.is_object()) {
        doc.error = "the remote configuration is not a JSON object";
        return doc;
    }
    for (const auto& [key, value] : parsed.value.items()) {
        if (value.is_string()) {
            doc.values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            doc.values[key] = Engine::Json::Dump(value);
        }
    }
    // Set last, so each early return leaves ok false with an error text and an empty table.
    doc.ok = true;
    return doc;
}

}  // namespace ZentiqSDK::RemoteValues
