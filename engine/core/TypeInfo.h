#pragma once
// Runtime type information for engine and game classes.
//
// Every registered class carries one macro in its body:
//
//   class AudioPlayer : public Engine::Behaviour, public IAudioPlayer {
//       SA_TYPE(AudioPlayer, "Framework.Audio.AudioPlayer", Engine::Behaviour, IAudioPlayer)
//   ...
//   class IAudioPlayer {
//       SA_INTERFACE(IAudioPlayer, "Framework.Audio.IAudioPlayer")   // base interfaces may follow
//   public:
//       virtual ~IAudioPlayer() = default;
//   ...
//   class ServiceLocator { SA_STATIC_TYPE(ServiceLocator, "Framework.ServiceLocator") ... };
//
// The macro gives the class a static StaticType() and (SA_TYPE) the GetType()
// override, and registers the type for lookup by name as soon as the program
// starts: a registrar object is emitted in every file that includes the class,
// and executables link the engine and game archives whole. Class templates get
// one TypeInfo per instantiation, named "Full.Name<Arg.Full.Name,...>", which
// registers when the instantiation is first used.
//
// The base named in SA_TYPE must itself be registered (Engine::Typed at the
// root); a Base that contains a comma needs an alias first. Interfaces do not
// derive from Typed, so an object never has two Typed sub-objects; is-a tests
// and casts use dynamic_cast, which crosses to interfaces.
//
// The qualified name is the full name plus the library: ", Engine" for names
// under "Engine." and "System.", ", Game" for the rest.
#include <cstddef>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Assert.h"

namespace Engine {

class TypeInfo;

// FNV-1a, 32 bit: the hash of type names.
constexpr std::uint32_t Fnv1a32(std::string_view text) noexcept {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

enum class TypeKind : std::uint8_t {
    Class,      // a registered class (Typed at the root)
    Interface,  // an interface: no Typed base, never its own interface
    Static,     // a static class: no instances
    Value,      // a built-in value type (int32, float, string, ...)
    Unregistered,  // any other C++ type asked for with TypeOf; not found by name
};

class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // Short name without namespace ("AudioPlayer"); not unique.
    const std::string& Name() const noexcept { return _name; }
    // Dotted full name ("Framework.Audio.AudioPlayer"); unique among registered types.
    const std::string& FullName() const noexcept { return _fullName; }
    // Full name plus library ("Framework.Audio.AudioPlayer, Game").
    const std::string& QualifiedName() const noexcept { return _qualifiedName; }
    // FNV-1a 32 of the qualified name.
    std::uint32_t NameHash() const noexcept { return _nameHash; }

    // Base class, null at the root, for interfaces and value types.
    const TypeInfo* Base() const noexcept { return _base; }
    // Interfaces named in this type's own macro.
    const std::vector<const TypeInfo*>& DirectInterfaces() const noexcept { return _directInterfaces; }
    // Every interface this type implements or inherits (never itself).
    const std::vector<const TypeInfo*>& AllInterfaces() const noexcept { return _allInterfaces; }

    TypeKind Kind() const noexcept { return _kind; }
    bool IsInterface() const noexcept { return _kind == TypeKind::Interface; }
    bool IsStatic() const noexcept { return _kind == TypeKind::Static; }
    bool IsRegistered() const noexcept { return _kind != TypeKind::Unregistered; }
    const std::type_info& CppType() const noexcept { return *_cppType; }

    // True when iface is among AllInterfaces().
    bool Implements(const TypeInfo& iface) const noexcept;
    // True when other is this type or on its base chain.
    bool DerivesFrom(const TypeInfo& other) const noexcept;

    // A registered type by "Full.Name", "Full.Name, Library" or
    // "Full.Name, Library, anything else"; null when unknown. Never throws.
    static const TypeInfo* Find(std::string_view name) noexcept;
    // Every registered type, in registration order.
    static std::vector<const TypeInfo*> All();
    // Full names registered twice by different types (a fault in the macros).
    static std::vector<std::string> NameCollisions();

    // Built-in entries.
    static const TypeInfo& Int32();
    static const TypeInfo& UInt32();
    static const TypeInfo& Float();
    static const TypeInfo& Double();
    static const TypeInfo& Bool();
    static const TypeInfo& String();
    // The static "System.Nullable" class.
    static const TypeInfo& Nullable();

    // Registration machinery; use the macros.
    TypeInfo(TypeKind kind, std::string name, std::string fullName, const TypeInfo* base,
             std::vector<const TypeInfo*> interfaces, const std::type_info& cppType);

private:
    std::string _name;
    std::string _fullName;
    std::string _qualifiedName;
    std::uint32_t _nameHash;
    const TypeInfo* _base;
    std::vector<const TypeInfo*> _directInterfaces;
    std::vector<const TypeInfo*> _allInterfaces;
    TypeKind _kind;
    const std::type_info* _cppType;
};

// The type key is identity: one TypeInfo per type.
inline bool operator==(const TypeInfo& a, const TypeInfo& b) noexcept { return &a == &b; }

// IsSubclass(K, T): for an interface T, whether T is among the interfaces that K
// implements or inherits (an interface is not among its own); for a class T,
// whether T is K or on K's base chain.
bool IsSubclass(const TypeInfo& typeToCheck, const TypeInfo& baseType) noexcept;
bool IsSubclass(const TypeInfo* typeToCheck, const TypeInfo* baseType) noexcept;

// Root of registered classes.
class Typed {
public:
    using SaSelf = Typed;
    virtual ~Typed() = default;
    static const TypeInfo& StaticType() noexcept;
    virtual const TypeInfo& GetType() const noexcept { return StaticType(); }
};

namespace Detail {

template <typename T>
concept HasStaticType = requires {
    typename T::SaSelf;
    { T::StaticType() } -> std::same_as<const TypeInfo&>;
};

// "<A,B>" for a specialisation of a template over types, else "".
template <typename T>
struct TemplateArgs {
    static std::string Suffix() { return {}; }
};
template <template <typename...> class C, typename... A>
struct TemplateArgs<C<A...>> {
    static std::string Suffix();
};

const TypeInfo& UnregisteredType(const std::type_info& type);

struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& (*get)() noexcept) noexcept { get(); }
};

