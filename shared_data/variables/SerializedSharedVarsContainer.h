#pragma once
// The shared variables that the player profile saves, each under an item id
// set with the profile's data ("PlayerLevel", "PlayedConsecutiveDays", ...).
// Items whose reference does not resolve are skipped when reading, writing
// and resetting.
#include <string>
#include <utility>
#include <vector>

#include "shared_data/variables/SerializedVariables.h"
#include "shared_data/variables/SharedVarRef.h"

namespace SharedDataSystem {

class SerializedSharedVarsContainer final : public SerializedVariablesContainerBase<SerializedSharedVarsContainer> {
public:
    using SerializedVariableData = SharedDataSystem::SerializedVariableData;
    using SerializedVariableDataListProxy = SharedDataSystem::SerializedVariableDataListProxy;

    struct VariableItem {
        std::string id;
        SharedVarRef variableRef;

        VariableItem() = default;
        VariableItem(std::string itemId, std::uint32_t variableId) : id(std::move(itemId)), variableRef(variableId) {}
        // An editing aid: the item id becomes the variable id in decimal.
        void SetIdFromVariableId();
    };

    // FromJson, ToJson, the binary form and IsAllIdsUnique come from the base.
    SerializedSharedVarsContainer() = default;

    std::vector<VariableItem> variables;

    // The engine's serialization hooks; nothing to do here.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    // Every held variable back to its default, without notification.
    void AllToDefault();
    // The reference of the first item with exactly this id, resolved or not; null when none.
    SharedVarRef* GetVariable(std::string_view id);

    // Applies the records, first item of an id winning; false with the
    // failure's description when a value does not parse for its variable.
    bool FillFromSerializedProxyList(const SerializedVariableDataListProxy& list, std::string& errorMsg);
    SerializedVariableDataListProxy ConvertToSerializedProxyList();
};

}  // namespace SharedDataSystem
