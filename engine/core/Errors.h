/*
 * Declares the exception types for broken contracts, rooted in EngineError so that one handler can
 * catch them all. Each type reports its own name through a virtual TypeName, which keeps the name
 * out of what().
 */
#pragma once
// Contract errors. what() is the exact message; FullDescription adds the type
// and the inner causes, for logs.
#include <exception>
#include <stdexcept>
#include <string>

namespace Engine {

class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message) : std::runtime_error(message) {}
    virtual const char* TypeName() const noexcept { return "Exception"; }
};

// The inherited constructors give each class the parameters of its base, so errors based on
// ArgumentError also take a paramName. Stringizing Name keeps TypeName equal to the class name.
#define SA_DECLARE_ERROR(Name, Base)                                                   \
    class Name : public Base {                                                         \
    public:                                                                            \
        using Base::Base;                                                              \
        const char* TypeName() const noexcept override { return #Name; }               \
    }

SA_DECLARE_ERROR(InvalidOperationError, EngineError);
SA_DECLARE_ERROR(NotSupportedError, EngineError);
SA_DECLARE_ERROR(FormatError, EngineError);

class ArgumentError : public EngineError {
public:
    // The parameter name is stored apart and is not added to what(), so a handler must read it
    // through ParamName().
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : EngineError(message), _paramName(std::move(paramName)) {}
    const char* TypeName() const noexcept override { return "ArgumentError"; }
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

SA_DECLARE_ERROR(ArgumentNullError, ArgumentError);
SA_DECLARE_ERROR(ArgumentOutOfRangeError, ArgumentError);

#undef SA_DECLARE_ERROR

// "Type: message", with nested causes (std::throw_with_nested) joined by " ---> ".
std::string FullDescription(const std::exception& e);
std::string FullDescription(const std::exception_ptr& e);

}  // namespace Engine
