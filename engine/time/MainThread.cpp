/*
 * Carries work from other threads to the main thread and keeps the tasks that wait there. Post
 * appends under a mutex; DrainPosts swaps the queue out and runs it unlocked. The wait list has no
 * lock: the two task functions add to it and PollWaits completes its entries, so those calls
 * belong on the main thread.
 */
#include "engine/time/MainThread.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/time/ExceptionBarrier.h"
#include "engine/time/Time.h"

namespace Engine::MainThread {

namespace {

std::mutex g_postMutex;
std::vector<std::function<void()>> g_posts;
std::vector<std::function<void()>> g_draining;
std::thread::id g_mainThread = std::this_thread::get_id();

struct PendingWait {
    std::function<bool()> condition;
    std::shared_ptr<Engine::Detail::TaskState> state;
    std::int64_t notBefore = 0;  // a frame count; 0: any routine stage
};
std::vector<PendingWait> g_waits;

}  // namespace

void Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(g_postMutex);
    g_posts.push_back(std::move(fn));
}

Task WaitUntilTask(std::function<bool()> condition) {
    if (!condition || condition()) return Task::Completed();
    std::shared_ptr<Engine::Detail::TaskState> state;
    Task task = Task::Pending(state);
    g_waits.push_back({std::move(condition), state, 0});
    return task;
}

Task NextFrameTask() {
    std::shared_ptr<Engine::Detail::TaskState> state;
    Task task = Task::Pending(state);
    // Called in frame 10 this stores 11, so a poll later in frame 10 leaves the task pending.
    g_waits.push_back({nullptr, state, Time::FrameCount() + 1});
    return task;
}

bool IsMainThread() { return std::this_thread::get_id() == g_mainThread; }

namespace Detail {

void DrainPosts() {
    {
        std::lock_guard lock(g_postMutex);
        // Swapping lets the posts run without the mutex held, so one that calls Post again does
        // not deadlock; its entry waits in g_posts for the next drain.
        g_draining.swap(g_posts);
    }
    for (auto& fn : g_draining) Guarded("MainThread.Post", fn);
    g_draining.clear();
}

void PollWaits() {
    // Waits added while polling are looked at from the next frame.
    const std::size_t count = g_waits.size();
    // The index moves only past a wait that is kept. When entry 0 completes, erasing it brings the
    // next one to 0, while polled still counts both.
    std::size_t i = 0;
    std::size_t polled = 0;
    while (polled < count && i < g_waits.size()) {
        ++polled;
        bool holds = false;
        PendingWait& w = g_waits[i];
        if (w.condition) {
            std::exception_ptr error;
            try {
                holds = w.condition();
            } catch (...) {
                error = std::current_exception();
            }
            if (error) {
                auto state = std::move(w.state);
                g_waits.erase(g_waits.begin() + static_cast<std::ptrdiff_t>(i));
                state->Complete(error);
                continue;
            }
        } else {
            holds = Time::FrameCount() >= w.notBefore;
        }
        if (!holds) {
            ++i;
            continue;
        }
        // The state is moved out and the entry erased before Complete, so nothing it sets off can
        // find the finished wait still listed.
        auto state = std::move(w.state);
        g_waits.erase(g_waits.begin() + static_cast<std::ptrdiff_t>(i));
        state->Complete();
    }
}

void Reset() {
    {
        std::lock_guard lock(g_postMutex);
        g_posts.clear();
    }
    g_waits.clear();
}

void MarkMainThread() { g_mainThread = std::this_thread::get_id(); }

std::size_t PendingWaitCount() { return g_waits.size(); }

}  // namespace Detail

}  // namespace Engine::MainThread
