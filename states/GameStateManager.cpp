/*
 * Keeps the stack of game states, whose last element is the top, and changes it mainly through a
 * queue. Push and pop requests only append commands; the late update takes at most one per frame,
 * and none while the manager is busy. Requests made before a manager exists wait in a static queue
 * that Awake replays once the states list is read. PopAll and ClearAll skip the command queue:
 * they act at once, or are deferred when a hook calls them in the middle of an operation. Both
 * ways end in InternalPopTopState, which starts an exit animation or cleans the state up
 * immediately.
 */
#include "states/GameStateManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Framework::States {

namespace {
// Deferred PopAll/ClearAll calls that keep asking for more stop after this
// many rounds in one operation, with an error, instead of spinning forever.
constexpr int kMaxDeferredRounds = 64;

// Lets the messages name a class that may be unknown, since several callers can hold a null type
// here.
std::string TypeName(const Engine::TypeInfo* type) { return type != nullptr ? type->FullName() : std::string("null"); }
}  // namespace

// Null until the first manager awakes and again after it is destroyed. In that time PushState and
// PopState go to the early queue, while PopAll, ClearAll and PopExactState throw.
Engine::Ref<GameStateManager> GameStateManager::_instance;

// Made on the first call and never deleted, so the order of static construction and destruction
// cannot leave a caller with a dead queue.
std::deque<GameStateManager::PreAwakeStateCommand>& GameStateManager::BeforeAwakeStatesQueue() {
    // Through a pointer: requests may come from static start-up code.
    static auto* queue = new std::deque<PreAwakeStateCommand>();
    return *queue;
}

GameStateManager::StateCommand GameStateManager::StateCommand::CreatePushCommand(
    const StateDefinition* stateDefinition, PushOptionsPtr pushOptions, GameStateBase* gameState,
    GameStateInfo<GameStateBase> gameStateInfo, ReturnDataPtr returnData) {
    StateCommand command;
    command.commandType = CommandType::Push;
    command.stateDefinition = stateDefinition;
    command.pushOptions = std::move(pushOptions);
    // PushState and InternalPushState both pass null here; ProcessQueuedCommand hands the value on
    // to CreateAndPushState.
    command.gameState = gameState;
    command.gameStateInfo = std::move(gameStateInfo);
    command.returnData = std::move(returnData);
    return command;
}

GameStateManager::StateCommand GameStateManager::StateCommand::CreatePopCommand(GameStateBase* popCalledFromState,
                                                                                ReturnDataPtr returnData,
                                                                                PopOptionsPtr popOptions,
                                                                                GameStateBase* popExactStateInstance,
                                                                                bool popExactState) {
    StateCommand command;
    command.commandType = CommandType::Pop;
    command.popCalledFromState = popCalledFromState;
    command.returnData = std::move(returnData);
    command.popOptions = std::move(popOptions);
    command.popExactStateInstance = popExactStateInstance;
    // Kept apart from the instance because that object can be destroyed while the command waits.
    // The flag then still says that one exact state was meant, so nothing is popped; a null
    // instance alone would read as a plain pop of the top.
    command.popExactState = popExactState;
    return command;
}

GameStateManager::~GameStateManager() = default;

std::string GameStateManager::GetStateNotRegisteredExceptionMsg(const Engine::TypeInfo* stateType) {
    return Engine::Format("GameState '{0}' is not registered in the GameStateManager!", TypeName(stateType));
}

// --- operations and the deferral of PopAll / ClearAll -----------------------------

void GameStateManager::RunDeferred() {
    // Hooks that run in a round may call PopAll again; that call is appended to _deferred and
    // served by a later round of this loop.
    for (int round = 0; !_deferred.empty(); ++round) {
        // Rounds 0 to 63 do their work; a request still waiting at round 64 is dropped with the
        // rest.
        if (round == kMaxDeferredRounds) {
            Engine::Log::Error("[GameStateManager] PopAll/ClearAll keep asking for themselves; the rest are dropped");
            _deferred.clear();
            return;
        }
        const Deferred next = _deferred.front();
        // Taken off before it runs, so a call that throws is not repeated the next time.
        _deferred.erase(_deferred.begin());
        // A depth above 0 makes PopAll and ClearAll queue themselves, which keeps a hook from
        // starting a second pop loop inside this one.
        ++_operationDepth;
        try {
            if (next.clearAll) ClearAllNow();
            else PopAllNow(next.fastPop);
        } catch (...) {
            // Restored before the exception goes on, otherwise later PopAll calls would be
            // deferred as if an operation were still running.
            --_operationDepth;
            throw;
        }
        --_operationDepth;
    }
}

// --- creation ---------------------------------------------------------------------

void GameStateManager::Awake() {
    // A second manager removes its own object and leaves the registered one and the early queue
    // untouched.
    if (_instance.Get() != nullptr && _instance.Get() != this) {
        Engine::Destroy(GetSceneObject());
        return;
    }
    _instance = this;
    Engine::SceneObject* object = GetSceneObject();
    if (object->Parent() != nullptr) object->GetTransform()->SetParent(nullptr);
    Engine::SceneManager::SurviveSceneLoads(object);
    // The replay looks classes up in the map that Initialize fills, so the order matters.
    Guarded([this] {
        Initialize();
        ReplayStartupQueue();
    });
}

