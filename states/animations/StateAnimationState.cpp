/*
 * Recycles run records through one process-wide pool and polls a state's records in list order. A
 * record leaves the pool through Get, may carry one routine on its owner state, and returns
 * through Dispose.
 */
#include "states/animations/StateAnimationState.h"

#include "engine/scene/SceneObject.h"
#include "states/GameStateBase.h"

namespace Framework::States::Animations {

namespace {

struct RecordPool {
    // Owns the records and never shrinks; unique_ptr keeps their addresses stable while the vector
    // grows.
    std::vector<std::unique_ptr<StateAnimationState>> all;
    // Borrowed pointers used as a stack: the last record returned goes out first.
    std::vector<StateAnimationState*> free;
};

// Through a pointer: records stay reachable at exit, whatever dies first.
RecordPool& Pool() {
    static auto* pool = new RecordPool();
    return *pool;
}

}  // namespace

StateAnimationState* StateAnimationState::Get(GameStateBase* gameState, IStateAnimation* animation) {
    RecordPool& pool = Pool();
    StateAnimationState* record = nullptr;
    if (!pool.free.empty()) {
        record = pool.free.back();
        pool.free.pop_back();
    } else {
        // The constructor is private, which rules out std::make_unique.
        pool.all.push_back(std::unique_ptr<StateAnimationState>(new StateAnimationState()));
        record = pool.all.back().get();
        // Room for every record to come back without growing the free stack later.
        pool.free.reserve(pool.all.capacity());
    }
    record->_inPool = false;
    record->gameState = gameState;
    record->animation = animation;
    record->_updateRoutine = {};
    record->finalizeAction = nullptr;
    record->finished = false;
    // Dispose leaves both flags as they were, so they are set here. A sequential record needs
    // `initialized` cleared by the caller, or Poll will not Run it.
    record->initialized = true;
    return record;
}

bool StateAnimationState::CanStartRoutine() const {
    GameStateBase* owner = gameState.Get();
    return owner != nullptr && owner->GetSceneObject() != nullptr && owner->GetSceneObject()->ActiveInHierarchy() &&
           !owner->IsDestroyPending();
}

bool StateAnimationState::StartUpdateRoutine(Engine::Routine routine) {
    if (!CanStartRoutine()) {
        finished = true;
        return false;
    }
    _updateRoutine = gameState->StartRoutine(std::move(routine));
    return true;
}

void StateAnimationState::StopRoutine() {
    if (!_updateRoutine.IsEmpty()) {
        // An inactive owner's routines were stopped by the engine already.
        if (CanStartRoutine()) gameState->StopRoutine(_updateRoutine);
    }
    _updateRoutine = {};
}

void StateAnimationState::Dispose() {
    // Needs `gameState`, so it runs before the fields are cleared.
    StopRoutine();
    // A second Dispose must not push the record again, or two runs would share it.
    if (_inPool) return;
    _inPool = true;
    gameState = nullptr;
    animation = nullptr;
    finalizeAction = nullptr;
    Pool().free.push_back(this);
}

std::size_t StateAnimationState::PoolSize() { return Pool().free.size(); }

std::size_t StateAnimationState::CreatedCount() { return Pool().all.size(); }

std::size_t AnimationsCursor::Poll(GameStateBase* state, const std::vector<StateAnimationState*>& records) {
    std::size_t complete = 0;
    // Indexed: an animation's Run may not add records, but the size is read each time.
    for (std::size_t i = 0; i < records.size(); ++i) {
        StateAnimationState* record = records[i];
        // Neither counted nor passed by the cursor.
        if (record == nullptr || record->animation == nullptr) continue;
        if (record->animation->RunParalleled()) {
            if (i == _current) _current = i + 1;
        } else if (i == _current) {
            if (!record->initialized) record->animation->Run(state, record);
            if (record->finished && record->initialized) _current = i + 1;
        }
        // A cleaned-up record is finished but no longer initialized, so it does not count.
        if (record->finished && record->initialized) ++complete;
    }
    return complete;
}

}  // namespace Framework::States::Animations
