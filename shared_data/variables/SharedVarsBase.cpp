/*
 * Keeps the registry of shared variables in one static State and builds it on demand. Lookups by
 * id go through AllVariables, which turns the declaration tables into one map of all ids and one
 * map per value type. GroupVariables reads the group lists directly and builds nothing.
 */
#include "shared_data/variables/SharedVarsBase.h"

#include "engine/core/Format.h"

namespace SharedDataSystem {

// A local static is constructed at the first call, so callers do not depend on the initialization
// order of other translation units.
SharedVarsBase::State& SharedVarsBase::Statics() {
    static State state;
    return state;
}

const SharedVarsBase::VariableMap& SharedVarsBase::AllVariables() {
    State& s = Statics();
    if (s.allVariables) return *s.allVariables;
    // Built aside and kept only when complete, so a duplicate id cannot leave
    // half a registry behind.
    VariableMap all;
    all.reserve(8);
    std::array<std::optional<VariableMap>, SharedVarTypeCount> perType;
    ParseVariablesFrom(s.intVariables, all, perType);
    ParseVariablesFrom(s.uintVariables, all, perType);
    ParseVariablesFrom(s.floatVariables, all, perType);
    ParseVariablesFrom(s.doubleVariables, all, perType);
    ParseVariablesFrom(s.boolVariables, all, perType);
    ParseVariablesFrom(s.stringVariables, all, perType);
    s.variablesPerType = std::move(perType);
    // Set last, because its presence is what marks the registry as built.
    s.allVariables = std::move(all);
    return *s.allVariables;
}

// The map is shared by all value types, so an id used by an int and a float variable collides too.
// A failed emplace keeps the first entry, which is why the message names the earlier declaration
// first.
void SharedVarsBase::AddUnique(VariableMap& all, std::uint32_t id, ISharedVar* variable) {
    auto [it, added] = all.emplace(id, variable);
    if (!added) {
        throw Engine::InvalidOperationError(Engine::Format("Shared variable id {0} is declared twice: '{1}' and '{2}'",
                                                           id, it->second->Name(), variable->Name()));
    }
}

ISharedVar& SharedVarsBase::GetVariableById(std::uint32_t id) {
    const VariableMap& all = AllVariables();
    auto it = all.find(id);
    if (it != all.end()) return *it->second;
    // Id 0 only selects another message; it is looked up like the rest.
    if (id == 0) throw Engine::ArgumentError("Trying get 'Undefined' variable", "id");
    throw Engine::ArgumentError(Engine::Format("Variable with '{0}' not exist. Possibly it was deleted", id), "id");
}

bool SharedVarsBase::IsVariableExist(std::uint32_t id) { return AllVariables().contains(id); }

bool SharedVarsBase::IsVariableOfTypeExist(std::uint32_t id, SharedVarType type) {
    // The per-type maps exist only after a build, so this has to come before the dereference
    // below.
    EnsureInitialized();
    const auto& perType = *Statics().variablesPerType;
    const auto& typed = perType[static_cast<std::size_t>(type)];
    return typed && typed->contains(id);
}

void SharedVarsBase::ThrowWrongType(const ISharedVar& variable, SharedVarType wanted) {
    throw Engine::InvalidOperationError(Engine::Format("Shared variable '{0}' holds {1} values, not {2}",
                                                       variable.Name(), SharedVarTypeName(variable.VariableType()),
                                                       SharedVarTypeName(wanted)));
}

// Keeps values and registration, unlike ForgetRegistration. It may trigger the build and so throw
// on a duplicate id.
void SharedVarsBase::ReInitStatic() {
    for (const auto& [id, variable] : AllVariables()) variable->RemoveAllListeners();
}

// The reference stays valid until the next registration or ForgetRegistration; an unknown group
// gets the shared empty list.
const std::vector<ISharedVar*>& SharedVarsBase::GroupVariables(const std::string& group) {
    static const std::vector<ISharedVar*> none;
    const auto& groups = Statics().category2Variables;
    if (!groups) return none;
    for (const auto& [name, variables] : *groups) {
        if (name == group) return variables;
    }
    return none;
}

// The tables hold plain pointers, so the variables keep their values and listeners.
void SharedVarsBase::ForgetRegistration() {
    State& s = Statics();
    s = State{};
}

}  // namespace SharedDataSystem
