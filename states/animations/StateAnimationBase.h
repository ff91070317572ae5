#pragma once
// The two bases of a state's enter and exit animations: a plain data object
// listed in a state definition or a shared template, and the same contract as
// a component, for animations that sit on an object of a scene and refer to
// objects there. Both keep the run protocol of IStateAnimation.h: Run marks
// the record initialized first; CleanUp marks it finished, stops the routine,
// runs the undo action, and gives the record back to the pool.
#include "engine/io/Json.h"
#include "engine/scene/Component.h"
#include "states/animations/IStateAnimation.h"

namespace Framework::States::Animations {

class StateAnimationBase : public Engine::Typed, public IStateAnimation {
    SA_TYPE(StateAnimationBase, "Framework.States.Animations.StateAnimationBase", Engine::Typed, IStateAnimation)

public:
    bool runParalleled = false;

    void Run(GameStateBase* gameState, StateAnimationState* animationState) override;
    void CleanUp(StateAnimationState* animationState) override;
    StateAnimationState* GetAnimationState(GameStateBase* gameState) final;
    bool RunParalleled() const final { return runParalleled; }

    // The base CleanUp, shared with StateAnimationBehaviour.
    static void CleanUpRecord(StateAnimationState* animationState);

    SA_JSON_FIELDS(StateAnimationBase, runParalleled)
};

class StateAnimationBehaviour : public Engine::Behaviour, public IStateAnimation {
    SA_COMPONENT(StateAnimationBehaviour, "Framework.States.Animations.StateAnimationBehaviour", Engine::Behaviour,
                 IStateAnimation)

public:
    StateAnimationBehaviour() = default;
    StateAnimationBehaviour(const StateAnimationBehaviour&) = default;

    bool _runParalleled = false;

    void Run(GameStateBase* gameState, StateAnimationState* animationState) override;
    void CleanUp(StateAnimationState* animationState) override;
    StateAnimationState* GetAnimationState(GameStateBase* gameState) final;
    bool RunParalleled() const final { return _runParalleled; }
};

}  // namespace Framework::States::Animations