template <typename T>
const TypeInfo* StaticTypeOrNull() noexcept {
    if constexpr (std::is_void_v<T>) return nullptr;
    else return &T::StaticType();
}

template <typename Class, typename Base, typename... Interfaces>
const TypeInfo& MakeType(TypeKind kind, const char* name, const char* fullName) noexcept {
    static_assert((std::is_polymorphic_v<Interfaces> && ...), "interfaces must be polymorphic");
    static_assert((std::is_base_of_v<Interfaces, Class> && ...), "the class must derive from its interfaces");
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, Class>, "the class must derive from its base");
        static_assert(std::is_base_of_v<Typed, Base>, "the base of a class must be Engine::Typed or below");
        static_assert(std::is_same_v<typename Base::SaSelf, Base>, "the base class lacks its macro");
    }
    static const TypeInfo info(kind, name, std::string(fullName) + TemplateArgs<Class>::Suffix(),
                               StaticTypeOrNull<Base>(),
                               std::vector<const TypeInfo*>{&Interfaces::StaticType()...}, typeid(Class));
    return info;
}

}  // namespace Detail

// The TypeInfo of any type: registered classes and interfaces, built-in value
// types, and for anything else an unregistered entry of its own.
template <typename T>
const TypeInfo& TypeOf() noexcept {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::int32_t>) return TypeInfo::Int32();
    else if constexpr (std::is_same_v<U, std::uint32_t>) return TypeInfo::UInt32();
    else if constexpr (std::is_same_v<U, float>) return TypeInfo::Float();
    else if constexpr (std::is_same_v<U, double>) return TypeInfo::Double();
    else if constexpr (std::is_same_v<U, bool>) return TypeInfo::Bool();
    else if constexpr (std::is_same_v<U, std::string>) return TypeInfo::String();
    else if constexpr (Detail::HasStaticType<U>) {
        // A class deriving from a registered one must carry its own macro.
        static_assert(std::is_same_v<typename U::SaSelf, U>, "class lacks its SA_TYPE macro");
        return U::StaticType();
    } else {
        return Detail::UnregisteredType(typeid(U));
    }
}

