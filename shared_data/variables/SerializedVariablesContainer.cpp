#include "shared_data/variables/SerializedVariablesContainer.h"

#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Errors.h"

namespace SharedDataSystem {

void SerializedVariablesContainer::OnAfterDeserialize() {
    for (VariableItem& item : variables) item.owner = this;
}

bool SerializedVariablesContainer::FromJson(std::string_view json, std::string& errorMsg) {
    SerializedVariableDataListProxy list;
    if (!Detail::ParseVariablesJson(json, list, errorMsg)) return false;
    return FillFromSerializedProxyList(list, errorMsg);
}

bool SerializedVariablesContainer::FromByteArray(std::span<const std::uint8_t> bytes, std::string& errorMsg) {
    SerializedVariableDataListProxy list;
    if (!Detail::ParseVariablesBytes(bytes, list, errorMsg)) return false;
    return FillFromSerializedProxyList(list, errorMsg);
}

std::string SerializedVariablesContainer::ToJson() {
    SerializedVariableDataListProxy list = ConvertToSerializedProxyList();
    return Detail::VariablesJson(list);
}

std::vector<std::uint8_t> SerializedVariablesContainer::ToByteArray() { Detail::ThrowBinaryFormNotWritten(); }

bool SerializedVariablesContainer::FillFromSerializedProxyList(const SerializedVariableDataListProxy& list,
                                                               std::string& errorMsg) {
    std::unordered_map<std::string_view, GameVariableBase*> index;
    index.reserve(variables.size());
    for (VariableItem& item : variables) {
        GameVariableBase* variable = item.variable.Get();
        if (variable == nullptr || index.contains(item.id)) continue;
        index.emplace(item.id, variable);
    }
    for (const SerializedVariableData& record : list.items) {
        auto it = index.find(record.id);
        if (it == index.end()) continue;
        try {
            it->second->ValueFromString(record.value);
        } catch (const std::exception& e) {
            errorMsg = Engine::FullDescription(e);
            return false;
        }
    }
    return true;
}

SerializedVariableDataListProxy SerializedVariablesContainer::ConvertToSerializedProxyList() {
    SerializedVariableDataListProxy list;
    for (VariableItem& item : variables) {
        if (GameVariableBase* variable = item.variable.Get()) list.items.push_back({item.id, variable->ValueToString()});
    }
    return list;
}

void SerializedVariablesContainer::AllToDefault(bool dispatchChangedEvents) {
    for (VariableItem& item : variables) {
        if (GameVariableBase* variable = item.variable.Get()) variable->SetDefault(dispatchChangedEvents);
    }
}

bool SerializedVariablesContainer::IsAllIdsUnique(std::string& wrongId) const {
    std::unordered_set<std::string_view> seen;
    for (const VariableItem& item : variables) {
        if (item.id.empty() || !seen.insert(item.id).second) {
            wrongId = item.id;
            return false;
        }
    }
    return true;
}

}  // namespace SharedDataSystem
