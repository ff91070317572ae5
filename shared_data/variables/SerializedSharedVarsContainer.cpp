/*
 * Moves values between the shared variables and a list of records, each an item id and a text.
 * Writing follows the order of the items and repeats an id that occurs twice. Reading looks each
 * record up by id and passes over those that match no resolving item.
 */
#include "shared_data/variables/SerializedSharedVarsContainer.h"

#include <exception>
#include <unordered_map>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"

namespace SharedDataSystem {

void SerializedSharedVarsContainer::VariableItem::SetIdFromVariableId() { id = Engine::ToText(variableRef.ID()); }

bool SerializedSharedVarsContainer::FillFromSerializedProxyList(const SerializedVariableDataListProxy& list,
                                                                std::string& errorMsg) {
    // The keys view the items' own id strings and the values point into the vector, so the items
    // must not be added, removed or renamed while this index is in use.
    std::unordered_map<std::string_view, VariableItem*> index;
    index.reserve(variables.size());
    for (VariableItem& item : variables) {
        // An item that does not resolve does not claim its id, so a later item with the same id
        // can still receive the record.
        if (index.contains(item.id) || !item.variableRef.IsValidReference()) continue;
        index.emplace(item.id, &item);
    }
    for (const SerializedVariableData& record : list.items) {
        auto it = index.find(record.id);
        if (it == index.end()) continue;
        try {
            // A text write: parsed, stored, never notifying; a value that does
            // not fit its variable leaves it untouched and ends the read.
            it->second->variableRef.SetValueFromString(record.value);
        } catch (const std::exception& e) {
            errorMsg = Engine::FullDescription(e);
            // Records applied before this one keep their effect; those after it are not read.
            return false;
        }
    }
    return true;
}

SerializedVariableDataListProxy SerializedSharedVarsContainer::ConvertToSerializedProxyList() {
    SerializedVariableDataListProxy list;
    for (VariableItem& item : variables) {
        if (!item.variableRef.IsValidReference()) continue;
        list.items.push_back({item.id, item.variableRef.GetStringValue()});
    }
    return list;
}

void SerializedSharedVarsContainer::AllToDefault() {
    for (VariableItem& item : variables) {
        if (item.variableRef.IsValidReference()) item.variableRef.SetDefault();
    }
}

SharedVarRef* SerializedSharedVarsContainer::GetVariable(std::string_view id) {
    for (VariableItem& item : variables) {
        // The pointer leads into the vector, so adding or removing items can leave it dangling.
        if (item.id == id) return &item.variableRef;
    }
    return nullptr;
}

}  // namespace SharedDataSystem
