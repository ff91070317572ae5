#pragma once
// A multicast event: listeners in the order added, duplicates allowed (the
// same listener added twice is called twice). Dispatch follows the rule of
// ListenerList.h. Listeners belong to the instance: a copy of an object that
// holds an event starts without listeners, and assigning one keeps them.
#include <cstddef>

#include "engine/core/ListenerList.h"

namespace Engine {

template <typename... Args>
class Event {
public:
    using Listener = Action<Args...>;

    Event() = default;
    Event(const Event&) noexcept {}
    Event& operator=(const Event&) noexcept { return *this; }

    void Add(Listener listener) {
        if (listener) _list.Insert(std::move(listener), 0, false);
    }
    // Removes the most recently added entry equal to the listener.
    bool Remove(const Listener& listener) noexcept { return _list.Remove(listener); }
    bool Contains(const Listener& listener) const noexcept { return _list.Contains(listener); }
    void Clear() noexcept { _list.Clear(); }

    std::size_t Count() const noexcept { return _list.Count(); }
    bool IsEmpty() const noexcept { return _list.Count() == 0; }
    // Capacity for n listeners, so adding up to n later allocates nothing.
    void Reserve(std::size_t n) { _list.Reserve(n); }

    void Invoke(Args... args) { _list.Dispatch(args...); }
    void operator()(Args... args) { _list.Dispatch(args...); }

private:
    Detail::ListenerList<Listener> _list;
};

}  // namespace Engine
