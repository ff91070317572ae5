/*
 * Drives routines through a real Runtime and checks on which frame each step lands. The tests
 * advance time by fixed deltas with Step and compare recorded frame counts or trace strings with
 * the exact expected list. Starting a routine runs its first step at the current frame, so a fresh
 * test records frame 0 before any Step. The later tests cover main-thread tasks and posts, and the
 * ban on stepping from inside a frame.
 */
#include "engine/time/RoutineRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/testing/EngineTest.h"
#include "engine/time/MainThread.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

struct Owner : IRoutineOwner {
    std::string_view RoutineOwnerType() const override { return "Blinker"; }
    std::string RoutineOwnerPath() const override { return "Root/Lamp"; }
};

class RoutineRunnerTest : public Testing::EngineTest {
protected:
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) runtime.Step(dt);
    }
    Runtime runtime;
    Owner owner;
    std::vector<std::int64_t> resumedAt;  // frame counts of steps
};

// Records the frame of every step.
Routine Recorder(std::vector<std::int64_t>& at, RoutineInstruction wait, int steps) {
    // Yields as often as steps says and records once more on the way out, so 3 steps give 4
    // entries.
    for (int i = 0; i < steps; ++i) {
        at.push_back(Time::FrameCount());
        RoutineInstruction copy = wait;
        // The promise has no yield_value for the whole variant, so the alternative is unpacked
        // first; kinds not listed here are yielded as Next.
        if (auto* w = std::get_if<WaitSeconds>(&copy)) co_yield *w;
        else if (auto* r = std::get_if<WaitRealSeconds>(&copy)) co_yield *r;
        else if (std::holds_alternative<EndOfFrame>(copy)) co_yield EndOfFrame{};
        else co_yield Next{};
    }
    at.push_back(Time::FrameCount());
}

TEST_F(RoutineRunnerTest, FirstStepRunsInTheStartCallThenOncePerFrame) {
    const RoutineHandle h = runtime.Routines().Start(&owner, Recorder(resumedAt, Next{}, 3));
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{0}));
    EXPECT_TRUE(h.IsRunning());
    // Frames 1 and 2 resume into the loop; frame 3 leaves it, records and ends the routine.
    Frames(3);
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{0, 1, 2, 3}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineRunnerTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    std::vector<std::int64_t> scaled;
    std::vector<std::int64_t> real;
    runtime.Routines().Start(&owner, Recorder(scaled, WaitSeconds{0.1f}, 1));
    runtime.Routines().Start(&owner, Recorder(real, WaitRealSeconds{0.1f}, 1));
    Frames(3, 0.05f);  // t = 0.15: the scaled wait ended at frame 2
    EXPECT_EQ(scaled, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(real, (std::vector<std::int64_t>{0, 2}));

    scaled.clear();
    real.clear();
    // Armed at frame 3 with t = 0.15, so the scaled wait is due at 0.25. Ten frozen frames leave
    // it there, and frames 14 and 15 add the missing 0.1. The real wait ends two frames after its
    // start, at frame 5.
    runtime.Routines().Start(&owner, Recorder(scaled, WaitSeconds{0.1f}, 1));
    runtime.Routines().Start(&owner, Recorder(real, WaitRealSeconds{0.1f}, 1));
    Time::SetTimeScale(0.0f);
    Frames(10, 0.05f);
    EXPECT_EQ(scaled, (std::vector<std::int64_t>{3}));  // frozen
    EXPECT_EQ(real, (std::vector<std::int64_t>{3, 5}));
    Time::SetTimeScale(1.0f);
    Frames(2, 0.05f);
    EXPECT_EQ(scaled, (std::vector<std::int64_t>{3, 15}));  // counted from the yield, not the start
}

