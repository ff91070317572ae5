// The manager's content, scene and transition side: where a state's object
// comes from, scene reference counts and the deferred unload, the load
// routine, and the enter and exit runs.
#include <algorithm>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/utils/SceneHelper.h"
#include "states/GameStateManager.h"

namespace Framework::States {

using Animations::StateAnimationState;

namespace {
// Accepts null, so the error messages below can name a type without checking it first.
std::string TypeName(const Engine::TypeInfo* type) { return type != nullptr ? type->FullName() : std::string("null"); }
// A held-back scene load stops here until its activation is allowed.
constexpr float kHeldBackProgress = 0.9f;
}  // namespace

// --- creating a state ---------------------------------------------------------------

GameStateBase* GameStateManagerEngine::CreateState(const StateDefinition& stateDefinition,
                                                   const GameStateInfo<GameStateBase>& gameStateInfo,
                                                   const PushOptionsPtr& /*options*/) {
    // The type may be null, so each use below checks it. The state comes either from an object
    // already in a scene or from a copy of a template, and both ways end by tying it to its handle
    // and definition.
    const Engine::TypeInfo* type = stateDefinition.StateType();
    GameStateBase* state = nullptr;
    if (stateDefinition.contentType == StateContentType::SceneObject) {
        const SceneObjectReference& ref = stateDefinition.sceneObjectRef;
        Engine::SceneObject* object = ref.FindGo();
        if (object == nullptr) {
            Engine::Log::Info(Engine::Format("Couldn't find GO '{0}'. Trying to find by type '{1}'.", ref.objectPath,
                                             TypeName(type)));
            Engine::Scene* scene = Engine::SceneManager::GetSceneByPath(ref.scenePath);
            // Second try when the path finds nothing, for example after the object was renamed or
            // moved: search the same scene for the component type. If that scene is not loaded,
            // the object stays null and the throw below follows.
            if (scene != nullptr && type != nullptr) object = Utils::SceneHelper::FindComponentInScene(*scene, *type, true);
        }
        if (object == nullptr) {
            throw Engine::InvalidOperationError(Engine::Format("Couldn't find GO by type '{0}'", TypeName(type)));
        }
        state = type != nullptr ? dynamic_cast<GameStateBase*>(object->GetComponent(*type)) : nullptr;
        if (state == nullptr) {
            throw Engine::InvalidOperationError(
                Engine::Format("GO '{0}' don't have component of type {1}", object->Name(), TypeName(type)));
        }
        // Exit code destroys only objects marked as auto-created. A scene object is left in place,
        // so a later push can find it again.
        state->_autoCreated = false;
    } else {
        // A Template state refers to its template directly. For the remaining content type the
        // reference is filled by LoadStateAsyncData, so that load has to come first; if it failed,
        // the null check below throws.
        Engine::SceneObject* original = stateDefinition.contentType == StateContentType::Template
                                            ? stateDefinition.contentTemplateRef.Template()
                                            : stateDefinition.stateResourceTemplateRef.runtimeTemplateReference.Get();
        if (original == nullptr) {
            throw Engine::InvalidOperationError(
                Engine::Format("Template of state '{0}' is missing", TypeName(type)));
        }
        Engine::SceneObject* parent = stateDefinition.FindStateParent();
        Engine::SceneObject* copy =
            parent != nullptr ? Engine::Instantiate(original, parent->GetTransform()) : Engine::Instantiate(original);
        copy->SetName("GameState " + (type != nullptr ? type->Name() : std::string("null")));
        state = type != nullptr ? dynamic_cast<GameStateBase*>(copy->GetComponent(*type)) : nullptr;
        if (state == nullptr) {
            // The copy already exists at this point, so it is removed before the throw; otherwise
            // a nameless failure would leave an object in the scene.
            Engine::Destroy(copy);
            throw Engine::InvalidOperationError(
                Engine::Format("Template '{0}' don't have component of type {1}", original->Name(), TypeName(type)));
        }
        state->_autoCreated = true;
    }
    // The parameter is const, but a copy of a handle shares its record, so setting the state here
    // also reaches the handle the caller holds.
    GameStateInfo<GameStateBase> handle = gameStateInfo;
    handle.SetState(state);
    state->_gameStateInfo = handle;
    // Only the address is kept, so the definition must stay in place for as long as the state uses
    // it.
    state->_stateDefinition = &stateDefinition;
    state->_stateClassType = type;
    return state;
}

// --- putting a state on the stack -----------------------------------------------------

void GameStateManager::CreateAndPushState(StateCommand& command, const StateDefinition* stateDefinition,
                                          GameStateBase* gameState) {
    if (stateDefinition == nullptr) return;
    // A command that was put back in the queue brings its finished state along. Creating only when
    // none is given avoids a second copy.
    if (gameState == nullptr) {
        gameState = CreateState(*stateDefinition, command.gameStateInfo, command.pushOptions);
        command.gameState = gameState;
    }
    const std::string scenePath = stateDefinition->GetScenePathWhereStateShouldPlaced();
    if (Busy() && !command.pushOptions->currentDetach.value_or(false)) {
        // Waits for the exit that the stack preparation started.
        DecreaseSceneRefCount(scenePath);
        // The command returns to the front, ahead of whatever else waits, and carries the state
        // already built. It now says AddOnTop because the stack was prepared for the original
        // method before this point.
        auto options = std::make_shared<PushOptions>();
        options->pushMethod = StatePushMethod::AddOnTop;
        _commandsQueue.push_front(StateCommand::CreatePushCommand(stateDefinition, options, gameState,
                                                                  command.gameStateInfo, command.returnData));
        return;
    }
    // The same state can be pushed again while its detached exit is still running. That exit is
    // then cut short, and its clean-up and scene count are settled here in place of the run.
    if (RemoveFromDetached(gameState)) {
        // Stopped before the clean-up, so the old exit run cannot go on to finish a state that is
        // about to be on the stack again.
        if (!gameState->_outAnimationsRoutine.IsEmpty()) {
            StopRoutine(gameState->_outAnimationsRoutine);
            gameState->_outAnimationsRoutine = {};
        }
        // The older animation family is not ended by the stopped run, so each one is pushed to its
        // end state and then cleaned up.
        if (!NewAnimations()) {
            for (const auto& old : stateDefinition->exitAnimations) {
                if (old == nullptr) continue;
                old->CompleteImmediate();
                old->CleanUp();
            }
        }
        // Closes the previous use before InternalInit opens the next one on the same object.
        gameState->InternalCleanup();
        DecreaseSceneRefCount(scenePath);
    }
    gameState->_gameStateInfo = command.gameStateInfo;
    _states.push_back(gameState);
    _stackedDefinitions[Engine::Ref<GameStateBase>(gameState)] = stateDefinition;
    // A push without data gets an empty object, so the next line and InternalInit have something
    // to work on.
    ReturnDataPtr returnData = command.returnData != nullptr ? command.returnData : std::make_shared<EmptyReturnData>();
    // Must read the current definition before the end of this method replaces it. Pushing B after
    // A marks the data as coming from A, while a first push marks it with null.
    returnData->SetReturnFromStateType(_currentStateDefinition != nullptr ? _currentStateDefinition->StateType() : nullptr);
    gameState->InternalInit(this, stateDefinition->autoActivateDeactivate, returnData);
    RunStateEnterAnimations(*stateDefinition, *gameState, *command.pushOptions);
    _currentStateDefinition = stateDefinition;
}

// --- scene reference counts ------------------------------------------------------------

void GameStateManager::IncreaseSceneRefCount(const std::string& scenePath) {
    // States that name no scene, such as a template under any scene root, give an empty path and
    // are not counted.
    if (scenePath.empty()) return;
    // A path seen for the first time is inserted at 0 by the map and so becomes 1.
    ++_loadedScenesRefsCount[scenePath];
}

void GameStateManager::DecreaseSceneRefCount(const std::string& scenePath, bool quietWhenUncounted) {
    if (scenePath.empty()) return;
    // Raised even when the path turns out to be uncounted, so the next UnloadUnusedScenes still
    // looks at the counts.
    _unloadScenesDirty = true;
    auto found = _loadedScenesRefsCount.find(scenePath);
    if (found == _loadedScenesRefsCount.end()) {
        if (!quietWhenUncounted) Engine::Log::Error("Already zero refs");
        return;
    }
    // Reaching 0 unloads nothing yet. The entry stays in the map at 0, which is the mark
    // UnloadUnusedScenes searches for.
    --found->second;
}

void GameStateManager::ClearAllScenesRefCountersExcept(const std::string& exceptScenePath) {
    // Paths are gathered first and erased afterwards, because erasing from the map inside this
    // loop would invalidate its iterator. Entries go whatever their count is, and the excepted
    // scene keeps its own.
    for (const auto& [path, count] : _loadedScenesRefsCount) {
        if (path != exceptScenePath) _scenesToClearBuffer.insert(path);
    }
    for (const std::string& path : _scenesToClearBuffer) _loadedScenesRefsCount.erase(path);
    _scenesToClearBuffer.clear();
}

void GameStateManager::UnloadUnusedScenes() {
    // Without a decrease since the last call there is nothing to do. A scene that the checks below
    // keep is looked at again only once the flag is raised anew.
    if (!_unloadScenesDirty) return;
    _unloadScenesDirty = false;
    for (const auto& [path, count] : _loadedScenesRefsCount) {
        if (count != 0) continue;
        Engine::Scene* scene = Engine::SceneManager::GetSceneByPath(path);
        // With Main at 1 and Other at 0, both loaded, only Other is collected. A path at 0 whose
        // scene is not loaded is passed over and keeps its entry.
        if (scene != nullptr && scene->IsLoaded()) _scenesToClearBuffer.insert(path);
    }
    // A scene a waiting command needs stays.
    for (const StateCommand& command : _commandsQueue) {
        if (command.stateDefinition != nullptr) {
            // Unloading such a scene would pull it away just before the queued push needs it.
            // Erasing a path that was never collected does nothing.
            _scenesToClearBuffer.erase(command.stateDefinition->GetScenePathWhereStateShouldPlaced());
        }
    }
    for (const std::string& path : _scenesToClearBuffer) {
        // The engine keeps one scene loaded at all times: the last one stays,
        // counted at 0, and goes with the next replacing load.
        if (Engine::SceneManager::LoadedCount() <= 1) continue;
        // The count entry goes together with the scene, so a later load of the same path starts
        // counting from nothing.
        _loadedScenesRefsCount.erase(path);
        Engine::SceneManager::UnloadSceneBg(path);
    }
    _scenesToClearBuffer.clear();
}

// --- the load routine ----------------------------------------------------------------------

void GameStateManager::CallAsyncOperationProgress(const StateCommand& command, const std::vector<float>& progresses) {
    // The empty check also protects the division below.
    if (!command.gameStateInfo.HasProgressHandlers() || progresses.empty()) return;
    float sum = 0.0f;
    for (float p : progresses) sum += p;
    command.gameStateInfo.InvokeProgress(sum / static_cast<float>(progresses.size()));
}

// The command and path are taken by value, so they live in the coroutine across its waits. The
// order is: let running exits end, load the template, load the scene but hold it back, prepare the
// stack, let the scene in, then create and push the state.
Engine::Routine GameStateManager::LoadStateAsyncData(StateCommand command, std::string scenePath, bool loadScene,
                                                     bool loadTemplate) {
    _sceneLoading = true;
    while (_numOutAnimations > 0) co_yield Engine::Next{};
    const StateDefinition* definition = command.stateDefinition;
    // One slot for each load that is wanted, template first. With both, a template at 0.5 reports
    // 0.25, and a finished template with the scene at 0.9 reports 0.95.
    std::vector<float> slots((loadTemplate ? 1u : 0u) + (loadScene ? 1u : 0u), 0.0f);
    std::size_t current = 0;
    // Reported progress never falls back (a slot that reads a fresh
    // operation's 0 must not undo what was shown).
    float shown = 0.0f;
    // With nothing to load there are no slots and the mean is taken as 1, so the final report
    // still says complete. The lambda only reports; waiting stays outside, since a co_yield in
    // here would belong to the lambda and not to the routine.
    auto report = [&] {
        float sum = 0.0f;
        for (float p : slots) sum += p;
        const float mean = slots.empty() ? 1.0f : sum / static_cast<float>(slots.size());
        shown = std::max(shown, mean);
        Guarded([&] { CallAsyncOperationProgress(command, {shown}); });
    };

    if (loadTemplate) {
        _resourceTemplateLoading = true;
        Engine::ResourceRequestPtr request =
            Engine::Resources::LoadBg<Engine::SceneObject>(definition->stateResourceTemplateRef.templatePath);
        while (request != nullptr && !request->IsDone()) {
            slots[current] = request->Progress();
            report();
            co_yield Engine::Next{};
        }
        // The definition is reached through a pointer to const, yet the loaded template has to be
        // stored in it, because CreateState takes it from there.
        auto& ref = const_cast<ResourcesTemplateReference&>(definition->stateResourceTemplateRef);
        ref.runtimeTemplateReference = request != nullptr ? request->AssetAs<Engine::SceneObject>() : nullptr;
        // A failed load is logged but does not end the routine. The flags are still lowered, and
        // CreateState later throws for the missing template.
        if (ref.runtimeTemplateReference.Get() == nullptr) {
            Engine::Log::Error(Engine::Format("[GameStateManager] Template '{0}' of state '{1}' could not be loaded",
                                              ref.templatePath, TypeName(definition->StateType())));
        }
        _resourceTemplateLoading = false;
        slots[current] = 1.0f;
        // Moves on to the scene's slot, leaving the template's at 1.
        ++current;
    }

    if (loadScene) {
        // A method given in the options wins over the definition's. AddOnTop keeps the loaded
        // scenes, and any other method replaces them.
        const bool additive = command.pushOptions->pushMethod.value_or(definition->pushMethod) == StatePushMethod::AddOnTop;
        Engine::SceneLoadOperationPtr load = Engine::SceneManager::LoadSceneBg(
            scenePath, additive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single);
        // Activation is held back so that the old states can finish and be cleaned up while their
        // scenes still exist.
        if (load != nullptr) load->SetAllowSceneActivation(false);
        command.gameStateInfo.SetScenePath(scenePath);
        while (load != nullptr && !load->IsDone()) {
            slots[current] = std::min(load->Progress(), kHeldBackProgress);
            report();
            // Below the mark the routine just waits. Once the mark is reached, the code below runs
            // a single time and leaves the loop, because a held load gets no further by itself.
            if (load->Progress() < kHeldBackProgress) {
                co_yield Engine::Next{};
                continue;
            }
            Guarded([&] { ProcessTopStatesBeforePushNew(command); });
            while (_numOutAnimations > 0) co_yield Engine::Next{};
            if (!additive) {
                Guarded([&] {
                    // The states still exiting on the side belong to the scenes
                    // that go: finish them before their list is dropped.
                    std::vector<Engine::Ref<GameStateBase>> detached;
                    // Swapping empties the member list first. FinishDetachedExit does not take the
                    // state off that list, and its clean-up can run other code while this loop
                    // walks the copy.
                    detached.swap(_detachedExitAnimatedStates);
                    for (const auto& ref : detached) {
                        if (GameStateBase* state = ref.Get()) FinishDetachedExit(*state);
                    }
                    // A replacing load removes the other scenes, so their counts would describe
                    // scenes that are gone. The target's count is kept for the state being pushed.
                    ClearAllScenesRefCountersExcept(scenePath);
                });
            }
            break;
        }
        slots[current] = 1.0f;
        if (load != nullptr) {
            // The state's object can only be found once its scene is in, so the routine waits for
            // the load to end before it creates the state.
            load->SetAllowSceneActivation(true);
            while (!load->IsDone()) co_yield Engine::Next{};
            if (load->Failed()) {
                Engine::Log::Error(Engine::Format("[GameStateManager] Scene '{0}' of state '{1}' failed to load",
                                                  scenePath, TypeName(definition->StateType())));
            }
        }
    } else {
        // Nothing to load, but the stack needs the same preparation and the same wait for exits as
        // after a scene load.
        command.gameStateInfo.SetScenePath(scenePath);
        Guarded([&] { ProcessTopStatesBeforePushNew(command); });
        while (_numOutAnimations > 0) co_yield Engine::Next{};
    }

    report();
    // Lowered before the push, so code that runs while the state is created and initialized no
    // longer sees a load in progress.
    _sceneLoading = false;
    // The definition is looked up again by its type. If none is found, CreateAndPushState returns
    // without doing anything.
    Guarded([&] { CreateAndPushState(command, FindDefinition(definition->StateType()), nullptr); });
}

// --- enter runs -----------------------------------------------------------------------------

const Animations::StateAnimationsTemplates& GameStateManager::Templates() const {
    // Gives callers a valid reference when no list is set; being static, it outlives the call.
    static const Animations::StateAnimationsTemplates none;
    GameStatesListSO* list = _statesListAsset.Get();
    return list != nullptr ? list->animationsTemplates : none;
}

bool GameStateManager::NewAnimations() const {
    GameStatesListSO* list = _statesListAsset.Get();
    // Without a list the newer animation family is assumed.
    return list == nullptr || list->newAnimations;
}

bool GameStateManager::EnterInputFlag(const StateDefinition& def) const {
    // Asked once when the enter run starts and again when it completes. Both answers must agree,
    // or disabling and enabling input get out of step.
    return def.animationsData.GetDisableInputWhileEnterAnimation(Templates());
}

void GameStateManager::RunEnterAnimations(const Animations::StateAnimationList& animations, GameStateBase& gameState) {
    for (const auto& animation : animations) {
        if (animation == nullptr) continue;
        StateAnimationState* record = animation->GetAnimationState(&gameState);
        gameState.enterAnimationsStates.push_back(record);
        // Parallel animations start right away. The others are only marked as not started, and
        // their turn comes while the run polls the records.
        if (animation->RunParalleled()) animation->Run(&gameState, record);
        else record->initialized = false;
    }
}

void GameStateManager::RunStateEnterAnimations(const StateDefinition& stateDef, GameStateBase& gameState,
                                               PushOptions& options) {
    // Writes the resolved value into the shared options, where the caller can read it and a reused
    // object will keep it.
    if (!options.fastPush) options.fastPush = false;
    const bool fastPush = *options.fastPush;
    if (!fastPush) {
        if (NewAnimations()) {
            // The order fixes the order of the records: the definition's animations, then those
            // the state supplies itself, then those given with this push.
            RunEnterAnimations(stateDef.animationsData.GetEnterAnimations(Templates()), gameState);
            if (const Animations::StateAnimationList* dynamic = gameState.DynamicEnterAnimations()) {
                RunEnterAnimations(*dynamic, gameState);
            }
            if (!options.additionalEnterAnimations.empty()) RunEnterAnimations(options.additionalEnterAnimations, gameState);
        } else {
            // The older family is started but never waited for.
            for (const auto& old : stateDef.enterAnimations) {
                if (old == nullptr) continue;
                if (old->RunParalleled()) old->Init(&gameState);
                else old->SetInitialized(false);
            }
        }
    }
    // Started for a fast push too, because this run is what completes the enter and resets the
    // transition state.
    StartRoutine(ProcessStateEnter(&stateDef, Engine::Ref<GameStateBase>(&gameState), fastPush));
}

// Holds the state weakly, since it can be destroyed between two steps. The lambda works on locals
// by reference, which is sound because they stay in the coroutine's frame until the run ends.
Engine::Routine GameStateManager::ProcessStateEnter(const StateDefinition* stateDef, Engine::Ref<GameStateBase> gameState,
                                                    bool fastPush) {
    Animations::AnimationsCursor cursor;
    std::uint32_t runId = 0;
    bool done = false;
    auto step = [&] {
        GameStateBase* state = gameState.Get();
        // A later enter run raises the number on the state, so a run that started as 3 and now
        // reads 4 gives up without completing. It gives up as well once something else has changed
        // the transition state.
        if (state == nullptr || state->_enterRunId != runId ||
            state->_transitionState != GameStateBase::TransitionState::InAnimation) {
            done = true;
            return;
        }
        if (fastPush) {
            // A fast push starts no animations of its own, so only records that are already
            // running can delay it.
            for (StateAnimationState* record : state->enterAnimationsStates) {
                if (record->initialized && !record->finished) return;
            }
        } else {
            // With 2 of 3 records complete the run waits for another step, unless the manager asks
            // for every animation to finish at once.
            const std::size_t complete = cursor.Poll(state, state->enterAnimationsStates);
            if (complete != state->enterAnimationsStates.size() && !_finishAllAnimationsInNextFrame) return;
        }
        // Set before completing, so completion is not tried a second time whatever happens inside
        // it.
        done = true;
        CompleteStateEnterAnimations(*state);
    };
    Guarded([&] {
        GameStateBase* state = gameState.Get();
        if (state == nullptr) {
            done = true;
            return;
        }
        runId = ++state->_enterRunId;
        state->_transitionState = GameStateBase::TransitionState::InAnimation;
        state->_immediatelyStopExitAnimations = false;
        // Matched by the pop in CompleteStateEnterAnimations, which asks the same question.
        if (EnterInputFlag(*stateDef)) state->PushInputDisabled();
        // The first check happens within the start itself, so an enter with nothing to wait for
        // can complete without a further step.
        step();
    });
    while (!done) {
        co_yield Engine::Next{};
        Guarded(step);
    }
}

void GameStateManager::CompleteStateEnterAnimations(GameStateBase& gameState) {
    // The finished callback may destroy the state, and the weak reference is how that is noticed
    // before the state is touched again.
    Engine::Ref<GameStateBase> keep = &gameState;
    gameState.InternalOnEnterAnimationsFinished();
    if (keep.Get() == nullptr) return;
    std::vector<StateAnimationState*> records;
    // The records are moved out first, so a clean-up that changes the state's list cannot disturb
    // the loop.
    records.swap(gameState.enterAnimationsStates);
    for (StateAnimationState* record : records) {
        // A record that has an animation is handed back to it for clean-up; one without an
        // animation disposes of itself.
        if (record->animation != nullptr) record->animation->CleanUp(record);
        else record->Dispose();
    }
    records.clear();
    // Returns the emptied vector so its memory can be reused, but only if no new records were
    // added during the clean-up.
    if (gameState.enterAnimationsStates.empty()) gameState.enterAnimationsStates.swap(records);
    const StateDefinition* def = gameState.GetStateDefinition();
    if (def != nullptr && EnterInputFlag(*def)) gameState.PopInputDisabled();
    gameState._transitionState = GameStateBase::TransitionState::None;
}

// --- exit runs ------------------------------------------------------------------------------

bool GameStateManager::StartStateExit(GameStateBase& state, const PopOptionsPtr& options, const ReturnDataPtr& returnData) {
    if (!options->additionalExitAnimations.empty()) {
        Engine::Log::Error("Additional exit animations not supported. Use waitUntilAnimation property");
    }
    const StateDefinition* def = state.GetStateDefinition();
    static const Animations::StateAnimationList noAnimations;
    const Animations::StateAnimationList& exits =
        def != nullptr ? def->animationsData.GetExitAnimations(Templates()) : noAnimations;
    // Nothing to play and nothing to wait for: false tells the caller that no exit run was
    // started, and the state has not been changed up to here.
    if (exits.empty() && !state.waitExitingWhileFalse && options->waitUntilAnimation == nullptr) return false;

    _lastPopedStateOutAnimated = true;
    bool anyWaitUntil = false;
    auto add = [&state](const std::shared_ptr<Animations::IStateAnimation>& animation) {
        StateAnimationState* record = animation->GetAnimationState(&state);
        state.exitAnimationsStates.push_back(record);
        if (animation->RunParalleled()) animation->Run(&state, record);
        else record->initialized = false;
    };
    for (const auto& animation : exits) {
        if (animation == nullptr) continue;
        if (auto* waitUntil = dynamic_cast<Animations::IWaitUntilAnimation*>(animation.get())) {
            anyWaitUntil = true;
            // The delegate is handed over before the animation is added, because adding a parallel
            // animation runs it at once.
            waitUntil->SetUntilDelegate(state.waitExitingWhileFalse);
            if (!state.waitExitingWhileFalse) {
                Engine::Log::Error(
                    "[GameStateManager] To make WaitUntilAnimation work you should assign delegate into 'waitExitingWhileFalse'");
            }
        }
        add(animation);
    }
    // Only a report: the exit run checks the delegate itself, so the exit still waits for it.
    if (!anyWaitUntil && state.waitExitingWhileFalse) {
        Engine::Log::Error(
            "[GameStateManager] Delegate 'waitExitingWhileFalse' is assigned but WaitUntilAnimation is not added to the "
            "state exit animations list");
    }
    if (options->waitUntilAnimation != nullptr) add(options->waitUntilAnimation);

    // The exit run receives only the state and reads its options and return data from here, so
    // this must be stored before the routine starts.
    state._outAnimationTransition = {options, returnData};
    const bool detach = options->detach.value_or(false);
    const bool wasTop = !_states.empty() && _states.back().Get() == &state;
    // Detached before its run starts: a run that ends in its first step must
    // find the state in the detached list.
    if (detach && wasTop) {
        // The map entry is keyed by the reference at the top of the stack, so it is erased before
        // that reference is popped.
        _stackedDefinitions.erase(_states.back());
        _states.pop_back();
        _detachedExitAnimatedStates.push_back(&state);
    }
    state._outAnimationsRoutine = StartRoutine(ProcessStateExit(&state));
    // A detached exit does not hold up the state below. With A under Popup, Popup leaves the stack
    // and A resumes with the return data while Popup is still animating.
    if (detach && wasTop && !_states.empty()) {
        GameStateBase* newTop = _states.back().Get();
        if (newTop != nullptr && newTop->Paused()) ResumeTop(*newTop, returnData, state.StateType());
    }
    return true;
}

// Ends a detached exit at once, without waiting for its animations. The caller must already have
// taken the state off the detached list, as the load routine does with its swap.
void GameStateManager::FinishDetachedExit(GameStateBase& state) {
    Engine::Ref<GameStateBase> keep = &state;
    if (!state._outAnimationsRoutine.IsEmpty()) {
        StopRoutine(state._outAnimationsRoutine);
        state._outAnimationsRoutine = {};
    }
    // Read before the clean-up, which may destroy the state, so the scene count can be given back
    // in either case.
    const StateDefinition* def = state.GetStateDefinition();
    state.InternalCleanup();
    if (def != nullptr) DecreaseSceneRefCount(def->GetScenePathWhereStateShouldPlaced());
    if (keep.Get() != nullptr && state.AutoCreated()) Engine::Destroy(state.GetSceneObject());
}

Engine::Routine GameStateManager::ProcessStateExit(Engine::Ref<GameStateBase> gameState) {
    // Every way out of a non-detached exit gives its busy count back exactly
    // once: the token is shared with the state, and whichever side (this run
    // or the state's clean-up) lowers the count first clears it.
    struct CountGuard {
        // Weak, because the guard may be destroyed after the manager is gone.
        Engine::Ref<GameStateManager> manager;
        std::shared_ptr<bool> token;
        // Also covers a run that is stopped halfway: destroying a suspended coroutine destroys its
        // locals, and the count is given back here.
        ~CountGuard() { Lower(); }
        void Lower() {
            if (token == nullptr || !*token) return;
            *token = false;
            if (GameStateManager* m = manager.Get()) --m->_numOutAnimations;
        }
    } guard{this, nullptr};

    Animations::AnimationsCursor cursor;
    std::uint32_t runId = 0;
    float waited = 0.0f;
    bool warned = false;
    bool done = false;

    // Three endings: a state on the detached list is cleaned up here, a normal exit goes through
    // FinalizeStateCleanup, and a detached exit that is no longer on the list only gives back its
    // scene count.
    auto finish = [&](GameStateBase& state) {
        PopOptionsPtr options = state._outAnimationTransition.options;
        const bool detach = options != nullptr && options->detach.value_or(false);
        const bool disableInput = options != nullptr && options->disableInputWhileExitAnimation.value_or(true);
        const StateDefinition* def = state.GetStateDefinition();
        if (RemoveFromDetached(&state)) {
            state.InternalCleanup();
            if (def != nullptr) DecreaseSceneRefCount(def->GetScenePathWhereStateShouldPlaced());
            if (state.AutoCreated()) {
                Engine::Destroy(state.GetSceneObject());
                // The object is on its way out, so restoring its input and raycast settings would
                // serve nothing.
                return;
            }
        } else if (!detach) {
            FinalizeStateCleanup(def, &state, state.StateType(), state._outAnimationTransition.returnData);
            // Lowered after the final clean-up, so the load routine does not take the exit for
            // finished while the stack is still changing. If the state's clean-up lowered it
            // already, this does nothing.
            guard.Lower();
        } else if (def != nullptr) {
            DecreaseSceneRefCount(def->GetScenePathWhereStateShouldPlaced());
        }
        // The clean-up above can destroy the state, and the lines below would then touch a dead
        // object.
        if (!state.IsAlive()) return;
        if (disableInput) state.PopInputDisabled();
        // The start of the run pushes this setting in any case, and only its value depends on the
        // options, so it is popped without a condition.
        state.PopBlocksRaycasts();
        state._transitionState = GameStateBase::TransitionState::None;
        state._outAnimationsRoutine = {};
    };

    auto step = [&] {
        GameStateBase* state = gameState.Get();
        // Leaves without finishing when the state or its object is gone, a newer exit run has
        // started, or the transition was changed from outside. The guard still gives the busy
        // count back.
        if (state == nullptr || state->GetSceneObject() == nullptr || state->_exitRunId != runId ||
            state->_transitionState != GameStateBase::TransitionState::OutAnimation) {
            done = true;
            return;
        }
        const std::size_t complete = cursor.Poll(state, state->exitAnimationsStates);
        // No delegate counts as a met condition. An assigned one is asked in each step, even while
        // animations are still playing.
        const bool condition = state->waitExitingWhileFalse ? state->waitExitingWhileFalse() : true;
        // Unscaled time keeps counting while the game is paused through its time scale. Passing
        // the limit only logs one warning and does not end the exit.
        waited += Engine::Time::UnscaledDeltaTime();
        if (!warned && waited > kSlowExitWarningSeconds) {
            warned = true;
            Engine::Log::Warning(Engine::Format("[GameStateManager] The exit of state '{0}' has waited more than {1} s",
                                                TypeName(state->StateType()), kSlowExitWarningSeconds));
        }
        // Normally both the animations and the condition must be done. Either force flag ends the
        // exit regardless of both.
        const bool over = (complete == state->exitAnimationsStates.size() && condition) ||
                          _finishAllAnimationsInNextFrame || state->_immediatelyStopExitAnimations;
        if (!over) return;
        done = true;
        finish(*state);
    };

    Guarded([&] {
        GameStateBase* state = gameState.Get();
        if (state == nullptr) {
            done = true;
            return;
        }
        // Taken before the first step, which compares this number and would otherwise leave at
        // once.
        runId = ++state->_exitRunId;
        PopOptionsPtr options = state->_outAnimationTransition.options;
        state->_transitionState = GameStateBase::TransitionState::OutAnimation;
        // Only exits that are not detached are counted, and this count is what the load routine
        // waits on. The token goes to the state as well, so its clean-up can lower the count early
        // without it being lowered twice.
        if (options != nullptr && !options->detach.value_or(false)) {
            guard.token = std::make_shared<bool>(true);
            state->_exitCountToken = guard.token;
            ++_numOutAnimations;
        }
        if (options == nullptr || options->disableInputWhileExitAnimation.value_or(true)) state->PushInputDisabled();
        state->PushBlocksRaycasts(options != nullptr && options->blockRaycastsWhileExitAnimation.value_or(false));
        state->InternalOnExitAnimationsStarted();
        // Checks once right away; only an exit that is not over by then goes on to wait in the
        // loop below.
        step();
    });
    while (!done) {
        co_yield Engine::Next{};
        Guarded(step);
    }
}

}  // namespace Framework::States
