#pragma once
// A hat or glasses item that a challenge unlocks. What the arena reads of it
// is its kind, sprite and scale; the menus add its description and progress.
// HatChallengesData is the set that holds them (its own achieved file).
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "shared_data/challenges/ChallengeBase.h"
#include "shared_data/challenges/ChallengesData.h"

namespace Shell {

enum class ItemType : int { Hat = 0, Glasses = 1 };

class HatChallenge : public SharedDataSystem::SharedVariablesChallenges::ChallengeBase {
public:
    HatChallenge() = default;
    HatChallenge(const HatChallenge&) = default;

    // A disabled hat is not part of the set.
    bool enabled = true;
    ItemType type = ItemType::Hat;
    Engine::Ref<Engine::Sprite> sprite;
    float scale = 1.0f;
    // Term id of the description.
    std::string localizedDescription;
    bool showProgressBar = true;

    bool Enabled() const override { return enabled; }

    // The description's term with the first condition's target as {0}.
    std::string FormattedDescription() const;
    // "{0}/{1}": the first condition's value and target, not clamped.
    std::string GetFormattedProgress() const;

protected:
    void CopyTo(ChallengeBase& dst) const override;
};

class HatChallengesData : public SharedDataSystem::SharedVariablesChallenges::ChallengesDataGeneric<HatChallenge> {
    SA_SETTINGS(HatChallengesData, "Shell.HatChallengesData",
                SharedDataSystem::SharedVariablesChallenges::ChallengesDataGeneric<HatChallenge>)

public:
    HatChallengesData() : ChallengesDataGeneric(SharedDataSystem::SharedVariablesChallenges::HatChallengesStoragePath) {}
    HatChallengesData(const HatChallengesData&) = default;
};

}  // namespace Shell
