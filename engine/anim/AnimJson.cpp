#include "engine/anim/AnimJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

using nlohmann::json;

constexpr std::string_view WrapNames[] = {"Clamp", "Loop", "PingPong"};

// A JSON number that fits a finite float (1e39 would become infinity).
bool ReadFloat(const json& v, float& out) {
    if (!v.is_number()) {
        return false;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d)) {
        return false;
    }
    const auto f = static_cast<float>(d);
    if (!std::isfinite(f)) {
        return false;
    }
    out = f;
    return true;
}

bool ReadKeys(const json& data, std::vector<Keyframe>& keys, std::string& error) {
    if (!data.is_array()) {
        error = "curve keys must be an array";
        return false;
    }
    keys.reserve(data.size());
    std::size_t index = 0;
    for (const json& k : data) {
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

}  // namespace

std::string_view WrapModeName(WrapMode mode) {
    const auto i = static_cast<std::size_t>(mode);
    return i < std::size(WrapNames) ? WrapNames[i] : std::string_view{};
}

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

const json* FindMember(const json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void WarnBadField(std::string_view logTag, std::string_view key, const std::string& error) {
    LogTag{logTag}.Warning(Format("Field \"{0}\" ignored, default kept: {1}", key, error));
}

}  // namespace Detail
}  // namespace Engine
