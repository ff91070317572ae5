/*
 * Connects components to their owner object and behaviours to the current scene system and routine
 * runner. Enabling and starting routines go through the scene system, while stopping goes straight
 * to the runner and does nothing when none is current.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/time/RoutineRunner.h"

namespace Engine {

Component::~Component() = default;

Transform* Component::GetTransform() const noexcept { return _owner != nullptr ? _owner->GetTransform() : nullptr; }

std::string Component::Path() const { return _owner != nullptr ? _owner->Path() : Name(); }

Behaviour::~Behaviour() {
    // A behaviour freed without a destroy (teardown paths) must not leave routines behind.
    if (RoutineRunner* routines = RoutineRunner::CurrentOrNull()) routines->StopAll(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    if (SceneSystem* s = SceneSystem::GetOrNull()) {
        s->SetEnabled(*this, enabled);
    } else {
        // Without a scene system only the flag changes, and no enable or disable callback runs.
        _enabled = enabled;
    }
}

bool Behaviour::IsActiveAndEnabled() const noexcept {
    SceneObject* owner = GetSceneObject();
    // The flag alone is not enough: until OnEnable has run, or under an inactive ancestor, this is
    // false.
    return _enabled && _enableRan && owner != nullptr && owner->ActiveInHierarchy();
}

// Unlike the stop calls, this needs a current scene system. The routine is moved in.
RoutineHandle Behaviour::StartRoutine(Routine routine) { return SceneSystem::Get().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (RoutineRunner* routines = RoutineRunner::CurrentOrNull()) routines->Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (RoutineRunner* routines = RoutineRunner::CurrentOrNull()) routines->StopAll(this);
}

std::string_view Behaviour::RoutineOwnerType() const { return GetType().Name(); }

std::string Behaviour::RoutineOwnerPath() const { return Path(); }

}  // namespace Engine
