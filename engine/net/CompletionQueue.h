#pragma once
// Hands finished background work to the main thread. Worker threads post;
// the frame drains the queue at its async-completion stage, so every
// completion runs on the main thread, in the order it was posted.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class CompletionQueue {
public:
    using Task = std::function<void()>;

    // Any thread.
    void Post(Task task);

    // Main thread: runs the tasks posted before the call, oldest first. Tasks
    // that tasks post run at the next drain, so one drain always ends. A task
    // that throws is logged and the others still run. Returns the count run.
    std::size_t Drain();

    // Drops every waiting task without running it.
    void Clear();

    std::size_t Size() const;

private:
    mutable std::mutex _mutex;
    std::vector<Task> _tasks;
};

}  // namespace Engine
