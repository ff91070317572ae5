#pragma once
// A typed, process-wide shared variable: a fixed id, a "Group/Variable" name,
// a default, the current value and the listeners told about changes.
//
//   SharedVars::Session::CollectedFood.SetValue(n);      // tells listeners when n differs
//   SharedVars::Session::CollectedFood.SetValue(n, false);  // silent write
//   SharedVars::Session::CollectedFood.AddListener(Engine::Delegate::Of<&Hud::OnFood>(this), true);
//
// Listeners run synchronously inside the write, after the new value is
// stored, and may add or remove listeners (themselves included) while the
// relay dispatches. Writing allocates nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Relay.h"
#include "shared_data/variables/ISharedVar.h"
#include "shared_data/variables/SharedVarValue.h"

namespace SharedDataSystem {

template <SharedVarValueType T>
class SharedGenericVar final : public ISharedVar {
public:
    using ValueType = T;
    using Listener = Engine::Action<T>;

    SharedGenericVar(std::uint32_t id, std::string name, T defaultValue)
        : _id(id), _name(std::move(name)), _defaultValue(defaultValue), _value(_defaultValue) {}

    // A variable is one process-wide object; the registry and the listeners point at it.
    SharedGenericVar(const SharedGenericVar&) = delete;
    SharedGenericVar& operator=(const SharedGenericVar&) = delete;

    std::uint32_t ID() const noexcept override { return _id; }
    const std::string& Name() const noexcept override { return _name; }
    const T& DefaultValue() const noexcept { return _defaultValue; }
    SharedVarType VariableType() const noexcept override { return SharedVarValue<T>::Type; }

    const T& Value() const noexcept { return _value; }
    operator const T&() const noexcept { return _value; }

    // Stores a different value and then, when `dispatch`, tells the
    // listeners; an equal value changes nothing and tells nobody.
    void SetValue(const T& value, bool dispatch = true) {
        if (SharedVarValue<T>::Equal(_value, value)) return;
        _value = value;
        if (dispatch) _relay.Dispatch(_value);
    }

    // Puts the default back without comparing; with `dispatch` the listeners
    // hear the default even when nothing changed.
    void ToDefault(bool dispatch) override {
        _value = _defaultValue;
        if (dispatch) _relay.Dispatch(_value);
    }

    std::string StringValue() const override { return Detail::ValueText(_value); }

    // Text writes come from saved data and never notify.
    void SetStringValue(std::string_view text) override {
        T parsed{};
        std::string error;
        if (!Detail::ParseValue(text, parsed, error)) {
            throw Engine::FormatError(Engine::Format("Shared variable '{0}': {1}", _name, error));
        }
        _value = std::move(parsed);
    }

    // Refuses a listener already present; with `callNow` the listener hears
    // the current value once, also when it was refused.
    bool AddListener(Listener listener, bool callNow) {
        const Listener call = callNow ? listener : Listener{};
        const bool added = _relay.AddUnique(std::move(listener));
        if (callNow) call(_value);
        return added;
    }

    // Like AddListener; the handle switches the listener off and on.
    Engine::RelayBinding BindListener(Listener listener, bool callNow) {
        const Listener call = callNow ? listener : Listener{};
        Engine::RelayBinding binding = _relay.Bind(std::move(listener));
        if (callNow) call(_value);
        return binding;
    }

    bool RemoveListener(const Listener& listener) noexcept { return _relay.Remove(listener); }
    void RemoveAllListeners() noexcept override { _relay.RemoveAll(); }
    std::size_t ListenerCount() const noexcept { return _relay.ListenerCount(); }

    // Tells the listeners the current value again, while the game runs.
    void OnValueChanged() {
        if (Detail::IsGameRunning()) _relay.Dispatch(_value);
    }

private:
    std::uint32_t _id;
    std::string _name;
    T _defaultValue;
    T _value;
    Engine::Relay<T> _relay;
};

}  // namespace SharedDataSystem
