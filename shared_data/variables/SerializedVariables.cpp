/*
 * Turns the stored JSON text into a list of id and value records and back, and answers for the
 * binary form. Parsing checks from the outside in: valid JSON, then an object, then an "items"
 * array, then each record's shape. Each failed check returns false with its own message. Nothing
 * here touches a variable; the container base passes a parsed list on to its container.
 */
#include "shared_data/variables/SerializedVariables.h"

#include "engine/core/Errors.h"

namespace SharedDataSystem::Detail {

bool ParseVariablesJson(std::string_view json, SerializedVariableDataListProxy& out, std::string& errorMsg) {
    Engine::Json::ParseResult parsed = Engine::Json::Parse(json);
    if (!parsed.ok) {
        errorMsg = parsed.error;
        return false;
    }
    if (!parsed.value.is_object()) {
        errorMsg = "The variables JSON is not an object";
        return false;
    }
    auto items = parsed.value.find("items");
    if (items == parsed.value.end() || !items->is_array()) {
        errorMsg = "The variables JSON has no \"items\" list";
        return false;
    }
    // Reading goes into a local list, so a failure halfway through the records leaves `out` as the
    // caller passed it.
    SerializedVariableDataListProxy proxy;
    const Engine::Json::ReadResult read = Engine::Json::ReadOverValue(parsed.value, proxy);
    if (!read.Ok()) {
        // A record of the wrong shape was not written by the game: nothing of it is trusted.
        errorMsg = read.Describe();
        return false;
    }
    out = std::move(proxy);
    return true;
}

std::string VariablesJson(SerializedVariableDataListProxy& proxy) {
    return Engine::Json::Dump(Engine::Json::ToValue(proxy), Engine::Json::Style::Compact);
}

// Both paths return false, so FromByteArray never reaches the fill step.
bool ParseVariablesBytes(std::span<const std::uint8_t> bytes, SerializedVariableDataListProxy&,
                         std::string& errorMsg) {
    if (bytes.empty()) {
        errorMsg = "Bytes array is empty";
        return false;
    }
    errorMsg = "The binary form of the variables can't be read: its format is not known to this build";
    return false;
}

void ThrowBinaryFormNotWritten() {
    throw Engine::NotSupportedError("The binary form of the variables is no longer written; use ToJson");
}

}  // namespace SharedDataSystem::Detail
