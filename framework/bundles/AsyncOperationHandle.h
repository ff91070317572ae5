#pragma once
// The handle of a load that ends on a later frame. The loader fills it in
// frame by frame (progress, then one Complete or Fail); any number of callers
// read the flags, register completion handlers, or wait for it from a routine
// or a task. Handles are shared: loaders hand out std::shared_ptr to them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"

namespace BundlesSystem {

// AsyncOperationHandle<> is a load without a result (initialisation,
// preloading); AsyncOperationHandle<T> one that produces a T.
template <typename T = void>
class AsyncOperationHandle;

template <>
class AsyncOperationHandle<void> : public std::enable_shared_from_this<AsyncOperationHandle<void>> {
public:
    using Handler = std::function<void(AsyncOperationHandle&)>;

    explicit AsyncOperationHandle(int retryCount);
    virtual ~AsyncOperationHandle() = default;
    AsyncOperationHandle(const AsyncOperationHandle&) = delete;
    AsyncOperationHandle& operator=(const AsyncOperationHandle&) = delete;

    bool IsCompleted() const { return _isCompleted; }
    bool IsSuccess() const { return _isSuccess; }
    bool IsFail() const { return _isFail; }
    // Empty unless failed.
    const std::string& Error() const { return _error; }
    float Progress() const { return _progress; }
    int RetryCount() const { return _retryCount; }
    int MaxRetries() const { return _maxRetries; }

    // Pending: kept and called at the end, in the order added. Ended: called
    // at once. An empty handler is ignored either way.
    void AddCompleteHandler(Handler handler);

    // For the loader. Each handle ends exactly once: a second Complete or
    // Fail is an InvalidOperationError. Handlers run inside the call; one that
    // throws is logged and the others still run.
    void Complete();
    void Fail(std::string error);
    void SetProgress(float progress) { _progress = progress; }
    // Counts a retry; true while the count is within the maximum.
    bool Retry();

    // For routines: waits while the handle is pending.
    Engine::WaitWhile WaitUntilCompleteYield();
    // Finished at the call when ended, else at the first later frame at which
    // it is (success and failure alike; the caller reads the flags).
    Engine::Task WaitUntilCompleteTask();

    // The name of the result type a typed handle was made for; "" untyped.
    virtual std::string_view ResultTypeName() const { return {}; }
    // The typed result as an engine object; null untyped.
    virtual Engine::Object* ResultObject() const { return nullptr; }

protected:
    void AddHandlerToList(Handler handler) { _onLoadCompleted.push_back(std::move(handler)); }

private:
    void MarkEnded();
    void CallHandlers();

    bool _isCompleted = false;
    bool _isSuccess = false;
    bool _isFail = false;
    std::string _error;
    int _retryCount = 0;
    int _maxRetries = 0;
    std::vector<Handler> _onLoadCompleted;
    float _progress = 0.0f;
};

// A load that produces an engine object. The result is held weakly: it reads
// as null once the object is destroyed (its bundle unloaded).
template <typename T>
class AsyncOperationHandle : public AsyncOperationHandle<void> {
    static_assert(std::is_base_of_v<Engine::Object, T>, "handles carry engine objects");

public:
    using Base = AsyncOperationHandle<void>;
    using TypedHandler = std::function<void(AsyncOperationHandle<T>&)>;

    explicit AsyncOperationHandle(int retryCount) : Base(retryCount) {}

    // Null until a successful completion, and after the object is destroyed.
    T* Result() const { return _result.Get(); }

    void AddCompleteHandler(TypedHandler handler) {
        if (!handler) return;
        if (IsCompleted()) {
            handler(*this);
            return;
        }
        // The adapter shares the one list with untyped handlers, so order holds across both.
        AddHandlerToList([this, h = std::move(handler)](Base&) { h(*this); });
    }

    using Base::Complete;
    void Complete(T* result) {
        _result = result;
        Base::Complete();
    }
    // An object of another type completes with success and no result.
    void CompleteWithObject(Engine::Object* asset) { Complete(dynamic_cast<T*>(asset)); }

    std::string_view ResultTypeName() const override { return Engine::TypeOf<T>().FullName(); }
    Engine::Object* ResultObject() const override { return _result.Get(); }

private:
    Engine::Ref<T> _result;
};

template <typename T = void>
using AsyncOperationHandlePtr = std::shared_ptr<AsyncOperationHandle<T>>;

}  // namespace BundlesSystem
