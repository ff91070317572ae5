// The states list reader on hostile bytes: it either reads the whole list or
// names the fault, never crashes, and a list it accepts answers every
// definition look-up the manager makes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "states/GameStateRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Framework::States;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GameStatesListSO list;
    GameStatesListSO::ReadSettings(list, text, "settings/GameStatesList.json");
    if (!list.loadError.empty()) {
        // Nothing half-read is kept.
        if (!list.states.empty() || !list.animationsTemplates.templates.empty()) std::abort();
        return 0;
    }
    for (const StateDefinition& def : list.states) {
        (void)def.StateType();
        (void)def.stateScript.TypeName();
        (void)def.GetScenePathWhereStateShouldPlaced();
        const auto& enter = def.animationsData.GetEnterAnimations(list.animationsTemplates);
        const auto& exit = def.animationsData.GetExitAnimations(list.animationsTemplates);
        for (const auto& a : enter) {
            if (a != nullptr) (void)a->RunParalleled();
        }
        for (const auto& a : exit) {
            if (a != nullptr) (void)a->RunParalleled();
        }
        (void)def.animationsData.GetDisableInputWhileEnterAnimation(list.animationsTemplates);
        (void)def.animationsData.GetDisableInputWhileExitAnimation(list.animationsTemplates);
        (void)def.animationsData.GetBlockRaycastsWhileExitAnimation(list.animationsTemplates);
    }
    return 0;
}