void GameStateManager::OnDestroy() {
    // A duplicate that Awake destroyed also comes through here and must not unregister the live
    // manager.
    if (_instance.Get() == this) _instance = nullptr;
}

void GameStateManager::Initialize() {
    if (_initialized) return;
    // Set before anything can fail, so a later call returns at once even if this one throws.
    _initialized = true;
    if (_statesListAsset.Get() == nullptr) {
        _statesListAsset = Engine::Resources::Load<GameStatesListSO>("GameStatesList");
        if (_statesListAsset.Get() == nullptr) {
            auto all = Engine::Resources::LoadAll<GameStatesListSO>("GameStatesList");
            if (!all.empty()) _statesListAsset = all.front();
        }
    }
    GameStatesListSO* list = _statesListAsset.Get();
    // Without a list the map stays empty: start-up goes on, but each push then fails as not
    // registered.
    if (list == nullptr) {
        Engine::Log::Error("[GameStateManager] No states list: settings/GameStatesList.json is missing; no state can be pushed");
        return;
    }
    if (!list->loadError.empty()) {
        // Start-up cannot go on with half a states list.
        _statesListAsset = nullptr;
        throw Engine::InvalidOperationError("[GameStateManager] " + list->loadError);
    }
    _availableStates.clear();
    _availableStates.reserve(list->states.size());
    _statesMap.clear();
    for (const StateDefinition& definition : list->states) {
        // Pointers into the list's own vector are kept here, in the map, in queued commands and in
        // the record of stacked states. The vector must therefore not grow or be replaced while
        // the manager uses it.
        _availableStates.push_back(&definition);
        const Engine::TypeInfo* type = definition.StateType();
        // A skipped definition stays in _availableStates but never gets into _statesMap, so its
        // class cannot be pushed.
        if (type == nullptr || !Engine::IsSubclass(type, &GameStateBase::StaticType())) {
            Engine::Log::Warning(Engine::Format(
                "[GameStateManager] State class '{0}' of the states list is not a registered game state; its definition is skipped",
                definition.stateScript.scriptType.AssemblyQualifiedName()));
            continue;
        }
        // Definitions are looked up by class alone, so two entries for one class could not be told
        // apart.
        if (_statesMap.count(type) != 0) {
            throw Engine::InvalidOperationError(
                Engine::Format("GameState '{0}' is already registered in the GameStateManager!", TypeName(type)));
        }
        _statesMap.emplace(type, &definition);
    }
    _loadedScenesRefsCount.clear();
}

void GameStateManager::ReplayStartupQueue() {
    std::deque<PreAwakeStateCommand> commands;
    // Empties the static queue in one go, so requests added during the replay cannot disturb the
    // walk, and NextQueuedStateType stops answering from it.
    commands.swap(BeforeAwakeStatesQueue());
    for (PreAwakeStateCommand& early : commands) {
        try {
            if (early.commandType == CommandType::Pop) {
                StateCommand command = StateCommand::CreatePopCommand(nullptr, early.returnData, early.popOptions,
                                                                      nullptr, false);
                InternalPopTopState(&command, command.popOptions, command.returnData);
            } else {
                // Passes on the handle made when the push was asked for, so the callbacks attached
                // to it then are the ones that fire.
                InternalPushState(early.stateType, early.pushOptions, early.returnData, early.gameStateInfo);
            }
        } catch (const std::exception& e) {
            // One bad early request must not lose the ones after it.
            Engine::Log::Error(e.what());
        }
    }
}

void GameStateManager::ReInitStatic() {
    // Only forgets the manager, whose object lives on; until another one awakes, pushes and pops
    // collect in the early queue again.
    _instance = nullptr;
    BeforeAwakeStatesQueue().clear();
}

// --- pushing ------------------------------------------------------------------------

bool GameStateManager::PushState(const Engine::TypeInfo* stateType,
                                 GameStateInfo<GameStateBase>::OnGameStateInfoCallback onInitialized,
                                 LoadingProgressCallback loadingProgress, ReturnDataPtr returnData) {
    return PushState(stateType, nullptr, std::move(onInitialized), std::move(loadingProgress), std::move(returnData));
}

// True means that a command was queued on a live manager. False means either that the request
// waits for a manager, and will still be replayed, or that CanPushState refused it. A class
// without a definition throws, but an early request can only report that by a log entry during the
// replay.
bool GameStateManager::PushState(const Engine::TypeInfo* stateType, PushOptionsPtr options,
                                 GameStateInfo<GameStateBase>::OnGameStateInfoCallback onInitialized,
                                 LoadingProgressCallback loadingProgress, ReturnDataPtr returnData) {
    if (options == nullptr) options = std::make_shared<PushOptions>();
    GameStateManager* manager = Instance();
    if (manager == nullptr) {
        GameStateInfo<GameStateBase> handle(stateType);
        handle.AddOnInitializeHandler(std::move(onInitialized));
        handle.AddOnProgressHandler(std::move(loadingProgress));
        PreAwakeStateCommand early;
        early.commandType = CommandType::Push;
        early.stateType = stateType;
        early.pushOptions = std::move(options);
        early.gameStateInfo = handle;
        early.returnData = std::move(returnData);
        BeforeAwakeStatesQueue().push_back(std::move(early));
        return false;
    }
    const StateDefinition* definition = nullptr;
    if (manager->CanPushState(stateType, definition)) {
        GameStateInfo<GameStateBase> handle(stateType);
        // Empty callbacks need no check, because the handle ignores them when they are added.
        handle.AddOnInitializeHandler(std::move(onInitialized));
        handle.AddOnProgressHandler(std::move(loadingProgress));
        manager->_commandsQueue.push_back(
            StateCommand::CreatePushCommand(definition, std::move(options), nullptr, handle, std::move(returnData)));
        return true;
    }
    // CanPushState fills in the definition even when it refuses. One that is set means a
    // registered class turned down as a repeat; null means that the class is unknown.
    if (definition != nullptr) return false;
    throw Engine::InvalidOperationError(GetStateNotRegisteredExceptionMsg(stateType));
}

