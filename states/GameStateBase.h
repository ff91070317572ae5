#pragma once
// The base of every game state: a behaviour on the state's object that the
// state manager initialises, drives each frame while the state is stacked,
// pauses, resumes and cleans up. Subclasses override the empty hooks.
//
// One push of an instance:
//   InternalInit -> enter animations (InAnimation) -> each frame while on top:
//   OnStarted once, StateUpdateInput once a frame while input is enabled,
//   StateUpdate, StateFixedUpdate, StateLateUpdate -> OnPause / StateForcedUpdate
//   while covered -> InternalOnResume -> exit animations (OutAnimation) ->
//   InternalCleanup. OnPreInit runs on the first init of an object only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "states/GameStateInfo.h"
#include "states/GameStateRecords.h"
#include "states/animations/IStateAnimation.h"
#include "states/animations/StateAnimationState.h"

namespace Framework::States {

class GameStateManager;

// Components inside a state's object that want to hear of its init and exit.
class IGameStateEventReceiver {
    SA_INTERFACE(IGameStateEventReceiver, "Framework.States.IGameStateEventReceiver")

public:
    virtual ~IGameStateEventReceiver() = default;
    virtual void GameStateOnInit() = 0;
    virtual void GameStateOnStartExiting() = 0;
};

class GameStateBase : public Engine::Behaviour {
    SA_COMPONENT(GameStateBase, "Framework.States.GameStateBase", Engine::Behaviour)

public:
    enum class TransitionState : std::int32_t { None = 0, InAnimation = 1, OutAnimation = 2 };

    struct OutAnimationTransitionData {
        PopOptionsPtr options;
        ReturnDataPtr returnData;
    };

    GameStateBase() = default;
    GameStateBase(const GameStateBase& other);
    ~GameStateBase() override;

    // --- read-only state ---
    bool Paused() const noexcept { return _paused; }
    GameStateManager* StateManager() const;
    const Engine::TypeInfo* StateType() const noexcept { return _stateClassType; }
    bool InputEnabled() const noexcept { return _inputEnabled; }
    const InputDataPtr& InputData() const noexcept { return _inputData; }
    const ReturnDataPtr& GetReturnData() const noexcept { return _returnData; }
    bool Initialized() const noexcept { return _initialized; }
    bool ExitAnimationsInProgress() const noexcept { return _transitionState == TransitionState::OutAnimation; }
    const std::vector<Animations::StateAnimationState*>& EnterAnimationsStates() const noexcept {
        return enterAnimationsStates;
    }
    const GameStateInfo<GameStateBase>& GetStateInfo() const noexcept { return _gameStateInfo; }
    const StateDefinition* GetStateDefinition() const noexcept { return _stateDefinition; }
    bool AutoCreated() const noexcept { return _autoCreated; }
    TransitionState GetTransitionState() const noexcept { return _transitionState; }
    int InputDisabledCount() const noexcept { return _inputDisabledCount; }

    // --- virtual slots ---
    virtual bool BlocksRaycasts() const { return false; }
    virtual void SetBlocksRaycasts(bool /*value*/) {}
    virtual void InternalSetInputEnabled(bool value) { _inputEnabled = value; }
    virtual void InternalOnResume(ReturnDataPtr returnData);
    virtual void InternalOnEnterAnimationsFinished();
    virtual void InternalOnExitAnimationsStarted();

    // --- called by the manager ---
    void InternalInit(GameStateManager* stateManager, bool autoActivateDeactivate, ReturnDataPtr returnData);
    void InternalCleanup();
    void CompleteInOutAnimations();
    void Activate();
    void Deactivate();
    void InternalOnPause();
    void InternalOnStarted();
    void InternalStateUpdateInput();
    void InternalStateUpdate() { StateUpdate(); }
    void InternalStateForcedUpdate() { StateForcedUpdate(); }
    void InternalStateFixedUpdate() { StateFixedUpdate(); }
    void InternalStateLateUpdate() { StateLateUpdate(); }
    // Extra new-style enter animations of this state; null for none.
    virtual const Animations::StateAnimationList* DynamicEnterAnimations() { return nullptr; }

