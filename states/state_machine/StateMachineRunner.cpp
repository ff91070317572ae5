/*
 * Adds event-forwarding modules to a runner's object on demand and switches them on or off. A
 * static table maps an action to a function that adds the matching component; ActivateActionModule
 * calls it, hands the module its runner and records it in _activeModules. The other module methods
 * consult only that record, so a module added to the object by other means is unknown to them.
 */
#include "states/state_machine/StateMachineRunner.h"

namespace Framework::StateMachine {

namespace {

using ModuleFactory = BaseFSMModule* (*)(Engine::SceneObject&);

// Gives every module type the same function signature, so that the table can hold plain function
// pointers.
template <typename T>
BaseFSMModule* AddModule(Engine::SceneObject& object) {
    return object.AddComponent<T>();
}

// Built on the first call and shared by all runners. An action without an entry here is ignored by
// ActivateActionModule.
const std::map<StateAction, ModuleFactory>& ModulesDictionary() {
    static const std::map<StateAction, ModuleFactory> modules = {
        {StateAction::Frame, &AddModule<FSMUpdate>},
        {StateAction::LateFrame, &AddModule<FSMLateUpdate>},
        {StateAction::PhysicsStep, &AddModule<FSMFixedUpdate>},
        {StateAction::OnContactEnter, &AddModule<FSMOnContactEnter>},
        {StateAction::OnContactExit, &AddModule<FSMOnContactExit>},
        {StateAction::OnContactStay, &AddModule<FSMOnContactStay>},
        {StateAction::OnOverlapEnter, &AddModule<FSMOnOverlapEnter>},
        {StateAction::OnOverlapExit, &AddModule<FSMOnOverlapExit>},
        {StateAction::OnOverlapStay, &AddModule<FSMOnOverlapStay>},
        {StateAction::OnControllerHit, &AddModule<FSMOnControllerHit>},
        {StateAction::OnJointBroken, &AddModule<FSMOnJointBroken>},
        {StateAction::OnContactEnter2D, &AddModule<FSMOnContactEnter2D>},
        {StateAction::OnContactExit2D, &AddModule<FSMOnContactExit2D>},
        {StateAction::OnContactStay2D, &AddModule<FSMOnContactStay2D>},
        {StateAction::OnOverlapEnter2D, &AddModule<FSMOnOverlapEnter2D>},
        {StateAction::OnOverlapExit2D, &AddModule<FSMOnOverlapExit2D>},
        {StateAction::OnOverlapStay2D, &AddModule<FSMOnOverlapStay2D>},
        {StateAction::OnJointBroken2D, &AddModule<FSMOnJointBroken2D>},
    };
    return modules;
}

}  // namespace

std::size_t StateMachineRunner::ModuleCount() { return ModulesDictionary().size(); }

void StateMachineRunner::ActivateActionModule(StateAction type) {
    // A recorded module whose reference now reads null does not count as added, so a new one is
    // made.
    if (IsActionModuleAdded(type)) return;
    const auto& modules = ModulesDictionary();
    const auto found = modules.find(type);
    if (found == modules.end() || GetSceneObject() == nullptr) return;
    BaseFSMModule* module = found->second(*GetSceneObject());
    if (module == nullptr) return;
    // Raise drops events while _runner is null, so the module forwards nothing until this is set.
    module->_runner = this;
    // Assignment, not emplace: an entry with a dead reference may exist and must be replaced.
    _activeModules[type] = module;
}

bool StateMachineRunner::IsActionModuleAdded(StateAction actionType) const {
    const auto found = _activeModules.find(actionType);
    return found != _activeModules.end() && found->second.Get() != nullptr;
}

bool StateMachineRunner::IsActionModuleEnabled(StateAction actionType) const {
    const auto found = _activeModules.find(actionType);
    if (found == _activeModules.end()) return false;
    const BaseFSMModule* module = found->second.Get();
    return module != nullptr && module->IsEnabled();
}

// Does not add a module: enabling an action that was never activated has no effect.
void StateMachineRunner::EnabledActionModule(StateAction actionType, bool enabled) {
    const auto found = _activeModules.find(actionType);
    if (found == _activeModules.end()) return;
    if (BaseFSMModule* module = found->second.Get()) module->SetEnabled(enabled);
}

}  // namespace Framework::StateMachine
