/*
 * Converts curves, gradients and min-max values to and from JSON. Each reader checks the shape,
 * gathers the parts in locals and assigns the target only once everything has passed, so a failure
 * leaves just an error message. The small Read helpers share one convention: a missing key
 * succeeds and changes nothing, a bad value fails with a message. Min-max values read their inner
 * curves and gradients through the same ReadJson overloads, and every number passes through
 * Detail::JsonToFloat. The Json::ValueTraits at the end carry the same forms over to the engine's
 * own JSON type.
 */
#include "engine/anim/AnimJson.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

using nlohmann::json;

// Indexed by the enum's value in both directions, so the order must match WrapMode. The name
// tables further down follow the same rule for their enums.
constexpr std::string_view WrapNames[] = {"Clamp", "Loop", "PingPong"};

bool ReadFloat(const json& v, float& out) { return Detail::JsonToFloat(v, out); }

// Appends keys as it goes, so on failure `keys` may hold the entries before the bad one; callers
// pass a local and drop it.
bool ReadKeys(const json& data, std::vector<Keyframe>& keys, std::string& error) {
    if (!data.is_array()) {
        error = "curve keys must be an array";
        return false;
    }
    keys.reserve(data.size());
    std::size_t index = 0;
    for (const json& k : data) {
        // A key that is not an array counts as zero numbers and fails the same length check.
        const std::size_t n = k.is_array() ? k.size() : 0;
        if (n != 2 && n != 4 && n != 6) {
            error = Format("curve key {0} must hold 2, 4 or 6 numbers", index);
            return false;
        }
        float f[6] = {};
        for (std::size_t i = 0; i < n; ++i) {
            if (!ReadFloat(k[i], f[i])) {
                error = Format("curve key {0} has a value that is not a finite number", index);
                return false;
            }
        }
        if (n == 2) {
            keys.emplace_back(f[0], f[1]);
        } else {
            // Numbers the key leaves out stay zero: [0, 1, 2, 2] gives in and out tangents of 2
            // and both weights 0.
            keys.emplace_back(f[0], f[1], f[2], f[3], f[4], f[5]);
        }
        ++index;
    }
    return true;
}

bool ReadWrap(const json& object, const char* key, WrapMode& out, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    // The type check must come first, since get_ref throws on a value that is not a string. The
    // message below spells out the names, so it has to be kept in step with WrapNames.
    if (!it->is_string() || !TryParseWrapMode(it->get_ref<const std::string&>(), out)) {
        error = Format("curve \"{0}\" must be one of Clamp, Loop, PingPong", key);
        return false;
    }
    return true;
}

// The double nearest the float's shortest text, so files read "0.1", not
// "0.10000000149011612", and still read back to the same float.
json FloatJson(float f) {
    const std::string text = ToText(f);
    return std::strtod(text.c_str(), nullptr);
}

// Matches the text exactly, case included, and turns its index into the enum: "TwoCurves" is entry
// 2 of MinMaxCurveModeNames, so it becomes value 2. A value that is not a string falls through to
// the same message as an unknown name, with the list built from the table.
template <typename Enum, std::size_t N>
bool ReadEnum(const json& object, const char* key, const std::string_view (&names)[N], Enum& out,
              std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == text) {
                out = static_cast<Enum>(i);
                return true;
            }
        }
    }
    std::string list;
    for (std::size_t i = 0; i < N; ++i) {
        list += (i == 0 ? "" : ", ");
        list += names[i];
    }
    error = Format("\"{0}\" must be one of {1}", key, list);
    return false;
}

bool ReadFloatField(const json& object, const char* key, float& out, std::string& error) {
    const auto it = object.find(key);
    if (it != object.end() && !ReadFloat(*it, out)) {
        error = Format("\"{0}\" must be a finite number", key);
        return false;
    }
    return true;
}

