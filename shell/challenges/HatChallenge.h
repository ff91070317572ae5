#pragma once
// A hat or glasses item that a challenge unlocks. What the arena reads of it
// is its kind, sprite and scale; the hat-challenge set adds the rest.
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "shared_data/challenges/ChallengeBase.h"

namespace Shell {

enum class ItemType : int { Hat = 0, Glasses = 1 };

class HatChallenge : public SharedDataSystem::SharedVariablesChallenges::ChallengeBase {
public:
    HatChallenge() = default;
    HatChallenge(const HatChallenge&) = default;

    ItemType type = ItemType::Hat;
    Engine::Ref<Engine::Sprite> sprite;
    float scale = 1.0f;
};

}  // namespace Shell
