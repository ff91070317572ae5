#pragma once
// Gameplay notifications between the world, the montage layer, the HUD and
// the challenges. Each is the shared typed signal of its class:
//   FoodComboSignal::Get().Subscribe(listener, order); FoodComboSignal::Get().Fire(3);
#include "engine/core/Signal.h"

namespace Arena {

class ISnake;

// The player's food run, from its second item on, at most once a second.
class FoodComboSignal : public Engine::Signal<FoodComboSignal, int> {};
// The player's run of picked-up remains.
class PickupMoneyCombo : public Engine::Signal<PickupMoneyCombo, int> {};
// The player's kill run after its 1st, 3rd, 5th ... kill.
class KillComboSignal : public Engine::Signal<KillComboSignal, int> {};
// Every kill: killer (none for a wall), victim, snake deaths so far.
class SnakeKillSnakeSignal : public Engine::Signal<SnakeKillSnakeSignal, ISnake*, ISnake*, int> {};

}  // namespace Arena
