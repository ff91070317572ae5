#pragma once
// The game's shared variables. Their ids are stored in editor data and saved
// profiles, so they never change; new variables get new ids.
//
// The members can be used at any time. Lookups by id (references, the
// profile's container) find them only once _InitVars has run, which the
// start-up does after the first scene has loaded.
#include <array>
#include <cstdint>

#include "engine/time/Startup.h"
#include "shared_data/variables/SharedGenericVar.h"
#include "shared_data/variables/SharedVarsBase.h"

namespace SharedDataSystem::Variables::Generated {

class SharedVars : public SharedVarsBase {
public:
    SharedVars() = default;

    // Values of the current play session; back to defaults, silently, at every play start.
    struct Session {
        static SharedGenericVar<int> CollectedFood;
        static SharedGenericVar<int> KilledEnemies;
        static SharedGenericVar<int> CollectedDollars;
        static SharedGenericVar<int> CrawlDistance;
        static SharedGenericVar<int> MaxScore;
        static SharedGenericVar<int> SurviveTime;
        static SharedGenericVar<int> BestRank;
        static SharedGenericVar<int> TimeWithoutBoost;
        static SharedGenericVar<int> TimeUsingBoost;
        static const std::array<ISharedVar*, 9> AllVariables;
        static void AllToDefault(bool dispatch);
    };

    // Values kept for the player's whole history.
    struct Persistent {
        static SharedGenericVar<int> CollectedFood;
        static SharedGenericVar<int> KilledEnemies;
        static SharedGenericVar<int> CollectedDollars;
        static SharedGenericVar<int> NumNameChanges;
        static SharedGenericVar<int> GamesPlayed;
        static SharedGenericVar<int> PlayedConsecutiveDays;
        static SharedGenericVar<int> PlayerLevel;
        static SharedGenericVar<int> NumSkinChanges;
        static const std::array<ISharedVar*, 8> AllVariables;
        static void AllToDefault(bool dispatch);
    };

    // Values counted per day; back to defaults when the profile loads a day later.
    struct PerDay {
        static SharedGenericVar<int> GamesPlayed;
        static const std::array<ISharedVar*, 1> AllVariables;
        static void AllToDefault(bool dispatch);
    };

    // The registration: drops the registry so that the next access rebuilds
    // it from the three groups.
    static void _InitVars();

    // The earliest start-up stage: every listener goes, every variable is
    // back at its default and nothing is registered, as in a fresh process.
    static void ResetStatics();

    // Adds the two start-up steps: ResetStatics at the earliest stage and
    // _InitVars after the first scene.
    static void RegisterStartupHooks(Engine::StartupHooks& hooks);
};

}  // namespace SharedDataSystem::Variables::Generated
