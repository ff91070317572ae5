#pragma once
// A level challenge: the goal of one player level, with its horn reward and
// the rules by which a harder copy is made when the player runs past the end
// of the edited list. ChallengesData is the set that holds them.
#include <string>

#include "shared_data/challenges/ChallengesData.h"

namespace Shell {

class Challenge : public SharedDataSystem::SharedVariablesChallenges::ChallengeBase {
public:
    Challenge() = default;
    Challenge(const Challenge&) = default;

    bool showIngameProgressBar = true;
    int numReward = 0;
    // Ceiling of numReward for copies.
    int maxReward = 20;
    float rewardIncrease = 1.3f;
    float metricIncrease = 1.4f;
    // Bound of copied targets; -1 leaves them unbounded.
    int limitMetricValue = 0;
    bool showProgressInPercents = false;
    // The single condition counts seconds.
    bool basedOnTime = false;
    // With basedOnTime: the time still to go.
    bool inverseTime = false;

    // The description's term with the first condition's target as {0}.
    std::string GetFormattedDescription() const;
    // "12 / 50", "40%", "01:15/01:30" or "00:15".
    std::string GetProgressAsText() const;

    // This challenge made harder in place: reward x rewardIncrease (truncated,
    // at most maxReward), each GreaterEqual target x metricIncrease (at most
    // the limit), each LessEqual target / metricIncrease (at least the limit).
    void MakeHarder();

protected:
    void CopyTo(ChallengeBase& dst) const override;
};

class ChallengesData : public SharedDataSystem::SharedVariablesChallenges::ChallengesDataGeneric<Challenge> {
    SA_SETTINGS(ChallengesData, "Shell.ChallengesData",
                SharedDataSystem::SharedVariablesChallenges::ChallengesDataGeneric<Challenge>)

public:
    ChallengesData() : ChallengesDataGeneric(SharedDataSystem::SharedVariablesChallenges::LevelChallengesStoragePath) {}
    ChallengesData(const ChallengesData&) = default;
};

}  // namespace Shell
