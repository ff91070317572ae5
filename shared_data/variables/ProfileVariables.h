#pragma once
// The player profile's part in the shared variables: its two containers,
// what it reads at load and writes at save, and the carry-over and day
// counting it runs after every load.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "shared_data/variables/SerializedSharedVarsContainer.h"
#include "shared_data/variables/SerializedVariablesContainer.h"

namespace SharedDataSystem {

class ProfileVariables {
public:
    static constexpr std::string_view PlayerLevelItem = "PlayerLevel";
    static constexpr std::string_view PlayedConsecutiveDaysItem = "PlayedConsecutiveDays";

    // The blocks of the profile file that hold the variables.
    struct Blocks {
        std::string variablesJson;                // the settings-asset container, version 3 on
        std::vector<std::uint8_t> variablesBytes;  // the same, before version 3
        std::string sharedVariablesJson;          // the shared-variable container, version 4 on
    };

    // Both containers, filled from the profile's editor data.
    SerializedVariablesContainer _variablesData;
    SerializedSharedVarsContainer _sharedVariablesToSave;

    // The settings-asset container from its JSON block (its binary block
    // before version 3), then, from version 4 on, the shared-variable
    // container. A failed read changes nothing more than it applied and is
    // logged as a warning; the load goes on.
    void Load(int version, const Blocks& blocks);
    // The settings-asset container's JSON, then the shared-variable container's.
    void Save(Blocks& blocks);

    // After every load. A stored legacy level above 0 moves into the
    // "PlayerLevel" asset and shared variable and is cleared; the shared
    // level is raised to the asset's when lower. Then whole 24-hour spans
    // since the last play date: exactly 1 counts a consecutive day, more
    // breaks the run; either way the date becomes `now` and the PerDay group
    // goes back to its defaults silently. Less than a whole day changes nothing.
    void OnDataLoaded(int& legacyLevel, Engine::DateTime& lastPlayDate, Engine::DateTime now);
};

}  // namespace SharedDataSystem
