/*
 * Checks how routines follow the life of the behaviour that owns them: when they step, freeze,
 * survive or stop. The fixture builds a Unit object under a Parent, with a Runner whose routines
 * write to a log. Each test starts a routine, changes the owner or the time scale, steps frames
 * and compares the log with the handle's state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

class Runner : public Behaviour {
    SA_COMPONENT(Runner, "Engine.Tests.Runner", Behaviour)

public:
    // Shared, so a test can read it after the behaviour is gone.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    // Never ends by itself, so a handle that stops running was stopped from outside. Entries carry
    // the frame number, such as tick1@2.
    Routine Ticker(float wait) {
        for (int i = 0;; ++i) {
            log->push_back("tick" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
            co_yield WaitSeconds{wait};
        }
    }
    Routine DeactivatesOwner() {
        log->push_back("before");
        GetSceneObject()->SetActive(false);
        log->push_back("finishes its step");
        co_yield Next{};
        log->push_back("never");
    }
};

class BehaviourRoutineTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the objects below need a running engine.
        EngineFixture::SetUp();
        parent = SceneObject::Create("Parent");
        object = SceneObject::Create("Unit", parent->GetTransform());
        runner = object->AddComponent<Runner>();
    }

public:
    SceneObject* parent = nullptr;
    SceneObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(BehaviourRoutineTest, FirstStepInTheCallAndScaledWaitsFreezeAtScaleZero) {
    RoutineHandle h = runner->StartRoutine(runner->Ticker(0.05f));
    EXPECT_EQ((*runner->log), (std::vector<std::string>{"tick0@0"}));
    // Two steps of 0.025 add up to the 0.05 wait, so the second tick falls in frame 2.
    Step(2, 0.025f);
    EXPECT_EQ((*runner->log).back(), "tick1@2");
    Time::SetTimeScale(0.0f);
    // Frames 3 to 22 add no scaled time. The wait then needs frames 23 and 24, which gives
    // tick2@24.
    Step(20, 0.025f);
    EXPECT_EQ((*runner->log).size(), 2u);
    Time::SetTimeScale(1.0f);
    Step(2, 0.025f);
    EXPECT_EQ((*runner->log).back(), "tick2@24");
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(BehaviourRoutineTest, DisablingKeepsRoutinesDeactivationAndDestroyStopThem) {
    struct Case {
        const char* what;
        std::function<void(BehaviourRoutineTest&)> act;
        bool keepsRunning;
    };
    const Case cases[] = {
        {"disable", [](BehaviourRoutineTest& t) { t.runner->SetEnabled(false); }, true},
        {"deactivate own object", [](BehaviourRoutineTest& t) { t.object->SetActive(false); }, false},
        {"deactivate an ancestor", [](BehaviourRoutineTest& t) { t.parent->SetActive(false); }, false},
        {"stop all", [](BehaviourRoutineTest& t) { t.runner->StopAllRoutines(); }, false},
        {"destroy call", [](BehaviourRoutineTest& t) { Destroy(t.runner); }, false},  // last: it goes
    };
    for (const Case& c : cases) {
        // A shared copy of the log, still readable after the last case destroys the runner.
        auto trace = runner->log;
        Ref<Runner> alive = runner;
        trace->clear();
        // Undoes what the previous case switched off, because a routine can't start on an inactive
        // object.
        parent->SetActive(true);
        object->SetActive(true);
        runner->SetEnabled(true);
        RoutineHandle h = runner->StartRoutine(runner->Ticker(0.0f));
        c.act(*this);
        EXPECT_EQ(h.IsRunning(), c.keepsRunning) << c.what;
        Step(2);
        // Three entries are the step inside StartRoutine plus one for each of two frames; a
        // stopped routine leaves only the first.
        EXPECT_EQ(trace->size(), c.keepsRunning ? 3u : 1u) << c.what;
        // The reference turns null once the runner is destroyed, and the raw pointer must not be
        // used after that.
        if (alive == nullptr) break;
        runner->StopAllRoutines();
    }
}

TEST_F(BehaviourRoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    object->SetActive(false);
    RoutineHandle h = runner->StartRoutine(runner->Ticker(0.0f));
    EXPECT_TRUE(h.IsEmpty());
    EXPECT_TRUE((*runner->log).empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Routine couldn't be started because the object 'Parent/Unit' is inactive"));
}

TEST_F(BehaviourRoutineTest, AStepThatDeactivatesItsOwnerFinishesFirst) {
    RoutineHandle h = runner->StartRoutine(runner->DeactivatesOwner());
    // The deactivation happens inside the first step, so the routine is already stopped when
    // StartRoutine returns. Reactivating the object does not revive it.
    EXPECT_FALSE(h.IsRunning());
    object->SetActive(true);
    Step(2);
    EXPECT_EQ((*runner->log), (std::vector<std::string>{"before", "finishes its step"}));
}

}  // namespace
}  // namespace Engine
