#pragma once
// An operation that finishes on a later frame (scene and resource loads, web
// requests). Routines wait for it by yielding it; others poll IsDone.
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool IsDone() const { return _done; }
    // 0 to 1; 1 once done.
    float Progress() const { return _progress; }

    // Runs at completion, or at once when already done. Exceptions are logged.
    void OnCompleted(std::function<void(AsyncOperation&)> handler);

    // For the engine code that drives the operation.
    void SetProgress(float progress) { _progress = progress; }
    void Complete();

private:
    std::vector<std::function<void(AsyncOperation&)>> _onCompleted;
    float _progress = 0.0f;
    bool _done = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace Engine
