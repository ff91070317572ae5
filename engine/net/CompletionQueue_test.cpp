/*
 * Checks that tasks run only inside Drain, on the draining thread and in post order, and that a
 * throwing or re-posting task does not disturb the rest.
 */
#include "engine/net/CompletionQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/testing/EngineTest.h"

namespace Engine {
namespace {

class CompletionQueueTest : public Testing::EngineTest {};

TEST_F(CompletionQueueTest, TasksFromWorkersRunOnlyInDrainInPostOrder) {
    CompletionQueue queue;
    const auto mainThread = std::this_thread::get_id();
    // One list per worker, without a lock: only the tasks write to them, and those all run in
    // Drain on this thread.
    std::vector<std::vector<int>> seen(4);
    bool wrongThread = false;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 100; ++i) {
                queue.Post([&, w, i] {
                    if (std::this_thread::get_id() != mainThread) wrongThread = true;
                    seen[static_cast<std::size_t>(w)].push_back(i);
                });
            }
        });
    }
    // Joining first makes the count exact, 4 x 100 = 400. How the workers interleave is not fixed,
    // so order is checked per worker.
    for (auto& t : workers) t.join();
    for (const auto& s : seen) EXPECT_TRUE(s.empty());  // nothing ran while posting
    EXPECT_EQ(queue.Drain(), 400u);
    EXPECT_FALSE(wrongThread);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), 100u);
        for (int i = 0; i < 100; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(queue.Size(), 0u);
}

TEST_F(CompletionQueueTest, TaskPostedByTaskWaitsForNextDrainAndThrowsAreContained) {
    CompletionQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { order.push_back(2); });
    ExpectError("Exception: boom");
    // The count includes the task that threw. The nested post joins the new vector, not the
    // running batch, so 3 is missing until the second drain.
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    queue.Post([&] { order.push_back(4); });
    queue.Clear();
    EXPECT_EQ(queue.Drain(), 0u);
}

}  // namespace
}  // namespace Engine
