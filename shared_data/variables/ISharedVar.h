#pragma once
// The view of a shared variable that does not depend on its value type: what
// the registry, the containers and the editor-set references work with.
#include <cstdint>
#include <string>
#include <string_view>

namespace SharedDataSystem {

// The value types a shared variable can have. The game declares int only.
enum class SharedVarType : std::uint8_t { Int = 0, UInt = 1, Float = 2, Double = 3, Bool = 4, String = 5 };

inline constexpr int SharedVarTypeCount = 6;

// "int", "uint", "float", "double", "bool", "string".
const char* SharedVarTypeName(SharedVarType type) noexcept;

class ISharedVar {
public:
    virtual ~ISharedVar() = default;

    virtual std::uint32_t ID() const noexcept = 0;
    virtual const std::string& Name() const noexcept = 0;
    // The current value in the invariant text form.
    virtual std::string StringValue() const = 0;
    // Parses the text and stores it, never notifying. A text that does not
    // parse throws Engine::FormatError and leaves the value as it was.
    virtual void SetStringValue(std::string_view text) = 0;
    virtual SharedVarType VariableType() const noexcept = 0;
    virtual void ToDefault(bool dispatch) = 0;
    virtual void RemoveAllListeners() noexcept = 0;

protected:
    ISharedVar() = default;
    ISharedVar(const ISharedVar&) = default;
    ISharedVar& operator=(const ISharedVar&) = default;
};

}  // namespace SharedDataSystem
