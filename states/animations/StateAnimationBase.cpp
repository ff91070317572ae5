/*
 * Gives the plain-data base and the component base the same handling of a pooled run record. Both
 * store themselves on the record as a raw pointer, so an animation has to outlive the runs it
 * hands out.
 */
#include "states/animations/StateAnimationBase.h"

#include "states/animations/StateAnimationState.h"

namespace Framework::States::Animations {

void StateAnimationBase::Run(GameStateBase* /*gameState*/, StateAnimationState* animationState) {
    animationState->initialized = true;
}

void StateAnimationBase::CleanUpRecord(StateAnimationState* animationState) {
    animationState->finished = true;
    animationState->initialized = false;
    // Stopped before the undo, so the routine cannot write over the values the undo puts back.
    animationState->StopRoutine();
    // Taken out first: the record goes back to the pool right after.
    std::function<void()> undo = std::move(animationState->finalizeAction);
    // A moved-from std::function may hold anything, so it is emptied explicitly.
    animationState->finalizeAction = nullptr;
    if (undo) undo();
    // Comes last: it clears the owner and lets the record be handed to another run.
    animationState->Dispose();
}

void StateAnimationBase::CleanUp(StateAnimationState* animationState) { CleanUpRecord(animationState); }

StateAnimationState* StateAnimationBase::GetAnimationState(GameStateBase* gameState) {
    return StateAnimationState::Get(gameState, this);
}

void StateAnimationBehaviour::Run(GameStateBase* /*gameState*/, StateAnimationState* animationState) {
    animationState->initialized = true;
}

void StateAnimationBehaviour::CleanUp(StateAnimationState* animationState) {
    StateAnimationBase::CleanUpRecord(animationState);
}

StateAnimationState* StateAnimationBehaviour::GetAnimationState(GameStateBase* gameState) {
    return StateAnimationState::Get(gameState, this);
}

SA_JSON_POLYMORPHIC(StateAnimationBase);

}  // namespace Framework::States::Animations
