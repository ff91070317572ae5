#pragma once
// Per value type: the type tag, the equality that decides whether a write
// notifies, and the invariant text form the containers store.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Mathf.h"
#include "shared_data/variables/ISharedVar.h"

namespace SharedDataSystem {

namespace Detail {
// Whether the engine runtime has started (the game runs, not just its data).
bool IsGameRunning() noexcept;

// Each returns false and fills `error` when the text does not hold a value of
// the type (integers past their range included); `out` is then untouched.
bool ParseValue(std::string_view text, std::int32_t& out, std::string& error);
bool ParseValue(std::string_view text, std::uint32_t& out, std::string& error);
bool ParseValue(std::string_view text, float& out, std::string& error);
bool ParseValue(std::string_view text, double& out, std::string& error);
bool ParseValue(std::string_view text, bool& out, std::string& error);
bool ParseValue(std::string_view text, std::string& out, std::string& error);

std::string ValueText(std::int32_t v);
std::string ValueText(std::uint32_t v);
std::string ValueText(float v);
std::string ValueText(double v);
std::string ValueText(bool v);
inline std::string ValueText(const std::string& v) { return v; }
}  // namespace Detail

template <typename T>
struct SharedVarValue;

template <>
struct SharedVarValue<std::int32_t> {
    static constexpr SharedVarType Type = SharedVarType::Int;
    static bool Equal(std::int32_t a, std::int32_t b) noexcept { return a == b; }
};
template <>
struct SharedVarValue<std::uint32_t> {
    static constexpr SharedVarType Type = SharedVarType::UInt;
    static bool Equal(std::uint32_t a, std::uint32_t b) noexcept { return a == b; }
};
// NaN equals NaN, so writing NaN over NaN tells nobody; +0 equals -0.
template <>
struct SharedVarValue<float> {
    static constexpr SharedVarType Type = SharedVarType::Float;
    static bool Equal(float a, float b) noexcept { return Engine::Mathf::SameValue(a, b); }
};
template <>
struct SharedVarValue<double> {
    static constexpr SharedVarType Type = SharedVarType::Double;
    static bool Equal(double a, double b) noexcept { return Engine::Mathf::SameValue(a, b); }
};
template <>
struct SharedVarValue<bool> {
    static constexpr SharedVarType Type = SharedVarType::Bool;
    static bool Equal(bool a, bool b) noexcept { return a == b; }
};
template <>
struct SharedVarValue<std::string> {
    static constexpr SharedVarType Type = SharedVarType::String;
    static bool Equal(const std::string& a, const std::string& b) noexcept { return a == b; }
};

template <typename T>
concept SharedVarValueType = requires { SharedVarValue<T>::Type; };

}  // namespace SharedDataSystem