// The member twin of PushState for a handle that already exists; it keeps that handle instead of
// making a new one, and refuses and throws by the same rules.
bool GameStateManager::InternalPushState(const Engine::TypeInfo* stateType, const PushOptionsPtr& options,
                                         const ReturnDataPtr& returnData,
                                         const GameStateInfo<GameStateBase>& gameStateInfo) {
    const StateDefinition* definition = nullptr;
    if (CanPushState(stateType, definition)) {
        _commandsQueue.push_back(StateCommand::CreatePushCommand(
            definition, options != nullptr ? options : std::make_shared<PushOptions>(), nullptr, gameStateInfo,
            returnData));
        return true;
    }
    if (definition != nullptr) return false;
    throw Engine::InvalidOperationError(GetStateNotRegisteredExceptionMsg(stateType));
}

// Besides answering, this may ask running detached exits to stop, so call it only when a push is
// to follow.
bool GameStateManager::CanPushState(const Engine::TypeInfo* stateType, const StateDefinition*& stateDefinition) {
    stateDefinition = FindDefinition(stateType);
    if (stateDefinition == nullptr) return false;
    // Only the last waiting command counts. With A queued last, another A is refused; with A and
    // then B or a pop queued, A is accepted again. A command already taken out for processing no
    // longer takes part.
    if (!_commandsQueue.empty() && !stateDefinition->allowPushMultipleSameInstancesInTheQueue) {
        const StateCommand& last = _commandsQueue.back();
        if (last.commandType == CommandType::Push && last.stateDefinition != nullptr &&
            last.stateDefinition->StateType() == stateType) {
            Engine::Log::Warning(Engine::Format(
                "[GameStateManager] Push multiple instances in the row of the state {0} is not allowed. Ignore Push "
                "command and return NULL GameStateInfo",
                TypeName(stateType)));
            return false;
        }
    }
    // A scene-object state may still be playing a detached exit from its last push. The flag asks
    // that exit to stop, so that it does not run on into the new push.
    if (stateDefinition->contentType == StateContentType::SceneObject) {
        for (const auto& ref : _detachedExitAnimatedStates) {
            GameStateBase* detached = ref.Get();
            if (detached != nullptr && detached->StateType() == stateType) detached->_immediatelyStopExitAnimations = true;
        }
    }
    return true;
}

// --- popping --------------------------------------------------------------------------

void GameStateManager::PopState(PopOptionsPtr options, ReturnDataPtr returnData) {
    if (options == nullptr) options = std::make_shared<PopOptions>();
    GameStateManager* manager = Instance();
    if (manager == nullptr) {
        PreAwakeStateCommand early;
        early.commandType = CommandType::Pop;
        early.popOptions = std::move(options);
        early.returnData = std::move(returnData);
        BeforeAwakeStatesQueue().push_back(std::move(early));
        return;
    }
    // The active state is noted as the caller and does not pick the target: the pop takes whatever
    // is on top when its turn comes. With B on top and a push of C already waiting, this pop
    // removes C.
    manager->_commandsQueue.push_back(
        StateCommand::CreatePopCommand(Active(), std::move(returnData), std::move(options), nullptr, false));
}

// Unlike PopState, this has no early form and throws without a manager. The instance may lie
// anywhere in the stack; if it has left by the time the command runs, nothing is popped.
void GameStateManager::PopExactState(GameStateBase* stateInstance, PopOptionsPtr options, ReturnDataPtr returnData) {
    GameStateManager* manager = Instance();
    if (manager == nullptr) throw Engine::InvalidOperationError("Instance is null");
    if (options == nullptr) options = std::make_shared<PopOptions>();
    manager->_commandsQueue.push_back(
        StateCommand::CreatePopCommand(Active(), std::move(returnData), std::move(options), stateInstance, true));
}

// Runs ahead of the waiting commands and leaves them queued, so a push asked for earlier still
// arrives afterwards; ClearAll drops those too.
void GameStateManager::PopAll(bool fastPop) {
    GameStateManager* manager = Instance();
    if (manager == nullptr) throw Engine::InvalidOperationError("Instance is null");
    // A hook is calling while the stack is being changed, so the request is only noted and
    // RunDeferred carries it out later.
    if (manager->_operationDepth > 0) {
        manager->_deferred.push_back({false, fastPop});
        return;
    }
    manager->Guarded([manager, fastPop] { manager->PopAllNow(fastPop); });
}

void GameStateManager::ClearWaitingStates() {
    // The dropped pushes are never processed, so their initialised callbacks do not fire. Requests
    // in the early queue are not touched.
    if (GameStateManager* manager = Instance()) manager->_commandsQueue.clear();
}