TEST_F(RoutineRunnerTest, EveryYieldWaitsAFrameExceptEndOfFrame) {
    std::vector<std::string> trace;
    bool flag = true;
    // Kept in a named variable because a coroutine lambda reaches its captures through the closure
    // object, which must outlive the routine.
    auto r = [&]() -> Routine {
        trace.push_back("start");
        co_yield WaitUntil{[&] { return flag; }};  // already true: still the next frame
        trace.push_back("until@" + std::to_string(Time::FrameCount()));
        co_yield EndOfFrame{};
        trace.push_back("eof@" + std::to_string(Time::FrameCount()));
        co_yield WaitWhile{[&] { return flag; }};
        trace.push_back("while@" + std::to_string(Time::FrameCount()));
    };
    // The marker shows where each resume falls in the frame: the routine stage comes before it,
    // the end-of-frame stage after it.
    runtime.AddFrameHook(FrameSlot::Render, "marker", [&] { trace.push_back("render"); });
    runtime.Routines().Start(&owner, r());
    runtime.Step(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "until@1", "render", "eof@1"}));
    trace.clear();
    // Frame 2 finds flag still true, so the WaitWhile holds and only the marker is added.
    runtime.Step(0.01f);
    flag = false;
    runtime.Step(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"render", "while@3", "render"}));
}

TEST_F(RoutineRunnerTest, NestedRoutinesHonourTheirWaitsAndHandlesCanBeAwaited) {
    std::vector<std::int64_t> innerAt;
    std::vector<std::string> trace;
    // Records at frames 0, 1 and 2, so it has ended when the outer routine yields its handle at
    // frame 3. That yield still costs a frame, hence after-other@4.
    RoutineHandle other = runtime.Routines().Start(&owner, Recorder(innerAt, Next{}, 2));
    auto r = [&]() -> Routine {
        co_yield Recorder(innerAt, WaitSeconds{0.03f}, 1);  // first inner step in this call
        trace.push_back("after-inner@" + std::to_string(Time::FrameCount()));
        co_yield other;
        trace.push_back("after-other@" + std::to_string(Time::FrameCount()));
    };
    runtime.Routines().Start(&owner, r());
    EXPECT_EQ(innerAt, (std::vector<std::int64_t>{0, 0}));
    Frames(4, 0.01f);
    // The inner wait ends at t = 0.03 (frame 3); the outer goes on in that step.
    EXPECT_EQ(trace, (std::vector<std::string>{"after-inner@3", "after-other@4"}));
}

TEST_F(RoutineRunnerTest, StopByHandleAndFromTheRoutinesOwnStep) {
    std::vector<std::int64_t> at;
    RoutineHandle h = runtime.Routines().Start(&owner, Recorder(at, Next{}, 10));
    runtime.Step(0.01f);
    runtime.Routines().Stop(h);
    runtime.Step(0.01f);
    EXPECT_EQ(at, (std::vector<std::int64_t>{0, 1}));

    std::vector<std::string> trace;
    RoutineHandle self;
    auto stopsItself = [&]() -> Routine {
        co_yield Next{};
        // Marks the running routine as stopped without destroying it; the code up to the next
        // co_yield still runs, and the runner ends it there.
        runtime.Routines().StopAll(&owner);
        trace.push_back("finishes-the-step");
        co_yield Next{};
        trace.push_back("never");
    };
    self = runtime.Routines().Start(&owner, stopsItself());
    Frames(3, 0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"finishes-the-step"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineRunnerTest, AThrowingStepIsLoggedAndEndsOnlyThatRoutine) {
    std::vector<std::int64_t> at;
    auto throws = []() -> Routine {
        co_yield Next{};
        throw std::runtime_error("lamp broke");
    };
    ExpectError("Exception in Blinker.Routine on 'Root/Lamp': lamp broke");
    // Both routines resume in frame 1, the throwing one first, so the recorder's full list shows
    // that the pass goes on after the error.
    RoutineHandle bad = runtime.Routines().Start(&owner, throws());
    runtime.Routines().Start(&owner, Recorder(at, Next{}, 2));
    Frames(3, 0.01f);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(at, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error, "Exception in Blinker.Routine on 'Root/Lamp': lamp broke"), 1u);
}

