/*
 * Turns shell events into writes on the shared variables: a session start resets the Session
 * group, the other events step counters through Increment.
 */
#include "shared_data/variables/ShellVariables.h"

#include <limits>

#include "shared_data/variables/SharedVars.h"

namespace SharedDataSystem::ShellVariables {

using Variables::Generated::SharedVars;

void Increment(SharedGenericVar<int>& variable) {
    const int value = variable.Value();
    // Tested before the addition, because value + 1 at the maximum would be signed overflow, which
    // is undefined.
    if (value == std::numeric_limits<int>::max()) return;
    variable.SetValue(value + 1);
}

void OnPlaySessionStarted() { SharedVars::Session::AllToDefault(false); }

void OnEnterAnimationsFinished() {
    Increment(SharedVars::Persistent::GamesPlayed);
    Increment(SharedVars::PerDay::GamesPlayed);
}

void OnLevelRewardClaimed() { Increment(SharedVars::Persistent::PlayerLevel); }

void OnPlayerNameChanged() { Increment(SharedVars::Persistent::NumNameChanges); }

void OnSkinChanged() { Increment(SharedVars::Persistent::NumSkinChanges); }

}  // namespace SharedDataSystem::ShellVariables