// Fixed-size rows of finite numbers: [[t,r,g,b], ...] or [[t,a], ...].
template <std::size_t N, typename Emit>
bool ReadRows(const json& object, const char* key, std::string& error, Emit emit) {
    // Rows are handed to `emit` one at a time, before later rows are checked. A bad third row
    // therefore fails after two have been emitted, so `emit` should only fill something the caller
    // can discard.
    const auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (!it->is_array()) {
        error = Format("\"{0}\" must be an array", key);
        return false;
    }
    std::size_t index = 0;
    for (const json& row : *it) {
        float f[N] = {};
        bool ok = row.is_array() && row.size() == N;
        for (std::size_t i = 0; ok && i < N; ++i) {
            ok = ReadFloat(row[i], f[i]);
        }
        if (!ok) {
            error = Format("\"{0}\" entry {1} must be {2} finite numbers", key, index, N);
            return false;
        }
        emit(f);
        ++index;
    }
    return true;
}

bool ReadColor(const json& object, const char* key, Color& out, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    // Alpha starts at 1 for the three-number form: [1, 0, 0] reads as opaque red.
    float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool ok = it->is_array() && (it->size() == 3 || it->size() == 4);
    for (std::size_t i = 0; ok && i < it->size(); ++i) {
        ok = ReadFloat((*it)[i], f[i]);
    }
    if (!ok) {
        error = Format("\"{0}\" must be 3 or 4 finite numbers", key);
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

template <typename T>
bool ReadNested(const json& object, const char* key, T& out, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    // The inner message is prefixed with the key, so errors show the path: a bad wrap mode inside
    // "max" reads "max": curve "pre" must be one of Clamp, Loop, PingPong.
    std::string inner;
    if (!ReadJson(*it, out, inner)) {
        error = Format("\"{0}\": {1}", key, inner);
        return false;
    }
    return true;
}

bool RequireObject(const json& data, const char* what, std::string& error) {
    if (!data.is_object()) {
        error = Format("a {0} must be an object", what);
        return false;
    }
    return true;
}

constexpr std::string_view GradientModeNames[] = {"Blend", "Fixed"};
constexpr std::string_view MinMaxCurveModeNames[] = {"Constant", "Curve", "TwoCurves", "TwoConstants"};
constexpr std::string_view MinMaxGradientModeNames[] = {"Color", "Gradient", "TwoColors", "TwoGradients",
                                                        "RandomColor"};

json ColorJson(const Color& c) { return json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)}); }

}  // namespace

bool ReadJson(const json& data, Gradient& out, std::string& error) {
    if (!RequireObject(data, "gradient", error)) {
        return false;
    }
    // Only the mode carries over from the target when missing; the key lists start empty and
    // replace the target's.
    GradientMode mode = out.mode;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // The chain stops at the first failure, so `error` describes the earliest bad field. Rows put
    // time first while the key structs put it last: [0.5, 1, 0, 0] becomes red at time 0.5.
    const bool ok = ReadEnum(data, "mode", GradientModeNames, mode, error) &&
                    ReadRows<4>(data, "color", error,
                                [&](const float* f) { colors.push_back({Color(f[1], f[2], f[3], 1.0f), f[0]}); }) &&
                    ReadRows<2>(data, "alpha", error, [&](const float* f) { alphas.push_back({f[1], f[0]}); });
    if (!ok) {
        return false;
    }
    // Keys absent from the data read as the default white, alpha 1.
    out = Gradient(std::move(colors), std::move(alphas), mode);
    return true;
}

json ToJson(const Gradient& gradient) {
    json colors = json::array();
    for (const auto& k : gradient.ColorKeys()) {
        colors.push_back(json::array({FloatJson(k.time), FloatJson(k.color.r), FloatJson(k.color.g), FloatJson(k.color.b)}));
    }
    json alphas = json::array();
    for (const auto& k : gradient.AlphaKeys()) {
        alphas.push_back(json::array({FloatJson(k.time), FloatJson(k.alpha)}));
    }
    json out = json::object();
    // The mode indexes the table unchecked, so it must be one of the named values.
    out["mode"] = std::string(GradientModeNames[static_cast<std::size_t>(gradient.mode)]);
    out["color"] = std::move(colors);
    out["alpha"] = std::move(alphas);
    return out;
}

