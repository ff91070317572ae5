/*
 * Checks which modules a runner adds, which machines receive an event, and the order and arguments
 * of the handler calls. The fixture puts a runner and an owner component on one object and gives
 * the runner two machines with one state each. Handlers append tagged texts to calls, so comparing
 * the whole list catches missing, extra and misordered calls. The fixture activates no module;
 * each test activates those it needs.
 */
#include "states/state_machine/StateMachineRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"

namespace Framework::StateMachine {
namespace {

// An empty component to own the machines. Forward skips a machine whose owner is null or disabled,
// so the tests need one they can disable while the runner stays enabled.
class Owner : public Engine::Behaviour {
    SA_COMPONENT(Owner, "Framework.StateMachine.Tests.Owner", Engine::Behaviour)
};

// Opens up the protected state table. Add returns a reference into a std::map, which stays valid
// when more states are added; for a value already present it returns the existing state.
class Machine : public AbstractStateMachine {
public:
    StateMapping& Add(int value) { return _stateLookup.emplace(value, StateMapping(value)).first->second; }
};

class StateMachineRunnerTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = Engine::SceneObject::Create("Runner");
        runner = object->AddComponent<StateMachineRunner>();
        owner = object->AddComponent<Owner>();
        for (int i = 0; i < 2; ++i) {
            auto machine = std::make_shared<Machine>();
            machine->component = owner;
            StateMapping& state = machine->Add(i);
            const std::string tag = "m" + std::to_string(i) + " ";
            // tag is captured by copy because the local ends with the loop pass, long before a
            // handler runs.
            state.update = [this, tag] { calls.push_back(tag + "update"); };
            state.lateUpdate = [this, tag] { calls.push_back(tag + "late"); };
            state.fixedUpdate = [this, tag] { calls.push_back(tag + "fixed"); };
            state.OnContactEnter = [this, tag](const Contact& c) {
                calls.push_back(tag + "contact " + (c.other.Get() != nullptr ? c.other->Name() : "none"));
            };
            // The cast to int keeps the text short: 12.0f is recorded as "joint 12", not "joint
            // 12.000000".
            state.OnJointBroken = [this, tag](float force) { calls.push_back(tag + "joint " + std::to_string(int(force))); };
            state.OnOverlapExit2D = [this, tag](const Collider2D&) { calls.push_back(tag + "overlap-exit-2d"); };
            machine->currentState = &state;
            // A plain pointer is enough here, since the runner's shared_ptr keeps the machine
            // alive after the local one is gone.
            machines.push_back(machine.get());
            runner->AddStateMachine(machine);
        }
    }
    Engine::SceneObject* object = nullptr;
    StateMachineRunner* runner = nullptr;
    Owner* owner = nullptr;
    std::vector<Machine*> machines;
    std::vector<std::string> calls;
};

TEST_F(StateMachineRunnerTest, ModulesAreAddedOnceAndOnlyForActionsThatHaveOne) {
    EXPECT_EQ(StateMachineRunner::ModuleCount(), 18u);
    // The fixture has already added components, so the test measures growth from this count.
    const std::size_t before = object->ComponentCount();
    for (StateAction noModule : {StateAction::Enter, StateAction::Exit, StateAction::Finally}) {
        runner->ActivateActionModule(noModule);
        EXPECT_FALSE(runner->IsActionModuleAdded(noModule));
    }
    runner->ActivateActionModule(StateAction::Frame);
    runner->ActivateActionModule(StateAction::Frame);
    EXPECT_EQ(object->ComponentCount(), before + 1);
    EXPECT_TRUE(runner->IsActionModuleAdded(StateAction::Frame));
    EXPECT_TRUE(runner->IsActionModuleEnabled(StateAction::Frame));
    // LateFrame was never activated, so there is no record and the answer is false, just as for a
    // disabled module.
    EXPECT_FALSE(runner->IsActionModuleEnabled(StateAction::LateFrame));
    runner->EnabledActionModule(StateAction::Frame, false);
    EXPECT_FALSE(runner->IsActionModuleEnabled(StateAction::Frame));
    runner->EnabledActionModule(StateAction::LateFrame, true);  // none recorded: nothing
    EXPECT_FALSE(runner->IsActionModuleAdded(StateAction::LateFrame));
}

TEST_F(StateMachineRunnerTest, FrameModulesForwardToEveryEligibleMachine) {
    runner->ActivateActionModule(StateAction::Frame);
    runner->ActivateActionModule(StateAction::LateFrame);
    Step();
    // Each module walks all machines before the next module runs, and Forward goes in the order
    // they were added: both updates come first, then both late updates.
    EXPECT_EQ(calls, (std::vector<std::string>{"m0 update", "m1 update", "m0 late", "m1 late"}));

    calls.clear();
    machines[0]->isInTransition = true;
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"m1 update", "m1 late"})) << "a machine in transition is skipped";

    calls.clear();
    // Both machines share this owner, so disabling it silences both while the runner and its
    // modules stay enabled.
    owner->SetEnabled(false);
    Step();
    EXPECT_TRUE(calls.empty()) << "the owning component is disabled";

    calls.clear();
    owner->SetEnabled(true);
    // The earlier conditions are undone, so only the disabled Frame module can account for the
    // missing update calls.
    machines[0]->isInTransition = false;
    runner->EnabledActionModule(StateAction::Frame, false);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"m0 late", "m1 late"}));
}

TEST_F(StateMachineRunnerTest, FixedStepModuleRunsOnPhysicsSteps) {
    runner->ActivateActionModule(StateAction::PhysicsStep);
    // Makes the fixed step as long as a frame, so that the two steps below include physics steps.
    // The checks ask for at least one call, not an exact number.
    Engine::Time::SetFixedDeltaTime(kFrame);
    Step(2);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "m0 fixed");
}

// The engine raises no contact events: the slots are called directly here.
TEST_F(StateMachineRunnerTest, ContactModulesPassTheirArgumentToStatesThatHaveTheHandler) {
    runner->ActivateActionModule(StateAction::OnContactEnter);
    runner->ActivateActionModule(StateAction::OnJointBroken);
    runner->ActivateActionModule(StateAction::OnOverlapExit2D);
    // Activated although no state sets this handler: Forward has to test the std::function first,
    // because calling an empty one throws std::bad_function_call.
    runner->ActivateActionModule(StateAction::OnContactStay);
    Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
    // One call to a slot reaches m0 and then m1 before the next slot is called, which gives the
    // pairs in the expected list.
    object->GetComponent<FSMOnContactEnter>()->OnContactEnter(Contact{wall, {}, {}});
    object->GetComponent<FSMOnJointBroken>()->OnJointBroken(12.0f);
    object->GetComponent<FSMOnOverlapExit2D>()->OnOverlapExit2D(Collider2D{wall});
    object->GetComponent<FSMOnContactStay>()->OnContactStay(Contact{});  // no state has the handler
    EXPECT_EQ(calls, (std::vector<std::string>{"m0 contact Wall", "m1 contact Wall", "m0 joint 12", "m1 joint 12",
                                               "m0 overlap-exit-2d", "m1 overlap-exit-2d"}));
}

}  // namespace
}  // namespace Framework::StateMachine
