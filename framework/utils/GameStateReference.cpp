/*
 * Refers to a type by its qualified name and looks the type up on demand.
 */
#include "framework/utils/GameStateReference.h"

#include <functional>

const Engine::TypeInfo* GameStateReference::Resolve() const {
    if (_assemblyQualifiedName.empty()) return nullptr;
    return Engine::TypeInfo::Find(_assemblyQualifiedName);
}

// The cached type is kept only while its name equals the stored one, so a changed name triggers a
// new lookup.
const Engine::TypeInfo* GameStateReference::SystemType() const {
    if (_systemType == nullptr || _systemType->QualifiedName() != _assemblyQualifiedName) _systemType = Resolve();
    return _systemType;
}

bool GameStateReference::Valid() const {
    // Looks the name up afresh, leaving the cache alone.
    const Engine::TypeInfo* t = Resolve();
    return t != nullptr && t != &Engine::TypeInfo::Nullable();
}

void GameStateReference::SetType(const Engine::TypeInfo* systemType) {
    _systemType = systemType;
    _assemblyQualifiedName = systemType != nullptr ? systemType->QualifiedName() : std::string();
}

std::size_t GameStateReference::GetHashCode() const {
    if (_assemblyQualifiedName.empty()) return 0;
    return std::hash<std::string>{}(_assemblyQualifiedName);
}
