/*
 * Checks the clock and hook contract of Task through the ITask interface, using a small task that
 * logs its steps and calls itself done from the accumulated time. The brain it works on is set
 * from outside and only pointed to, so it has to be set before the first Update.
 */
#include "states/ai/Task.h"

#include <gtest/gtest.h>

#include <vector>

namespace Framework::AI::RuleAI {
namespace {

struct Brain {
    int thoughts = 0;
};

class Counting : public Task<Brain> {
public:
    std::vector<float> steps;
    int enters = 0;

    void OnEnter() override { ++enters; }

protected:
    bool Run(float dt) override {
        steps.push_back(dt);
        ++Brain()->thoughts;
        // ElapsedTime already includes this step, because Update adds dt before calling Run. With
        // steps of 0.5 the sums are 0.5, 1.0 and 1.5, so the third answer is true.
        return ElapsedTime() >= 1.5f;
    }
};

TEST(TaskTest, UpdateAddsTheStepThenRunsAndTheHooksLeaveTheClockAlone) {
    Brain brain;
    Counting task;
    task.SetBrain(&brain);
    ITask& asTask = task;
    asTask.OnEnter();
    EXPECT_FALSE(asTask.Update(0.5f));
    EXPECT_FALSE(asTask.Update(0.5f));
    EXPECT_TRUE(asTask.Update(0.5f));
    EXPECT_FLOAT_EQ(asTask.ElapsedTime(), 1.5f);
    EXPECT_EQ(task.steps, (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(brain.thoughts, 3);
    asTask.OnExit();
    asTask.OnEnter();
    EXPECT_FLOAT_EQ(asTask.ElapsedTime(), 1.5f) << "only the owner resets the clock";
    asTask.SetElapsedTime(0.0f);
    // After the reset the clock reads 0.25, below the 1.5 limit.
    EXPECT_FALSE(asTask.Update(0.25f));
    EXPECT_EQ(task.enters, 2);
}

}  // namespace
}  // namespace Framework::AI::RuleAI
