/*
 * Forwards the registry's play request, mode unchanged, to the play state.
 */
#include "shell/PlaySession.h"

#include "shell/GameplayState.h"

namespace Shell {

void GameplayPlaySession::PlayGame(Arena::PlayerSnakeStartMode mode) { GameplayState::PlayGame(mode); }

}  // namespace Shell
