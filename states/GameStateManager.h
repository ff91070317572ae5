#pragma once
// The one owner of the stack of game states. Game code asks for pushes and
// pops; each request becomes a command in a queue, and the manager carries
// out at most one command per frame, in its late step, and only while no
// non-detached exit animation, scene load or template load runs (Busy).
// Requests made before the manager exists wait in a start-up queue and are
// replayed, with their original handles, when it wakes.
//
//   frame:  Update      top: OnStarted once, StateUpdateInput, StateUpdate;
//                       StateForcedUpdate for the states below (bottom-up)
//                       and for detached exits
//           routines    load, enter and exit runs step once
//           LateUpdate  top: StateLateUpdate; unless Busy, one command;
//                       then the deferred scene unload
//
// PopAll and ClearAll act at once, except when asked for from inside one of
// the manager's own operations (a command, a hook or callback it forwards, a
// step of its routines, PopAll itself): then they run when that operation
// returns, in the same frame, so a state is never popped from under its own
// init and ClearAll from OnEnterAnimationsFinished cannot recurse.
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "states/GameStateBase.h"
#include "states/GameStateInfo.h"
#include "states/GameStateRecords.h"

namespace Framework::States {

using LoadingProgressCallback = std::function<void(float)>;

class GameStateManager : public Engine::Behaviour {
    SA_COMPONENT(GameStateManager, "Framework.States.GameStateManager", Engine::Behaviour)

public:
    // After the states (default 0), so a frame's requests land in its own late step.
    static constexpr int ExecutionOrder = 1000;

    struct StateCommandBase {
        CommandType commandType = CommandType::Push;
        const StateDefinition* stateDefinition = nullptr;
        GameStateInfo<GameStateBase> gameStateInfo{nullptr};
        PushOptionsPtr pushOptions;
        ReturnDataPtr returnData;
        PopOptionsPtr popOptions;
        bool popExactState = false;
        Engine::Ref<GameStateBase> popExactStateInstance;
    };
    struct StateCommand : StateCommandBase {
        Engine::Ref<GameStateBase> gameState;
        Engine::Ref<GameStateBase> popCalledFromState;

        static StateCommand CreatePushCommand(const StateDefinition* stateDefinition, PushOptionsPtr pushOptions,
                                              GameStateBase* gameState, GameStateInfo<GameStateBase> gameStateInfo,
                                              ReturnDataPtr returnData);
        static StateCommand CreatePopCommand(GameStateBase* popCalledFromState, ReturnDataPtr returnData,
                                             PopOptionsPtr popOptions, GameStateBase* popExactStateInstance,
                                             bool popExactState);
    };
    struct PreAwakeStateCommand : StateCommandBase {
        const Engine::TypeInfo* stateType = nullptr;
    };

    GameStateManager() = default;
    GameStateManager(const GameStateManager& other) : Engine::Behaviour(other), _statesListAsset(other._statesListAsset) {}
    ~GameStateManager() override;

    // The list to use; otherwise "GameStatesList" is loaded from the resources
    // when the manager wakes. Set it before the manager's object is activated.
    void SetStatesListAsset(GameStatesListSO* list) { _statesListAsset = list; }
    GameStatesListSO* StatesListAsset() const { return _statesListAsset.Get(); }

    // --- pushing (true when a command was queued) ---
    template <typename T>
    static bool PushState(typename GameStateInfo<T>::OnGameStateInfoCallback onInitialized = nullptr,
                          LoadingProgressCallback loadingProgress = nullptr, ReturnDataPtr returnData = nullptr) {
        return PushState<T>(nullptr, std::move(onInitialized), std::move(loadingProgress), std::move(returnData));
    }
    template <typename T>
    static bool PushState(PushOptionsPtr options, typename GameStateInfo<T>::OnGameStateInfoCallback onInitialized = nullptr,
                          LoadingProgressCallback loadingProgress = nullptr, ReturnDataPtr returnData = nullptr) {
        GameStateInfo<GameStateBase>::OnGameStateInfoCallback untyped;
        if (onInitialized) {
            untyped = [cb = std::move(onInitialized)](const GameStateInfo<GameStateBase>& info) {
                cb(GameStateInfo<T>(info));
            };
        }
        return PushState(&T::StaticType(), std::move(options), std::move(untyped), std::move(loadingProgress),
                         std::move(returnData));
    }
    static bool PushState(const Engine::TypeInfo* stateType,
                          GameStateInfo<GameStateBase>::OnGameStateInfoCallback onInitialized = nullptr,
                          LoadingProgressCallback loadingProgress = nullptr, ReturnDataPtr returnData = nullptr);
    static bool PushState(const Engine::TypeInfo* stateType, PushOptionsPtr options,
                          GameStateInfo<GameStateBase>::OnGameStateInfoCallback onInitialized = nullptr,
                          LoadingProgressCallback loadingProgress = nullptr, ReturnDataPtr returnData = nullptr);

