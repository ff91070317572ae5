#pragma once
// The level challenges during a run: one challenge per player level (the
// entry at PlayerLevel - 1), listened to only between one play start and the
// next, claimed in the level-up popup for horns and the next level. Past the
// end of the edited list the list grows with harder copies of its last
// block of defaultChallengesCount entries; the copies are made again at
// every start, and the list always reaches the current level.
//
// Writes, in this order: the achieved file when a challenge completes (the
// base), then the profile with the reward flag; a claim clears the flag,
// raises the level and adds the horns in one profile save, before anyone
// hears of it.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "shared_data/challenges/ChallengesManager.h"
#include "shell/GameplayServices.h"
#include "shell/challenges/Challenge.h"

namespace Shell {

class PlayerData;

using LevelChallengesManagerBase =
    SharedDataSystem::SharedVariablesChallenges::ChallengesManagerGeneric<Challenge, ChallengesData>;

class ChallengesManager : public LevelChallengesManagerBase, public ILevelChallengesPlay {
    using Base = LevelChallengesManagerBase;
    SA_COMPONENT(ChallengesManager, "Shell.ChallengesManager", Base, Shell::ILevelChallengesPlay)

public:
    ChallengesManager();
    ChallengesManager(const ChallengesManager& other);

    // After a claim, once the profile is saved.
    Engine::Event<> onClaimReward;
    // A challenge completed (the reward flag is already saved when it was the current level's).
    Engine::Event<Challenge&> onChallengeComplete;

    PlayerData* playerData = nullptr;
    // Enabled challenges of the edited set, before any copy.
    int defaultChallengesCount = 0;

    // The challenge of the current level, or none past the end of the list.
    Challenge* CurrentChallenge() const;
    // The entry for a level (1-based) in the set's list, or none.
    Challenge* ChallengeForLevel(int level) const;

    // A play session starts: only the current level's challenge listens, and
    // the per-game counters start from their defaults.
    void StartPlay() override;
    // The level-up popup's claim.
    void ClaimReward();
    // `cycles` times defaultChallengesCount harder copies at the end of the list.
    void DuplicateLastChallenges(int cycles, bool forceActivate);
    // The main menu's start: a current challenge stored as achieved whose
    // reward flag was lost (a crash between the two files) gets it back,
    // saved. True when the flag was set.
    bool RepairRewardFlag();

protected:
    void Awake() override;
    void Initialize() override;
    void OnDestroy() override;
    void OnChallengeComplete(Challenge& challenge) override;

private:
    void AppendCopy(bool forceActivate);
    // Copies until the current level has an entry.
    void CoverCurrentLevel();
    void OnLevelChanged(int level);
    PlayerData* Profile();
};

}  // namespace Shell
