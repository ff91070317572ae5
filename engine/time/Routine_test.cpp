/*
 * Steps routines by hand with MoveNext, with no runner or clock, so timed yields delay nothing.
 * Shared coroutines write labels to a trace, and the tests compare it between steps to pin down
 * nesting order, exceptions, scope guards and awaited tasks. A trace is declared before the
 * routine that writes to it, because destroying the routine can still add guard labels.
 */
#include "engine/time/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"

namespace Engine {
namespace {

using Trace = std::vector<std::string>;

struct Guard {
    Trace* trace;
    std::string text;
    ~Guard() { trace->push_back(text); }
};

Routine Counter(Trace& t, std::string name, int steps) {
    // The name is taken by value so that it lives in the coroutine: the body starts only at the
    // first MoveNext, when a caller's temporary would be gone.
    for (int i = 0; i < steps; ++i) {
        t.push_back(name + std::to_string(i));
        co_yield Next{};
    }
    t.push_back(name + "-end");
}

Routine Outer(Trace& t) {
    t.push_back("o0");
    co_yield Counter(t, "a", 2);
    t.push_back("o1");
    co_yield Counter(t, "b", 0);  // ends in its first step: the outer goes on at once
    t.push_back("o2");
    co_yield WaitSeconds{100.0f};  // ignored when stepped by the owner
    t.push_back("o3");
}

TEST(RoutineTest, CreatingRunsNothingAndMoveNextRunsOneStep) {
    Trace t;
    Routine r = Counter(t, "c", 2);
    EXPECT_TRUE(t.empty());
    EXPECT_FALSE(r.IsDone());
    EXPECT_TRUE(r.MoveNext());
    EXPECT_EQ(t, (Trace{"c0"}));
    EXPECT_TRUE(r.MoveNext());
    EXPECT_FALSE(r.MoveNext());
    EXPECT_EQ(t, (Trace{"c0", "c1", "c-end"}));
    EXPECT_TRUE(r.IsDone());
    EXPECT_FALSE(r.MoveNext());
}

TEST(RoutineTest, OwnerSteppedNestingStepsInnerOncePerOuterStep) {
    Trace t;
    Routine r = Outer(t);
    // Each row: what one MoveNext adds.
    const std::vector<Trace> steps = {
        {"o0", "a0"},                    // the nested routine's first step runs in the yield's step
        {"a1"},                          // then one inner step per outer step
        {"a-end", "o1", "b-end", "o2"},  // inner ends: the outer goes on in that same step
        {"o3"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        t.clear();
        const bool more = r.MoveNext();
        // Only the fourth call returns false; the third one stops at the WaitSeconds yield.
        EXPECT_EQ(more, i + 1 < steps.size()) << "step " << i;
        EXPECT_EQ(t, steps[i]) << "step " << i;
    }
}

Routine Throws(Trace& t) {
    Guard g{&t, "guard"};
    t.push_back("before");
    co_yield Next{};
    throw std::runtime_error("boom");
}

Routine WrapsThrowing(Trace& t) {
    Guard g{&t, "outer-guard"};
    // The exception ends the chain while this routine is suspended here, so it is destroyed rather
    // than resumed and the next line is not reached.
    co_yield Throws(t);
    t.push_back("never");
}

TEST(RoutineTest, ExceptionLeavesMoveNextAndEndsTheWholeChain) {
    Trace t;
    Routine r = WrapsThrowing(t);
    EXPECT_TRUE(r.MoveNext());
    EXPECT_EQ(t, (Trace{"before"}));
    EXPECT_THROW(r.MoveNext(), std::runtime_error);
    EXPECT_EQ(t, (Trace{"before", "guard", "outer-guard"}));
    EXPECT_TRUE(r.IsDone());
    EXPECT_FALSE(r.MoveNext());
}

TEST(RoutineTest, DestroyingASuspendedRoutineRunsItsScopeGuards) {
    Trace t;
    {
        Routine r = WrapsThrowing(t);
        EXPECT_TRUE(r.MoveNext());
        EXPECT_EQ(r.Depth(), 1u);
    }
    // A coroutine's locals die before its promise, and the promise owns the nested routine, so
    // this order needs Reset to destroy the nested one first.
    EXPECT_EQ(t, (Trace{"before", "guard", "outer-guard"}));
}

TEST(RoutineTest, CurrentReportsTheInnermostInstruction) {
    Trace t;
    auto inner = [](Trace&) -> Routine {
        co_yield WaitRealSeconds{3.0f};
        co_yield EndOfFrame{};
    };
    auto outer = [&](Trace& tr) -> Routine {
        co_yield inner(tr);
        co_yield nullptr;
    };
    Routine r = outer(t);
    ASSERT_TRUE(r.MoveNext());
    ASSERT_TRUE(std::holds_alternative<WaitRealSeconds>(r.Current()));
    EXPECT_EQ(std::get<WaitRealSeconds>(r.Current()).seconds, 3.0f);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<EndOfFrame>(r.Current()));
    // The inner routine ends and the outer reaches co_yield nullptr in this same step, which
    // stores Next.
    ASSERT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<Next>(r.Current()));
    EXPECT_FALSE(r.MoveNext());
}

Routine AwaitsTask(Trace& t, Task task) {
    t.push_back("a");
    co_await task;
    t.push_back("b");
}

TEST(RoutineTest, AwaitingACompleteTaskGoesOnAtOnceAPendingOneHoldsTheStep) {
    Trace t;
    Routine done = AwaitsTask(t, Task::Completed());
    // The await does not suspend, so one call runs the whole body.
    EXPECT_FALSE(done.MoveNext());
    EXPECT_EQ(t, (Trace{"a", "b"}));

    t.clear();
    TaskSource source;
    Routine pending = AwaitsTask(t, source.GetTask());
    EXPECT_TRUE(pending.MoveNext());
    EXPECT_TRUE(pending.MoveNext());  // held: the task is not complete
    EXPECT_EQ(t, (Trace{"a"}));
    // Resumes nothing by itself: the await only stored the task's state for a later MoveNext to
    // check.
    source.SetResult();
    EXPECT_FALSE(pending.MoveNext());
    EXPECT_EQ(t, (Trace{"a", "b"}));
}

}  // namespace
}  // namespace Engine
