/*
 * Builds run-time type descriptions and answers name lookups and subtype tests on them.
 * Constructing a TypeInfo flattens its interfaces into one list and, unless its kind is
 * Unregistered, enters it in a registry guarded by one mutex. Find and All read that registry,
 * while the subtype tests use the finished lists and base pointers without a lock. Types compare
 * by address, so a description must stay in place.
 */
#include "engine/core/TypeInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Engine {

namespace {

struct NameHash {
    std::size_t operator()(std::string_view s) const noexcept { return Fnv1a32(s); }
};

struct Registry {
    // Types register during static initialisation and when a template is first
    // used, which may be on any thread.
    std::mutex mutex;
    // Not owned: a registered TypeInfo must stay at its address, and the byFullName keys also view
    // its _fullName.
    std::vector<const TypeInfo*> all;
    std::unordered_map<std::string_view, const TypeInfo*, NameHash> byFullName;
    std::vector<std::string> collisions;
    // Owned here and kept out of all and byFullName, so neither Find nor All returns these.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> unregistered;
};

Registry& GetRegistry() {
    static Registry registry;  // function-local: types register from static initialisers
    return registry;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The full-name part of "Full.Name, Library, ...": up to the first comma that
// is not inside a template's argument list.
std::string_view FullNamePart(std::string_view name) {
    // In "Map<A, B>, Game" the first comma sits at depth 1 and is passed over; the second, at
    // depth 0, ends the name at "Map<A, B>".
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (c == ',' && depth <= 0) return Trim(name.substr(0, i));
    }
    return Trim(name);
}

std::string LibraryOf(std::string_view fullName) {
    return fullName.starts_with("Engine.") || fullName.starts_with("System.") ? "Engine" : "Game";
}

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the text with malloc, so it is copied and then freed here; freeing
    // null does nothing. On failure the mangled name is used.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && text != nullptr ? std::string(text) : std::string(type.name());
    std::free(text);
    return result;
}

// Walks the parents depth first and lists an interface before them; one reached by two paths is
// added once.
void AddInterfaceClosure(std::vector<const TypeInfo*>& out, const TypeInfo& iface) {
    if (std::find(out.begin(), out.end(), &iface) == out.end()) out.push_back(&iface);
    for (const TypeInfo* parent : iface.DirectInterfaces()) AddInterfaceClosure(out, *parent);
}

}  // namespace

TypeInfo::TypeInfo(TypeKind kind, std::string name, std::string fullName, const TypeInfo* base,
                   std::vector<const TypeInfo*> interfaces, const std::type_info& cppType)
    : _name(std::move(name)),
      _fullName(std::move(fullName)),
      _base(base),
      _directInterfaces(std::move(interfaces)),
      _kind(kind),
      _cppType(&cppType) {
    _qualifiedName = _fullName + ", " + LibraryOf(_fullName);
    _nameHash = Fnv1a32(_qualifiedName);
    for (const TypeInfo* iface : _directInterfaces) {
        SA_ASSERT(iface->IsInterface(), "a type lists a class among its interfaces");
        AddInterfaceClosure(_allInterfaces, *iface);
    }
    // The base was built earlier and its list already holds what it inherited, so one level is
    // enough.
    if (_base != nullptr) {
        for (const TypeInfo* iface : _base->AllInterfaces()) {
            if (std::find(_allInterfaces.begin(), _allInterfaces.end(), iface) == _allInterfaces.end()) {
                _allInterfaces.push_back(iface);
            }
        }
    }
    // UnregisteredType constructs such a type while holding the registry mutex, which is not
    // recursive; going on to lock it here would deadlock.
    if (_kind == TypeKind::Unregistered) return;

    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    r.all.push_back(this);
    // emplace keeps the first type under a name; a later one is still in all, and its name is
    // recorded as a collision.
    auto [it, inserted] = r.byFullName.emplace(std::string_view(_fullName), this);
    if (!inserted) r.collisions.push_back(_fullName);
}

bool TypeInfo::Implements(const TypeInfo& iface) const noexcept {
    return std::find(_allInterfaces.begin(), _allInterfaces.end(), &iface) != _allInterfaces.end();
}