void GameStateManager::ClearAll() {
    GameStateManager* manager = Instance();
    if (manager == nullptr) throw Engine::InvalidOperationError("Instance is null");
    if (manager->_operationDepth > 0) {
        manager->_deferred.push_back({true, true});
        return;
    }
    manager->Guarded([manager] { manager->ClearAllNow(); });
}

void GameStateManager::ClearAllNow() {
    // Cleared before the pops, so pushes that clean-up hooks ask for survive and are processed
    // later.
    _commandsQueue.clear();
    PopAllNow(true);
    // Stays set until the next LateUpdate clears it.
    _finishAllAnimationsInNextFrame = true;
}

void GameStateManager::PopAllNow(bool fastPop) {
    // One options object for every pop: the first pop's resolved defaults hold for the rest.
    auto options = std::make_shared<PopOptions>();
    options->fastPop = fastPop;
    // Taken once, so the loop makes at most one pop for each state that was there at the start.
    // The second test is needed because one pop may take more entries off, such as states whose
    // objects are gone.
    const std::size_t count = _states.size();
    for (std::size_t i = 0; i < count && !_states.empty(); ++i) {
        GameStateBase* top = _states.back().Get();
        GameStateBase* popped = nullptr;
        // A fast pop also ends an exit that is already running; a normal one leaves it to finish.
        if (top == nullptr || top->_transitionState != GameStateBase::TransitionState::OutAnimation || fastPop) {
            popped = InternalPopTopState(nullptr, options, nullptr);
        } else {
            popped = top;  // already exiting: a pop never starts a second exit
        }
        // The same state still on top and exiting means that its animation has to finish before it
        // leaves. Otherwise the loop simply goes on with the next state.
        const bool leftExiting = popped != nullptr && !_states.empty() && _states.back().Get() == popped &&
                                 popped->_transitionState == GameStateBase::TransitionState::OutAnimation;
        if (!leftExiting) continue;
        // The top exits on the stack: set it aside, drop the rest at once, put
        // it back alone; its one exit then empties the stack.
        Engine::Ref<GameStateBase> exiting = _states.back();
        // With A, B and C stacked and C exiting, C is lifted out, B and A are popped fast, and C
        // goes back as the only entry. The lift is needed because pops work on the last element.
        _states.pop_back();
        while (!_states.empty()) {
            const std::size_t before = _states.size();
            auto fast = std::make_shared<PopOptions>();
            // A new object for each pop, because FillPopOptions writes the resolved values into it
            // and each state should get its own.
            fast->fastPop = true;
            InternalPopTopState(nullptr, fast, nullptr);
            if (_states.size() >= before) _states.pop_back();  // never spin on a state that would not leave
        }
        _states.push_back(exiting);
        break;
    }
}

// --- history ---------------------------------------------------------------------------

bool GameStateManager::MoveBackInHistory(GameStateInfo<GameStateBase>::OnGameStateInfoCallback onInitialized) {
    GameStateManager* manager = Instance();
    if (manager == nullptr || manager->_statesHistory.empty()) return false;
    StateHistoryRecord record = manager->_statesHistory.back();
    // Used up before it is shown, so a record that cannot be shown does not block the older ones.
    manager->_statesHistory.pop_back();
    if (record.stateInputData == nullptr) {
        Engine::Log::Warning(Engine::Format(
            "[GameStateManager] The history record of '{0}' holds no input data, so it cannot be shown again; it is dropped",
            TypeName(record.stateType)));
        return false;
    }
    // Keeps the state being left out of the history. Going from A to B and back would otherwise
    // record B on the way out, and the next step back would return to B.
    manager->_nextStatePopShouldNotBeRecorded = true;
    // Wrapped so that Show gets a callback it can call even when the caller gave none.
    auto passOn = [onInitialized = std::move(onInitialized)](const GameStateInfo<GameStateBase>& info) {
        if (onInitialized) onInitialized(info);
    };
    return record.stateInputData->Show(passOn, nullptr, record.returnData);
}

void GameStateManager::CreateHistoryRecord(const Engine::TypeInfo* stateType, InputDataPtr inputData,
                                           ReturnDataPtr returnData) {
    // Works once: the next pop that asks for a record uses the flag up, whichever state it
    // removes.
    if (_nextStatePopShouldNotBeRecorded) {
        _nextStatePopShouldNotBeRecorded = false;
        return;
    }
    StateHistoryRecord record;
    record.commandType = CommandType::Push;
    record.stateType = stateType;
    record.stateInputData = std::move(inputData);
    record.returnData = std::move(returnData);
    _statesHistory.push_back(std::move(record));
}

// --- queries ----------------------------------------------------------------------------

GameStateManager* GameStateManager::Instance() { return _instance.Get(); }

// Null without a manager, with an empty stack, or when the top's object has been destroyed but not
// dropped yet.
GameStateBase* GameStateManager::Active() {
    GameStateManager* manager = Instance();
    if (manager == nullptr || manager->_states.empty()) return nullptr;
    return manager->_states.back().Get();
}

const Engine::TypeInfo* GameStateManager::ActiveStateType() {
    GameStateBase* active = Active();
    return active != nullptr ? active->StateType() : nullptr;
}

