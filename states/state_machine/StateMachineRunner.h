#pragma once
// A small generic state machine for scene objects: a StateMachineRunner on an
// object holds state machines and forwards engine events to the current state
// of each. Every kind of event has its own forwarding component (a module)
// that the runner adds to its object on demand, so an object pays only for
// the events it uses:
//
//   runner->ActivateActionModule(StateAction::Frame);   // adds FSMUpdate
//   each frame, FSMUpdate: for every machine not in transition whose owning
//   component is enabled, the current state's `update` handler runs.
//
// The engine has no collision physics, so nothing raises the contact,
// overlap, joint and controller events; their modules have the callback slots
// (OnContactEnter, ...) for whatever raises them. The typed machines that
// would register states and change between them are not built.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"

namespace Framework::StateMachine {

enum class StateAction : std::int32_t {
    Enter = 0,
    Exit = 1,
    Frame = 2,
    LateFrame = 3,
    PhysicsStep = 4,
    Finally = 5,
    OnContactEnter = 6,
    OnContactExit = 7,
    OnContactStay = 8,
    OnOverlapEnter = 9,
    OnOverlapExit = 10,
    OnOverlapStay = 11,
    OnJointBroken = 12,
    OnControllerHit = 13,
    OnContactEnter2D = 14,
    OnContactExit2D = 15,
    OnContactStay2D = 16,
    OnOverlapEnter2D = 17,
    OnOverlapExit2D = 18,
    OnOverlapStay2D = 19,
    OnJointBroken2D = 20,
};

enum class StateTransition : std::int32_t { Safe = 0, Overwrite = 1 };

// What the contact events carry.
struct Contact {
    Engine::Ref<Engine::SceneObject> other;
    Engine::Vector3 point;
    Engine::Vector3 normal;
};
struct Collider {
    Engine::Ref<Engine::SceneObject> object;
};
struct ControllerHit {
    Engine::Ref<Engine::SceneObject> other;
    Engine::Vector3 point;
    Engine::Vector3 moveDirection;
};
struct Contact2D {
    Engine::Ref<Engine::SceneObject> other;
    Engine::Vector2 point;
    Engine::Vector2 normal;
};
struct Collider2D {
    Engine::Ref<Engine::SceneObject> object;
};
struct Joint2D {
    Engine::Ref<Engine::SceneObject> object;
    float breakForce = 0.0f;
};

// One state's handlers; any may be empty.
class StateMapping {
public:
    explicit StateMapping(int stateValue) : state(stateValue) {}

    int state;
    void* stateInstance = nullptr;
    bool hasEnterRoutine = false;
    std::function<void()> enterCall;
    std::function<Engine::Routine()> enterRoutine;
    bool hasExitRoutine = false;
    std::function<void()> exitCall;
    std::function<Engine::Routine()> exitRoutine;
    std::function<void()> Finally;
    std::function<void()> update;
    std::function<void()> lateUpdate;
    std::function<void()> fixedUpdate;
    std::function<void(const Contact&)> OnContactEnter;
    std::function<void(const Contact&)> OnContactExit;
    std::function<void(const Contact&)> OnContactStay;
    std::function<void(const Collider&)> OnOverlapEnter;
    std::function<void(const Collider&)> OnOverlapExit;
    std::function<void(const Collider&)> OnOverlapStay;
    std::function<void(const ControllerHit&)> OnControllerHit;
    std::function<void(float)> OnJointBroken;
    std::function<void(const Contact2D&)> OnContactEnter2D;
    std::function<void(const Contact2D&)> OnContactExit2D;
    std::function<void(const Contact2D&)> OnContactStay2D;
    std::function<void(const Collider2D&)> OnOverlapEnter2D;
    std::function<void(const Collider2D&)> OnOverlapExit2D;
    std::function<void(const Collider2D&)> OnOverlapStay2D;
    std::function<void(const Joint2D&)> OnJointBroken2D;
};

class AbstractStateMachine {
public:
    virtual ~AbstractStateMachine() = default;

    Engine::Ref<Engine::Behaviour> component;
    StateMapping* currentState = nullptr;
    StateMapping* lastState = nullptr;
    bool isInTransition = false;

protected:
    std::map<int, StateMapping> _stateLookup;
};

class AbstractState {
public:
    Engine::Event<> onEnter;
    Engine::Event<> onExit;
    Engine::Event<> onFinally;
};

struct StateAttribute {
    StateAttribute(int state, StateAction action) : _state(state), _action(action) {}
    int _state;
    StateAction _action;
};

class BaseFSMModule;

class StateMachineRunner : public Engine::Behaviour {
    SA_COMPONENT(StateMachineRunner, "Framework.StateMachine.StateMachineRunner", Engine::Behaviour)

public:
    StateMachineRunner() = default;
    // A copy starts with no machines and no modules of its own.
    StateMachineRunner(const StateMachineRunner& other) : Engine::Behaviour(other) {}

    // Adds the module of that action to the runner's object, once. Enter,
    // Exit and Finally have no module: nothing happens for them.
    void ActivateActionModule(StateAction type);
    bool IsActionModuleAdded(StateAction actionType) const;
    bool IsActionModuleEnabled(StateAction actionType) const;
    void EnabledActionModule(StateAction actionType, bool enabled);

