/*
 * Checks the load handle from both sides, as the loader that ends it and as the callers that
 * listen or wait. Handlers, flags and retries need no frames and run on the plain engine test; the
 * waits need a stepping runtime and use the fixture.
 */
#include "framework/bundles/AsyncOperationHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/EngineTest.h"

namespace {

using BundlesSystem::AsyncOperationHandle;
using Engine::TextAsset;

class AsyncOperationHandleTest : public Engine::Testing::EngineTest {};

TEST_F(AsyncOperationHandleTest, HandlersRunOnceInOrderAndLateOnesRunAtOnce) {
    auto handle = std::make_shared<AsyncOperationHandle<TextAsset>>(3);
    std::vector<std::string> calls;
    // The typed overload takes this handler too, since a typed handle converts to its untyped
    // base.
    handle->AddCompleteHandler([&](AsyncOperationHandle<>& h) { calls.push_back(h.IsSuccess() ? "base ok" : "base"); });
    handle->AddCompleteHandler([&](AsyncOperationHandle<TextAsset>& h) {
        calls.push_back(h.Result() != nullptr ? "typed " + h.Result()->Text() : "typed none");
    });
    // An absent handler is ignored while pending as well as after the end.
    handle->AddCompleteHandler(AsyncOperationHandle<TextAsset>::TypedHandler{});
    // An empty untyped function converts to an empty typed one, so the same check drops it.
    handle->AddCompleteHandler(AsyncOperationHandle<>::Handler{});
    handle->SetProgress(0.4f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(handle->IsCompleted() || handle->IsSuccess() || handle->IsFail());

    TextAsset clip("clip", "boom");
    // The result is stored before the handlers run, which lets the typed one read the text.
    handle->Complete(&clip);
    EXPECT_EQ(calls, (std::vector<std::string>{"base ok", "typed boom"}));
    EXPECT_TRUE(handle->IsCompleted());
    EXPECT_TRUE(handle->IsSuccess());
    EXPECT_FALSE(handle->IsFail());
    EXPECT_EQ(handle->Progress(), 1.0f);
    EXPECT_EQ(handle->Error(), "");

    bool sawFinalFlags = false;
    handle->AddCompleteHandler([&](AsyncOperationHandle<TextAsset>& h) { sawFinalFlags = h.IsSuccess(); });
    EXPECT_TRUE(sawFinalFlags);
    handle->AddCompleteHandler(nullptr);
    EXPECT_EQ(calls.size(), 2u);  // the first handlers ran once only

    // Ending twice is a loader fault, not a second round of handlers.
    EXPECT_THROW(handle->Fail("late"), Engine::InvalidOperationError);
    // The second end throws before it writes, so the first outcome stands.
    EXPECT_TRUE(handle->IsSuccess());
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AsyncOperationHandleTest, FailureKeepsNoResultAndAThrowingHandlerDoesNotStopTheOthers) {
    auto handle = std::make_shared<AsyncOperationHandle<TextAsset>>(3);
    int after = 0;
    // Registered first, so the next handler runs only if the exception is caught between the two.
    handle->AddCompleteHandler([](AsyncOperationHandle<TextAsset>&) { throw std::runtime_error("listener broke"); });
    // Adds 1 for a failed handle and 100 otherwise, so a total of 1 proves a single call that saw
    // the failure.
    handle->AddCompleteHandler([&](AsyncOperationHandle<TextAsset>& h) { after += h.IsFail() ? 1 : 100; });
    handle->SetProgress(0.7f);
    // Declared before Fail, because the handlers run and the error is logged inside that call.
    ExpectError("Exception in AsyncOperationHandle completion handler: listener broke");
    handle->Fail("no such bundle");
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(handle->IsCompleted());
    EXPECT_TRUE(handle->IsFail());
    EXPECT_FALSE(handle->IsSuccess());
    EXPECT_EQ(handle->Error(), "no such bundle");
    EXPECT_EQ(handle->Progress(), 0.0f);
    EXPECT_EQ(handle->Result(), nullptr);
}

TEST_F(AsyncOperationHandleTest, RetriesAreCountedAgainstTheMaximum) {
    // A handle on the stack is enough here: counting retries never asks for a shared pointer to
    // it.
    AsyncOperationHandle<> handle(3);
    EXPECT_EQ(handle.MaxRetries(), 3);
    EXPECT_EQ(handle.RetryCount(), 0);
    std::vector<bool> allowed;
    for (int i = 0; i < 4; ++i) allowed.push_back(handle.Retry());
    EXPECT_EQ(allowed, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(handle.RetryCount(), 4);
}

class AsyncOperationHandleWaitTest : public Engine::Testing::EngineFixture {};

// The handle is taken by value, so the coroutine keeps it alive while suspended; the flag is a
// reference and must outlive the task.
Engine::Task AwaitHandle(std::shared_ptr<AsyncOperationHandle<>> handle, bool& finished) {
    co_await handle->WaitUntilCompleteTask();
    finished = true;
}

TEST_F(AsyncOperationHandleWaitTest, WaitsFinishOnFailureAsOnSuccess) {
    auto failing = std::make_shared<AsyncOperationHandle<>>(0);
    auto ending = std::make_shared<AsyncOperationHandle<>>(0);
    bool failedSeen = false;
    bool doneSeen = false;
    Engine::Task a = AwaitHandle(failing, failedSeen);
    Engine::Task b = AwaitHandle(ending, doneSeen);
    // The condition means "still pending", so it is true before the end and false right after it,
    // without a frame.
    Engine::WaitWhile wait = failing->WaitUntilCompleteYield();
    Step(2);
    EXPECT_FALSE(failedSeen || doneSeen);
    EXPECT_TRUE(wait.condition());
    failing->Fail("gone");
    ending->Complete();
    EXPECT_FALSE(wait.condition());
    // The tasks look at the flag once a frame, so they need this step to notice the end.
    Step();
    EXPECT_TRUE(failedSeen);
    EXPECT_TRUE(doneSeen);
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(b.IsCompleted());

    // Already ended: finished at the call.
    EXPECT_TRUE(failing->WaitUntilCompleteTask().IsCompleted());
}

}  // namespace
