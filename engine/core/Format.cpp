/*
 * Writes floating-point values as message text and fills the numbered holes of a format string.
 * Arguments reach FormatInto already turned into text, so it only copies characters and splices
 * strings in one pass from left to right.
 */
#include "engine/core/Format.h"

#include <cmath>

#include "engine/core/FloatText.h"

namespace Engine {

void AppendFloatText(std::string& out, double v, bool isSingle) {
    if (std::isnan(v)) {
        out.append("NaN");
        return;
    }
    if (std::isinf(v)) {
        out.append(v > 0 ? "Infinity" : "-Infinity");
        return;
    }
    std::array<char, 48> buf{};
    // Going back to float selects the single overload, so 0.1f prints as "0.1" and not with the
    // digits of its widened double.
    char* end = isSingle ? FloatText::Format(buf.data(), buf.data() + buf.size(), static_cast<float>(v))
                         : FloatText::Format(buf.data(), buf.data() + buf.size(), v);
    if (end != nullptr) out.append(buf.data(), end);
}

namespace Detail {

void FormatInto(std::string& out, std::string_view fmt, const std::string* args, std::size_t count) {
    out.reserve(fmt.size());
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        // Doubled braces are handled before holes, so "{{0}}" gives "{0}".
        if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            out.push_back('}');
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // The bound stops a long run of digits from overflowing index.
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && index < 1000) {
                index = index * 10 + static_cast<std::size_t>(fmt[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < fmt.size() && fmt[j] == '}' && index < count) {
                out.append(args[index]);
                // i lands on the closing brace and the loop's own step moves past it.
                i = j;
                continue;
            }
        }
        out.push_back(c);
    }
}

}  // namespace Detail
}  // namespace Engine
