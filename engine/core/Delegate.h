#pragma once
// Listeners with identity, so that events can refuse a duplicate and remove
// "the same" listener later:
//
//   Delegate::Of<&Hud::OnKill>(this)           member function of an object
//   Delegate::Of(&OnQuit)                      free function
//   Delegate::Of(this, [this](int n) {...})    callable with a token (and an
//   Delegate::Of(this, lambda, 2)              optional tag, for several per token)
//
// Each gives a Callback<R(Args...)> (Action<Args...> for void). Two callbacks
// are equal when they name the same member of the same object, the same
// function, or the same token and tag. When the object (member form) or the
// token (callable form) is an Engine::Object, the callback holds it weakly,
// like a Ref: once the object is destroyed the callback is dead, and events
// skip and drop it. Small trivially copyable callables are stored inline;
// others are stored once on the heap and shared by copies.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace Engine {

template <typename Signature>
class Callback;

template <typename... Args>
using Action = Callback<void(Args...)>;

struct Delegate;

namespace Detail {

template <typename M>
struct MemberTraits;
template <typename R, typename C, typename... A>
struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Signature = R(A...);
};
template <typename R, typename C, typename... A>
struct MemberTraits<R (C::*)(A...) const> {
    using Class = const C;
    using Signature = R(A...);
};
template <typename R, typename C, typename... A>
struct MemberTraits<R (C::*)(A...) noexcept> {
    using Class = C;
    using Signature = R(A...);
};
template <typename R, typename C, typename... A>
struct MemberTraits<R (C::*)(A...) const noexcept> {
    using Class = const C;
    using Signature = R(A...);
};

// One distinct address per member function: the identity of the member.
template <auto M>
inline constexpr char memberTag = 0;

// The Object behind a pointer, when there is one.
template <typename T>
const Object* ObjectBehind(const T* p) noexcept {
    if (p == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) return p;
    else if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const Object*>(p);
    else return nullptr;
}

}  // namespace Detail

template <typename R, typename... Args>
class Callback<R(Args...)> {
public:
    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}
    // A free function (or a captureless lambda converted to one).
    Callback(R (*function)(Args...)) noexcept {
        if (function == nullptr) return;
        _kind = Kind::Free;
        _key = reinterpret_cast<const void*>(function);
        new (_storage) (R(*)(Args...))(function);
        _invoke = &InvokeFree;
    }

    explicit operator bool() const noexcept { return _kind != Kind::Empty; }

    // False once the Object it holds is destroyed; true for callbacks without one.
    bool IsTargetAlive() const noexcept {
        return !_tracksObject || Detail::ObjectAt(_objectIndex, _objectGeneration) != nullptr;
    }
    bool TracksObject() const noexcept { return _tracksObject; }

    // Calls the listener. An empty callback or a dead target does nothing and
    // gives R{}.
    R operator()(Args... args) const {
        if (_invoke == nullptr || !IsTargetAlive()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return _invoke(*this, std::forward<Args>(args)...);
    }

    friend bool operator==(const Callback& a, const Callback& b) noexcept {
        if (a._kind != b._kind) return false;
        switch (a._kind) {
            case Kind::Empty: return true;
            case Kind::Free: return a._key == b._key;
            case Kind::Member:
            case Kind::Callable:
                return a._key == b._key && a._target == b._target && a._tag == b._tag &&
                       a._objectIndex == b._objectIndex && a._objectGeneration == b._objectGeneration;
        }
        return false;
    }

    std::size_t Hash() const noexcept {
        std::size_t h = std::hash<const void*>{}(_key);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<std::size_t>(_kind));
        mix(std::hash<const void*>{}(_target));
        mix(_tag);
        mix((static_cast<std::size_t>(_objectIndex) << 32) ^ _objectGeneration);
        return h;
    }

