#pragma once
// Positional text formatting: Format("{0} of {1}", a, b). g++ 12 has no
// std::format, and the game's messages are written with numbered holes.
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// Invariant text of a value: integers in decimal, floats in the shortest form
// that reads back the same, bools as "True"/"False".
inline void AppendText(std::string& out, std::string_view v) { out.append(v); }
inline void AppendText(std::string& out, const char* v) { out.append(v != nullptr ? v : ""); }
inline void AppendText(std::string& out, const std::string& v) { out.append(v); }
inline void AppendText(std::string& out, char v) { out.push_back(v); }
inline void AppendText(std::string& out, bool v) { out.append(v ? "True" : "False"); }

template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
void AppendText(std::string& out, T v) {
    std::array<char, 24> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    out.append(buf.data(), res.ptr);
}

void AppendFloatText(std::string& out, double v, bool isSingle);
inline void AppendText(std::string& out, float v) { AppendFloatText(out, static_cast<double>(v), true); }
inline void AppendText(std::string& out, double v) { AppendFloatText(out, v, false); }

template <typename T>
    requires std::is_enum_v<T>
void AppendText(std::string& out, T v) {
    AppendText(out, static_cast<std::underlying_type_t<T>>(v));
}

template <typename T>
std::string ToText(const T& v) {
    std::string s;
    AppendText(s, v);
    return s;
}

namespace Detail {
void FormatInto(std::string& out, std::string_view fmt, const std::string* args, std::size_t count);
}

// "{N}" is replaced by argument N; "{{" and "}}" are literal braces; a hole
// naming a missing argument is kept as written.
template <typename... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        std::string out;
        Detail::FormatInto(out, fmt, nullptr, 0);
        return out;
    } else {
        const std::string texts[] = {ToText(args)...};
        std::string out;
        Detail::FormatInto(out, fmt, texts, sizeof...(Args));
        return out;
    }
}

}  // namespace Engine
