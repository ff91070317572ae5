/*
 * Defines the game's 18 int variables in three groups and connects them to the registry. Each
 * group has an array of pointers to its members, and resets and registration both walk these
 * arrays. _InitVars copies them into the declaration tables of the base class, from which the
 * registry is built at the next access. ResetStatics undoes this and puts the members back to
 * their defaults. At start-up the reset runs first and the registration after the first scene.
 */
#include "shared_data/variables/SharedVars.h"

namespace SharedDataSystem::Variables::Generated {

// One translation unit for every declaration, so the members exist before
// the group arrays that point at them.
SharedGenericVar<int> SharedVars::Session::CollectedFood{0x83de4fddu, "Session/CollectedFood", 0};
SharedGenericVar<int> SharedVars::Session::KilledEnemies{0x876c802du, "Session/KilledEnemies", 0};
SharedGenericVar<int> SharedVars::Session::CollectedDollars{0x504f22b3u, "Session/CollectedDollars", 0};
SharedGenericVar<int> SharedVars::Session::CrawlDistance{0x477b6810u, "Session/CrawlDistance", 0};
SharedGenericVar<int> SharedVars::Session::MaxScore{0x821e95e2u, "Session/MaxScore", 0};
SharedGenericVar<int> SharedVars::Session::SurviveTime{0xa31b508fu, "Session/SurviveTime", 0};
// The default is 10000 and not 0, so a session reset brings this one back to 10000.
SharedGenericVar<int> SharedVars::Session::BestRank{0x6004ec17u, "Session/BestRank", 10000};
SharedGenericVar<int> SharedVars::Session::TimeWithoutBoost{0x0108e90eu, "Session/TimeWithoutBoost", 0};
SharedGenericVar<int> SharedVars::Session::TimeUsingBoost{0xd7234c05u, "Session/TimeUsingBoost", 0};
// The order here is the order GroupVariables returns. A variable left out of its array is neither
// registered nor reset, and adding one means raising the array size here and in the header.
const std::array<ISharedVar*, 9> SharedVars::Session::AllVariables{
    &CollectedFood, &KilledEnemies, &CollectedDollars, &CrawlDistance,    &MaxScore,
    &SurviveTime,   &BestRank,      &TimeWithoutBoost, &TimeUsingBoost,
};

SharedGenericVar<int> SharedVars::Persistent::CollectedFood{0x8e5b0a5au, "Persistent/CollectedFood", 0};
SharedGenericVar<int> SharedVars::Persistent::KilledEnemies{0xcdd44e02u, "Persistent/KilledEnemies", 0};
SharedGenericVar<int> SharedVars::Persistent::CollectedDollars{0xece44479u, "Persistent/CollectedDollars", 0};
SharedGenericVar<int> SharedVars::Persistent::NumNameChanges{0x0083daedu, "Persistent/NumNameChanges", 0};
SharedGenericVar<int> SharedVars::Persistent::GamesPlayed{0xc0261f26u, "Persistent/GamesPlayed", 0};
SharedGenericVar<int> SharedVars::Persistent::PlayedConsecutiveDays{0x2e58421du, "Persistent/PlayedConsecutiveDays",
                                                                    0};
// The one member of this group that does not default to 0: AllToDefault puts it back to 1.
SharedGenericVar<int> SharedVars::Persistent::PlayerLevel{0x25f383f0u, "Persistent/PlayerLevel", 1};
SharedGenericVar<int> SharedVars::Persistent::NumSkinChanges{0x5a1c7e3bu, "Persistent/NumSkinChanges", 0};
const std::array<ISharedVar*, 8> SharedVars::Persistent::AllVariables{
    &CollectedFood, &KilledEnemies,         &CollectedDollars, &NumNameChanges,
    &GamesPlayed,   &PlayedConsecutiveDays, &PlayerLevel,      &NumSkinChanges,
};

// Shares its last name with Persistent/GamesPlayed but has its own id and value, so the two count
// independently.
SharedGenericVar<int> SharedVars::PerDay::GamesPlayed{0x0bcf917bu, "PerDay/GamesPlayed", 0};
const std::array<ISharedVar*, 1> SharedVars::PerDay::AllVariables{&GamesPlayed};

namespace {
template <std::size_t N>
void ToDefaultAll(const std::array<ISharedVar*, N>& variables, bool dispatch) {
    for (ISharedVar* variable : variables) variable->ToDefault(dispatch);
}

// Copies the pointers, not the variables, so that groups of different sizes fit the same vector
// type.
template <std::size_t N>
std::vector<ISharedVar*> ToVector(const std::array<ISharedVar*, N>& variables) {
    return {variables.begin(), variables.end()};
}

// The cast is unchecked and holds only because each group member is a SharedGenericVar<int>. A
// variable of another type in a group array would need its own declaration table and must not pass
// through here.
template <std::size_t N>
void AddInts(SharedVarsBase::DeclarationTable<int>& table, const std::array<ISharedVar*, N>& variables) {
    for (ISharedVar* variable : variables) {
        table.emplace_back(variable->ID(), static_cast<SharedGenericVar<int>*>(variable));
    }
}
}  // namespace

// Inside each struct the name AllVariables means that struct's own array, not the registry
// function of the base class, so a reset stays within its group.
void SharedVars::Session::AllToDefault(bool dispatch) { ToDefaultAll(AllVariables, dispatch); }
void SharedVars::Persistent::AllToDefault(bool dispatch) { ToDefaultAll(AllVariables, dispatch); }
void SharedVars::PerDay::AllToDefault(bool dispatch) { ToDefaultAll(AllVariables, dispatch); }

void SharedVars::_InitVars() {
    State& s = Statics();
    // A lookup made before the registration has already stored an empty registry. Without this
    // reset AllVariables would keep returning it, and the new tables would not be read.
    s.allVariables.reset();
    s.variablesPerType.reset();
    s.category2Variables.emplace();
    s.category2Variables->reserve(3);
    s.category2Variables->emplace_back("Session", ToVector(Session::AllVariables));
    s.category2Variables->emplace_back("Persistent", ToVector(Persistent::AllVariables));
    s.category2Variables->emplace_back("PerDay", ToVector(PerDay::AllVariables));
    // Here emplace replaces an earlier table, so a second run starts from an empty one and does
    // not declare the ids twice.
    s.intVariables.emplace();
    s.intVariables->reserve(17);
    AddInts(*s.intVariables, Session::AllVariables);
    AddInts(*s.intVariables, Persistent::AllVariables);
    AddInts(*s.intVariables, PerDay::AllVariables);
    // No variables of these types are declared. The tables are present but empty, which gives each
    // type an empty lookup map.
    s.uintVariables.emplace();
    s.floatVariables.emplace();
    s.doubleVariables.emplace();
    s.boolVariables.emplace();
    s.stringVariables.emplace();
}

void SharedVars::ResetStatics() {
    // Whatever is registered loses its listeners; the registry is not built
    // for this, so a broken declaration cannot stop the reset.
    State& s = Statics();
    if (s.allVariables) {
        for (const auto& [id, variable] : *s.allVariables) variable->RemoveAllListeners();
    }
    // The members outlive any registration, so they are reset by name.
    auto reset = [](ISharedVar* variable) {
        // Listeners go first and the default is set without dispatch, so nobody hears the reset.
        variable->RemoveAllListeners();
        variable->ToDefault(false);
    };
    for (ISharedVar* v : Session::AllVariables) reset(v);
    for (ISharedVar* v : Persistent::AllVariables) reset(v);
    for (ISharedVar* v : PerDay::AllVariables) reset(v);
    // Must come last, because the first loop still needs the registry that this drops.
    ForgetRegistration();
}

void SharedVars::RegisterStartupHooks(Engine::StartupHooks& hooks) {
    hooks.Add(Engine::StartupStage::ResetStatics, "SharedVars.ResetStatics", &SharedVars::ResetStatics);
    hooks.Add(Engine::StartupStage::AfterFirstScene, "SharedVars._InitVars", &SharedVars::_InitVars);
}

}  // namespace SharedDataSystem::Variables::Generated
