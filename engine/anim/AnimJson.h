#pragma once
// Settings-file forms of curves (and, below, gradients and min-max values).
//   curve:    [[t,v], [t,v,in,out], [t,v,in,out,inW,outW], ...]
//             or {"keys": [...], "pre": "Clamp", "post": "PingPong"}
//   gradient: {"mode": "Blend", "color": [[t,r,g,b], ...], "alpha": [[t,a], ...]}
//   min-max:  {"mode": "TwoCurves", "multiplier": 1, "max": curve, "min": curve,
//              "constantMin": 0, "constantMax": 1}
//   min-max gradient: {"mode": "TwoColors", "colorMin": [r,g,b,a], "colorMax": [r,g,b,a],
//              "max": gradient, "min": gradient}
// A field missing from an object keeps the value's constructor default.
// Readers take untrusted data: anything malformed or non-finite fails the
// whole value with a message and leaves the target untouched.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/io/Json.h"

namespace Engine {

bool ReadJson(const nlohmann::json& data, AnimationCurve& out, std::string& error);
// Four numbers per key; the object form only when a wrap mode is not Clamp.
nlohmann::json ToJson(const AnimationCurve& curve);

bool ReadJson(const nlohmann::json& data, Gradient& out, std::string& error);
nlohmann::json ToJson(const Gradient& gradient);
bool ReadJson(const nlohmann::json& data, MinMaxCurve& out, std::string& error);
nlohmann::json ToJson(const MinMaxCurve& value);
bool ReadJson(const nlohmann::json& data, MinMaxGradient& out, std::string& error);
nlohmann::json ToJson(const MinMaxGradient& value);

std::string_view WrapModeName(WrapMode mode);
bool TryParseWrapMode(std::string_view name, WrapMode& out);

// Reads object[key] into field when present. A missing key keeps the field
// as constructed; a bad value logs a warning naming the key and keeps it too.
// Returns false only for a bad value.
template <typename T>
bool ReadJsonField(const nlohmann::json& object, std::string_view key, T& field, std::string_view logTag = {});

namespace Detail {
// A JSON number that fits a finite float (1e39 does not).
bool JsonToFloat(const nlohmann::json& value, float& out);
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view key);
void WarnBadField(std::string_view logTag, std::string_view key, const std::string& error);
}  // namespace Detail

template <typename T>
bool ReadJsonField(const nlohmann::json& object, std::string_view key, T& field, std::string_view logTag) {
    const nlohmann::json* value = Detail::FindMember(object, key);
    if (value == nullptr) {
        return true;
    }
    std::string error;
    if (ReadJson(*value, field, error)) {
        return true;
    }
    Detail::WarnBadField(logTag, key, error);
    return false;
}

// Curves, gradients and min-max values as record-JSON fields of settings
// assets, in the forms above.
namespace Json {
#define SA_ANIM_VALUE_TRAITS(Type)                                          \
    template <>                                                             \
    struct ValueTraits<Type> {                                              \
        static void Write(const Type& value, Value& out);                   \
        static bool Read(const Value& in, Type& value, std::string& error); \
    };
SA_ANIM_VALUE_TRAITS(AnimationCurve)
SA_ANIM_VALUE_TRAITS(Gradient)
SA_ANIM_VALUE_TRAITS(MinMaxCurve)
SA_ANIM_VALUE_TRAITS(MinMaxGradient)
#undef SA_ANIM_VALUE_TRAITS
}  // namespace Json

}  // namespace Engine
