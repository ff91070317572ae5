#pragma once
// The stored form shared by both variable containers of the player profile:
// a list of (item id, value text) pairs, as compact JSON
//   {"items":[{"id":"PlayerLevel","value":"3"}]}
// with both members strings, also for numbers.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace SharedDataSystem {

struct SerializedVariableData {
    std::string id;
    std::string value;
    SA_JSON_FIELDS(SerializedVariableData, id, value)
};

struct SerializedVariableDataListProxy {
    std::vector<SerializedVariableData> items;
    SA_JSON_FIELDS(SerializedVariableDataListProxy, items)
};

class ISerializedVariablesContainer {
public:
    virtual ~ISerializedVariablesContainer() = default;
    // Applies the stored values to the held variables, notifying nobody.
    // Never throws: a failure returns false with its description in
    // errorMsg, keeping what was applied before it.
    virtual bool FromJson(std::string_view json, std::string& errorMsg) = 0;
    virtual std::string ToJson() = 0;
    virtual bool FromByteArray(std::span<const std::uint8_t> bytes, std::string& errorMsg) = 0;
    virtual std::vector<std::uint8_t> ToByteArray() = 0;
};

namespace Detail {
// Parses the stored JSON. A text that is not JSON, a top level that is not an
// object, a missing "items" list or a record whose id or value is not a
// string fails with nothing read.
bool ParseVariablesJson(std::string_view json, SerializedVariableDataListProxy& out, std::string& errorMsg);
std::string VariablesJson(SerializedVariableDataListProxy& proxy);
// The binary form of old profiles: its layout belonged to a serializer the
// game no longer has, so it cannot be read back; every read fails, saying so.
bool ParseVariablesBytes(std::span<const std::uint8_t> bytes, SerializedVariableDataListProxy& out,
                         std::string& errorMsg);
[[noreturn]] void ThrowBinaryFormNotWritten();
}  // namespace Detail

}  // namespace SharedDataSystem
