#pragma once
// What the state manager knows of one enter or exit animation of a game state.
// Completion is reported by flags on a pooled run record (StateAnimationState),
// not by callbacks: the animation marks its record finished and the manager
// looks at every record of the state once a frame.
//
//   record = animation.GetAnimationState(state)   fresh     initialized  !finished
//   sequential and not yet its turn (manager)      pending  !initialized  !finished
//   animation.Run(state, record)                   running   initialized  !finished
//   the animation sets record.finished             complete  initialized   finished
//   animation.CleanUp(record)                      released !initialized   finished  (back in the pool)
//
// Run calls the base first, so `initialized` is true when Run returns; an
// animation with nothing to animate sets `finished` inside Run, one with a
// routine starts it through StateAnimationState::StartUpdateRoutine and sets
// `finished` on the routine's last step.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace Framework::States {
class GameStateBase;
}

namespace Framework::States::Animations {

class StateAnimationState;

class IStateAnimation {
    SA_INTERFACE(IStateAnimation, "Framework.States.Animations.IStateAnimation")

public:
    virtual ~IStateAnimation() = default;
    // Starts one run on the state with that record.
    virtual void Run(GameStateBase* gameState, StateAnimationState* animationState) = 0;
    // Ends the run, undoes what the animation asked to undo, releases the record.
    virtual void CleanUp(StateAnimationState* animationState) = 0;
    // A fresh record for a run on the state.
    virtual StateAnimationState* GetAnimationState(GameStateBase* gameState) = 0;
    // True: starts the moment it is listed, alongside the others. False: in list
    // order, once the ones before it have finished.
    virtual bool RunParalleled() const = 0;
};

using StateAnimationList = std::vector<std::shared_ptr<IStateAnimation>>;

// The condition that holds an exit back while it answers false.
using UntilDelegate = std::function<bool()>;

// The wait-until exit animation: the manager hands it the state's
// `waitExitingWhileFalse` before it starts (the animation itself comes with
// the concrete animations).
class IWaitUntilAnimation {
    SA_INTERFACE(IWaitUntilAnimation, "Framework.States.Animations.IWaitUntilAnimation")

public:
    virtual ~IWaitUntilAnimation() = default;
    virtual void SetUntilDelegate(UntilDelegate condition) = 0;
};

}  // namespace Framework::States::Animations

namespace Framework::States {

// The older animation family: run state kept on the (shared) animation itself.
// The manager only Inits the parallel enter ones and never waits for them.
class IStateAnimationOld {
    SA_INTERFACE(IStateAnimationOld, "Framework.States.IStateAnimationOld")

public:
    virtual ~IStateAnimationOld() = default;
    virtual bool Initialized() const = 0;
    virtual void SetInitialized(bool initialized) = 0;
    virtual bool RunParalleled() const = 0;
    virtual void Init(GameStateBase* gameState) = 0;
    virtual void LateUpdate() = 0;
    virtual void CleanUp() = 0;
    virtual void CompleteImmediate() = 0;
    virtual bool IsComplete() const = 0;
};

using StateAnimationOldList = std::vector<std::shared_ptr<IStateAnimationOld>>;

}  // namespace Framework::States
