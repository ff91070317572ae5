#pragma once
// What the game shell does with the shared variables, as the calls its
// classes make: the play state, the hat-challenge manager, the challenge
// manager and the main menu.
#include "shared_data/variables/SharedGenericVar.h"

namespace SharedDataSystem::ShellVariables {

// n + 1, held at the int maximum: a counter that ran that far stays there
// instead of wrapping to a negative count.
void Increment(SharedGenericVar<int>& variable);

// HatChallengesManager, on each play-session-started signal: the Session
// group starts every play session at its defaults, telling nobody.
void OnPlaySessionStarted();

// GameplayState, once the entry animations have finished and play has
// started: Persistent::GamesPlayed + 1, then PerDay::GamesPlayed + 1.
void OnEnterAnimationsFinished();

// ChallengesManager::ClaimReward of a completed level challenge: PlayerLevel + 1.
void OnLevelRewardClaimed();

// MainMenu, when the player has edited the name (before the profile stores
// and saves it): NumNameChanges + 1.
void OnPlayerNameChanged();

// SkinsMenu2, when it stores a skin other than the profile's (before the
// profile saves it): NumSkinChanges + 1.
void OnSkinChanged();

}  // namespace SharedDataSystem::ShellVariables
