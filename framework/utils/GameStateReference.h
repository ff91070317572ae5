#pragma once
// A reference to a game-state class by its type, kept in settings as the
// type's qualified name and resolved to the type at run time.
#include <cstddef>
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/io/Json.h"

class GameStateReference {
public:
    GameStateReference() = default;
    GameStateReference(const Engine::TypeInfo* systemType) { SetType(systemType); }  // NOLINT: implicit on purpose

    const std::string& AssemblyQualifiedName() const { return _assemblyQualifiedName; }
    // Resolved again whenever the stored name no longer matches the cache.
    const Engine::TypeInfo* SystemType() const;
    // A type of that name exists and is not the static Nullable class.
    bool Valid() const;
    // None stores no name.
    void SetType(const Engine::TypeInfo* systemType);

    const std::string& ToString() const { return _assemblyQualifiedName; }
    std::size_t GetHashCode() const;

    bool Equals(const GameStateReference& other) const { return SystemType() == other.SystemType(); }
    bool Equals(const Engine::TypeInfo* type) const { return type != nullptr && SystemType() == type; }
    friend bool operator==(const GameStateReference& a, const GameStateReference& b) { return a.Equals(b); }
    friend bool operator==(const GameStateReference& a, const Engine::TypeInfo* type) { return a.Equals(type); }
    operator const Engine::TypeInfo*() const { return SystemType(); }  // NOLINT: implicit on purpose

    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { _systemType = Resolve(); }

    SA_JSON_RECORD(GameStateReference)
    template <class Self, class V>
    static void JsonFields(Self& self, V& v) {
        v("_assemblyQualifiedName", self._assemblyQualifiedName);
    }

private:
    const Engine::TypeInfo* Resolve() const;

    std::string _assemblyQualifiedName;
    mutable const Engine::TypeInfo* _systemType = nullptr;
};