bool ReadJson(const json& data, MinMaxCurve& out, std::string& error) {
    if (!RequireObject(data, "min-max curve", error)) {
        return false;
    }
    // Working on a copy lets missing fields keep the target's values, while a failure halfway
    // through leaves the target as it was.
    MinMaxCurve v = out;
    const bool ok = ReadEnum(data, "mode", MinMaxCurveModeNames, v.mode, error) &&
                    ReadFloatField(data, "multiplier", v.curveMultiplier, error) &&
                    ReadNested(data, "max", v.curveMax, error) && ReadNested(data, "min", v.curveMin, error) &&
                    ReadFloatField(data, "constantMin", v.constantMin, error) &&
                    ReadFloatField(data, "constantMax", v.constantMax, error);
    if (!ok) {
        return false;
    }
    out = std::move(v);
    return true;
}

json ToJson(const MinMaxCurve& value) {
    json out = json::object();
    out["mode"] = std::string(MinMaxCurveModeNames[static_cast<std::size_t>(value.mode)]);
    out["multiplier"] = FloatJson(value.curveMultiplier);
    out["max"] = ToJson(value.curveMax);
    out["min"] = ToJson(value.curveMin);
    out["constantMin"] = FloatJson(value.constantMin);
    out["constantMax"] = FloatJson(value.constantMax);
    return out;
}

bool ReadJson(const json& data, MinMaxGradient& out, std::string& error) {
    if (!RequireObject(data, "min-max gradient", error)) {
        return false;
    }
    // As with the min-max curve, fields are read into a copy. All of them are read whatever the
    // mode, so a malformed gradient fails the value even when the mode is "Color".
    MinMaxGradient v = out;
    const bool ok = ReadEnum(data, "mode", MinMaxGradientModeNames, v.mode, error) &&
                    ReadColor(data, "colorMin", v.colorMin, error) && ReadColor(data, "colorMax", v.colorMax, error) &&
                    ReadNested(data, "max", v.gradientMax, error) && ReadNested(data, "min", v.gradientMin, error);
    if (!ok) {
        return false;
    }
    out = std::move(v);
    return true;
}

json ToJson(const MinMaxGradient& value) {
    json out = json::object();
    out["mode"] = std::string(MinMaxGradientModeNames[static_cast<std::size_t>(value.mode)]);
    out["colorMin"] = ColorJson(value.colorMin);
    out["colorMax"] = ColorJson(value.colorMax);
    out["max"] = ToJson(value.gradientMax);
    out["min"] = ToJson(value.gradientMin);
    return out;
}

std::string_view WrapModeName(WrapMode mode) {
    const auto i = static_cast<std::size_t>(mode);
    // An out-of-range mode gives an empty name; a negative one turns into a huge index and is
    // caught by the same test.
    return i < std::size(WrapNames) ? WrapNames[i] : std::string_view{};
}

// The exact inverse of WrapModeName for the listed names. `out` is written only on a match, which
// ReadWrap relies on to keep its default.
bool TryParseWrapMode(std::string_view name, WrapMode& out) {
    for (std::size_t i = 0; i < std::size(WrapNames); ++i) {
        if (WrapNames[i] == name) {
            out = static_cast<WrapMode>(i);
            return true;
        }
    }
    return false;
}