GameStateBase* GameStateManager::FindTopmostOfExactType(const Engine::TypeInfo& type) {
    GameStateManager* manager = Instance();
    if (manager == nullptr) return nullptr;
    for (auto it = manager->_states.rbegin(); it != manager->_states.rend(); ++it) {
        GameStateBase* state = it->Get();
        // Compares the exact class, so a state derived from the type is passed over.
        if (state != nullptr && state->GetType() == type) return state;
    }
    return nullptr;
}

// Answers with the oldest matching push. The handle shares its record with the queued command, so
// a callback added to the result fires for that push. Early requests are not searched.
GameStateInfo<GameStateBase> GameStateManager::FindQueuedPushHandle(const Engine::TypeInfo& type) {
    GameStateManager* manager = Instance();
    if (manager == nullptr) return nullptr;
    for (const StateCommand& command : manager->_commandsQueue) {
        if (command.commandType == CommandType::Push && command.stateDefinition != nullptr &&
            command.stateDefinition->StateType() == &type) {
            return command.gameStateInfo;
        }
    }
    return nullptr;
}

// Early requests come first, since they are older than anything on the manager. Null can mean that
// nothing waits or that the next command is a pop, which has no definition.
const Engine::TypeInfo* GameStateManager::NextQueuedStateType() {
    const auto& early = BeforeAwakeStatesQueue();
    if (!early.empty()) return early.front().commandType == CommandType::Push ? early.front().stateType : nullptr;
    GameStateManager* manager = Instance();
    if (manager == nullptr || manager->_commandsQueue.empty()) return nullptr;
    const StateCommand& first = manager->_commandsQueue.front();
    return first.stateDefinition != nullptr ? first.stateDefinition->StateType() : nullptr;
}

const Engine::TypeInfo* GameStateManager::PreviousState() {
    GameStateManager* manager = Instance();
    if (manager == nullptr || !manager->_prevStateInfo) return nullptr;
    GameStateBase* state = manager->_prevStateInfo.State();
    // The instance may be gone by now, as auto-created states are destroyed on removal; the handle
    // still knows the class it was made for.
    return state != nullptr ? state->StateType() : manager->_prevStateInfo.StateType();
}

GameStateInfo<GameStateBase> GameStateManager::PreviousStateInfo() {
    GameStateManager* manager = Instance();
    return manager != nullptr ? manager->_prevStateInfo : GameStateInfo<GameStateBase>(nullptr);
}

int GameStateManager::StackSize() {
    GameStateManager* manager = Instance();
    return manager != nullptr ? static_cast<int>(manager->_states.size()) : 0;
}

const StateDefinition* GameStateManager::CurrentStateDefinition() {
    GameStateManager* manager = Instance();
    return manager != nullptr ? manager->_currentStateDefinition : nullptr;
}

// A copy, so changing it does not alter the queue, but options and handles are still shared with
// the waiting commands.
std::vector<GameStateManager::StateCommand> GameStateManager::WaitingQueue() {
    GameStateManager* manager = Instance();
    if (manager == nullptr) return {};
    return std::vector<StateCommand>(manager->_commandsQueue.begin(), manager->_commandsQueue.end());
}

const StateDefinition* GameStateManager::FindDefinition(const Engine::TypeInfo* stateType) const {
    const auto found = _statesMap.find(stateType);
    return found != _statesMap.end() ? found->second : nullptr;
}

// --- the frame --------------------------------------------------------------------------

void GameStateManager::Update() {
    Guarded([this] {
        // Runs first, so the forwarding below starts from entries whose objects exist.
        DropMissingStates();
        ForwardUpdate();
    });
}

void GameStateManager::ForwardUpdate() {
    // A snapshot: hooks only queue, but a hook may destroy objects.
    _snapshot.clear();
    // Stacked states fill the first part and detached ones follow. With two stacked and one
    // detached, index 0 is covered, 1 is the top and 2 is detached.
    _snapshot.insert(_snapshot.end(), _states.begin(), _states.end());
    const std::size_t stacked = _snapshot.size();
    _snapshot.insert(_snapshot.end(), _detachedExitAnimatedStates.begin(), _detachedExitAnimatedStates.end());
    if (stacked > 0) {
        GameStateBase* top = _snapshot[stacked - 1].Get();
        if (top != nullptr && top->Initialized()) {
            // Comes before the first input and update hooks, so OnStarted can prepare what they
            // use.
            top->InternalOnStarted();
            top->InternalStateUpdateInput();
            // Asked again in case the input hook ended the state.
            if (top->Initialized()) top->InternalStateUpdate();
        }
    }
    // Written as i + 1 because the count is unsigned: stacked - 1 would wrap to a huge number on
    // an empty stack.
    for (std::size_t i = 0; i + 1 < stacked; ++i) {
        GameStateBase* below = _snapshot[i].Get();
        if (below != nullptr && below->Initialized()) below->InternalStateForcedUpdate();
    }
    for (std::size_t i = stacked; i < _snapshot.size(); ++i) {
        GameStateBase* detached = _snapshot[i].Get();
        if (detached != nullptr && detached->Initialized()) detached->InternalStateForcedUpdate();
    }
}

