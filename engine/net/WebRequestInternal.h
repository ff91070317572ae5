#pragma once
// Pieces shared by the main-thread side of web requests and the libcurl
// worker. Not for use outside engine/net.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/WebRequest.h"

namespace Engine::Detail {

// The only part of a request that two threads touch. The worker never holds
// the request itself, so callbacks and their captures die on the main thread.
struct TransferShared {
    std::atomic<bool> cancelled{false};
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> expected{-1};
};

struct WebRequestState {
    std::uint64_t id = 0;
    std::string url;
    std::string downloadPath;
    std::shared_ptr<TransferShared> shared = std::make_shared<TransferShared>();
    std::weak_ptr<WebRequestService::Impl> owner;

    bool done = false;
    WebRequestResult result = WebRequestResult::InProgress;
    long code = 0;
    std::string error;
    std::vector<std::uint8_t> bytes;
    WebHeaders headers;
    WebRequestCallback onComplete;
    CertificateHook certificateHook;
    AsyncOperationPtr operation;  // made when a routine asks for it

    // Marks the request done for its awaiters.
    void FinishOperation() {
        if (operation) operation->Complete();
    }
};

// What a finished transfer hands to the main thread.
struct WebOutcome {
    WebRequestResult result = WebRequestResult::ConnectionError;
    long code = 0;
    std::string error;
    std::vector<std::uint8_t> bytes;
    WebHeaders headers;
    std::string tempPath;  // a complete download waiting for its rename
    std::vector<std::uint8_t> leafDer;
    bool transportOk = false;  // an answer arrived over a verified connection
};

// Where a body goes: memory, or a temporary file beside the target.
class BodySink {
public:
    enum class WriteStatus : std::uint8_t { Ok, TooLarge, Failed };

    BodySink() = default;
    ~BodySink() { Discard(); }
    BodySink(const BodySink&) = delete;
    BodySink& operator=(const BodySink&) = delete;

    void SetCap(std::size_t cap) { _cap = cap; }
    // Creates "<target>.tmp-<pid>-<n>" exclusively; the folder must exist.
    bool OpenFile(const std::string& target, std::string& error);
    bool ToFile() const { return !_target.empty(); }
    std::size_t Written() const { return _written; }

    WriteStatus Write(const void* data, std::size_t size);
    const std::string& FailureText() const { return _failure; }

    // File: flush to disk and close, then hand over the temp path (the
    // caller renames or deletes it). Memory: nothing to do. False on failure,
    // with the temp already removed.
    bool Finish(std::string& error, std::string& tempPath);
    std::vector<std::uint8_t> TakeBytes() { return std::move(_memory); }
    // Drops everything, the temp file included.
    void Discard();

private:
    int _fd = -1;
    std::string _target;
    std::string _temp;
    std::vector<std::uint8_t> _memory;
    std::size_t _cap = kDefaultMaxResponseBytes;
    std::size_t _written = 0;
    std::string _failure;
};

std::string ErrnoText(int error);
std::string TooLargeText(std::size_t cap);
// Renames a finished download over its target and makes the rename durable.
bool CommitDownload(const std::string& tempPath, const std::string& target, std::string& error);
void RemoveFile(const std::string& path);

// Settings a transfer takes from its service at send time.
struct TransferConfig {
    std::string caBundle;
    std::vector<std::string> allowList;
    int stallSeconds = 30;
};

struct TransferRequest {
    std::uint64_t id = 0;
    std::shared_ptr<TransferShared> shared;
    std::string url;
    WebRequestMethod method = WebRequestMethod::Get;
    WebHeaders headers;
    std::string body;
    int timeoutSeconds = 0;
    std::size_t cap = kDefaultMaxResponseBytes;
    bool wantCertificate = false;
    TransferConfig config;
    std::unique_ptr<BodySink> sink;  // a download's temp file, opened by the main thread
};

// The libcurl worker: one thread, one multi handle.
class WebWorker {
public:
    using Deliver = std::function<void(std::uint64_t id, WebOutcome outcome)>;

    explicit WebWorker(Deliver deliver);
    ~WebWorker();  // stops and joins
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    void Add(TransferRequest request);
    // Makes the worker look at cancel flags now.
    void Wake();

    struct Transfer;  // worker-thread state of one request
    // The web build: the browser's answer to one fetch (main thread).
    void FinishFetch(Transfer& t);

private:
    void Run();
    void Begin(std::unique_ptr<Transfer> transfer);
    bool ApplyHop(Transfer& t);
    void Finish(Transfer& t, int curlCode);
    void Fail(Transfer& t, WebRequestResult result, std::string error);
    void Drop(Transfer& t);

    Deliver _deliver;
    void* _multi = nullptr;
    std::mutex _mutex;
    std::vector<TransferRequest> _incoming;
    bool _stop = false;
    std::unordered_map<void*, std::unique_ptr<Transfer>> _active;  // by easy handle
    std::thread _thread;
};

bool IsAllowedHost(const std::vector<std::string>& allowList, const std::string& host);
bool IsValidHeader(const std::string& name, const std::string& value);

}  // namespace Engine::Detail
