#pragma once
// The two signals of a play session, without payload: play has started, and
// the player's game is over.
#include "engine/core/Signal.h"

namespace Arena {

class StartPlayGameSessionSignal : public Engine::Signal<StartPlayGameSessionSignal> {};
class GameOverSignal : public Engine::Signal<GameOverSignal> {};

}  // namespace Arena