void GameStateManager::FixedUpdate() {
    Guarded([this] {
        DropMissingStates();
        if (_states.empty()) return;
        GameStateBase* top = _states.back().Get();
        if (top == nullptr || !top->Initialized()) return;
        // A fixed step can come before the state's first Update, so it has to start the state as
        // well; OnStarted still runs once per push.
        top->InternalOnStarted();
        top->InternalStateFixedUpdate();
    });
}

void GameStateManager::LateUpdate() {
    Guarded([this] {
        _finishAllAnimationsInNextFrame = false;
        DropMissingStates();
        if (!_states.empty()) {
            GameStateBase* top = _states.back().Get();
            if (top != nullptr && top->Initialized()) top->InternalStateLateUpdate();
        }
        // Commands stay queued in order until a later frame finds the manager free.
        if (Busy()) return;
        if (!_commandsQueue.empty()) {
            // Taken out before processing, because hooks may append commands meanwhile. One per
            // frame also means that three pushes asked for together need at least three frames.
            StateCommand command = std::move(_commandsQueue.front());
            _commandsQueue.pop_front();
            ProcessQueuedCommand(std::move(command));
        }
        UnloadUnusedScenes();
    });
}

void GameStateManager::DropMissingStates() {
    // The index moves only past entries that stay; erasing shifts the next one into the same
    // place.
    for (std::size_t i = 0; i < _states.size();) {
        GameStateBase* state = _states[i].Get();
        if (state != nullptr && state->GetSceneObject() != nullptr) {
            ++i;
            continue;
        }
        // Must be read before the erase, which changes the size.
        const bool wasTop = i + 1 == _states.size();
        // The state can no longer be asked for its definition, so the record made for the stack
        // entry supplies it.
        const auto found = _stackedDefinitions.find(_states[i]);
        const StateDefinition* definition = found != _stackedDefinitions.end() ? found->second : nullptr;
        if (found != _stackedDefinitions.end()) _stackedDefinitions.erase(found);
        const Engine::TypeInfo* type = definition != nullptr ? definition->StateType() : nullptr;
        Engine::Log::Error(Engine::Format(
            "[GameStateManager] The object of state '{0}' is gone (its scene was unloaded or it was destroyed); the state is dropped from the stack",
            TypeName(type)));
        _states.erase(_states.begin() + static_cast<std::ptrdiff_t>(i));
        // Its scene was usually unloaded by a replacing load, which dropped the count already.
        if (definition != nullptr) DecreaseSceneRefCount(definition->GetScenePathWhereStateShouldPlaced(), true);
        // Losing a covered state changes nothing for the top. Only when the top itself vanished
        // does the state below come forward and need its resume.
        if (wasTop && !_states.empty()) {
            GameStateBase* newTop = _states.back().Get();
            if (newTop != nullptr && newTop->GetSceneObject() != nullptr && newTop->Paused()) {
                ResumeTop(*newTop, nullptr, type);
            }
        }
    }
    _detachedExitAnimatedStates.erase(
        std::remove_if(_detachedExitAnimatedStates.begin(), _detachedExitAnimatedStates.end(),
                       [](const Engine::Ref<GameStateBase>& ref) { return ref.Get() == nullptr; }),
        _detachedExitAnimatedStates.end());
}

// --- commands and the stack --------------------------------------------------------------

void GameStateManager::ProcessQueuedCommand(StateCommand command) {
    if (command.commandType == CommandType::Pop) {
        // Listeners are told before the change, so they still see the old stack, and they hear of
        // a pop that finds nothing to remove.
        onStateChanged.Invoke();
        InternalPopTopState(&command, command.popOptions, command.returnData);
        return;
    }
    const StateDefinition* definition = command.stateDefinition;
    if (definition == nullptr) return;
    if (command.pushOptions == nullptr) command.pushOptions = std::make_shared<PushOptions>();
    PushOptions& options = *command.pushOptions;
    // Detaching is decided by the state now current, since that is the one to leave. The values
    // resolved here are written into the caller's options object, so an object reused for another
    // push arrives with them already set.
    if (!options.currentDetach) options.currentDetach = _currentStateDefinition != nullptr && _currentStateDefinition->detachOnExit;
    if (!options.fastPop) options.fastPop = false;
    if (!options.pushMethod) options.pushMethod = definition->pushMethod;
    if (!options.disableInputWhileEnterAnimation) {
        options.disableInputWhileEnterAnimation = definition->disableInputWhileEnterAnimation;
    }
    const std::string scenePath = definition->GetScenePathWhereStateShouldPlaced();
    // An empty path means that the state asks for no scene of its own, so there is nothing to
    // load.
    Engine::Scene* loaded = scenePath.empty() ? nullptr : Engine::SceneManager::GetSceneByPath(scenePath);
    const bool loadScene = !scenePath.empty() && (loaded == nullptr || !loaded->IsLoaded());
    const bool loadTemplate = definition->contentType == StateContentType::ResourcesTemplate &&
                              definition->stateResourceTemplateRef.runtimeTemplateReference.Get() == nullptr;
    onStateChanged.Invoke();
    if (loadScene || loadTemplate) {
        // The command is moved into the routine, so nothing after this may use it; the old states
        // stay as they are when this call returns to the frame.
        StartRoutine(LoadStateAsyncData(std::move(command), scenePath, loadScene, loadTemplate));
        return;
    }
    // Nothing has to be loaded, so progress handlers get a single full report and need no special
    // case.
    CallAsyncOperationProgress(command, {1.0f});
    // The old states leave or pause before the new one is created.
    ProcessTopStatesBeforePushNew(command);
    CreateAndPushState(command, definition, command.gameState.Get());
}

