#pragma once
// The process-wide registry of shared variables by id. The generated class
// SharedVars derives from it and fills the declaration tables in _InitVars,
// which the start-up runs once the first scene has loaded; until then a
// lookup by id finds nothing. The first access after that builds the
// registry once. All state is static; main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "shared_data/variables/ISharedVar.h"
#include "shared_data/variables/SharedGenericVar.h"

namespace SharedDataSystem {

class SharedVarsBase {
public:
    using VariableMap = std::unordered_map<std::uint32_t, ISharedVar*>;
    // A declaration table: (id, variable) in declaration order.
    template <typename T>
    using DeclarationTable = std::vector<std::pair<std::uint32_t, SharedGenericVar<T>*>>;

    // The registry, built on first use. A build that meets an id twice throws
    // InvalidOperationError and leaves the registry unbuilt.
    static const VariableMap& AllVariables();
    static void EnsureInitialized() { (void)AllVariables(); }

    // Throws ArgumentError "Trying get 'Undefined' variable" for id 0 and
    // "Variable with '<id>' not exist. Possibly it was deleted" for an id
    // that is not registered.
    static ISharedVar& GetVariableById(std::uint32_t id);
    // The same lookup; a variable of another value type throws InvalidOperationError.
    template <SharedVarValueType T>
    static const T& GetVariableValueById(std::uint32_t id) {
        ISharedVar& variable = GetVariableById(id);
        if (variable.VariableType() != SharedVarValue<T>::Type) ThrowWrongType(variable, SharedVarValue<T>::Type);
        return static_cast<SharedGenericVar<T>&>(variable).Value();
    }

    static bool IsVariableExist(std::uint32_t id);
    template <SharedVarValueType T>
    static bool IsVariableExist(std::uint32_t id) {
        return IsVariableOfTypeExist(id, SharedVarValue<T>::Type);
    }

    // Removes every listener of every registered variable.
    static void ReInitStatic();

    // The variables of a group ("Session", "Persistent", "PerDay") in
    // declaration order; empty before the registration.
    static const std::vector<ISharedVar*>& GroupVariables(const std::string& group);

protected:
    // Whole process state, for the start-up and the registration.
    struct State {
        std::optional<VariableMap> allVariables;
        std::optional<std::array<std::optional<VariableMap>, SharedVarTypeCount>> variablesPerType;
        std::optional<DeclarationTable<std::int32_t>> intVariables;
        std::optional<DeclarationTable<std::uint32_t>> uintVariables;
        std::optional<DeclarationTable<float>> floatVariables;
        std::optional<DeclarationTable<double>> doubleVariables;
        std::optional<DeclarationTable<bool>> boolVariables;
        std::optional<DeclarationTable<std::string>> stringVariables;
        std::optional<std::vector<std::pair<std::string, std::vector<ISharedVar*>>>> category2Variables;
    };
    static State& Statics();

    // Drops the registry and the declaration tables: the state of a process
    // that has not registered anything yet.
    static void ForgetRegistration();

    template <SharedVarValueType T>
    static void ParseVariablesFrom(const std::optional<DeclarationTable<T>>& source, VariableMap& all,
                                   std::array<std::optional<VariableMap>, SharedVarTypeCount>& perType) {
        if (!source) return;
        VariableMap& typed = perType[static_cast<std::size_t>(SharedVarValue<T>::Type)].emplace();
        typed.reserve(source->size());
        for (const auto& [id, variable] : *source) {
            AddUnique(all, id, variable);
            typed.emplace(id, variable);
        }
    }

private:
    static bool IsVariableOfTypeExist(std::uint32_t id, SharedVarType type);
    static void AddUnique(VariableMap& all, std::uint32_t id, ISharedVar* variable);
    [[noreturn]] static void ThrowWrongType(const ISharedVar& variable, SharedVarType wanted);
};

}  // namespace SharedDataSystem
