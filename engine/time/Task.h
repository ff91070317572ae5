#pragma once
// Main-thread tasks: eager C++20 coroutines for code written as "await this,
// then go on". A task awaiting something that is already complete goes on at
// once; otherwise it resumes on the main thread when that completes. Tasks
// never switch threads.
#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {

struct TaskState {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;

    // Marks the task done and resumes its waiters in await order.
    void Complete(std::exception_ptr e = nullptr);
};

}  // namespace Detail

class [[nodiscard]] Task {
public:
    struct promise_type;

    // An empty task reads completed.
    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState> state) : _state(std::move(state)) {}

    bool IsCompleted() const { return !_state || _state->done; }
    bool IsFaulted() const { return _state && _state->error != nullptr; }
    std::exception_ptr Exception() const { return _state ? _state->error : nullptr; }
    const std::shared_ptr<Detail::TaskState>& State() const { return _state; }

    static Task Completed() { return Task(); }
    // A task completed by hand (TaskSource).
    static Task Pending(std::shared_ptr<Detail::TaskState>& outState);

    struct Awaiter {
        std::shared_ptr<Detail::TaskState> state;
        std::coroutine_handle<> waiting;
        Awaiter(std::shared_ptr<Detail::TaskState> s) : state(std::move(s)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter();
        bool await_ready() const noexcept { return !state || state->done; }
        void await_suspend(std::coroutine_handle<> h);
        // Rethrows the task's exception.
        void await_resume();
    };
    Awaiter operator co_await() const { return Awaiter(_state); }

    // Destroys the frames of tasks that are still suspended (runtime teardown),
    // running their scope guards.
    static void DestroyPending();
    static std::size_t PendingCount();

private:
    std::shared_ptr<Detail::TaskState> _state;
};

struct Task::promise_type {
    std::shared_ptr<Detail::TaskState> state = std::make_shared<Detail::TaskState>();
    std::exception_ptr error;
    promise_type* prev = nullptr;
    promise_type* next = nullptr;

    promise_type();
    ~promise_type();
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;

    Task get_return_object() { return Task(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

// Completes a task from code that is not a coroutine.
class TaskSource {
public:
    TaskSource();
    Task GetTask() const { return Task(_state); }
    bool IsCompleted() const { return _state->done; }
    void SetResult();
    void SetException(std::exception_ptr e);

private:
    std::shared_ptr<Detail::TaskState> _state;
};

}  // namespace Engine