// "Is this object a T": null gives false.
template <typename T, typename U>
bool Is(const U* object) noexcept {
    return dynamic_cast<const T*>(object) != nullptr;
}
template <typename T, typename U>
bool Is(const U& object) noexcept {
    return dynamic_cast<const T*>(&object) != nullptr;
}

// Whether a typed object is of a type known only at run time (same rule as
// IsSubclass on its exact type).
bool IsInstanceOf(const Typed* object, const TypeInfo& type) noexcept;

namespace Detail {
// The full name without building the TypeInfo: a class template over its own
// derived class (class X : public Base<X>) would otherwise need X's TypeInfo
// to name its base while X's is being built.
template <typename A>
std::string FullNameOf() {
    using U = std::remove_cvref_t<A>;
    if constexpr (HasStaticType<U> && requires { U::SaFullName(); }) {
        if constexpr (std::is_same_v<typename U::SaSelf, U>) {
            return std::string(U::SaFullName()) + TemplateArgs<U>::Suffix();
        } else {
            return TypeOf<U>().FullName();
        }
    } else {
        return TypeOf<U>().FullName();
    }
}
}  // namespace Detail

template <template <typename...> class C, typename... A>
std::string Detail::TemplateArgs<C<A...>>::Suffix() {
    std::string s = "<";
    bool first = true;
    ((s += first ? "" : ",", s += Detail::FullNameOf<A>(), first = false), ...);
    s += '>';
    return s;
}

}  // namespace Engine

// Declared after StaticType: the registrar's initialiser names it.
#define SA_TYPE_REGISTRAR_(SaClass_)                                                              \
private:                                                                                       \
    inline static const ::Engine::Detail::TypeRegistrar saTypeRegistrar_{&SaClass_::StaticType}; \
                                                                                               \
public:                                                                                        \
    using SaSelf = SaClass_;                                                                      \
                                                                                               \
private:

// A class: SA_TYPE(Class, "Full.Name", Base, Interface...).
#define SA_TYPE(SaClass_, FullName, ...)                                                                   \
public:                                                                                                 \
    static constexpr const char* SaFullName() noexcept { return FullName; }                             \
    static const ::Engine::TypeInfo& StaticType() noexcept {                                            \
        (void)&saTypeRegistrar_;                                                                        \
        return ::Engine::Detail::MakeType<SaClass_, __VA_ARGS__>(::Engine::TypeKind::Class, #SaClass_,        \
                                                              FullName);                                \
    }                                                                                                   \
    const ::Engine::TypeInfo& GetType() const noexcept override {                                       \
        SA_DEBUG_ASSERT(typeid(*this) == typeid(SaClass_), "GetType() of a class without its own SA_TYPE"); \
        return StaticType();                                                                            \
    }                                                                                                   \
    SA_TYPE_REGISTRAR_(SaClass_)

// An interface: SA_INTERFACE(IName, "Full.IName", BaseInterface...).
#define SA_INTERFACE(SaClass_, FullName, ...)                                         \
public:                                                                            \
    static constexpr const char* SaFullName() noexcept { return FullName; }        \
    static const ::Engine::TypeInfo& StaticType() noexcept {                       \
        (void)&saTypeRegistrar_;                                                   \
        return ::Engine::Detail::MakeType<SaClass_, void __VA_OPT__(, ) __VA_ARGS__>( \
            ::Engine::TypeKind::Interface, #SaClass_, FullName);                      \
    }                                                                              \
    SA_TYPE_REGISTRAR_(SaClass_)

// A static class (no instances): SA_STATIC_TYPE(Name, "Full.Name").
#define SA_STATIC_TYPE(SaClass_, FullName)                                                                 \
public:                                                                                                 \
    static constexpr const char* SaFullName() noexcept { return FullName; }                             \
    static const ::Engine::TypeInfo& StaticType() noexcept {                                            \
        (void)&saTypeRegistrar_;                                                                        \
        return ::Engine::Detail::MakeType<SaClass_, void>(::Engine::TypeKind::Static, #SaClass_, FullName);  \
    }                                                                                                   \
    SA_TYPE_REGISTRAR_(SaClass_)
