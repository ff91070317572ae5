/*
 * Implements the untyped part of the load handle: one end, success or failure, which sets the
 * flags first and then runs the stored handlers. The two wait methods poll the same completed
 * flag, so routines and tasks see an end on a later frame while handlers see it inside the call.
 */
#include "framework/bundles/AsyncOperationHandle.h"

#include "engine/core/Errors.h"
#include "engine/time/ExceptionBarrier.h"
#include "engine/time/MainThread.h"

namespace BundlesSystem {

AsyncOperationHandle<void>::AsyncOperationHandle(int retryCount) : _maxRetries(retryCount) {}

void AsyncOperationHandle<void>::AddCompleteHandler(Handler handler) {
    if (!handler) return;
    if (_isCompleted) {
        handler(*this);
        return;
    }
    _onLoadCompleted.push_back(std::move(handler));
}

// Throws before anything is written, so the flags, error and progress of the first end survive a
// second one.
void AsyncOperationHandle<void>::MarkEnded() {
    if (_isCompleted) throw Engine::InvalidOperationError("The operation has already ended");
    _isCompleted = true;
}

void AsyncOperationHandle<void>::Complete() {
    MarkEnded();
    _isSuccess = true;
    _isFail = false;
    _progress = 1.0f;
    CallHandlers();
}

void AsyncOperationHandle<void>::Fail(std::string error) {
    MarkEnded();
    _error = std::move(error);
    _isSuccess = false;
    _isFail = true;
    _progress = 0.0f;
    CallHandlers();
}

void AsyncOperationHandle<void>::CallHandlers() {
    // Handlers stay registered; a handler that adds another sees an ended
    // handle and is called at once, so the list does not grow here.
    const std::size_t count = _onLoadCompleted.size();
    for (std::size_t i = 0; i < count; ++i) {
        Handler& h = _onLoadCompleted[i];
        Engine::Guarded("AsyncOperationHandle completion handler", [&] { h(*this); });
    }
}

// With a maximum of 3, calls one to three return true and the fourth, with the count at 4, returns
// false.
bool AsyncOperationHandle<void>::Retry() {
    ++_retryCount;
    return _maxRetries >= _retryCount;
}

// The condition owns a share of the handle, so the handle must itself be held by a shared_ptr.
Engine::WaitWhile AsyncOperationHandle<void>::WaitUntilCompleteYield() {
    return Engine::WaitWhile{[self = shared_from_this()] { return !self->IsCompleted(); }};
}

Engine::Task AsyncOperationHandle<void>::WaitUntilCompleteTask() {
    if (_isCompleted) return Engine::Task::Completed();
    return Engine::MainThread::WaitUntilTask([self = shared_from_this()] { return self->IsCompleted(); });
}

}  // namespace BundlesSystem