    void AddStateMachine(std::shared_ptr<AbstractStateMachine> machine) { _stateMachineList.push_back(std::move(machine)); }
    const std::vector<std::shared_ptr<AbstractStateMachine>>& StateMachines() const { return _stateMachineList; }

    // The walk every module does: each machine not in transition, whose
    // owning component is enabled and whose current state has the handler.
    // The number of machines is taken when the walk starts.
    template <typename Handler, typename... Args>
    void Forward(Handler StateMapping::*handler, const Args&... args) {
        const std::size_t count = _stateMachineList.size();
        for (std::size_t i = 0; i < count && i < _stateMachineList.size(); ++i) {
            AbstractStateMachine* machine = _stateMachineList[i].get();
            if (machine == nullptr || machine->isInTransition) continue;
            Engine::Behaviour* owner = machine->component.Get();
            if (owner == nullptr || !owner->IsEnabled()) continue;
            StateMapping* state = machine->currentState;
            if (state == nullptr || !(state->*handler)) continue;
            (state->*handler)(args...);
        }
    }

    // The action -> module table (18 modules).
    static std::size_t ModuleCount();

private:
    std::vector<std::shared_ptr<AbstractStateMachine>> _stateMachineList;
    std::map<StateAction, Engine::Ref<BaseFSMModule>> _activeModules;
};

class BaseFSMModule : public Engine::Behaviour {
    SA_COMPONENT(BaseFSMModule, "Framework.StateMachine.BaseFSMModule", Engine::Behaviour)

public:
    BaseFSMModule() = default;
    BaseFSMModule(const BaseFSMModule& other) : Engine::Behaviour(other) {}
    Engine::Ref<StateMachineRunner> _runner;

protected:
    template <typename Handler, typename... Args>
    void Raise(Handler StateMapping::*handler, const Args&... args) {
        if (StateMachineRunner* runner = _runner.Get()) runner->Forward(handler, args...);
    }
};

#define SA_FSM_MODULE(Name)                                                        \
    SA_COMPONENT(Name, "Framework.StateMachine." #Name, BaseFSMModule)            \
                                                                                  \
public:                                                                           \
    Name() = default;                                                             \
    Name(const Name& other) : BaseFSMModule(other) {}

class FSMUpdate : public BaseFSMModule {
    SA_FSM_MODULE(FSMUpdate)
protected:
    void Update() override { Raise(&StateMapping::update); }
};
class FSMLateUpdate : public BaseFSMModule {
    SA_FSM_MODULE(FSMLateUpdate)
protected:
    void LateUpdate() override { Raise(&StateMapping::lateUpdate); }
};
class FSMFixedUpdate : public BaseFSMModule {
    SA_FSM_MODULE(FSMFixedUpdate)
protected:
    void FixedUpdate() override { Raise(&StateMapping::fixedUpdate); }
};

// The contact family: each module's slot is what a physics layer would call.
#define SA_FSM_EVENT_MODULE(Name, Slot, ArgType)                                  \
    class Name : public BaseFSMModule {                                           \
        SA_FSM_MODULE(Name)                                                       \
    public:                                                                       \
        void Slot(ArgType arg) { Raise(&StateMapping::Slot, arg); }               \
    }

SA_FSM_EVENT_MODULE(FSMOnContactEnter, OnContactEnter, const Contact&);
SA_FSM_EVENT_MODULE(FSMOnContactExit, OnContactExit, const Contact&);
SA_FSM_EVENT_MODULE(FSMOnContactStay, OnContactStay, const Contact&);
SA_FSM_EVENT_MODULE(FSMOnOverlapEnter, OnOverlapEnter, const Collider&);
SA_FSM_EVENT_MODULE(FSMOnOverlapExit, OnOverlapExit, const Collider&);
SA_FSM_EVENT_MODULE(FSMOnOverlapStay, OnOverlapStay, const Collider&);
SA_FSM_EVENT_MODULE(FSMOnControllerHit, OnControllerHit, const ControllerHit&);
SA_FSM_EVENT_MODULE(FSMOnJointBroken, OnJointBroken, float);
SA_FSM_EVENT_MODULE(FSMOnContactEnter2D, OnContactEnter2D, const Contact2D&);
SA_FSM_EVENT_MODULE(FSMOnContactExit2D, OnContactExit2D, const Contact2D&);
SA_FSM_EVENT_MODULE(FSMOnContactStay2D, OnContactStay2D, const Contact2D&);
SA_FSM_EVENT_MODULE(FSMOnOverlapEnter2D, OnOverlapEnter2D, const Collider2D&);
SA_FSM_EVENT_MODULE(FSMOnOverlapExit2D, OnOverlapExit2D, const Collider2D&);
SA_FSM_EVENT_MODULE(FSMOnOverlapStay2D, OnOverlapStay2D, const Collider2D&);
SA_FSM_EVENT_MODULE(FSMOnJointBroken2D, OnJointBroken2D, const Joint2D&);

#undef SA_FSM_EVENT_MODULE

}  // namespace Framework::StateMachine
