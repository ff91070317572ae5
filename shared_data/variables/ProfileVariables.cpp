/*
 * Restores the saved variables from a profile's blocks, writes them back, and brings levels and
 * day counts up to date after a load. Load has to come before OnDataLoaded, which compares and
 * counts on from the restored values. A variable that cannot be found is skipped, and the other
 * steps still run.
 */
#include "shared_data/variables/ProfileVariables.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "shared_data/variables/ShellVariables.h"
#include "shared_data/variables/SharedVars.h"

namespace SharedDataSystem {

namespace {
const Engine::LogTag kLog{"[PlayerData] "};

// The shared int variable behind a container item, or null.
SharedGenericVar<int>* SharedInt(SerializedSharedVarsContainer& container, std::string_view item) {
    SharedVarRef* ref = container.GetVariable(item);
    if (ref == nullptr || !ref->IsValidReference()) return nullptr;
    ISharedVar* variable = ref->CachedVariable();
    // The cast below is valid only for an int variable, so any other type counts as not found.
    if (variable->VariableType() != SharedVarType::Int) return nullptr;
    return static_cast<SharedGenericVar<int>*>(variable);
}
}  // namespace

void ProfileVariables::Load(int version, const Blocks& blocks) {
    std::string error;
    // Just one of the two blocks is read: version 2 takes the bytes, version 3 the JSON.
    const bool variablesRead = version < 3 ? _variablesData.FromByteArray(blocks.variablesBytes, error)
                                           : _variablesData.FromJson(blocks.variablesJson, error);
    // The profile goes on either way; the log keeps what was not read.
    if (!variablesRead) kLog.Warning(Engine::Format("Saved variables not fully read: {0}", error));
    if (version >= 4) {
        // The text may still hold the failure of the first read.
        error.clear();
        if (!_sharedVariablesToSave.FromJson(blocks.sharedVariablesJson, error)) {
            kLog.Warning(Engine::Format("Saved shared variables not fully read: {0}", error));
        }
    }
}

void ProfileVariables::Save(Blocks& blocks) {
    blocks.variablesJson = _variablesData.ToJson();
    blocks.sharedVariablesJson = _sharedVariablesToSave.ToJson();
}

void ProfileVariables::OnDataLoaded(int& legacyLevel, Engine::DateTime& lastPlayDate, Engine::DateTime now) {
    IntVariable* levelAsset = _variablesData.GetVariable<IntVariable>(PlayerLevelItem);
    SharedGenericVar<int>* sharedLevel = SharedInt(_sharedVariablesToSave, PlayerLevelItem);
    if (legacyLevel > 0) {
        if (levelAsset != nullptr) levelAsset->SetValue(legacyLevel);
        if (sharedLevel != nullptr) sharedLevel->SetValue(legacyLevel);
        // Cleared once moved, so that the old level does not overwrite a newer one at the next
        // load.
        legacyLevel = 0;
    }
    if (levelAsset != nullptr && sharedLevel != nullptr && sharedLevel->Value() < levelAsset->Value()) {
        sharedLevel->SetValue(levelAsset->Value());
    }

    // Whole elapsed days, truncated: a clock set back gives none.
    const std::int64_t wholeDays = (now.Ticks() - lastPlayDate.Ticks()) / Engine::TimeSpan::TicksPerDay;
    // The date stays as it was on this return, so short gaps add up: loads 13 and 26 hours after
    // the stored date give 0 and then 1 whole day.
    if (wholeDays < 1) return;
    if (SharedGenericVar<int>* days = SharedInt(_sharedVariablesToSave, PlayedConsecutiveDaysItem)) {
        if (wholeDays == 1) ShellVariables::Increment(*days);
        else days->SetValue(0);
    }
    // The date becomes the current time, not the old date plus whole days. After 47.9 hours one
    // day is counted and the other 23.9 hours are dropped.
    lastPlayDate = now;
    Variables::Generated::SharedVars::PerDay::AllToDefault(false);
}

}  // namespace SharedDataSystem
