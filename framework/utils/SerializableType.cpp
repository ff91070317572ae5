/*
 * Keeps a type as a name and looks it up when first asked, with _resolved telling whether the
 * cached pointer matches the name.
 */
#include "framework/utils/SerializableType.h"

namespace Framework::Utils {

const Engine::TypeInfo* SerializableType::SystemType() const {
    if (!_resolved) {
        _systemType = _assemblyQualifiedName.empty() ? nullptr : Engine::TypeInfo::Find(_assemblyQualifiedName);
        // Set after a failed lookup too, so an unknown name is not searched again until
        // GetSystemType clears the flag.
        _resolved = true;
    }
    return _systemType;
}

std::string SerializableType::Name() const {
    const Engine::TypeInfo* type = SystemType();
    return type != nullptr ? type->Name() : std::string("Null");
}

void SerializableType::SetType(const Engine::TypeInfo* systemType) {
    _systemType = systemType;
    // The pointer is already known, so no lookup follows.
    _resolved = true;
    _assemblyQualifiedName = systemType != nullptr ? systemType->QualifiedName() : std::string();
}

const Engine::TypeInfo* SerializableType::GetSystemType() {
    _resolved = false;
    return SystemType();
}

std::size_t SerializableType::GetHashCode() const {
    if (_assemblyQualifiedName.empty()) return 0;
    const Engine::TypeInfo* type = SystemType();
    return std::hash<std::string>{}(type != nullptr ? type->QualifiedName() : _assemblyQualifiedName);
}

}  // namespace Framework::Utils
