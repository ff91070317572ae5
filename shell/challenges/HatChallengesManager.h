#pragma once
// The hat challenges: every enabled hat listens all the time, in and out of
// play; a won hat is the player's for good (the set's own achieved file),
// is queued for the main menu's new-hat popup (in memory only, served last
// won first) and raises the hats menu's indicator. It is also the arena's
// catalogue of hats (random hats for bots, hats by id for previews).
#include <cstdint>
#include <vector>

#include "arena/world/GameModeServices.h"
#include "shared_data/challenges/ChallengesManager.h"
#include "shell/challenges/HatChallenge.h"

namespace Shell {

class PlayerData;

using HatChallengesManagerBase =
    SharedDataSystem::SharedVariablesChallenges::ChallengesManagerGeneric<HatChallenge, HatChallengesData>;

class HatChallengesManager : public HatChallengesManagerBase, public Arena::IHatChallengesManager {
    using Base = HatChallengesManagerBase;
    SA_COMPONENT(HatChallengesManager, "Shell.HatChallengesManager", Base, Arena::IHatChallengesManager)

public:
    HatChallengesManager();
    HatChallengesManager(const HatChallengesManager& other);

    int GetTotalHatsNum() const;
    int GetNumUnlocked() const;
    HatChallenge* GetById(std::uint32_t id) const { return GetChallenge(id); }
    HatChallenge* GetRandom() override;
    HatChallenge* GetHat(std::uint32_t id) override { return GetById(id); }

    int NumQueuedAchievedHats() const { return static_cast<int>(_achievedHatsQueue.size()); }
    HatChallenge* LastAchievedHat() const;
    HatChallenge* PopQueuedLastAchievedHat();

    PlayerData* playerData = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnChallengeComplete(HatChallenge& hat) override;

private:
    void OnSessionStarted();

    std::vector<HatChallenge*> _achievedHatsQueue;
};

}  // namespace Shell
