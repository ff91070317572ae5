/*
 * Gives every Object a unique id and a slot in a global table, so that a slot index plus a
 * generation can tell whether the object is still alive. Constructors take a slot; MarkDestroyed
 * gives it back and runs the destroyed listeners, and the destructor calls it if nobody has yet.
 * Freed slots form a linked list through nextFree and are reused first. Ids come from an atomic
 * counter, but the slot table is changed without a lock.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <cstdlib>
#include <exception>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr std::uint32_t NoSlot = UINT32_MAX;

// Relaxed order is enough because only uniqueness matters; the counter does not publish other
// data.
std::atomic<std::int64_t> nextInstanceId{1};

void GrowSlots(Detail::ObjectSlotTable& t) {
    const std::uint32_t capacity = t.capacity == 0 ? 256u : t.capacity * 2u;
    // The first check catches uint32 wrap-around: doubling 2^31 gives 0. The second keeps NoSlot
    // from ever being a real index.
    SA_ASSERT(capacity > t.capacity && capacity < NoSlot, "too many live objects");
    // realloc: slots are trivially copyable, and the table is never freed.
    void* grown = std::realloc(t.slots, sizeof(Detail::ObjectSlot) * capacity);
    // A failed realloc leaves the old block valid, and t has not been touched yet. On success the
    // block may have moved, so slot pointers must not be kept across the creation of an Object.
    if (grown == nullptr) throw std::bad_alloc();
    t.slots = static_cast<Detail::ObjectSlot*>(grown);
    t.capacity = capacity;
}

}  // namespace

Object::Object() : _instanceId(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) { AcquireSlot(); }

Object::Object(std::string name)
    : _name(std::move(name)), _instanceId(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {
    AcquireSlot();
}

// A copy shares the name but gets its own id and slot; destroyed listeners stay with the original.
Object::Object(const Object& other)
    : Typed(other), _name(other._name), _instanceId(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {
    AcquireSlot();
}

Object::~Object() {
    // When this runs the derived parts are already gone, so listeners called from here can use
    // only the Object part.
    if (_state != ObjectState::Destroyed) MarkDestroyed();
}

void Object::AcquireSlot() {
    Detail::ObjectSlotTable& t = Detail::objectSlots;
    std::uint32_t index;
    if (t.freeHead != NoSlot) {
        index = t.freeHead;
        // The generation is left as ReleaseSlot advanced it, which keeps handles to the previous
        // owner stale.
        t.freeHead = t.slots[index].nextFree;
    } else {
        if (t.count == t.capacity) GrowSlots(t);
        index = t.count++;
        // realloc does not initialise new memory, so a fresh slot needs its first generation set
        // here.
        t.slots[index].generation = 1;
    }
    Detail::ObjectSlot& slot = t.slots[index];
    slot.object = this;
    slot.nextFree = NoSlot;
    _slotIndex = index;
    _slotGeneration = slot.generation;
    ++t.liveCount;
}

// The generation wraps from UINT32_MAX to 1, so 0 is never given to an object.
void Object::ReleaseSlot() noexcept {
    Detail::ObjectSlotTable& t = Detail::objectSlots;
    Detail::ObjectSlot& slot = t.slots[_slotIndex];
    slot.object = nullptr;
    // Every handle made with the old generation now reads empty.
    slot.generation = slot.generation == UINT32_MAX ? 1u : slot.generation + 1u;
    slot.nextFree = t.freeHead;
    t.freeHead = _slotIndex;
    --t.liveCount;
}

std::uint32_t Object::AddDestroyedListener(DestroyedListener listener) {
    if (!_destroyedListeners) {
        _destroyedListeners = std::make_unique<std::vector<std::pair<std::uint32_t, DestroyedListener>>>();
    }
    const std::uint32_t token = _nextListenerToken++;
    _destroyedListeners->emplace_back(token, std::move(listener));
    return token;
}

bool Object::RemoveDestroyedListener(std::uint32_t token) noexcept {
    if (!_destroyedListeners) return false;
    for (auto& entry : *_destroyedListeners) {
        // An entry already cleared does not match, so removing the same token twice returns false
        // the second time.
        if (entry.first == token && entry.second) {
            // Cleared, not erased: the list may be running.
            entry.second = nullptr;
            return true;
        }
    }
    return false;
}

bool Object::MarkDestroyPending() noexcept {
    if (_state != ObjectState::Alive) return false;
    _state = ObjectState::DestroyPending;
    return true;
}

bool Object::MarkDestroyed() {
    if (_state == ObjectState::Destroyed) return false;
    // Set before any listener runs, so a nested call returns false. The slot is released first
    // too, so handles already read empty inside listeners.
    _state = ObjectState::Destroyed;
    ReleaseSlot();
    if (_destroyedListeners) {
        // Listeners added while these run are called too (index loop), which
        // is the only chance they get.
        auto& list = *_destroyedListeners;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Moved to a local because a listener may add another one, and the growing vector
            // would relocate the entry while it runs.
            DestroyedListener listener = std::move(list[i].second);
            list[i].second = nullptr;
            if (!listener) continue;
            // An exception is logged and goes no further, so the remaining listeners still run and
            // nothing escapes into the destructor.
            try {
                listener(*this);
            } catch (const std::exception& e) {
                Log::Error(FullDescription(e));
            } catch (...) {
                Log::Error("Exception: unknown");
            }
        }
        _destroyedListeners.reset();
    }
    return true;
}

}  // namespace Engine
