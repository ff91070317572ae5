#pragma once
// The run record of one animation on one state, and the cursor with which the
// manager polls a state's records once a frame. Records come from one pool
// shared by every state and animation, so a warm transition makes none.
//
// Polling, with `current` from 0 and i over the records in list order:
//   parallel   at i == current            -> current = i + 1
//   sequential at i == current            -> Run it when not initialized; when it is
//                                            then finished and initialized, current = i + 1
//   finished and initialized              -> counts as complete
// So a sequential animation that finishes inside Run lets the next one start
// in the same poll; one with a routine lets it start in the poll after.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "states/animations/IStateAnimation.h"

namespace Framework::States::Animations {

class StateAnimationState {
public:
    // The owner state; its component runs the animation's routine.
    Engine::Ref<GameStateBase> gameState;
    IStateAnimation* animation = nullptr;
    bool finished = false;
    // True while the run has been started and not cleaned up.
    bool initialized = false;
    // What CleanUp runs to undo the animation's effects; may be empty.
    std::function<void()> finalizeAction;

    // A record from the pool (or a new one): owner and animation set, no
    // routine, no undo action, finished false, initialized true.
    static StateAnimationState* Get(GameStateBase* gameState, IStateAnimation* animation);

    // Starts the routine on the owner state's component when its object is
    // active and returns true. Otherwise starts nothing, marks the run finished
    // (a routine that cannot start would never report) and returns false.
    bool StartUpdateRoutine(Engine::Routine routine);
    // Whether a routine started now would run (the owner's object is active).
    bool CanStartRoutine() const;
    Engine::RoutineHandle UpdateRoutine() const { return _updateRoutine; }
    // Stops the remembered routine and forgets it.
    void StopRoutine();
    // StopRoutine, then back to the pool. The former owner must not touch it again.
    void Dispose();

    // Free records in the pool, and records ever made (for the pool tests).
    static std::size_t PoolSize();
    static std::size_t CreatedCount();

private:
    StateAnimationState() = default;

    Engine::RoutineHandle _updateRoutine;
    bool _inPool = false;
};

// The polling cursor of one enter or exit run (see the header comment).
class AnimationsCursor {
public:
    void Reset() noexcept { _current = 0; }
    std::size_t Current() const noexcept { return _current; }
    // One poll over the records; returns how many are complete. Sequential
    // records are Run here in their turn.
    std::size_t Poll(GameStateBase* state, const std::vector<StateAnimationState*>& records);

private:
    std::size_t _current = 0;
};

}  // namespace Framework::States::Animations
