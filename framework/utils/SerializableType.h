#pragma once
// A storable reference to a registered type, kept as its qualified name
// ("Framework.Audio.AudioPlayer, Game") and resolved through TypeInfo::Find
// on demand. A name that resolves to no type reads as no type, never as an
// error. Stored as {"_assemblyQualifiedName":"..."}; no type is "".
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/io/Json.h"

namespace Framework::Utils {

class SerializableType {
public:
    SerializableType() = default;
    // Implicit on purpose: a type converts to its reference.
    SerializableType(const Engine::TypeInfo* type) { SetType(type); }  // NOLINT(google-explicit-constructor)
    SerializableType(const Engine::TypeInfo& type) { SetType(&type); }  // NOLINT(google-explicit-constructor)

    const std::string& AssemblyQualifiedName() const { return _assemblyQualifiedName; }
    // Resolved once and cached; null for no name or an unknown one.
    const Engine::TypeInfo* SystemType() const;
    // The short name of SystemType, or "Null".
    std::string Name() const;

    void SetType(const Engine::TypeInfo* systemType);
    // Resolves the stored name again (after loading, or once more types are known).
    const Engine::TypeInfo* GetSystemType();

    const std::string& ToString() const { return _assemblyQualifiedName; }
    // 0 for no name. Otherwise the hash of the resolved type's qualified name,
    // so two references that are equal (one holding a shorter name of the same
    // type) also hash equal; an unresolved name hashes as itself.
    std::size_t GetHashCode() const;

    // The same resolved type (two unresolved references are equal).
    bool Equals(const SerializableType& other) const { return SystemType() == other.SystemType(); }
    bool Equals(const Engine::TypeInfo* type) const { return type != nullptr && SystemType() == type; }

    friend bool operator==(const SerializableType& a, const SerializableType& b) { return a.Equals(b); }
    friend bool operator==(const SerializableType& a, const Engine::TypeInfo* type) { return a.Equals(type); }

    operator const Engine::TypeInfo*() const { return SystemType(); }  // NOLINT(google-explicit-constructor)

    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { GetSystemType(); }

    SA_JSON_RECORD(SerializableType)
    template <class Self, class V>
    static void JsonFields(Self& self, V& v) {
        v("_assemblyQualifiedName", self._assemblyQualifiedName);
    }

private:
    std::string _assemblyQualifiedName;
    mutable const Engine::TypeInfo* _systemType = nullptr;
    mutable bool _resolved = false;
};

}  // namespace Framework::Utils

template <>
struct std::hash<Framework::Utils::SerializableType> {
    std::size_t operator()(const Framework::Utils::SerializableType& t) const { return t.GetHashCode(); }
};
