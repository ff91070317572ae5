#pragma once
// The stored form shared by both variable containers of the player profile:
// a list of (item id, value text) pairs, as compact JSON
//   {"items":[{"id":"PlayerLevel","value":"3"}]}
// with both members strings, also for numbers.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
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

// The stored-form half that both containers share: a container supplies
// FillFromSerializedProxyList, ConvertToSerializedProxyList and its list of
// `variables` (items with an `id`), and gets the JSON and binary entry points
// and the id check on top of them.
template <typename Container>
class SerializedVariablesContainerBase : public ISerializedVariablesContainer {
public:
    bool FromJson(std::string_view json, std::string& errorMsg) override {
        SerializedVariableDataListProxy list;
        if (!Detail::ParseVariablesJson(json, list, errorMsg)) return false;
        return Self().FillFromSerializedProxyList(list, errorMsg);
    }

    std::string ToJson() override {
        SerializedVariableDataListProxy list = Self().ConvertToSerializedProxyList();
        return Detail::VariablesJson(list);
    }

    // Only profiles older than version 3 hold this form, and no build can read it.
    bool FromByteArray(std::span<const std::uint8_t> bytes, std::string& errorMsg) override {
        SerializedVariableDataListProxy list;
        if (!Detail::ParseVariablesBytes(bytes, list, errorMsg)) return false;
        return Self().FillFromSerializedProxyList(list, errorMsg);
    }

    // Throws NotSupportedError: the binary form is read-only data of old profiles.
    std::vector<std::uint8_t> ToByteArray() override { Detail::ThrowBinaryFormNotWritten(); }

    // An editing aid: false with the offending id at the first empty or repeated id.
    bool IsAllIdsUnique(std::string& wrongId) const {
        std::unordered_set<std::string_view> seen;
        for (const auto& item : static_cast<const Container&>(*this).variables) {
            if (item.id.empty() || !seen.insert(item.id).second) {
                wrongId = item.id;
                return false;
            }
        }
        return true;
    }

protected:
    SerializedVariablesContainerBase() = default;

private:
    Container& Self() { return static_cast<Container&>(*this); }
};

}  // namespace SharedDataSystem