TEST_F(RoutineRunnerTest, WaitUntilTaskCompletesAtTheCallOrAtALaterRoutineStage) {
    int value = 0;
    EXPECT_TRUE(MainThread::WaitUntilTask([&] { return true; }).IsCompleted());
    std::vector<std::string> trace;
    auto task = [&]() -> Task {
        trace.push_back("task-start");
        co_await MainThread::WaitUntilTask([&] { return value == 2; });
        trace.push_back("task-done@" + std::to_string(Time::FrameCount()));
    };
    Task t = task();
    EXPECT_FALSE(t.IsCompleted());
    auto routine = [&]() -> Routine {
        co_await t;
        trace.push_back("routine@" + std::to_string(Time::FrameCount()));
    };
    runtime.Routines().Start(&owner, routine());
    runtime.Step(0.01f);
    // Frame 1 still saw 0, so the task finishes in frame 2. Were the routines stepped before the
    // tasks, this one would resume only in frame 3.
    value = 2;
    runtime.Step(0.01f);
    EXPECT_TRUE(t.IsCompleted());
    // The task completes before the routines resume in the same stage.
    EXPECT_EQ(trace, (std::vector<std::string>{"task-start", "task-done@2", "routine@2"}));
}

TEST_F(RoutineRunnerTest, PostsFromAnyThreadRunInOrderAtTheRoutineStage) {
    std::vector<int> ran;
    std::vector<std::thread> threads;
    std::atomic<int> posted{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // The vector needs no lock because the posted functions run inside Step, not on
                // the posting threads.
                MainThread::Post([&ran] { ran.push_back(-1); });
                ++posted;
            }
        });
    }
    // Joining first puts the post of 1 behind the 4 * 50 others, which gives 201 entries with 1 as
    // the last.
    for (auto& t : threads) t.join();
    MainThread::Post([&] {
        ran.push_back(1);
        MainThread::Post([&] { ran.push_back(2); });  // posted while draining: next frame
    });
    runtime.Step(0.01f);
    ASSERT_EQ(ran.size(), 201u);
    EXPECT_EQ(ran.back(), 1);
    runtime.Step(0.01f);
    EXPECT_EQ(ran.back(), 2);
}

TEST_F(RoutineRunnerTest, PendingTasksAreFreedWithTheRuntime) {
    // Declared outside the block because the guard writes to it after the block has ended.
    bool guardRan = false;
    {
        struct G {
            bool* flag;
            ~G() { *flag = true; }
        };
        auto never = [&]() -> Task {
            // Takes the address before the first suspension, since the lambda is gone by the time
            // the coroutine is destroyed.
            G g{&guardRan};
            co_await MainThread::WaitUntilTask([] { return false; });
        };
        Task t = never();
        EXPECT_EQ(Task::PendingCount(), 1u);
    }
    // Destroys the suspended coroutine directly, and its locals with it, while the runtime is
    // still alive.
    Task::DestroyPending();
    EXPECT_TRUE(guardRan);
    EXPECT_EQ(Task::PendingCount(), 0u);
}

TEST_F(RoutineRunnerTest, StepFromInsideAFrameIsRefused) {
    bool refused = false;
    runtime.AddFrameHook(FrameSlot::Render, "nested", [&] {
        // The inner call throws, and catching that in the hook lets the outer Step finish its
        // frame.
        try {
            runtime.Step(0.01f);
        } catch (const InvalidOperationError&) {
            refused = true;
        }
    });
    runtime.Step(0.01f);
    EXPECT_TRUE(refused);
    // The refused call did not count as a frame.
    EXPECT_EQ(Time::FrameCount(), 1);
}

}  // namespace
}  // namespace Engine
