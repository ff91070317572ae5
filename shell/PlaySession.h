#pragma once
// Starting a game session from the menus, through the service registry: the
// play state registers itself under IPlaySession, and the main menu (and the
// revive popup) call PlayGame once they have popped themselves. With none
// registered the menus log and start nothing.
#include "arena/world/IGameWorld.h"
#include "engine/core/TypeInfo.h"

namespace Shell {

class IPlaySession {
    SA_INTERFACE(IPlaySession, "Shell.IPlaySession")

public:
    virtual ~IPlaySession() = default;
    // GameplayState::PlayGame: pushes the play state for a session started
    // Normal, Bigger (after a rewarded advert) or as a Revive.
    virtual void PlayGame(Arena::PlayerSnakeStartMode mode) = 0;
};

// The game's own: GameplayState::PlayGame (the shell's services register it).
class GameplayPlaySession final : public Engine::Typed, public IPlaySession {
    SA_TYPE(GameplayPlaySession, "Shell.GameplayPlaySession", Engine::Typed, IPlaySession)

public:
    void PlayGame(Arena::PlayerSnakeStartMode mode) override;
};

}  // namespace Shell
