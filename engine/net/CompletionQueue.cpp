/*
 * Keeps waiting tasks in a vector under one mutex. Drain swaps the whole vector out and runs it
 * unlocked, so a task may itself call Post without deadlock.
 */
#include "engine/net/CompletionQueue.h"

#include <exception>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Engine {

void CompletionQueue::Post(Task task) {
    // Calling an empty std::function throws, so it is refused here instead of failing in Drain.
    if (!task) return;
    std::lock_guard lock(_mutex);
    _tasks.push_back(std::move(task));
}

std::size_t CompletionQueue::Drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_tasks);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(FullDescription(e));
        } catch (...) {
            Log::Error("Unknown exception in a completion");
        }
    }
    return batch.size();
}

void CompletionQueue::Clear() {
    // Declared before the lock, so the tasks and their captures are destroyed after the mutex is
    // released.
    std::vector<Task> dropped;
    std::lock_guard lock(_mutex);
    dropped.swap(_tasks);
}

std::size_t CompletionQueue::Size() const {
    std::lock_guard lock(_mutex);
    return _tasks.size();
}

}  // namespace Engine
