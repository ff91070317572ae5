// Animator controllers from settings JSON (see Animator.h for the form).
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimJson.h"
#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Mathf.h"

namespace Engine {
namespace {

using nlohmann::json;

// Maps text to an enum value through a table. The match is exact and case-sensitive, and out keeps
// its value when nothing matches.
template <typename T, std::size_t N>
bool ReadNamedEnum(const json& v, const std::pair<std::string_view, T> (&table)[N], T& out) {
    if (!v.is_string()) return false;
    for (const auto& entry : table) {
        if (entry.first == v.get_ref<const std::string&>()) {
            out = entry.second;
            return true;
        }
    }
    return false;
}

// An absent key is an error just when required is set, and out then keeps its default. Text of the
// wrong kind fails either way, while an empty string counts as present.
bool ReadText(const json& object, const char* key, std::string& out, bool required) {
    const auto it = object.find(key);
    if (it == object.end()) return !required;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Absent is fine and leaves the caller's default in out, so callers preset the value they want;
// ReadFlag works the same way.
bool ReadNumber(const json& object, const char* key, float& out) {
    const auto it = object.find(key);
    return it == object.end() || Detail::JsonToFloat(*it, out);
}

bool ReadFlag(const json& object, const char* key, bool& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

constexpr std::pair<std::string_view, AnimatorParameterType> ParameterTypes[] = {
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger},
};

constexpr std::pair<std::string_view, AnimatorConditionMode> ConditionModes[] = {
    {"If", AnimatorConditionMode::If},         {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual},
};

// Stores the message and returns false, so a reader can report and leave in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool ReadParameter(const json& p, AnimatorControllerParameter& param, std::string& error) {
    // The iterator is looked up before the check so that one condition can cover the object, its
    // name and its type.
    const auto type = p.is_object() ? p.find("type") : p.end();
    if (!p.is_object() || !ReadText(p, "name", param.name, true) || type == p.end() ||
        !ReadNamedEnum(*type, ParameterTypes, param.type)) {
        return Fail(error, "each parameter needs a \"name\" and a \"type\" of Trigger, Bool, Int or Float");
    }
    const auto d = p.find("default");
    if (d == p.end()) return true;
    float number = 0.0f;
    // Each type takes its own kind of default: 1.0 is refused for an Int and 1 for a Bool. A
    // Trigger has no branch, so giving it any default is an error.
    if (param.type == AnimatorParameterType::Bool && d->is_boolean()) {
        param.defaultBool = d->get<bool>();
    } else if (param.type == AnimatorParameterType::Int && d->is_number_integer()) {
        // Large unsigned values are capped before the cast to signed, which could otherwise turn
        // them negative. 5000000000 becomes 2147483647, and the clamp below does the same for the
        // negative end.
        const std::int64_t v = d->is_number_unsigned()
                                   ? static_cast<std::int64_t>(std::min<std::uint64_t>(d->get<std::uint64_t>(), INT32_MAX))
                                   : d->get<std::int64_t>();
        param.defaultInt = static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    } else if (param.type == AnimatorParameterType::Float && Detail::JsonToFloat(*d, number)) {
        param.defaultFloat = number;
    } else {
        return Fail(error, Format("parameter '{0}' has a default of the wrong kind", param.name));
    }
    return true;
}

}  // namespace

// Reads in dependency order: parameters and states come before the default state and the
// transitions, which are checked against them. Everything is built in a local controller, so a
// failed read sets error and leaves out as it was.
bool ReadJson(const json& data, AnimatorController& out, std::string& error,
              const std::function<AnimationClipPtr(std::string_view)>& clips) {
    if (!data.is_object()) return Fail(error, "an animator controller must be an object");
    AnimatorController c;
    if (!ReadText(data, "name", c.name, false) || !ReadText(data, "defaultState", c.defaultState, false)) {
        return Fail(error, "controller \"name\" and \"defaultState\" must be text");
    }
    // Null for an absent key, which makes each of the three lists optional.
    const auto list = [&](const char* key) -> const json* {
        const auto it = data.find(key);
        return it == data.end() ? nullptr : &*it;
    };
    if (const json* params = list("parameters")) {
        if (!params->is_array()) return Fail(error, "\"parameters\" must be an array");
        for (const json& p : *params) {
            AnimatorControllerParameter param;
            if (!ReadParameter(p, param, error)) return false;
            c.parameters.push_back(std::move(param));
        }
    }
    if (const json* states = list("states")) {
        if (!states->is_array()) return Fail(error, "\"states\" must be an array");
        for (const json& s : *states) {
            AnimatorState state;
            std::string clipName;
            if (!s.is_object() || !ReadText(s, "name", state.name, true) || !ReadText(s, "clip", clipName, false) ||
                !ReadNumber(s, "speed", state.speed) || !ReadFlag(s, "loop", state.loop)) {
                return Fail(error,
                            "each state needs a \"name\"; \"clip\" is text, \"speed\" a number, \"loop\" a bool");
            }
            if (!clipName.empty()) {
                // An empty clips function gives null too, so a state that names a clip then fails,
                // while a state without a clip name loads as it is.
                state.clip = clips ? clips(clipName) : nullptr;
                if (state.clip == nullptr) {
                    return Fail(error, Format("state '{0}': no clip '{1}'", state.name, clipName));
                }
            }
            c.states.push_back(std::move(state));
        }
    }
    if (!c.defaultState.empty() && c.FindState(c.defaultState) < 0) {
        return Fail(error, Format("default state '{0}' is not a state", c.defaultState));
    }
    if (const json* transitions = list("transitions")) {
        if (!transitions->is_array()) return Fail(error, "\"transitions\" must be an array");
        for (const json& t : *transitions) {
            AnimatorTransition tr;
            // Negative stands for no exit time. A missing key keeps it, and a negative number in
            // the data means the same.
            float exitTime = -1.0f;
            if (!t.is_object() || !ReadText(t, "from", tr.from, true) || !ReadText(t, "to", tr.to, true) ||
                !ReadNumber(t, "exitTime", exitTime) || !ReadNumber(t, "duration", tr.duration) ||
                !ReadFlag(t, "canTransitionToSelf", tr.canTransitionToSelf)) {
                return Fail(error,
                            "each transition needs \"from\" and \"to\"; \"exitTime\" and \"duration\" are numbers, "
                            "\"canTransitionToSelf\" a bool");
            }
            // An empty from is how the animator marks a transition from any state, so a state that
            // is itself called "Any" cannot be named as a source.
            if (tr.from == "Any") tr.from.clear();
            // Checked here because at run time FindTransition would pass over a missing target
            // without a word.
            if ((!tr.from.empty() && c.FindState(tr.from) < 0) || c.FindState(tr.to) < 0) {
                return Fail(error, Format("transition {0} -> {1} names a missing state", tr.from, tr.to));
            }
            tr.hasExitTime = exitTime >= 0.0f;
            // With exitTime 0.9 the flag is set and 0.9 kept; without one the field goes back to
            // its default of 1 and is not consulted.
            tr.exitTime = tr.hasExitTime ? exitTime : 1.0f;
            // A negative duration becomes 0 and so switches at once.
            tr.duration = Mathf::Max(tr.duration, 0.0f);
            if (const auto conds = t.find("conditions"); conds != t.end()) {
                if (!conds->is_array()) return Fail(error, "transition \"conditions\" must be an array");
                for (const json& k : *conds) {
                    AnimatorCondition cond;
                    const auto mode = k.is_object() ? k.find("mode") : k.end();
                    // The threshold may be left out, even for Greater or Equals, which then
                    // compare with 0.
                    if (!k.is_object() || !ReadText(k, "parameter", cond.parameter, true) || mode == k.end() ||
                        !ReadNamedEnum(*mode, ConditionModes, cond.mode) ||
                        !ReadNumber(k, "threshold", cond.threshold)) {
                        return Fail(error, "each condition needs a \"parameter\" and a \"mode\"");
                    }
                    // A condition on an unknown parameter could never hold, so the transition
                    // would be dead; failing here shows the wrong name at load.
                    if (c.FindParameter(cond.parameter) < 0) {
                        return Fail(error, Format("condition on missing parameter '{0}'", cond.parameter));
                    }
                    tr.conditions.push_back(std::move(cond));
                }
            }
            c.transitions.push_back(std::move(tr));
        }
    }
    // Replaces the whole target, so nothing of its former contents is merged in.
    out = std::move(c);
    return true;
}

}  // namespace Engine
