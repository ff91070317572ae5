/*
 * Keeps completion handlers until Complete runs them, once and in the order added, each behind the
 * exception barrier.
 */
#include "engine/time/AsyncOperation.h"

#include "engine/time/ExceptionBarrier.h"

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> handler) {
    if (!handler) return;
    if (_done) {
        Guarded("AsyncOperation.OnCompleted", [&] { handler(*this); });
        return;
    }
    _onCompleted.push_back(std::move(handler));
}

void AsyncOperation::Complete() {
    if (_done) return;
    // Set before the handlers run, so one that calls Complete again returns at once.
    _done = true;
    _progress = 1.0f;
    auto handlers = std::move(_onCompleted);
    _onCompleted.clear();
    for (auto& h : handlers) Guarded("AsyncOperation.OnCompleted", [&] { h(*this); });
}

}  // namespace Engine
