#pragma once
// Engine objects and weak handles to them.
//
// An Object (scene object, component, asset, ...) is owned by the engine;
// code that keeps one across calls holds a Ref<T>, which reads as empty once
// the object is destroyed. A Ref is {pointer, slot index, generation}: every
// live object holds a slot in one table, and destruction bumps the slot's
// generation, so a Ref never reads a destroyed object and costs no allocation.
// Slots are reused last-in-first-out. Main thread only.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

class Object;

// Alive until Destroy; a pending destroy still reads alive until the end of
// the frame; Destroyed is final.
enum class ObjectState : std::uint8_t { Alive, DestroyPending, Destroyed };

namespace Detail {

struct ObjectSlot {
    Object* object;
    std::uint32_t generation;  // never 0, so an empty handle matches no slot
    std::uint32_t nextFree;
};

// Never freed: objects with static storage may die after any other static.
struct ObjectSlotTable {
    ObjectSlot* slots;
    std::uint32_t count;
    std::uint32_t capacity;
    std::uint32_t freeHead;
    std::uint32_t liveCount;
};

inline constinit ObjectSlotTable objectSlots{nullptr, 0, 0, UINT32_MAX, 0};

inline Object* ObjectAt(std::uint32_t index, std::uint32_t generation) noexcept {
    if (index >= objectSlots.count) return nullptr;
    const ObjectSlot& slot = objectSlots.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace Detail

class Object : public Typed {
    SA_TYPE(Object, "Engine.Object", Typed)

public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object with the same name (Instantiate copies with this).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    ~Object() override;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Nonzero and never reused within a run.
    std::int64_t InstanceId() const noexcept { return _instanceId; }

    ObjectState State() const noexcept { return _state; }
    // True until the object is Destroyed (a pending destroy reads alive).
    bool IsAlive() const noexcept { return _state != ObjectState::Destroyed; }
    bool IsDestroyPending() const noexcept { return _state == ObjectState::DestroyPending; }

    // Called once, in the order added, when the object becomes Destroyed (also
    // when it is deleted without a destroy; only the Object part is then left).
    // A listener's exception is logged as an error and the next one runs.
    using DestroyedListener = std::function<void(Object&)>;
    std::uint32_t AddDestroyedListener(DestroyedListener listener);
    bool RemoveDestroyedListener(std::uint32_t token) noexcept;

    // Engine-internal, for the scene layer's Destroy and DestroyImmediate.
    // Alive -> DestroyPending; false (nothing done) in any other state.
    bool MarkDestroyPending() noexcept;
    // Alive or DestroyPending -> Destroyed: empties every Ref to the object and
    // runs the destroyed listeners. False when already Destroyed.
    bool MarkDestroyed();

    // Handle internals, for Ref.
    std::uint32_t SlotIndex() const noexcept { return _slotIndex; }
    std::uint32_t SlotGeneration() const noexcept { return _slotGeneration; }

    // Number of live objects (those holding a slot); for leak tests.
    static std::uint32_t LiveCount() noexcept { return Detail::objectSlots.liveCount; }

private:
    void AcquireSlot();
    void ReleaseSlot() noexcept;

    std::string _name;
    std::int64_t _instanceId;
    std::uint32_t _slotIndex = 0;
    std::uint32_t _slotGeneration = 0;
    ObjectState _state = ObjectState::Alive;
    std::uint32_t _nextListenerToken = 1;
    std::unique_ptr<std::vector<std::pair<std::uint32_t, DestroyedListener>>> _destroyedListeners;
};

// A live object: not null and not Destroyed.
inline bool IsAlive(const Object* object) noexcept { return object != nullptr && object->IsAlive(); }

// Weak handle to an Object, or to an interface or class that an Object
// implements. Copying allocates nothing. Equality and hash are by identity
// (the slot and generation the handle was made with), so they stay the same
// after the object is destroyed; `== nullptr` tells an empty or dead handle.
template <typename T>
class Ref {
public:
    using element_type = T;

    constexpr Ref() noexcept = default;
    constexpr Ref(std::nullptr_t) noexcept {}
    // From a raw pointer (null gives an empty handle).
    Ref(T* object) noexcept { Repoint(object); }

    // Implicit upcast.
    template <typename U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) noexcept
        : _ptr(other.RawPointer()), _index(other.SlotIndex()), _generation(other.SlotGeneration()) {}

    // The object, or null when the handle is empty or the object is destroyed.
    T* Get() const noexcept {
        return _ptr != nullptr && Detail::ObjectAt(_index, _generation) != nullptr ? _ptr : nullptr;
    }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    T* operator->() const noexcept {
        T* p = Get();
        SA_ASSERT(p != nullptr, "use of an empty or destroyed Ref");
        return p;
    }
    T& operator*() const noexcept { return *operator->(); }

    // The Object the handle points at, while alive.
    Object* GetObject() const noexcept { return _ptr != nullptr ? Detail::ObjectAt(_index, _generation) : nullptr; }

    // Points the handle at another object (or none); Instantiate uses this to
    // move handles from a template's objects to their copies.
    void Repoint(T* object) noexcept {
        _ptr = object;
        if (object == nullptr) {
            _index = 0;
            _generation = 0;
            return;
        }
        const Object* o = ObjectOf(object);
        _index = o->SlotIndex();
        _generation = o->SlotGeneration();
    }
    void Reset() noexcept { Repoint(nullptr); }

    // Identity, valid after destruction; the pointer must not be followed
    // unless Get() says the object is alive.
    T* RawPointer() const noexcept { return _ptr; }
    std::uint32_t SlotIndex() const noexcept { return _index; }
    std::uint32_t SlotGeneration() const noexcept { return _generation; }
    std::size_t Hash() const noexcept {
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(_index) << 32) | _generation);
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept {
        return a._index == b._index && a._generation == b._generation;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }

private:
    static const Object* ObjectOf(const T* object) noexcept {
        if constexpr (std::is_base_of_v<Object, T>) {
            return object;
        } else {
            const Object* o = dynamic_cast<const Object*>(object);
            SA_ASSERT(o != nullptr, "a Ref to something that is not an Engine::Object");
            return o;
        }
    }

    T* _ptr = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// Downcast or cross-cast by dynamic_cast; empty when the object is dead or not a T.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) noexcept {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

template <typename T, typename U>
bool Is(const Ref<U>& ref) noexcept {
    return dynamic_cast<const T*>(ref.Get()) != nullptr;
}

}  // namespace Engine

template <typename T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept { return ref.Hash(); }
};
