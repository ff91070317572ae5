#pragma once
// Editor-set references to shared variables by id. A reference looks its id
// up in the registry on use until it first finds it, and keeps that variable
// for its whole life; before the registration it simply stays unresolved.
// Reads and writes through a resolved reference allocate nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Errors.h"
#include "shared_data/variables/SharedGenericVar.h"
#include "shared_data/variables/SharedVarsBase.h"

namespace SharedDataSystem {

class SharedVarRefBase {
public:
    SharedVarRefBase() = default;
    explicit SharedVarRefBase(std::uint32_t id, std::string nameTip = {}) : _id(id), _nameTip(std::move(nameTip)) {}
    virtual ~SharedVarRefBase() = default;
    SharedVarRefBase(const SharedVarRefBase&) = default;
    SharedVarRefBase& operator=(const SharedVarRefBase&) = default;

    std::uint32_t ID() const noexcept { return _id; }
    // A resolved reference keeps its variable; the new id matters only to an
    // unresolved one.
    void SetID(std::uint32_t id) noexcept { _id = id; }
    // The variable's name when the reference was set, for showing a deleted one.
    const std::string& NameTip() const noexcept { return _nameTip; }
    void SetNameTip(std::string nameTip) { _nameTip = std::move(nameTip); }

    // Whether a variable with the id is registered (of any value type).
    virtual bool IsValidReference() { return CachedVariable() != nullptr; }
    // The variable, or null while the registry does not hold the id.
    virtual ISharedVar* CachedVariable();

    // The variable's text form; an unresolved reference throws InvalidOperationError.
    std::string GetStringValue();
    // Never notifies; an unresolved reference throws InvalidOperationError,
    // a text that does not parse Engine::FormatError.
    void SetValueFromString(std::string_view value);
    // The variable back to its default, silently. Looks the id up afresh and
    // throws the registry's errors when it is not registered.
    void SetDefault();

protected:
    ISharedVar& Resolved();
    template <SharedVarValueType T>
    SharedGenericVar<T>& ResolvedAs() {
        ISharedVar& variable = Resolved();
        if (variable.VariableType() != SharedVarValue<T>::Type) ThrowWrongType(variable, SharedVarValue<T>::Type);
        return static_cast<SharedGenericVar<T>&>(variable);
    }
    [[noreturn]] static void ThrowWrongType(const ISharedVar& variable, SharedVarType wanted);

    std::uint32_t _id = 0;
    std::string _nameTip;
    ISharedVar* _cachedVariable = nullptr;
    bool _variableCached = false;
};

// An untyped reference: each operation names the value type. A reference
// that does not resolve to a variable of that type throws and changes nothing.
class SharedVarRef : public SharedVarRefBase {
public:
    using SharedVarRefBase::SharedVarRefBase;

    template <SharedVarValueType T>
    const T& GetValue() {
        return ResolvedAs<T>().Value();
    }
    template <SharedVarValueType T>
    void SetValue(const T& value) {
        ResolvedAs<T>().SetValue(value);
    }
    template <SharedVarValueType T>
    bool AddListener(Engine::Action<T> listener, bool callNow) {
        return ResolvedAs<T>().AddListener(std::move(listener), callNow);
    }
    template <SharedVarValueType T>
    bool RemoveListener(const Engine::Action<T>& listener) {
        return ResolvedAs<T>().RemoveListener(listener);
    }
};

// A reference typed once for all.
template <SharedVarValueType T>
class GenericSharedVarRef : public SharedVarRefBase {
public:
    using SharedVarRefBase::SharedVarRefBase;

    bool IsValidReference() override { return SharedVarRefBase::IsValidReference(); }

    const T& Value() { return ResolvedAs<T>().Value(); }
    void SetValue(const T& value) { ResolvedAs<T>().SetValue(value); }
    const T& DefaultValue() { return ResolvedAs<T>().DefaultValue(); }
    bool AddListener(Engine::Action<T> listener, bool callNow) {
        return ResolvedAs<T>().AddListener(std::move(listener), callNow);
    }
    bool RemoveListener(const Engine::Action<T>& listener) { return ResolvedAs<T>().RemoveListener(listener); }
};

class SharedVarIntRef final : public GenericSharedVarRef<int> {
public:
    using GenericSharedVarRef<int>::GenericSharedVarRef;
};

// No bool variable is declared; users check IsValidReference and the value
// type before use.
class SharedVarBoolRef final : public GenericSharedVarRef<bool> {
public:
    using GenericSharedVarRef<bool>::GenericSharedVarRef;
};

// A reference to an int or a float variable, read, written and listened to
// as either: floats become ints truncated toward zero (NaN 0, out of range
// clamped). It never throws: without such a variable reads give 0, writes do
// nothing and listener changes return false.
class SharedVarNumericRef final : public SharedVarRefBase {
public:
    using IntListener = Engine::Action<int>;
    using FloatListener = Engine::Action<float>;

    SharedVarNumericRef();
    explicit SharedVarNumericRef(std::uint32_t id, std::string nameTip = {});
    // A copy resolves to the same variable but owns no listener wrappers: the
    // listeners added through the original stay the original's to remove.
    SharedVarNumericRef(const SharedVarNumericRef& other);
    SharedVarNumericRef& operator=(const SharedVarNumericRef& other);

    ISharedVar* CachedVariable() override;

    int IntValue();
    void SetIntValue(int value);
    float FloatValue();
    void SetFloatValue(float value);
    int DefaultIntValue();
    float DefaultFloatValue();

    bool AddListener(IntListener listener, bool callNow);
    bool AddListener(FloatListener listener, bool callNow);
    bool RemoveListener(const IntListener& listener);
    bool RemoveListener(const FloatListener& listener);

private:
    SharedGenericVar<int>* _cachedIntVar = nullptr;
    SharedGenericVar<float>* _cachedFloatVar = nullptr;
    std::unordered_map<IntListener, FloatListener> _intToFloatLookup;
    std::unordered_map<FloatListener, IntListener> _floatToIntLookup;
    // Tells the wrappers of one reference apart.
    std::uintptr_t _nextWrapperTag = 0;
};

}  // namespace SharedDataSystem
