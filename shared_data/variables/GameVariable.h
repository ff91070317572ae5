#pragma once
// Game variables: the older form of a shared value, a settings asset with an
// editor-set default and a run-time value that tells its listeners when it
// changes. Each run of the game starts from the default with no listeners.
// The profile's settings-asset container still carries the old "PlayerLevel"
// asset so that its value can be carried over into the shared variable.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Relay.h"
#include "engine/io/Json.h"
#include "engine/assets/Resources.h"
#include "shared_data/variables/SharedVarValue.h"

namespace SharedDataSystem {

class GameVariableBase : public Engine::SettingsAsset {
    SA_TYPE(GameVariableBase, "SharedDataSystem.GameVariableBase", Engine::SettingsAsset)

public:
    // The run-time value in the invariant text form; empty here.
    virtual std::string ValueToString() const { return {}; }
    // Parses and stores without notifying; nothing here.
    virtual void ValueFromString(std::string_view /*str*/) {}
    virtual void SetDefault(bool /*dispatch*/) {}

protected:
    GameVariableBase() = default;
    GameVariableBase(const GameVariableBase&) = default;
};

template <SharedVarValueType T>
class GenericVariable : public GameVariableBase {
public:
    using Listener = Engine::Action<T>;

    const T& Value() const noexcept { return _runtimeValue; }
    // Stores a different value, then tells the listeners.
    void SetValue(const T& value) {
        if (Equal(_runtimeValue, value)) return;
        _runtimeValue = value;
        _relay.Dispatch(_runtimeValue);
    }
    const T& DefaultValue() const noexcept { return _value; }
    const std::string& Desc() const noexcept { return _desc; }

    void SetDefault(bool dispatch) override {
        _runtimeValue = _value;
        if (dispatch) _relay.Dispatch(_runtimeValue);
    }

    Engine::Relay<T>& Relay() noexcept { return _relay; }

    // Binds the listener (duplicates refused); with `callNow` it hears the current value once.
    Engine::RelayBinding AddListener(Listener listener, bool callNow) {
        const Listener call = callNow ? listener : Listener{};
        Engine::RelayBinding binding = _relay.Bind(std::move(listener));
        if (callNow) call(_runtimeValue);
        return binding;
    }
    bool RemoveListener(const Listener& listener) noexcept { return _relay.Remove(listener); }

    std::string ValueToString() const override { return Detail::ValueText(_runtimeValue); }
    void ValueFromString(std::string_view str) override {
        T parsed{};
        std::string error;
        if (!Detail::ParseValue(str, parsed, error)) {
            throw Engine::FormatError(Engine::Format("Game variable '{0}': {1}", Name(), error));
        }
        _runtimeValue = std::move(parsed);
    }

    virtual std::string Description() const = 0;

    // Each run starts from the editor default, with nobody listening.
    void OnEnable() override {
        _runtimeValue = _value;
        _relay.RemoveAll();
    }

    virtual bool Equal(const T& first, const T& second) const = 0;

protected:
    GenericVariable() = default;
    // A copy is a new asset: the same default and value, no listeners.
    GenericVariable(const GenericVariable& other)
        : GameVariableBase(other), _desc(other._desc), _value(other._value), _runtimeValue(other._runtimeValue) {}

    std::string _desc;
    Engine::Relay<T> _relay;
    T _value{};
    T _runtimeValue{};
};

class IntVariable : public GenericVariable<int> {
    SA_SETTINGS(IntVariable, "SharedDataSystem.IntVariable", GameVariableBase)

public:
    IntVariable() = default;
    explicit IntVariable(int defaultValue) {
        _value = defaultValue;
        _runtimeValue = defaultValue;
    }
    IntVariable(const IntVariable&) = default;

    std::string Description() const override { return "Integer Variable"; }
    bool Equal(const int& first, const int& second) const override { return first == second; }

    // The settings file: {"_desc":"...","_value":5}; the run-time value
    // takes the default when the asset is enabled.
    static void ReadSettings(IntVariable& variable, std::string_view text, const std::string& file);

    SA_JSON_FIELDS(IntVariable, _desc, _value)
};

// Either a constant or a game-variable asset.
template <typename TVariable, typename TVariableType>
class GenericVariableReference {
public:
    using Listener = Engine::Action<TVariableType>;

    // Variable mode with no asset yet; the owner's data sets it.
    GenericVariableReference() = default;
    // Constant mode.
    explicit GenericVariableReference(TVariableType value) : _constantValue(std::move(value)), _useConstant(true) {}
    // Variable mode over an asset.
    explicit GenericVariableReference(TVariable* variable) : _variable(variable) {}

    bool UseConstant() const noexcept { return _useConstant; }
    TVariable* Variable() const noexcept { return _variable.Get(); }
    void SetVariable(TVariable* variable) {
        _variable = Engine::Ref<TVariable>(variable);
        _useConstant = false;
    }

    const TVariableType& Value() const {
        if (_useConstant) return _constantValue;
        return Asset().Value();
    }
    void SetValue(const TVariableType& value) {
        if (_useConstant) throw Engine::InvalidOperationError("Can't change variable value because it is constant");
        Asset().SetValue(value);
    }

    Engine::RelayBinding AddListener(Listener listener, bool callNow) {
        if (_useConstant) throw Engine::InvalidOperationError("Can't add listener because variable is constant");
        return Asset().AddListener(std::move(listener), callNow);
    }
    bool RemoveListener(const Listener& listener) {
        if (_useConstant) throw Engine::InvalidOperationError("Can't add listener because variable is constant");
        return Asset().RemoveListener(listener);
    }

private:
    TVariable& Asset() const {
        TVariable* variable = _variable.Get();
        if (variable == nullptr) throw Engine::InvalidOperationError("The variable reference has no variable");
        return *variable;
    }

    TVariableType _constantValue{};
    Engine::Ref<TVariable> _variable;
    bool _useConstant = false;
};

class IntVarReference : public GenericVariableReference<IntVariable, int> {
public:
    using GenericVariableReference<IntVariable, int>::GenericVariableReference;
    operator int() const { return Value(); }
};

}  // namespace SharedDataSystem