    // --- popping ---
    static void PopState(PopOptionsPtr options = nullptr, ReturnDataPtr returnData = nullptr);
    static void PopExactState(GameStateBase* stateInstance, PopOptionsPtr options = nullptr,
                              ReturnDataPtr returnData = nullptr);
    // Pops the topmost state whose class is exactly T.
    template <typename T>
    static void PopStateIfOfType(PopOptionsPtr options = nullptr, ReturnDataPtr returnData = nullptr) {
        if (GameStateBase* state = FindTopmostOfExactType(T::StaticType())) {
            PopExactState(state, options != nullptr ? options : std::make_shared<PopOptions>(), std::move(returnData));
        }
    }
    // Throws "Instance is null" without a manager.
    static void PopAll(bool fastPop);
    static void ClearWaitingStates();
    static void ClearAll();

    // --- history ---
    static bool MoveBackInHistory(GameStateInfo<GameStateBase>::OnGameStateInfoCallback onInitialized = nullptr);
    std::vector<StateHistoryRecord>& StatesHistory() { return _statesHistory; }

    // --- queries ---
    static GameStateManager* Instance();
    static GameStateBase* Active();
    static const Engine::TypeInfo* ActiveStateType();
    template <typename T>
    static T* GetActiveAs() {
        return dynamic_cast<T*>(Active());
    }
    // The topmost stacked state whose class is exactly T (a subclass is not T).
    template <typename T>
    static T* GetFirstStateInstanceOfType() {
        return static_cast<T*>(FindTopmostOfExactType(T::StaticType()));
    }
    template <typename T>
    static GameStateInfo<T> GetFirstQueuedPushCommand() {
        return GameStateInfo<T>(FindQueuedPushHandle(T::StaticType()));
    }
    static const Engine::TypeInfo* NextQueuedStateType();
    static const Engine::TypeInfo* PreviousState();
    static GameStateInfo<GameStateBase> PreviousStateInfo();
    static int StackSize();
    const std::vector<Engine::Ref<GameStateBase>>& Stack() const { return _states; }
    static const StateDefinition* CurrentStateDefinition();
    const std::vector<Engine::Ref<GameStateBase>>& DetachedWithExitAnimationStates() const {
        return _detachedExitAnimatedStates;
    }
    static std::vector<StateCommand> WaitingQueue();
    bool Busy() const { return _numOutAnimations != 0 || _sceneLoading || _resourceTemplateLoading; }
    int NumOutAnimations() const { return _numOutAnimations; }
    // The scene counts, for tests and diagnostics.
    const std::map<std::string, int>& SceneRefCounts() const { return _loadedScenesRefsCount; }
    const StateDefinition* FindDefinition(const Engine::TypeInfo* stateType) const;

    static void ReInitStatic();
    static std::string GetStateNotRegisteredExceptionMsg(const Engine::TypeInfo* stateType);

    Engine::Event<> onStateChanged;

    // Seconds an exit may run before a warning names the state.
    static constexpr float kSlowExitWarningSeconds = 10.0f;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Finds or makes the state's object (content type of the definition).
    virtual GameStateBase* CreateState(const StateDefinition& stateDefinition,
                                       const GameStateInfo<GameStateBase>& gameStateInfo,
                                       const PushOptionsPtr& options) = 0;

private:
    struct ExitRun;
    struct Deferred {
        bool clearAll = false;
        bool fastPop = false;
    };
    friend class GameStateBase;

    // Operations: the deferral of PopAll/ClearAll counts these.
    template <typename F>
    void Guarded(F&& work) {
        ++_operationDepth;
        try {
            work();
        } catch (...) {
            --_operationDepth;
            throw;
        }
        --_operationDepth;
        if (_operationDepth == 0) RunDeferred();
    }
    void RunDeferred();
    void PopAllNow(bool fastPop);
    void ClearAllNow();

    void Initialize();
    void ReplayStartupQueue();
    bool InternalPushState(const Engine::TypeInfo* stateType, const PushOptionsPtr& options,
                           const ReturnDataPtr& returnData, const GameStateInfo<GameStateBase>& gameStateInfo);
    bool CanPushState(const Engine::TypeInfo* stateType, const StateDefinition*& stateDefinition);
    void ProcessQueuedCommand(StateCommand command);
    void ProcessTopStatesBeforePushNew(StateCommand& command);
    GameStateBase* ReplacingPop(StateCommand& command);
    GameStateBase* InternalPopTopState(StateCommand* command, const PopOptionsPtr& options,
                                       const ReturnDataPtr& returnData);
    GameStateBase* FinalizeStateCleanup(const StateDefinition* stateDefinition, GameStateBase* stateToPop,
                                        const Engine::TypeInfo* currentStateType, ReturnDataPtr returnData);
    void ResumeTop(GameStateBase& newTop, ReturnDataPtr returnData, const Engine::TypeInfo* fromType);
    void CreateHistoryRecord(const Engine::TypeInfo* stateType, InputDataPtr inputData, ReturnDataPtr returnData);
    void FillPopOptions(PopOptions& options, const GameStateBase& state) const;
    void DropMissingStates();
    void ForwardUpdate();
    bool IsOnStack(const GameStateBase* state) const;
    void RemoveFromStack(const GameStateBase* state);
    bool RemoveFromDetached(const GameStateBase* state);

