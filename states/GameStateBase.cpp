/*
 * Carries one game state through its life: set up by InternalInit, paused and resumed, ended by
 * InternalCleanup, after which the same object can be set up again. The Internal functions do the
 * bookkeeping and call the On hooks that a state fills in. A pop is handed to GameStateManager
 * rather than ending the state here. Input is guarded by a counter and raycast blocking by a
 * stack, both reset at each init; GameStateMenuBase carries the two over to a CanvasGroup.
 */
#include "states/GameStateBase.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "states/GameStateManager.h"

namespace Framework::States {

// A copy (an instantiated template) starts as a fresh state: no run records,
// no handle, nothing initialised.
GameStateBase::GameStateBase(const GameStateBase& other)
    : Engine::Behaviour(other),
      _deactivateInAwake(other._deactivateInAwake),
      _raiseOnInitEventToChildren(other._raiseOnInitEventToChildren),
      _raiseOnStartExitingEventToChildren(other._raiseOnStartExitingEventToChildren),
      _stateInstanceId(other._stateInstanceId) {}

GameStateBase::~GameStateBase() {
    // Records still held go back to the pool; their routines died with us.
    for (auto* record : exitAnimationsStates) record->Dispose();
    for (auto* record : enterAnimationsStates) record->Dispose();
}

// Activate may wake the object for the first time; _activating then keeps this from switching it
// straight off again.
void GameStateBase::Awake() {
    if (_deactivateInAwake && !_activating) Deactivate();
}

GameStateManager* GameStateBase::StateManager() const { return _stateManager.Get(); }

void GameStateBase::InternalInit(GameStateManager* stateManager, bool autoActivateDeactivate, ReturnDataPtr returnData) {
    _stateManager = stateManager;
    _stateManagerObject = stateManager != nullptr ? stateManager->GetSceneObject() : nullptr;
    _stateStartCalled = false;
    _inputUpdateCalledFrame = -1;
    _inputData = nullptr;
    _returnData = std::move(returnData);
    CompleteInOutAnimations();
    _autoActivateDeactivate = autoActivateDeactivate;
    _blocksRaycastsStack.clear();
    // Must come before input is enabled: in a menu this finds or adds the CanvasGroup and caches
    // it, and InternalSetInputEnabled uses only a cached one.
    SetBlocksRaycasts(true);
    _inputDisabledCount = 0;
    InternalSetInputEnabled(true);
    if (autoActivateDeactivate) Activate();
    _initialized = true;
    // OnPreInit runs once per object: InternalCleanup leaves this flag set, so a second init goes
    // straight to OnInit.
    if (!_preInitialized) {
        _preInitialized = true;
        OnPreInit();
    }
    if (Engine::Transform* transform = GetTransform()) transform->SetAsLastSibling();
    OnInit();
    if (_raiseOnInitEventToChildren) RaiseToReceivers(&IGameStateEventReceiver::GameStateOnInit);
    _onInit.Invoke();
    _gameStateInfo.InvokeInitialized();
    OnPostInit();
}

// Does nothing when no init came before. The listeners and OnCleanUp run while the return data is
// still held; after them the data is dropped and the object switched off, but only if InternalInit
// was told to switch it.
void GameStateBase::InternalCleanup() {
    if (!_initialized) return;
    _gameStateInfo.InvokeCleanedUp();
    _onCleanup.Invoke();
    OnCleanUp();
    _gameStateInfo.SetCleanedUp(true);
    _returnData = nullptr;
    if (_autoActivateDeactivate) Deactivate();
    _initialized = false;
    CompleteInOutAnimations();
}

bool GameStateBase::PopMe() { return PopMe(PopOptionsPtr(), ReturnDataPtr()); }
bool GameStateBase::PopMe(ReturnDataPtr returnData) { return PopMe(PopOptionsPtr(), std::move(returnData)); }
bool GameStateBase::PopMe(PopOptionsPtr popOptions) { return PopMe(std::move(popOptions), ReturnDataPtr()); }

bool GameStateBase::PopMe(PopOptionsPtr popOptions, ReturnDataPtr returnData) {
    if (_stateDefinition == nullptr || _stateDefinition->pushMethod != StatePushMethod::AddOnTop) {
        Engine::Log::Error("GameState: Only states with push method 'AddOnTop' can Pop self");
        return false;
    }
    // A pop asked for by this state already waits in the queue, so a second request, say from a
    // double tap, is not added.
    for (const auto& command : GameStateManager::WaitingQueue()) {
        if (command.popCalledFromState.Get() == this) return false;
    }
    // True means the request was passed on, not that the state is gone.
    GameStateManager::PopExactState(this, std::move(popOptions), std::move(returnData));
    return true;
}

void GameStateBase::InternalOnResume(ReturnDataPtr returnData) {
    _paused = false;
    _returnData = std::move(returnData);
    OnResume();
}

void GameStateBase::InternalOnEnterAnimationsFinished() { OnEnterAnimationsFinished(); }

void GameStateBase::InternalOnExitAnimationsStarted() {
    if (_raiseOnStartExitingEventToChildren) RaiseToReceivers(&IGameStateEventReceiver::GameStateOnStartExiting);
    OnExitAnimationsStarted();
}

void GameStateBase::RaiseToReceivers(void (IGameStateEventReceiver::*hook)()) {
    Engine::SceneObject* object = GetSceneObject();
    if (object == nullptr) return;
    std::vector<IGameStateEventReceiver*> receivers;
    object->GetComponentsInChildren(receivers, false);
    for (IGameStateEventReceiver* receiver : receivers) (receiver->*hook)();
}

void GameStateBase::CompleteInOutAnimations() {
    // CleanUp hands each record back to the pool; walk a moved-out list so a
    // clean-up that reaches back into the state sees empty lists.
    std::vector<Animations::StateAnimationState*> exits;
    exits.swap(exitAnimationsStates);
    for (auto* record : exits) {
        if (record->animation != nullptr) record->animation->CleanUp(record);
        else record->Dispose();
    }
    exits.clear();
    // Only when clean-up added nothing: a record put in meanwhile would otherwise be swapped into
    // the local list and lost.
    if (exitAnimationsStates.empty()) exitAnimationsStates.swap(exits);  // keep the capacity
    std::vector<Animations::StateAnimationState*> enters;
    enters.swap(enterAnimationsStates);
    for (auto* record : enters) {
        if (record->animation != nullptr) record->animation->CleanUp(record);
        else record->Dispose();
    }
    enters.clear();
    if (enterAnimationsStates.empty()) enterAnimationsStates.swap(enters);
    // A transition cut short still gets its finishing hook, which sees the state as InAnimation
    // because the reset comes after.
    if (_transitionState == TransitionState::InAnimation) OnEnterAnimationsFinished();
    _transitionState = TransitionState::None;
}

// The manager's object, also before the first init (a state created on it
// must not deactivate the manager when it wakes).
static Engine::SceneObject* ManagerObject(const Engine::Ref<Engine::SceneObject>& known) {
    // The stored object is empty until InternalInit has run, so the static instance is asked then.
    if (Engine::SceneObject* object = known.Get()) return object;
    GameStateManager* manager = GameStateManager::Instance();
    return manager != nullptr ? manager->GetSceneObject() : nullptr;
}

void GameStateBase::Activate() {
    Engine::SceneObject* object = GetSceneObject();
    // A state that sits on the manager's own object switches only its component, as switching the
    // object would take the manager with it.
    if (object != nullptr && object == ManagerObject(_stateManagerObject)) {
        SetEnabled(true);
        return;
    }
    if (object != nullptr && !object->ActiveSelf()) {
        _activating = true;
        object->SetActive(true);
        _activating = false;
    }
}

void GameStateBase::Deactivate() {
    Engine::SceneObject* object = GetSceneObject();
    if (object == nullptr || !object->IsAlive()) {
        Engine::Log::Info("What?");
        return;
    }
    if (object == ManagerObject(_stateManagerObject)) {
        SetEnabled(false);
        return;
    }
    if (object->ActiveSelf()) object->SetActive(false);
}

void GameStateBase::InternalOnPause() {
    _paused = true;
    OnPause();
}

// Runs OnStarted once per init, as InternalInit clears the flag.
void GameStateBase::InternalOnStarted() {
    if (_stateStartCalled) return;
    _stateStartCalled = true;
    OnStarted();
}

void GameStateBase::InternalStateUpdateInput() {
    // Tested before the frame is noted, so a call refused here does not use up the frame: if input
    // comes back later in it, the next call still gets through to StateUpdateInput.
    if (!_inputEnabled) return;
    const std::int64_t frame = Engine::Time::FrameCount();
    if (frame == _inputUpdateCalledFrame) return;
    _inputUpdateCalledFrame = frame;
    StateUpdateInput();
}

// Calls nest: after two pushes the first pop leaves the count at 1 and input off, the second
// brings it to 0 and input on. A pop too many leaves the count at 0.
void GameStateBase::PushInputDisabled() {
    ++_inputDisabledCount;
    InternalSetInputEnabled(false);
}

void GameStateBase::PopInputDisabled() {
    if (_inputDisabledCount <= 0) {
        InternalSetInputEnabled(true);
        return;
    }
    --_inputDisabledCount;
    InternalSetInputEnabled(_inputDisabledCount == 0);
}

// Saves the value in force, not the new one: from true, a push of false then one of true store
// true and false, and two pops give back false, then true.
void GameStateBase::PushBlocksRaycasts(bool value) {
    _blocksRaycastsStack.push_back(BlocksRaycasts());
    SetBlocksRaycasts(value);
}

void GameStateBase::PopBlocksRaycasts() {
    if (_blocksRaycastsStack.empty()) return;
    const bool value = _blocksRaycastsStack.back();
    _blocksRaycastsStack.pop_back();
    SetBlocksRaycasts(value);
}

// --- GameStateMenuBase -------------------------------------------------------------

Engine::CanvasGroup* GameStateMenuBase::GetCanvasGroup() {
    if (Engine::CanvasGroup* cached = _canvasGroup.Get()) return cached;
    Engine::SceneObject* object = GetSceneObject();
    // A menu state whose object has no RectTransform throws already in InternalInit, which sets
    // raycast blocking.
    if (object == nullptr || object->GetRectTransform() == nullptr) {
        throw std::logic_error("CanvasGroup support only UI states attached to RectTransform sceneObject's");
    }
    _canvasGroup = object->GetOrAddComponent<Engine::CanvasGroup>();
    return _canvasGroup.Get();
}

Engine::RectTransform* GameStateMenuBase::rectTransform() {
    if (Engine::RectTransform* cached = _rectTransform.Get()) return cached;
    Engine::SceneObject* object = GetSceneObject();
    _rectTransform = object != nullptr ? object->GetRectTransform() : nullptr;
    return _rectTransform.Get();
}

bool GameStateMenuBase::BlocksRaycasts() const {
    // The getter may add the group, as the setter does.
    return const_cast<GameStateMenuBase*>(this)->GetCanvasGroup()->blocksRaycasts;
}

void GameStateMenuBase::SetBlocksRaycasts(bool value) { GetCanvasGroup()->blocksRaycasts = value; }

void GameStateMenuBase::InternalSetInputEnabled(bool value) {
    GameStateBase::InternalSetInputEnabled(value);
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->interactable = value;
}

}  // namespace Framework::States
