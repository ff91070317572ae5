#pragma once
// Routines: lazy C++20 coroutines that yield instructions.
//
//   Routine Blink(SpriteRenderer* s) {
//       for (;;) { s->SetVisible(!s->IsVisible()); co_yield WaitSeconds{0.5f}; }
//   }
//
// Creating a routine runs nothing. The engine runs routines started on a
// behaviour and honours what they yield; an owner may instead step one itself
// with MoveNext, which ignores the yielded instructions except nested routines
// and awaited tasks.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

#include "engine/time/AsyncOperation.h"
#include "engine/time/Task.h"

namespace Engine {

// The next frame.
struct Next {};
// Scaled seconds counted from the yield; frozen while the time scale is 0.
struct WaitSeconds {
    float seconds = 0.0f;
};
// Real (unscaled, uncapped) seconds counted from the yield.
struct WaitRealSeconds {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};
// This frame's end-of-frame stage.
struct EndOfFrame {};

// Names a routine run by the engine; empty when the start ran nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : _id(id) {}
    std::uint64_t Id() const { return _id; }
    bool IsEmpty() const { return _id == 0; }
    explicit operator bool() const { return _id != 0; }
    // Still scheduled in the current runtime.
    bool IsRunning() const;
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t _id = 0;
};

struct AwaitTask {
    std::shared_ptr<Detail::TaskState> state;
};

using RoutineInstruction = std::variant<Next, WaitSeconds, WaitRealSeconds, WaitUntil, WaitWhile, EndOfFrame,
                                        AsyncOperationPtr, RoutineHandle, AwaitTask>;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _h(other._h), _ended(other._ended) { other._h = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Runs one step. A yielded nested routine runs its first step at once and
    // then one step per outer step; when it ends, the outer goes on in the same
    // step. A pending awaited task holds the step back. Returns false once the
    // routine has ended. An exception leaves MoveNext and ends the routine.
    bool MoveNext();

    bool IsValid() const { return static_cast<bool>(_h); }
    // Ended, or empty.
    bool IsDone() const { return !_h || _ended; }
    // What the innermost running routine yielded last (Next before the first step).
    const RoutineInstruction& Current() const;
    // How many routines are nested below this one right now.
    std::size_t Depth() const;

    // Destroys the frame (and any nested one), running their scope guards.
    void Reset();

private:
    explicit Routine(Handle h) : _h(h) {}
    static bool Step(Handle h);

    Handle _h;
    bool _ended = false;
};

struct Routine::promise_type {
    RoutineInstruction instruction;
    Handle inner;
    std::exception_ptr error;

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() {
        if (inner) inner.destroy();
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(Next) {
        instruction = Next{};
        return {};
    }
    std::suspend_always yield_value(std::nullptr_t) {
        instruction = Next{};
        return {};
    }
    std::suspend_always yield_value(WaitSeconds w) {
        instruction = w;
        return {};
    }
    std::suspend_always yield_value(WaitRealSeconds w) {
        instruction = w;
        return {};
    }
    std::suspend_always yield_value(WaitUntil w) {
        instruction = std::move(w);
        return {};
    }
    std::suspend_always yield_value(WaitWhile w) {
        instruction = std::move(w);
        return {};
    }
    std::suspend_always yield_value(EndOfFrame) {
        instruction = EndOfFrame{};
        return {};
    }
    std::suspend_always yield_value(AsyncOperationPtr op) {
        instruction = std::move(op);
        return {};
    }
    template <typename Op>
        requires std::is_base_of_v<AsyncOperation, Op>
    std::suspend_always yield_value(std::shared_ptr<Op> op) {
        instruction = AsyncOperationPtr(std::move(op));
        return {};
    }
    std::suspend_always yield_value(RoutineHandle h) {
        instruction = h;
        return {};
    }
    // A nested routine: its frame now belongs to this one.
    std::suspend_always yield_value(Routine&& nested) {
        if (inner) inner.destroy();
        inner = nested._h;
        nested._h = {};
        instruction = Next{};
        return {};
    }

    struct TaskAwaiter {
        std::shared_ptr<Detail::TaskState> state;
        bool await_ready() const noexcept { return !state || state->done; }
        void await_suspend(Handle h) { h.promise().instruction = AwaitTask{state}; }
        void await_resume() const {
            if (state && state->error) std::rethrow_exception(state->error);
        }
    };
    TaskAwaiter await_transform(const Task& task) { return TaskAwaiter{task.State()}; }
};

inline Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        _h = other._h;
        _ended = other._ended;
        other._h = {};
    }
    return *this;
}

}  // namespace Engine