    // Content, scenes and transitions.
    void CreateAndPushState(StateCommand& command, const StateDefinition* stateDefinition, GameStateBase* gameState);
    void IncreaseSceneRefCount(const std::string& scenePath);
    // A scene whose count a replacing load already dropped is reported unless quiet.
    void DecreaseSceneRefCount(const std::string& scenePath, bool quietWhenUncounted = false);
    void ClearAllScenesRefCountersExcept(const std::string& exceptScenePath);
    void UnloadUnusedScenes();
    Engine::Routine LoadStateAsyncData(StateCommand command, std::string scenePath, bool loadScene, bool loadTemplate);
    void CallAsyncOperationProgress(const StateCommand& command, const std::vector<float>& progresses);
    void RunStateEnterAnimations(const StateDefinition& stateDef, GameStateBase& gameState, PushOptions& options);
    void RunEnterAnimations(const Animations::StateAnimationList& animations, GameStateBase& gameState);
    Engine::Routine ProcessStateEnter(const StateDefinition* stateDef, Engine::Ref<GameStateBase> gameState,
                                      bool fastPush);
    void CompleteStateEnterAnimations(GameStateBase& gameState);
    bool StartStateExit(GameStateBase& state, const PopOptionsPtr& options, const ReturnDataPtr& returnData);
    Engine::Routine ProcessStateExit(Engine::Ref<GameStateBase> gameState);
    void FinishDetachedExit(GameStateBase& state);
    bool EnterInputFlag(const StateDefinition& def) const;
    const Animations::StateAnimationsTemplates& Templates() const;
    bool NewAnimations() const;

    static GameStateBase* FindTopmostOfExactType(const Engine::TypeInfo& type);
    static GameStateInfo<GameStateBase> FindQueuedPushHandle(const Engine::TypeInfo& type);

    Engine::Ref<GameStatesListSO> _statesListAsset;
    std::vector<const StateDefinition*> _availableStates;
    std::map<const Engine::TypeInfo*, const StateDefinition*> _statesMap;
    std::map<std::string, int> _loadedScenesRefsCount;
    std::set<std::string> _scenesToClearBuffer;
    bool _unloadScenesDirty = false;
    std::vector<Engine::Ref<GameStateBase>> _detachedExitAnimatedStates;
    int _numOutAnimations = 0;
    bool _sceneLoading = false;
    bool _resourceTemplateLoading = false;
    bool _finishAllAnimationsInNextFrame = false;
    bool _lastPopedStateOutAnimated = false;
    std::vector<Engine::Ref<GameStateBase>> _states;
    // The definition of each stacked state, so a state whose object is gone
    // can still give back its scene count.
    std::unordered_map<Engine::Ref<GameStateBase>, const StateDefinition*> _stackedDefinitions;
    const StateDefinition* _currentStateDefinition = nullptr;
    std::list<StateCommand> _commandsQueue;
    GameStateInfo<GameStateBase> _prevStateInfo{nullptr};
    std::vector<StateHistoryRecord> _statesHistory;
    bool _nextStatePopShouldNotBeRecorded = false;
    bool _initialized = false;

    int _operationDepth = 0;
    std::vector<Deferred> _deferred;
    // Reused each frame by the forwarding walk.
    std::vector<Engine::Ref<GameStateBase>> _snapshot;

    static Engine::Ref<GameStateManager> _instance;
    static std::deque<PreAwakeStateCommand>& BeforeAwakeStatesQueue();
};

// The manager of the game: states come from scene objects, templates or
// resources templates.
class GameStateManagerEngine : public GameStateManager {
    SA_COMPONENT(GameStateManagerEngine, "Framework.States.GameStateManagerEngine", GameStateManager)

public:
    GameStateManagerEngine() = default;
    GameStateManagerEngine(const GameStateManagerEngine& other) : GameStateManager(other) {}

protected:
    GameStateBase* CreateState(const StateDefinition& stateDefinition, const GameStateInfo<GameStateBase>& gameStateInfo,
                               const PushOptionsPtr& options) override;
};

}  // namespace Framework::States
