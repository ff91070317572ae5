/*
 * Moves values between a container's variable assets and the list of id and text records that is
 * stored. Filling indexes the items by id and then applies the records in list order, while
 * converting walks the items in their own order. Both directions use the variable's own text
 * conversion.
 */
#include "shared_data/variables/SerializedVariablesContainer.h"

#include <exception>
#include <unordered_map>

#include "engine/core/Errors.h"

namespace SharedDataSystem {

void SerializedVariablesContainer::OnAfterDeserialize() {
    for (VariableItem& item : variables) item.owner = this;
}

bool SerializedVariablesContainer::FillFromSerializedProxyList(const SerializedVariableDataListProxy& list,
                                                               std::string& errorMsg) {
    // The keys are views into the items' ids, so `variables` must not change while the index is in
    // use.
    std::unordered_map<std::string_view, GameVariableBase*> index;
    index.reserve(variables.size());
    for (VariableItem& item : variables) {
        GameVariableBase* variable = item.variable.Get();
        // With a repeated id, the first item that has a variable wins.
        if (variable == nullptr || index.contains(item.id)) continue;
        index.emplace(item.id, variable);
    }
    for (const SerializedVariableData& record : list.items) {
        auto it = index.find(record.id);
        // A record whose id no item holds is skipped, not an error.
        if (it == index.end()) continue;
        try {
            it->second->ValueFromString(record.value);
        } catch (const std::exception& e) {
            // Stops at the first bad record: if the second of three fails, the first stays applied
            // and the third is never tried.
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

}  // namespace SharedDataSystem
