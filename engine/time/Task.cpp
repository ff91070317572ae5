/*
 * Runs coroutines as eager tasks: a body starts at once, and awaiting unfinished work parks its
 * handle in a shared TaskState until Complete resumes it. Each coroutine frame also links itself
 * into a global list, from which DestroyPending frees those still suspended. The list and its
 * counter have no locking, so tasks must stay on one thread.
 */
#include "engine/time/Task.h"

#include <algorithm>

#include "engine/time/ExceptionBarrier.h"

namespace Engine {

namespace {
// Every task frame that has not finished, so teardown can free suspended ones.
Task::promise_type* g_liveFrames = nullptr;
std::size_t g_liveCount = 0;
}  // namespace

void Detail::TaskState::Complete(std::exception_ptr e) {
    if (done) return;
    done = true;
    error = e;
    if (error && waiters.empty()) {
        // Nobody awaits it: the barrier reports the fault instead of losing it.
        ReportException("Task", error);
    }
    // The list is moved out first, so nothing a resumed coroutine does to this state can disturb
    // the loop.
    auto toResume = std::move(waiters);
    waiters.clear();
    for (auto h : toResume) h.resume();
}

Task Task::Pending(std::shared_ptr<Detail::TaskState>& outState) {
    outState = std::make_shared<Detail::TaskState>();
    return Task(outState);
}

Task::Awaiter::~Awaiter() {
    // A frame destroyed while suspended here must not be resumed later.
    if (waiting && state && !state->done) {
        auto& w = state->waiters;
        w.erase(std::remove(w.begin(), w.end(), waiting), w.end());
    }
}

void Task::Awaiter::await_suspend(std::coroutine_handle<> h) {
    waiting = h;
    state->waiters.push_back(h);
}

void Task::Awaiter::await_resume() {
    waiting = {};
    if (state && state->error) std::rethrow_exception(state->error);
}

Task::promise_type::promise_type() {
    next = g_liveFrames;
    if (next != nullptr) next->prev = this;
    g_liveFrames = this;
    ++g_liveCount;
}

Task::promise_type::~promise_type() {
    if (prev != nullptr) prev->next = next;
    else g_liveFrames = next;
    if (next != nullptr) next->prev = prev;
    --g_liveCount;
}

void Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // Both copies are taken before destroy, because the promise dies with its frame. Waiters then
    // run with that frame already unlinked.
    auto state = h.promise().state;
    auto error = h.promise().error;
    h.destroy();
    state->Complete(error);
}

void Task::DestroyPending() {
    while (g_liveFrames != nullptr) {
        // Destroying a frame runs the promise destructor, which moves g_liveFrames on to the next
        // one.
        auto h = std::coroutine_handle<promise_type>::from_promise(*g_liveFrames);
        h.destroy();
    }
}

std::size_t Task::PendingCount() { return g_liveCount; }

TaskSource::TaskSource() : _state(std::make_shared<Detail::TaskState>()) {}
void TaskSource::SetResult() { _state->Complete(); }
void TaskSource::SetException(std::exception_ptr e) { _state->Complete(std::move(e)); }

}  // namespace Engine