GameStateBase* GameStateManager::ReplacingPop(StateCommand& command) {
    auto options = std::make_shared<PopOptions>();
    options->fastPop = command.pushOptions->fastPop.value_or(false);
    options->detach = command.pushOptions->currentDetach.value_or(false);
    const bool hadStates = !_states.empty();
    GameStateBase* popped = InternalPopTopState(&command, options, nullptr);
    // A null result from a stack that had states can mean an auto-created object that was
    // destroyed; FinalizeStateCleanup has already noted that state, so the record is left alone.
    // It is cleared only when there was nothing to replace.
    if (popped != nullptr) _prevStateInfo = popped->GetStateInfo();
    else if (!hadStates) _prevStateInfo = nullptr;
    return popped;
}

void GameStateManager::ProcessTopStatesBeforePushNew(StateCommand& command) {
    const StateDefinition& definition = *command.stateDefinition;
    // Raised before the old state gives up its own count. For two states in one scene the count
    // goes 1, 2, 1 and never touches 0, so the scene does not look unused in between.
    IncreaseSceneRefCount(definition.GetScenePathWhereStateShouldPlaced());
    // Reset so that the test below speaks of this push's pop and not of an earlier one.
    _lastPopedStateOutAnimated = false;
    switch (command.pushOptions->pushMethod.value_or(definition.pushMethod)) {
        case StatePushMethod::ReplaceAll: {
            GameStateBase* popped = ReplacingPop(command);
            // True when the old top is still on the stack, playing an exit that is not detached.
            // It is then lifted out while the states under it are dropped, and put back alone. If
            // it was detached or left at once, there is nothing to keep.
            const bool setAside = _lastPopedStateOutAnimated && !command.pushOptions->currentDetach.value_or(false) &&
                                  popped != nullptr && !_states.empty() && _states.back().Get() == popped;
            Engine::Ref<GameStateBase> exiting;
            if (setAside) {
                exiting = _states.back();
                _states.pop_back();
            }
            while (!_states.empty()) {
                const std::size_t before = _states.size();
                auto fast = std::make_shared<PopOptions>();
                fast->fastPop = true;
                InternalPopTopState(nullptr, fast, nullptr);
                if (_states.size() >= before) _states.pop_back();
            }
            if (setAside) _states.push_back(exiting);
            break;
        }
        case StatePushMethod::ReplaceLast:
            ReplacingPop(command);
            break;
        case StatePushMethod::AddOnTop: {
            if (_states.empty()) break;
            GameStateBase* top = _states.back().Get();
            if (top == nullptr) break;
            // One scene object cannot lie on the stack twice, so pushing such a state over itself
            // replaces it. In the other cases the old top stays and is paused.
            if (top->StateType() != definition.StateType() || definition.contentType != StateContentType::SceneObject) {
                _prevStateInfo = top->GetStateInfo();
                top->InternalOnPause();
            } else {
                ReplacingPop(command);
            }
            break;
        }
    }
}

// Fills only what the caller left open, first from the definition and then from fixed fallbacks.
// Without a definition that gives no detach, no fast pop, input disabled and raycasts not blocked.
// Afterwards all four options hold a value, which InternalPopTopState relies on when it
// dereferences fastPop.
void GameStateManager::FillPopOptions(PopOptions& options, const GameStateBase& state) const {
    const StateDefinition* definition = state.GetStateDefinition();
    if (!options.detach) options.detach = definition != nullptr && definition->detachOnExit;
    if (!options.fastPop) options.fastPop = false;
    if (definition == nullptr) {
        if (!options.disableInputWhileExitAnimation) options.disableInputWhileExitAnimation = true;
        if (!options.blockRaycastsWhileExitAnimation) options.blockRaycastsWhileExitAnimation = false;
        return;
    }
    if (!options.disableInputWhileExitAnimation) {
        // The setting lives in two places, and the animation system in use decides which one
        // counts.
        options.disableInputWhileExitAnimation =
            NewAnimations() ? definition->animationsData.GetDisableInputWhileExitAnimation(Templates())
                            : definition->disableInputWhileExitAnimation;
    }
    if (!options.blockRaycastsWhileExitAnimation) {
        options.blockRaycastsWhileExitAnimation =
            NewAnimations() ? definition->animationsData.GetBlockRaycastsWhileExitAnimation(Templates())
                            : definition->blockRaycastsWhileExitAnimation;
    }
}

