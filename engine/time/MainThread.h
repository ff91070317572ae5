#pragma once
// Work handed to the main thread, and awaitable waits on it.
#include <functional>

#include "engine/time/Task.h"

namespace Engine::MainThread {

// Queues fn for the routine stage of the next frame (or this one, when that
// stage has not run yet). Safe from any thread; posts run in order, and posts
// made while the queue drains run a frame later.
void Post(std::function<void()> fn);

// Completed at the call when the condition holds; else completes at the first
// later routine stage where it holds.
Task WaitUntilTask(std::function<bool()> condition);
// Completes at the next frame's routine stage.
Task NextFrameTask();

bool IsMainThread();

// For the runtime.
namespace Detail {
void DrainPosts();
void PollWaits();
// Drops queued posts and pending waits (their tasks never complete).
void Reset();
void MarkMainThread();
std::size_t PendingWaitCount();
}  // namespace Detail

}  // namespace Engine::MainThread
