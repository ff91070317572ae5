#pragma once
// The game-variable assets that the player profile saves, each under an item
// id ("PlayerLevel"). Items without a variable are skipped when reading,
// writing and resetting. Same stored form as the shared-variable container.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "shared_data/variables/GameVariable.h"
#include "shared_data/variables/SerializedVariables.h"

namespace SharedDataSystem {

class SerializedVariablesContainer final : public SerializedVariablesContainerBase<SerializedVariablesContainer> {
public:
    using SerializedVariableData = SharedDataSystem::SerializedVariableData;
    using SerializedVariableDataListProxy = SharedDataSystem::SerializedVariableDataListProxy;

    struct VariableItem {
        SerializedVariablesContainer* owner = nullptr;
        std::string id;
        Engine::Ref<GameVariableBase> variable;

        VariableItem() = default;
        VariableItem(std::string itemId, GameVariableBase* asset) : id(std::move(itemId)), variable(asset) {}
    };

    // FromJson, ToJson, the binary form and IsAllIdsUnique come from the base.
    SerializedVariablesContainer() = default;

    std::vector<VariableItem> variables;

    void OnBeforeSerialize() {}
    // Every item learns its container once the items have been read.
    void OnAfterDeserialize();

    void AllToDefault(bool dispatchChangedEvents);
    // The variable of the first item with exactly this id when it is a T; null otherwise.
    template <typename T>
    T* GetVariable(std::string_view id) {
        for (VariableItem& item : variables) {
            if (item.id == id) return dynamic_cast<T*>(item.variable.Get());
        }
        return nullptr;
    }

    bool FillFromSerializedProxyList(const SerializedVariableDataListProxy& list, std::string& errorMsg);
    SerializedVariableDataListProxy ConvertToSerializedProxyList();
};

}  // namespace SharedDataSystem