private:
    friend struct Delegate;
    enum class Kind : std::uint8_t { Empty, Free, Member, Callable };
    using Invoker = R (*)(const Callback&, Args...);
    static constexpr std::size_t InlineSize = 3 * sizeof(void*);

    static R InvokeFree(const Callback& self, Args... args) {
        R (*function)(Args...);
        std::memcpy(&function, self._storage, sizeof(function));
        return function(std::forward<Args>(args)...);
    }

    template <auto M, typename C>
    static R InvokeMember(const Callback& self, Args... args) {
        return (static_cast<C*>(const_cast<void*>(self._target))->*M)(std::forward<Args>(args)...);
    }

    template <typename F>
    static R InvokeInline(const Callback& self, Args... args) {
        // Callables may be mutable; the stored copy belongs to this callback.
        F& f = *std::launder(reinterpret_cast<F*>(const_cast<unsigned char*>(self._storage)));
        return f(std::forward<Args>(args)...);
    }

    template <typename F>
    static R InvokeHeap(const Callback& self, Args... args) {
        F& f = *static_cast<F*>(self._heap.get());
        return f(std::forward<Args>(args)...);
    }

    void TrackObject(const Object* object) noexcept {
        if (object == nullptr) return;
        _tracksObject = true;
        _objectIndex = object->SlotIndex();
        _objectGeneration = object->SlotGeneration();
    }

    Invoker _invoke = nullptr;
    const void* _key = nullptr;     // member tag, function address or token
    const void* _target = nullptr;  // the object of a member callback
    std::uintptr_t _tag = 0;
    std::uint32_t _objectIndex = 0;
    std::uint32_t _objectGeneration = 0;
    Kind _kind = Kind::Empty;
    bool _tracksObject = false;
    alignas(std::max_align_t) unsigned char _storage[InlineSize] = {};
    std::shared_ptr<void> _heap;
};

struct Delegate {
    // Member function M of object (M may belong to a base of C).
    template <auto M, typename C>
    static auto Of(C* object) noexcept {
        using Traits = Detail::MemberTraits<decltype(M)>;
        using Owner = typename Traits::Class;
        static_assert(std::is_convertible_v<C*, Owner*>, "the object does not have this member");
        Callback<typename Traits::Signature> cb;
        if (object == nullptr) return cb;
        Owner* owner = object;
        cb._kind = decltype(cb)::Kind::Member;
        cb._key = &Detail::memberTag<M>;
        cb._target = static_cast<const void*>(owner);
        cb._invoke = &decltype(cb)::template InvokeMember<M, std::remove_const_t<Owner>>;
        cb.TrackObject(Detail::ObjectBehind(object));
        return cb;
    }

    // A free function.
    template <typename R, typename... A>
    static Callback<R(A...)> Of(R (*function)(A...)) noexcept {
        return Callback<R(A...)>(function);
    }

    // A callable under a token (and a tag, for several callables per token).
    // Its signature comes from its call operator, so generic lambdas need
    // OfSignature.
    template <typename Token, typename F>
    static auto Of(Token* token, F&& callable, std::uintptr_t tag = 0) {
        using Fn = std::remove_cvref_t<F>;
        using Sig = typename Detail::MemberTraits<decltype(&Fn::operator())>::Signature;
        return OfSignature<Sig>(token, std::forward<F>(callable), tag);
    }

    template <typename Sig, typename Token, typename F>
    static Callback<Sig> OfSignature(Token* token, F&& callable, std::uintptr_t tag = 0) {
        using Fn = std::remove_cvref_t<F>;
        Callback<Sig> cb;
        cb._kind = Callback<Sig>::Kind::Callable;
        cb._key = static_cast<const void*>(token);
        cb._tag = tag;
        if constexpr (sizeof(Fn) <= Callback<Sig>::InlineSize && alignof(Fn) <= alignof(std::max_align_t) &&
                      std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>) {
            new (cb._storage) Fn(std::forward<F>(callable));
            cb._invoke = &Callback<Sig>::template InvokeInline<Fn>;
        } else {
            cb._heap = std::make_shared<Fn>(std::forward<F>(callable));
            cb._invoke = &Callback<Sig>::template InvokeHeap<Fn>;
        }
        cb.TrackObject(Detail::ObjectBehind(token));
        return cb;
    }
};

}  // namespace Engine

template <typename Sig>
struct std::hash<Engine::Callback<Sig>> {
    std::size_t operator()(const Engine::Callback<Sig>& cb) const noexcept { return cb.Hash(); }
};
