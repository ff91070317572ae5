#pragma once
// What the play state drives of its neighbours in the game-world scene,
// resolved from the service registry when a game starts:
//   IGameplayHud           the HUD: initialised once the enter animations end,
//                          input before the world's tick, its own update after
//   ILevelChallengesPlay   a play session started, for what stands in for the
//                          level challenges (the ChallengesManager itself is
//                          called when registered)
// A neighbour that is not registered (tests, a headless scene) is skipped.
#include "engine/core/TypeInfo.h"

namespace Shell {

class IGameplayHud {
    SA_INTERFACE(IGameplayHud, "Shell.IGameplayHud")

public:
    virtual ~IGameplayHud() = default;
    // The HUD's object is active when this is called.
    virtual void Initialize() = 0;
    // The engine's frame time, before the world's tick.
    virtual void UpdateInput(float dt) = 0;
    // The play state's time step, after the world's tick.
    virtual void HudUpdate(float dt) = 0;
};

class ILevelChallengesPlay {
    SA_INTERFACE(ILevelChallengesPlay, "Shell.ILevelChallengesPlay")

public:
    virtual ~ILevelChallengesPlay() = default;
    virtual void StartPlay() = 0;
};

}  // namespace Shell
