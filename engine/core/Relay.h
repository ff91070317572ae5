#pragma once
// A listener list without duplicates: persistent listeners, one-time
// listeners (removed just before their call) and bound listeners whose
// handle switches them off and on. Dispatch follows the rule of
// ListenerList.h. Listeners belong to the instance: a copy starts without
// listeners, and assigning one keeps them (bindings stay valid).
#include <cstddef>
#include <cstdint>

#include "engine/core/ListenerList.h"

namespace Engine {

// Handle of a bound listener. A disabled listener keeps its place and still
// counts as present. The handle must not outlive its relay.
class RelayBinding {
public:
    RelayBinding() noexcept = default;

    // False for a refused binding and once the listener is removed.
    bool IsBound() const noexcept { return _list != nullptr && _list->HasEntry(_id); }
    bool Enabled() const noexcept { return _list != nullptr && _list->EntryEnabled(_id); }
    void SetEnabled(bool enabled) noexcept {
        if (_list != nullptr) _list->SetEntryEnabled(_id, enabled);
    }

private:
    template <typename...>
    friend class Relay;
    RelayBinding(Detail::ListenerListBase* list, std::uint64_t id) noexcept : _list(list), _id(id) {}

    Detail::ListenerListBase* _list = nullptr;
    std::uint64_t _id = 0;
};

template <typename... Args>
class Relay {
public:
    using Listener = Action<Args...>;

    Relay() = default;
    Relay(const Relay&) noexcept {}
    Relay& operator=(const Relay&) noexcept { return *this; }

    // Adds the listener unless it is present (persistent, one-time or bound).
    bool AddUnique(Listener listener) {
        if (!listener || _list.Contains(listener)) return false;
        _list.Insert(std::move(listener), 0, false);
        return true;
    }
    // Like AddUnique; the handle of a refused listener is unbound.
    RelayBinding Bind(Listener listener) {
        if (!listener || _list.Contains(listener)) return {};
        return RelayBinding(&_list, _list.Insert(std::move(listener), 0, false));
    }
    // A listener called by the next dispatch only.
    bool AddOnce(Listener listener) {
        if (!listener || _list.Contains(listener)) return false;
        _list.Insert(std::move(listener), 0, true);
        return true;
    }
    bool Remove(const Listener& listener) noexcept { return _list.Remove(listener); }
    bool Contains(const Listener& listener) const noexcept { return _list.Contains(listener); }
    // Removes the persistent and the one-time listeners.
    void RemoveAll() noexcept { _list.Clear(); }

    std::size_t ListenerCount() const noexcept { return _list.Count(); }
    void Reserve(std::size_t n) { _list.Reserve(n); }

    void Dispatch(Args... args) { _list.Dispatch(args...); }

private:
    Detail::ListenerList<Listener> _list;
};

}  // namespace Engine