    // --- called by the state and by game code ---
    void PushInputDisabled();
    void PopInputDisabled();
    void PushBlocksRaycasts(bool value);
    void PopBlocksRaycasts();
    // Pops this state; only for states pushed AddOnTop. False when refused or
    // when a pop of it from itself is already queued.
    bool PopMe();
    bool PopMe(ReturnDataPtr returnData);
    bool PopMe(PopOptionsPtr popOptions);
    bool PopMe(PopOptionsPtr popOptions, ReturnDataPtr returnData);

    // Set by a state's input-data class.
    void SetInputData(InputDataPtr data) { _inputData = std::move(data); }

    // Editor-set options.
    bool _deactivateInAwake = true;
    bool _raiseOnInitEventToChildren = false;
    bool _raiseOnStartExitingEventToChildren = false;
    Engine::Event<> _onInit;
    Engine::Event<> _onCleanup;

    // Manager bookkeeping (the manager and the animations read and write these).
    bool _autoCreated = false;
    bool _paused = false;
    bool _immediatelyStopExitAnimations = false;
    TransitionState _transitionState = TransitionState::None;
    OutAnimationTransitionData _outAnimationTransition;
    Engine::RoutineHandle _outAnimationsRoutine;
    const StateDefinition* _stateDefinition = nullptr;
    GameStateInfo<GameStateBase> _gameStateInfo{nullptr};
    const Engine::TypeInfo* _stateClassType = nullptr;
    std::vector<Animations::StateAnimationState*> enterAnimationsStates;
    std::vector<Animations::StateAnimationState*> exitAnimationsStates;
    // Holds the exit back while it answers false.
    Animations::UntilDelegate waitExitingWhileFalse;
    // Each enter and exit run knows its number: a run that outlives its
    // transition (popped mid-enter, pushed again) stops instead of polling
    // the next run's records.
    std::uint32_t _enterRunId = 0;
    std::uint32_t _exitRunId = 0;
    // Shared with the running non-detached exit: true while it holds one of
    // the manager's busy counts; whoever lowers the count first clears it.
    std::shared_ptr<bool> _exitCountToken;

protected:
    void Awake() override;

    virtual void OnPreInit() {}
    virtual void OnInit() {}
    virtual void OnPostInit() {}
    virtual void OnStarted() {}
    virtual void OnCleanUp() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void StateUpdate() {}
    virtual void StateUpdateInput() {}
    virtual void StateFixedUpdate() {}
    virtual void StateForcedUpdate() {}
    virtual void StateLateUpdate() {}
    virtual void OnEnterAnimationsFinished() {}
    virtual void OnExitAnimationsStarted() {}

private:
    void RaiseToReceivers(void (IGameStateEventReceiver::*hook)());

    int _stateInstanceId = 0;  // editor data
    Engine::Ref<GameStateManager> _stateManager;
    // The manager's own object: a state on it is enabled and disabled as a component.
    Engine::Ref<Engine::SceneObject> _stateManagerObject;
    bool _autoActivateDeactivate = false;
    bool _activating = false;  // the manager's first activation must not undo itself in Awake
    bool _preInitialized = false;
    bool _initialized = false;
    bool _stateStartCalled = false;
    std::int64_t _inputUpdateCalledFrame = -1;
    InputDataPtr _inputData;
    ReturnDataPtr _returnData;
    int _inputDisabledCount = 0;
    bool _inputEnabled = true;
    std::vector<bool> _blocksRaycastsStack;
};

// The base of UI states: input and raycast blocking go to a canvas group on
// the state's UI object (added when missing).
class GameStateMenuBase : public GameStateBase {
    SA_COMPONENT(GameStateMenuBase, "Framework.States.GameStateMenuBase", GameStateBase)

public:
    GameStateMenuBase() = default;
    GameStateMenuBase(const GameStateMenuBase& other) : GameStateBase(other) {}

    // Throws when the state's object is not a UI object.
    Engine::CanvasGroup* GetCanvasGroup();
    Engine::RectTransform* rectTransform();

    bool BlocksRaycasts() const override;
    void SetBlocksRaycasts(bool value) override;
    void InternalSetInputEnabled(bool value) override;

private:
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::RectTransform> _rectTransform;
};

}  // namespace Framework::States