// Starts at the type itself, so a type derives from itself.
bool TypeInfo::DerivesFrom(const TypeInfo& other) const noexcept {
    for (const TypeInfo* t = this; t != nullptr; t = t->_base) {
        if (t == &other) return true;
    }
    return false;
}

// The library part is ignored: "System.Int32, Engine" and "System.Int32" find the same entry.
const TypeInfo* TypeInfo::Find(std::string_view name) noexcept {
    const std::string_view full = FullNamePart(name);
    if (full.empty()) return nullptr;
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byFullName.find(full);
    return it != r.byFullName.end() ? it->second : nullptr;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    return r.all;
}

std::vector<std::string> TypeInfo::NameCollisions() {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    return r.collisions;
}

namespace {
struct NullableTag {};
}  // namespace

// The static is built once, on the first call, and its constructor registers it; its fixed address
// is what the subtype tests compare.
const TypeInfo& TypeInfo::Int32() {
    static const TypeInfo info(TypeKind::Value, "Int32", "System.Int32", nullptr, {}, typeid(std::int32_t));
    return info;
}
const TypeInfo& TypeInfo::UInt32() {
    static const TypeInfo info(TypeKind::Value, "UInt32", "System.UInt32", nullptr, {}, typeid(std::uint32_t));
    return info;
}
const TypeInfo& TypeInfo::Float() {
    static const TypeInfo info(TypeKind::Value, "Single", "System.Single", nullptr, {}, typeid(float));
    return info;
}
const TypeInfo& TypeInfo::Double() {
    static const TypeInfo info(TypeKind::Value, "Double", "System.Double", nullptr, {}, typeid(double));
    return info;
}
const TypeInfo& TypeInfo::Bool() {
    static const TypeInfo info(TypeKind::Value, "Boolean", "System.Boolean", nullptr, {}, typeid(bool));
    return info;
}
const TypeInfo& TypeInfo::String() {
    static const TypeInfo info(TypeKind::Value, "String", "System.String", nullptr, {}, typeid(std::string));
    return info;
}
const TypeInfo& TypeInfo::Nullable() {
    static const TypeInfo info(TypeKind::Static, "Nullable", "System.Nullable", nullptr, {}, typeid(NullableTag));
    return info;
}

const TypeInfo& Typed::StaticType() noexcept {
    static const TypeInfo info(TypeKind::Class, "Typed", "Engine.Typed", nullptr, {}, typeid(Typed));
    return info;
}

namespace {
// The built-in entries are found by name from the start.
[[maybe_unused]] const bool builtInsRegistered = [] {
    // Calling an accessor is what registers its type; until then a lookup by name returns null.
    TypeInfo::Int32();
    TypeInfo::UInt32();
    TypeInfo::Float();
    TypeInfo::Double();
    TypeInfo::Bool();
    TypeInfo::String();
    TypeInfo::Nullable();
    Typed::StaticType();
    return true;
}();
}  // namespace

const TypeInfo& Detail::UnregisteredType(const std::type_info& type) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    // A null slot means no entry was completed for this type yet. Entries are never erased, so the
    // returned reference outlives the lock.
    auto& slot = r.unregistered[std::type_index(type)];
    if (!slot) {
        std::string name = Demangle(type);
        slot = std::make_unique<TypeInfo>(TypeKind::Unregistered, name, name, nullptr,
                                          std::vector<const TypeInfo*>{}, type);
    }
    return *slot;
}

bool IsSubclass(const TypeInfo& typeToCheck, const TypeInfo& baseType) noexcept {
    // Interfaces are listed apart from the base chain, so the target's kind picks the test.
    if (baseType.IsInterface()) return typeToCheck.Implements(baseType);
    return typeToCheck.DerivesFrom(baseType);
}

bool IsSubclass(const TypeInfo* typeToCheck, const TypeInfo* baseType) noexcept {
    return typeToCheck != nullptr && baseType != nullptr && IsSubclass(*typeToCheck, *baseType);
}

// Tests the type the object reports; a null object is an instance of nothing.
bool IsInstanceOf(const Typed* object, const TypeInfo& type) noexcept {
    return object != nullptr && IsSubclass(object->GetType(), type);
}

}  // namespace Engine