bool ReadJson(const json& data, AnimationCurve& out, std::string& error) {
    std::vector<Keyframe> keys;
    // Unlike the min-max readers, this one starts from Clamp and no keys rather than from the
    // target, so {} reads as an empty curve and replaces what was there.
    WrapMode pre = WrapMode::Clamp;
    WrapMode post = WrapMode::Clamp;
    if (data.is_array()) {
        if (!ReadKeys(data, keys, error)) {
            return false;
        }
    } else if (data.is_object()) {
        const auto it = data.find("keys");
        if (it != data.end() && !ReadKeys(*it, keys, error)) {
            return false;
        }
        if (!ReadWrap(data, "pre", pre, error) || !ReadWrap(data, "post", post, error)) {
            return false;
        }
    } else {
        error = "a curve must be an array of keys or an object";
        return false;
    }
    AnimationCurve curve(std::move(keys));
    curve.preWrapMode = pre;
    curve.postWrapMode = post;
    out = std::move(curve);
    return true;
}

json ToJson(const AnimationCurve& curve) {
    json keys = json::array();
    for (const Keyframe& k : curve.Keys()) {
        keys.push_back(json::array({FloatJson(k.time), FloatJson(k.value), FloatJson(k.inTangent), FloatJson(k.outTangent)}));
    }
    // The bare array reads back with both modes at Clamp, so the shorter form loses no wrap mode.
    // If either differs, both are written.
    if (curve.preWrapMode == WrapMode::Clamp && curve.postWrapMode == WrapMode::Clamp) {
        return keys;
    }
    json object = json::object();
    object["keys"] = std::move(keys);
    object["pre"] = std::string(WrapModeName(curve.preWrapMode));
    object["post"] = std::string(WrapModeName(curve.postWrapMode));
    return object;
}

namespace Detail {

bool JsonToFloat(const json& v, float& out) {
    if (!v.is_number()) {
        return false;
    }
    const double d = v.get<double>();
    // Beyond the float range the conversion itself would be undefined.
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

const json* FindMember(const json& object, std::string_view key) {
    // Data that is not an object looks the same as a missing key, so ReadJsonField keeps the
    // default without a warning.
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    // The pointer refers into `object` and holds only while that object lives and is not changed.
    return it == object.end() ? nullptr : &*it;
}

void WarnBadField(std::string_view logTag, std::string_view key, const std::string& error) {
    LogTag{logTag}.Warning(Format("Field \"{0}\" ignored, default kept: {1}", key, error));
}

}  // namespace Detail
namespace Json {
namespace {
// The record JSON holds single-precision numbers; these forms read doubles.
// Both go through the engine's parse, so its nesting limit holds here too; a
// value it refuses becomes null, which the readers report as the wrong kind.
nlohmann::json Widen(const Value& in) {
    BasicParseResult<nlohmann::json> wide = ParseWide(Dump(in));
    return wide.ok ? std::move(wide.value) : nlohmann::json();
}
Value Narrow(const nlohmann::json& in) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // throw from dump.
    ParseResult narrow = Parse(in.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return narrow.ok ? std::move(narrow.value) : Value();
}
}  // namespace

// Read passes `value` straight to ReadJson, so a refused value leaves it untouched and the message
// reaches the caller.
#define SA_ANIM_VALUE_TRAITS_IMPL(Type)                                                      \
    void ValueTraits<Type>::Write(const Type& value, Value& out) { out = Narrow(ToJson(value)); } \
    bool ValueTraits<Type>::Read(const Value& in, Type& value, std::string& error) {         \
        return ReadJson(Widen(in), value, error);                                            \
    }
// These types must match the specialisations declared in the header, which have no other bodies
// here.
SA_ANIM_VALUE_TRAITS_IMPL(AnimationCurve)
SA_ANIM_VALUE_TRAITS_IMPL(Gradient)
SA_ANIM_VALUE_TRAITS_IMPL(MinMaxCurve)
SA_ANIM_VALUE_TRAITS_IMPL(MinMaxGradient)
#undef SA_ANIM_VALUE_TRAITS_IMPL
}  // namespace Json

}  // namespace Engine