// Returns the popped state, which may still be on the stack playing its exit. Null means that
// nothing was popped or that the state's auto-created object was destroyed, so callers cannot read
// null as a failure.
GameStateBase* GameStateManager::InternalPopTopState(StateCommand* command, const PopOptionsPtr& options,
                                                     const ReturnDataPtr& returnData) {
    if (_states.empty()) return nullptr;
    GameStateBase* top = _states.back().Get();
    // The top's object went away since the last check; missing entries are dropped and the next
    // state takes its place.
    if (top == nullptr) {
        DropMissingStates();
        if (_states.empty()) return nullptr;
        top = _states.back().Get();
        if (top == nullptr) return nullptr;
    }
    // The record is for the top, whichever state this pops.
    CreateHistoryRecord(top->StateType(), top->InputData(), top->GetReturnData());
    GameStateBase* target = top;
    bool isTop = true;
    if (command != nullptr && command->popExactState) {
        GameStateBase* exact = command->popExactStateInstance.Get();
        // The instance was destroyed while the command waited, and popping the top in its place
        // would remove the wrong state.
        if (exact == nullptr) return nullptr;
        if (exact != top) {
            if (!IsOnStack(exact)) return nullptr;
            target = exact;
            // A covered state leaves at once, without exit animations.
            isTop = false;
        }
    }
    // The enter run is completed first, so that enter and exit do not overlap on one state.
    if (target->_transitionState == GameStateBase::TransitionState::InAnimation) CompleteStateEnterAnimations(*target);
    // This is the caller's own object when one was given, so the resolved values stay visible
    // there.
    PopOptionsPtr resolved = options != nullptr ? options : std::make_shared<PopOptions>();
    FillPopOptions(*resolved, *target);
    if (!*resolved->fastPop && isTop) {
        // Already exiting: one exit run per pop, never a second.
        if (target->_transitionState == GameStateBase::TransitionState::OutAnimation) return target;
        // True means that an exit is now running and the clean-up comes when it ends; false falls
        // through to the immediate clean-up.
        if (StartStateExit(*target, resolved, returnData)) return target;
    }
    // The immediate way raises the exit hook too, so a state sees it before its clean-up even when
    // nothing is animated.
    target->InternalOnExitAnimationsStarted();
    return FinalizeStateCleanup(target->GetStateDefinition(), target, target->StateType(), returnData);
}

GameStateBase* GameStateManager::FinalizeStateCleanup(const StateDefinition* stateDefinition, GameStateBase* stateToPop,
                                                      const Engine::TypeInfo* currentStateType, ReturnDataPtr returnData) {
    // Clean-up runs game code that may destroy the object, so the result is read back through this
    // reference and not through the raw pointer.
    Engine::Ref<GameStateBase> keep = stateToPop;
    // Has to be known before the removal; it decides about both the previous-state record and the
    // resume.
    const bool wasTop = !_states.empty() && _states.back().Get() == stateToPop;
    // Done before the clean-up hooks, so they already see the stack without this state.
    RemoveFromStack(stateToPop);
    stateToPop->_paused = false;
    if (wasTop) _prevStateInfo = stateToPop->GetStateInfo();
    // A non-detached exit cut short here gives its busy count back now.
    if (stateToPop->_exitCountToken != nullptr && *stateToPop->_exitCountToken) {
        *stateToPop->_exitCountToken = false;
        --_numOutAnimations;
    }
    stateToPop->InternalCleanup();
    if (stateDefinition != nullptr) DecreaseSceneRefCount(stateDefinition->GetScenePathWhereStateShouldPlaced());
    GameStateBase* result = keep.Get();
    // The manager made this object for the push, so it destroys it here, and callers get null
    // instead of a dying state.
    if (result != nullptr && result->AutoCreated()) {
        Engine::Destroy(result->GetSceneObject());
        result = nullptr;
    }
    // Comes last, when the old state is fully cleaned up. During a PopAll this also resumes each
    // paused state just before its own pop.
    if (wasTop && !_states.empty()) {
        GameStateBase* newTop = _states.back().Get();
        if (newTop != nullptr && newTop->Paused()) ResumeTop(*newTop, std::move(returnData), currentStateType);
    }
    return result;
}

void GameStateManager::ResumeTop(GameStateBase& newTop, ReturnDataPtr returnData, const Engine::TypeInfo* fromType) {
    newTop._paused = false;
    // Gives the resume hook an object even when the popped state returned nothing, so the class it
    // came from can be passed along.
    if (returnData == nullptr) returnData = std::make_shared<EmptyReturnData>();
    returnData->SetReturnFromStateType(fromType);
    // Set before the hook, so code called from it sees the resumed state's definition as the
    // current one.
    _currentStateDefinition = newTop.GetStateDefinition();
    newTop.InternalOnResume(std::move(returnData));
}

bool GameStateManager::IsOnStack(const GameStateBase* state) const {
    return std::any_of(_states.begin(), _states.end(),
                       [state](const Engine::Ref<GameStateBase>& ref) { return ref.Get() == state; });
}

void GameStateManager::RemoveFromStack(const GameStateBase* state) {
    for (auto it = _states.rbegin(); it != _states.rend(); ++it) {
        if (it->Get() == state) {
            // Must come before the erase, because the key is read from the stack entry itself.
            _stackedDefinitions.erase(*it);
            // A reverse iterator's base lies one element further on. With A, B and C stacked and
            // the iterator at B, base() is C and next(it).base() is B, the one to erase.
            _states.erase(std::next(it).base());
            return;
        }
    }
}

bool GameStateManager::RemoveFromDetached(const GameStateBase* state) {
    for (auto it = _detachedExitAnimatedStates.begin(); it != _detachedExitAnimatedStates.end(); ++it) {
        if (it->Get() == state) {
            _detachedExitAnimatedStates.erase(it);
            // Leaves right after the erase, since the iterator is no longer valid; the result
            // tells whether the state was still listed.
            return true;
        }
    }
    return false;
}

}  // namespace Framework::States
