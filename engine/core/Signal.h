#pragma once
// Typed signals: publish and subscribe between parts of the game that do not
// know each other. A signal is a class over Signal, with its payload:
//
//   class FoodComboSignal : public Engine::Signal<FoodComboSignal, int> {};
//   FoodComboSignal::Get().Subscribe(Engine::Delegate::Of<&World::OnFoodCombo>(this));
//   FoodComboSignal::Get().Fire(3);
//
// Get() is the one shared instance of the class, kept by the signal hub;
// other instances (a member signal of an object) are plain and independent;
// a copy of one starts without listeners, and assigning one keeps them.
// Listeners run synchronously in ascending order, ties in subscription order,
// under the dispatch rule of ListenerList.h. Pointers in a payload are valid
// for the call only.
#include <cstddef>

#include "engine/core/ListenerList.h"

namespace Engine {

class SignalBase {
public:
    virtual void RemoveAllListeners() noexcept = 0;

protected:
    ~SignalBase() = default;
};

// The shared signal instances.
class SignalHub {
public:
    // Empties every shared signal: the earliest start-up stage calls this, and
    // tests call it again. Instances stay valid; only their listeners go.
    static void Reset() noexcept;
    // Number of shared instances made so far.
    static std::size_t Count() noexcept;

    static void Register(SignalBase* signal);
};

template <typename Self, typename... Args>
class Signal : public SignalBase {
public:
    using Listener = Action<Args...>;

    // The shared instance. Never destroyed, so listeners may unsubscribe at exit.
    static Self& Get() {
        static Self* instance = [] {
            Self* s = new Self();
            SignalHub::Register(s);
            return s;
        }();
        return *instance;
    }

    // Adds a listener with an order; false when the listener is already
    // subscribed, at any order.
    bool Subscribe(Listener listener, int order = 0) {
        if (!listener || _list.Contains(listener)) return false;
        _list.Insert(std::move(listener), order, false);
        return true;
    }
    bool Unsubscribe(const Listener& listener) noexcept { return _list.Remove(listener); }
    bool AddListener(Listener listener, int order = 0) { return Subscribe(std::move(listener), order); }
    bool RemoveListener(const Listener& listener) noexcept { return Unsubscribe(listener); }
    bool IsSubscribed(const Listener& listener) const noexcept { return _list.Contains(listener); }
    void RemoveAllListeners() noexcept override { _list.Clear(); }

    std::size_t ListenerCount() const noexcept { return _list.Count(); }
    void Reserve(std::size_t n) { _list.Reserve(n); }

    void Fire(Args... args) { _list.Dispatch(args...); }

protected:
    Signal() = default;
    Signal(const Signal&) noexcept : SignalBase() {}
    Signal& operator=(const Signal&) noexcept { return *this; }
    ~Signal() = default;

private:
    Detail::ListenerList<Listener> _list;
};

}  // namespace Engine
