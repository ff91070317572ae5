/*
 * Resolves a reference, held as a variable id, to the registered shared variable, and lets numeric
 * references use an int or a float variable through either type. The first successful lookup is
 * cached, and the numeric reference also keeps a typed pointer, of which at most one is set.
 * Numeric calls resolve first and then branch on those pointers; with neither set, reads give 0,
 * and writes and listener calls do nothing. A listener of the other number type is registered
 * through a converting wrapper, which is remembered so that it can be removed later.
 */
#include "shared_data/variables/SharedVarRef.h"

#include "engine/core/Format.h"
#include "engine/core/Mathf.h"

namespace SharedDataSystem {

ISharedVar* SharedVarRefBase::CachedVariable() {
    if (_variableCached) return _cachedVariable;
    const SharedVarsBase::VariableMap& all = SharedVarsBase::AllVariables();
    auto it = all.find(_id);
    // A miss leaves _variableCached false, so the next call searches again and a variable
    // registered later is still found.
    if (it == all.end()) {
        _cachedVariable = nullptr;
        return nullptr;
    }
    _cachedVariable = it->second;
    _variableCached = true;
    return _cachedVariable;
}

// For callers that cannot go on without a variable: an unresolved id throws here, whereas
// CachedVariable returns null.
ISharedVar& SharedVarRefBase::Resolved() {
    ISharedVar* variable = CachedVariable();
    if (variable == nullptr) {
        throw Engine::InvalidOperationError(
            Engine::Format("Shared variable reference to '{0}' ({1}) does not resolve", _nameTip, _id));
    }
    return *variable;
}

void SharedVarRefBase::ThrowWrongType(const ISharedVar& variable, SharedVarType wanted) {
    throw Engine::InvalidOperationError(Engine::Format("Shared variable '{0}' holds {1} values, not {2}",
                                                       variable.Name(), SharedVarTypeName(variable.VariableType()),
                                                       SharedVarTypeName(wanted)));
}

std::string SharedVarRefBase::GetStringValue() { return Resolved().StringValue(); }

// Stores without notifying listeners, and throws FormatError when the text does not parse as the
// variable's type.
void SharedVarRefBase::SetValueFromString(std::string_view value) { Resolved().SetStringValue(value); }

// Looks the id up in the registry each time instead of using the cache, and resets silently.
void SharedVarRefBase::SetDefault() { SharedVarsBase::GetVariableById(_id).ToDefault(false); }

// ---- SharedVarNumericRef ----------------------------------------------------

SharedVarNumericRef::SharedVarNumericRef() {
    _intToFloatLookup.reserve(1);
    _floatToIntLookup.reserve(1);
}

SharedVarNumericRef::SharedVarNumericRef(std::uint32_t id, std::string nameTip)
    : SharedVarRefBase(id, std::move(nameTip)) {
    _intToFloatLookup.reserve(1);
    _floatToIntLookup.reserve(1);
}

// The copy shares the resolved variable but starts with empty lookups: the wrappers were
// registered through the source, so only the source can remove them.
SharedVarNumericRef::SharedVarNumericRef(const SharedVarNumericRef& other)
    : SharedVarRefBase(other), _cachedIntVar(other._cachedIntVar), _cachedFloatVar(other._cachedFloatVar) {
    _intToFloatLookup.reserve(1);
    _floatToIntLookup.reserve(1);
}

SharedVarNumericRef& SharedVarNumericRef::operator=(const SharedVarNumericRef& other) {
    // Without this check, self-assignment would clear the reference's own lookups and its wrapped
    // listeners could no longer be removed.
    if (this == &other) return *this;
    SharedVarRefBase::operator=(other);
    _cachedIntVar = other._cachedIntVar;
    _cachedFloatVar = other._cachedFloatVar;
    _intToFloatLookup.clear();
    _floatToIntLookup.clear();
    return *this;
}

ISharedVar* SharedVarNumericRef::CachedVariable() {
    // Must be tested before the base call, which sets the flag itself; the typed pointers are
    // filled only on the call that resolves the variable.
    if (_variableCached) return _cachedVariable;
    ISharedVar* variable = SharedVarRefBase::CachedVariable();
    _cachedIntVar = nullptr;
    _cachedFloatVar = nullptr;
    if (variable == nullptr) return nullptr;
    // The type tag comes from the variable's own value type, so a match makes the static_cast
    // valid. Other types leave both pointers null, although the variable itself is still returned.
    if (variable->VariableType() == SharedVarType::Int) _cachedIntVar = static_cast<SharedGenericVar<int>*>(variable);
    if (variable->VariableType() == SharedVarType::Float) {
        _cachedFloatVar = static_cast<SharedGenericVar<float>*>(variable);
    }
    return variable;
}

int SharedVarNumericRef::IntValue() {
    CachedVariable();
    if (_cachedIntVar != nullptr) return _cachedIntVar->Value();
    if (_cachedFloatVar != nullptr) return Engine::Mathf::TruncToInt(_cachedFloatVar->Value());
    return 0;
}

int SharedVarNumericRef::DefaultIntValue() {
    CachedVariable();
    if (_cachedIntVar != nullptr) return _cachedIntVar->DefaultValue();
    if (_cachedFloatVar != nullptr) return Engine::Mathf::TruncToInt(_cachedFloatVar->DefaultValue());
    return 0;
}

float SharedVarNumericRef::FloatValue() {
    CachedVariable();
    // Ints beyond 2^24 may be rounded: 16777217 reads as 16777216.
    if (_cachedIntVar != nullptr) return static_cast<float>(_cachedIntVar->Value());
    if (_cachedFloatVar != nullptr) return _cachedFloatVar->Value();
    return 0.0f;
}

float SharedVarNumericRef::DefaultFloatValue() {
    CachedVariable();
    if (_cachedIntVar != nullptr) return static_cast<float>(_cachedIntVar->DefaultValue());
    if (_cachedFloatVar != nullptr) return _cachedFloatVar->DefaultValue();
    return 0.0f;
}

void SharedVarNumericRef::SetIntValue(int value) {
    CachedVariable();
    if (_cachedIntVar != nullptr) _cachedIntVar->SetValue(value);
    else if (_cachedFloatVar != nullptr) _cachedFloatVar->SetValue(static_cast<float>(value));
}

void SharedVarNumericRef::SetFloatValue(float value) {
    CachedVariable();
    // The fraction is dropped before the comparison in SetValue, so writing 2.9 to an int variable
    // that holds 2 changes nothing and notifies nobody.
    if (_cachedIntVar != nullptr) _cachedIntVar->SetValue(Engine::Mathf::TruncToInt(value));
    else if (_cachedFloatVar != nullptr) _cachedFloatVar->SetValue(value);
}

bool SharedVarNumericRef::AddListener(IntListener listener, bool callNow) {
    CachedVariable();
    if (_cachedIntVar != nullptr) return _cachedIntVar->AddListener(std::move(listener), callNow);
    // A listener already in the lookup is refused here, because a second wrapper would overwrite
    // no entry and could not be found for removal.
    if (_cachedFloatVar == nullptr || !listener || _intToFloatLookup.contains(listener)) return false;
    // The wrapper holds its own copy of the listener, since the original is moved into the lookup
    // on the next step.
    FloatListener wrapper = Engine::Delegate::OfSignature<void(float)>(
        this, [inner = listener](float v) { inner(Engine::Mathf::TruncToInt(v)); }, ++_nextWrapperTag);
    // Recorded before registering: with callNow the listener runs inside AddListener, and it may
    // already ask to be removed.
    _intToFloatLookup.emplace(std::move(listener), wrapper);
    return _cachedFloatVar->AddListener(std::move(wrapper), callNow);
}

bool SharedVarNumericRef::AddListener(FloatListener listener, bool callNow) {
    CachedVariable();
    if (_cachedFloatVar != nullptr) return _cachedFloatVar->AddListener(std::move(listener), callNow);
    if (_cachedIntVar == nullptr || !listener || _floatToIntLookup.contains(listener)) return false;
    // The mirror case: an int variable's value is widened to float before the listener sees it.
    IntListener wrapper = Engine::Delegate::OfSignature<void(int)>(
        this, [inner = listener](int v) { inner(static_cast<float>(v)); }, ++_nextWrapperTag);
    _floatToIntLookup.emplace(std::move(listener), wrapper);
    return _cachedIntVar->AddListener(std::move(wrapper), callNow);
}

bool SharedVarNumericRef::RemoveListener(const IntListener& listener) {
    CachedVariable();
    if (_cachedIntVar != nullptr) return _cachedIntVar->RemoveListener(listener);
    if (_cachedFloatVar == nullptr) return false;
    auto it = _intToFloatLookup.find(listener);
    if (it == _intToFloatLookup.end()) return false;
    // The variable knows only the wrapper, so that is what must be removed, and before the erase
    // destroys the lookup's copy of it.
    const bool removed = _cachedFloatVar->RemoveListener(it->second);
    _intToFloatLookup.erase(it);
    return removed;
}

bool SharedVarNumericRef::RemoveListener(const FloatListener& listener) {
    CachedVariable();
    if (_cachedFloatVar != nullptr) return _cachedFloatVar->RemoveListener(listener);
    if (_cachedIntVar == nullptr) return false;
    // Only listeners added through this same reference are found; a copy of the reference returns
    // false for them.
    auto it = _floatToIntLookup.find(listener);
    if (it == _floatToIntLookup.end()) return false;
    const bool removed = _cachedIntVar->RemoveListener(it->second);
    _floatToIntLookup.erase(it);
    return removed;
}

}  // namespace SharedDataSystem
