/*
 * Tracks web requests from send to completion. Send registers a shared state under a fresh id,
 * then routes the request to the disk reader, a scripted responder or the worker; refusals and
 * answers alike go through Deliver, which queues an outcome. PollCompletions drains that queue
 * into Complete, which settles the certificate check and the download rename, fills the state and
 * runs the callback. Abort and Shutdown mark states done themselves and take them out of the
 * in-flight map, so a late outcome finds no entry and just has its temporary file removed. Local
 * reads and downloads write through a BodySink, which enforces the size cap.
 */
#include "engine/net/WebRequest.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <unordered_map>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/CompletionQueue.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequestInternal.h"

namespace Engine {

namespace {

constexpr LogTag kLog{"[WebRequest] "};
constexpr std::size_t kLocalChunk = 1024u * 1024u;  // per request and frame

// Shared by all services in the process, so two downloads to the same target still get different
// temporary names.
std::atomic<unsigned> g_tempCounter{0};

// The getters return references, so an empty handle needs objects that outlive the call to refer
// to.
const std::string kEmpty;
const std::vector<std::uint8_t> kNoBytes;
const WebHeaders kNoHeaders;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char
        // above 0x7f can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

const char* WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    // Reached only with a value outside the enum, for instance one cast from an integer.
    return "Unknown";
}

namespace Detail {

// strerror_r comes in two forms with different return types, hence the split. Both use the
// caller's buffer rather than one shared between threads.
std::string ErrnoText(int error) {
    char buffer[256];
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
    // GNU strerror_r: returns the text, which may or may not be in buffer.
    return std::string(strerror_r(error, buffer, sizeof buffer));
#else
    return strerror_r(error, buffer, sizeof buffer) == 0 ? std::string(buffer) : std::string("Error");
#endif
}

std::string TooLargeText(std::size_t cap) { return Format("Response larger than {0} bytes", cap); }

void RemoveFile(const std::string& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

// Moves a finished temporary file over its target. The temporary was created beside the target, so
// the rename stays within one folder and replaces an older file in a single step: a reader sees
// the old file or the new one, not a mixture. On failure the temporary is removed and the target
// is left as it was.
bool CommitDownload(const std::string& tempPath, const std::string& target, std::string& error) {
    if (std::rename(tempPath.c_str(), target.c_str()) != 0) {
        error = Format("Cannot write {0}: {1}", target, ErrnoText(errno));
        RemoveFile(tempPath);
        return false;
    }
    // The rename itself lives in the folder: flush it too, or a crash may undo it.
    const std::size_t slash = target.rfind('/');
    // "data/a.bin" gives "data", "/a.bin" gives "/" and "a.bin" gives ".".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the file is already in place under its final name, so a failure to open or
    // flush the folder does not fail the download.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Switches the sink to file mode. _target is set only once the file is open, because Write and
// Finish test it to choose between file and memory.
bool BodySink::OpenFile(const std::string& target, std::string& error) {
    Discard();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // With target "a.bin", process 42 and counter 7 this is "a.bin.tmp-42-7". If a file of
        // that name was left behind by an earlier process, O_EXCL makes the open fail with EEXIST
        // and the next attempt tries "a.bin.tmp-42-8".
        std::string temp = Format("{0}.tmp-{1}-{2}", target, static_cast<long>(::getpid()), g_tempCounter.fetch_add(1));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            _fd = fd;
            _target = target;
            _temp = std::move(temp);
            return true;
        }
        // Other errors, such as a missing folder, would not change with another name, so they end
        // the loop at once.
        if (errno != EEXIST) {
            error = Format("Cannot write {0}: {1}", target, ErrnoText(errno));
            return false;
        }
    }
    error = Format("Cannot write {0}: {1}", target, ErrnoText(EEXIST));
    return false;
}

BodySink::WriteStatus BodySink::Write(const void* data, std::size_t size) {
    // Subtracting from the cap avoids the overflow that _written + size could have. With a cap of
    // 100 and 60 written, a block of 40 passes (60 > 60 is false) and fills the cap exactly; a
    // block of 41 is refused (60 > 59). The first test keeps the subtraction from wrapping. A
    // refused block is not written in part.
    if (size > _cap || _written > _cap - size) return WriteStatus::TooLarge;
    if (_target.empty()) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        _memory.insert(_memory.end(), bytes, bytes + size);
        _written += size;
        return WriteStatus::Ok;
    }
    const auto* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop advances by what was accepted, and a
        // signal interruption is simply retried.
        const ssize_t n = ::write(_fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            _failure = Format("Cannot write {0}: {1}", _target, ErrnoText(errno));
            return WriteStatus::Failed;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    _written += size;
    return WriteStatus::Ok;
}

// Closes the file and hands its temporary path to the caller, who must then rename or remove it.
// In memory mode there is nothing to close: tempPath stays as it was and the body is fetched with
// TakeBytes.
bool BodySink::Finish(std::string& error, std::string& tempPath) {
    if (_target.empty()) return true;
    // The data must reach the disk before CommitDownload renames the file, or a crash could leave
    // an incomplete file under the final name. Both calls can report a late write error; the first
    // one is kept.
    int rc = ::fsync(_fd);
    int failure = rc != 0 ? errno : 0;
    rc = ::close(_fd);
    if (rc != 0 && failure == 0) failure = errno;
    // Cleared even if close failed, so that Discard does not close the number again after the
    // system has given it to another file.
    _fd = -1;
    if (failure != 0) {
        error = Format("Cannot write {0}: {1}", _target, ErrnoText(failure));
        RemoveFile(_temp);
        _temp.clear();
        return false;
    }
    tempPath = std::move(_temp);
    // A moved-from string has unspecified content. Clearing it makes sure a later Discard does not
    // delete the file that the caller now owns.
    _temp.clear();
    return true;
}

// Drops whatever has been collected, in memory or on disk, and resets the count. After a
// successful Finish _temp is empty, so the handed-over file is left alone.
void BodySink::Discard() {
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
    RemoveFile(_temp);
    _temp.clear();
    _memory.clear();
    _memory.shrink_to_fit();
    _written = 0;
}

// An empty list allows all hosts. Otherwise the match is exact, with no case folding and no
// subdomains: an entry "host" does not admit "img.host".
bool IsAllowedHost(const std::vector<std::string>& allowList, const std::string& host) {
    if (allowList.empty()) return true;
    return std::find(allowList.begin(), allowList.end(), host) != allowList.end();
}

bool IsValidHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Leaves the printable ASCII characters other than space and colon, so "X-Id" passes while
        // "X Id" and "X:Id" do not.
        if (u <= 0x20 || u >= 0x7f || c == ':') return false;
    }
    // A line break would let a value start a header (or a request) of its own.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace Detail

using Detail::BodySink;
using Detail::WebOutcome;
using Detail::WebRequestState;

// All state behind the service. It is held by a shared_ptr so that request states can refer back
// to it weakly, and handles can outlive the service.
struct WebRequestService::Impl {
    // One file being read across several polls. It owns the descriptor and is dropped once
    // StepLocal reports the end, or on abort.
    struct LocalRead {
        std::shared_ptr<WebRequestState> state;
        std::string path;
        std::size_t cap = kDefaultMaxResponseBytes;
        std::unique_ptr<BodySink> sink;
        int fd = -1;
        bool started = false;

        LocalRead() = default;
        // Starts from the member defaults and swaps, so the source ends up with fd -1. A
        // memberwise move would copy the number and let both destructors close it.
        LocalRead(LocalRead&& other) noexcept { *this = std::move(other); }
        LocalRead& operator=(LocalRead&& other) noexcept {
            std::swap(state, other.state);
            std::swap(path, other.path);
            std::swap(cap, other.cap);
            std::swap(sink, other.sink);
            std::swap(fd, other.fd);
            std::swap(started, other.started);
            return *this;
        }
        ~LocalRead() {
            if (fd >= 0) ::close(fd);
        }
    };

    CompletionQueue queue;
    std::unique_ptr<Detail::WebWorker> worker;
    std::unordered_map<std::uint64_t, std::shared_ptr<WebRequestState>> inFlight;
    std::vector<LocalRead> local;
    // One buffer serves all local reads: each step passes its bytes to the sink before the next
    // read begins.
    std::vector<std::uint8_t> chunk;
    // Ids are not reused, not even after Shutdown, so a late outcome cannot be taken for that of a
    // newer request.
    std::uint64_t nextId = 1;
    std::size_t completedThisPoll = 0;
    Detail::TransferConfig config;
    ScriptedTransport scripted;

    // Answers a network request from the script, through the same completion
    // path as the worker's answers.
    void Script(const std::shared_ptr<WebRequestState>& state, const WebRequestOptions& options, std::size_t cap,
                std::unique_ptr<BodySink> sink) {
        ScriptedResponse response;
        try {
            // This runs inside Send, but the answer is only queued. An exception becomes a failed
            // request instead of reaching the caller of Send.
            response = scripted(state->url, options);
        } catch (const std::exception& e) {
            Fail(state, WebRequestResult::ConnectionError, Format("Scripted transport failed: {0}", e.what()));
            return;
        }
        WebOutcome outcome;
        outcome.result = response.result;
        outcome.code = response.code;
        outcome.error = std::move(response.error);
        outcome.headers = std::move(response.headers);
        outcome.leafDer = std::move(response.leafDer);
        // A ProtocolError is still an answer from a server, so it goes through the certificate
        // hook like a success. Other results carry no status code and skip the hook through
        // transportOk.
        const bool answered =
            response.result == WebRequestResult::Success || response.result == WebRequestResult::ProtocolError;
        outcome.transportOk = answered;
        if (!answered) {
            outcome.code = 0;
            Deliver(state->id, std::move(outcome));
            return;
        }
        if (response.result == WebRequestResult::ProtocolError && outcome.error.empty()) {
            outcome.error = Format("HTTP {0}", response.code);
        }
        if (response.body.size() > cap) {
            Fail(state, WebRequestResult::DataProcessingError, Detail::TooLargeText(cap));
            return;
        }
        // The body of an error status goes to memory even when a download was asked for, so an
        // error page does not end up in the target file.
        if (sink && response.result == WebRequestResult::Success) {
            std::string error;
            if (sink->Write(response.body.data(), response.body.size()) != BodySink::WriteStatus::Ok) {
                Fail(state, WebRequestResult::DataProcessingError, sink->FailureText());
                return;
            }
            if (!sink->Finish(error, outcome.tempPath)) {
                Fail(state, WebRequestResult::DataProcessingError, std::move(error));
                return;
            }
        } else {
            outcome.bytes.assign(response.body.begin(), response.body.end());
        }
        Deliver(state->id, std::move(outcome));
    }

    void Fail(const std::shared_ptr<WebRequestState>& state, WebRequestResult result, std::string error) {
        WebOutcome outcome;
        outcome.result = result;
        outcome.error = std::move(error);
        Deliver(state->id, std::move(outcome));
    }

    // Any thread: the completion runs at the next poll.
    void Deliver(std::uint64_t id, WebOutcome outcome) {
        // The shared_ptr keeps the lambda copyable and its copies cheap, since the body is not
        // duplicated. Complete moves the outcome out, so the posted function is good for one run.
        auto shared = std::make_shared<WebOutcome>(std::move(outcome));
        queue.Post([this, id, shared] { Complete(id, std::move(*shared)); });
    }

    // Settles one request on the main thread. The lookup by id decides whether anyone still waits;
    // from there the outcome is checked, copied into the state and announced, in that order.
    void Complete(std::uint64_t id, WebOutcome outcome) {
        const auto it = inFlight.find(id);
        if (it == inFlight.end()) {  // aborted or shut down meanwhile
            Detail::RemoveFile(outcome.tempPath);
            return;
        }
        // Keeps the state alive after the map entry is erased, even if the hook or the callback
        // drops the last handle.
        std::shared_ptr<WebRequestState> state = it->second;
        inFlight.erase(it);

        if (state->certificateHook && outcome.transportOk) {
            bool accepted = false;
            // With a hook set, an answer that brought no certificate is refused without asking the
            // hook. A hook that throws also counts as a refusal.
            if (!outcome.leafDer.empty()) {
                try {
                    accepted = state->certificateHook(std::span<const std::uint8_t>(outcome.leafDer));
                } catch (const std::exception& e) {
                    kLog.Error(Format("Certificate hook failed: {0}", FullDescription(e)));
                }
            }
            if (state->done) {  // the hook aborted its own request
                Detail::RemoveFile(outcome.tempPath);
                return;
            }
            if (!accepted) {
                // A refused server's answer is not an answer: nothing of it is kept.
                Detail::RemoveFile(outcome.tempPath);
                outcome = WebOutcome{};
                outcome.result = WebRequestResult::ConnectionError;
                outcome.error = "Certificate rejected";
            }
        }
        // The rename waits until the hook has accepted the answer, so a refused server cannot
        // replace an existing file. If the rename fails, a request that had succeeded turns into
        // DataProcessingError.
        if (!state->downloadPath.empty() && !outcome.tempPath.empty()) {
            std::string error;
            if (outcome.result != WebRequestResult::Success) {
                Detail::RemoveFile(outcome.tempPath);
            } else if (!Detail::CommitDownload(outcome.tempPath, state->downloadPath, error)) {
                outcome.result = WebRequestResult::DataProcessingError;
                outcome.error = std::move(error);
            }
        }

        // The state is complete before the operation and the callback are told, so code that runs
        // from them reads final values.
        state->done = true;
        state->result = outcome.result;
        state->code = outcome.code;
        state->error = outcome.result == WebRequestResult::Success ? std::string() : std::move(outcome.error);
        // Keeps the rule that the error text is empty exactly on success, even if the outcome came
        // without a text.
        if (state->error.empty() && outcome.result != WebRequestResult::Success) state->error = "Request failed";
        state->bytes = std::move(outcome.bytes);
        state->headers = std::move(outcome.headers);
        state->certificateHook = nullptr;
        // Requests aborted earlier, or by their own hook, returned above and are not counted.
        ++completedThisPoll;
        state->FinishOperation();

        // Moved out of the state before the call. A callback that captured a handle to its own
        // request would otherwise keep the state alive in a cycle.
        WebRequestCallback callback = std::move(state->onComplete);
        state->onComplete = nullptr;
        if (callback) {
            WebRequest handle(state);
            try {
                callback(handle);
            } catch (const std::exception& e) {
                Log::Error(FullDescription(e));
            } catch (...) {
                Log::Error("Unknown exception in a web request callback");
            }
        }
    }

    // Reads the next chunk; true when the read is over (completed or failed).
    bool StepLocal(LocalRead& r) {
        auto& state = *r.state;
        if (!r.started) {
            r.started = true;
            // Without O_NONBLOCK, opening a pipe that has no writer would hang the main thread
            // before the file type can be checked.
            r.fd = ::open(r.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (r.fd < 0) {
                Fail(r.state, WebRequestResult::ConnectionError, Detail::ErrnoText(errno));
                return true;
            }
            struct stat st {};
            if (::fstat(r.fd, &st) != 0) {
                Fail(r.state, WebRequestResult::ConnectionError, Detail::ErrnoText(errno));
                return true;
            }
            // A folder can be opened read-only without error, so the matching error text is
            // supplied here.
            if (S_ISDIR(st.st_mode)) {
                Fail(r.state, WebRequestResult::ConnectionError, Detail::ErrnoText(EISDIR));
                return true;
            }
            // A pipe or a device could block the frame or never end.
            if (!S_ISREG(st.st_mode)) {
                Fail(r.state, WebRequestResult::ConnectionError, "Not a regular file");
                return true;
            }
            // Refuses a large file before any of it is read. The sink checks the cap again,
            // because the file can grow between this test and the reads.
            if (static_cast<std::uint64_t>(st.st_size) > r.cap) {
                Fail(r.state, WebRequestResult::DataProcessingError, Detail::TooLargeText(r.cap));
                return true;
            }
            state.shared->expected.store(st.st_size);
        }
        chunk.resize(kLocalChunk);
        std::size_t got = 0;
        bool atEnd = false;
        while (got < chunk.size()) {
            const ssize_t n = ::read(r.fd, chunk.data() + got, chunk.size() - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                Fail(r.state, WebRequestResult::ConnectionError, Detail::ErrnoText(errno));
                return true;
            }
            if (n == 0) {
                atEnd = true;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (got > 0) {
            const auto status = r.sink->Write(chunk.data(), got);
            if (status == BodySink::WriteStatus::TooLarge) {
                Fail(r.state, WebRequestResult::DataProcessingError, Detail::TooLargeText(r.cap));
                return true;
            }
            if (status == BodySink::WriteStatus::Failed) {
                Fail(r.state, WebRequestResult::DataProcessingError, r.sink->FailureText());
                return true;
            }
            state.shared->received.fetch_add(static_cast<std::int64_t>(got));
        }
        if (!atEnd) return false;
        WebOutcome outcome;
        std::string error;
        if (!r.sink->Finish(error, outcome.tempPath)) {
            Fail(r.state, WebRequestResult::DataProcessingError, std::move(error));
            return true;
        }
        outcome.result = WebRequestResult::Success;
        outcome.bytes = r.sink->TakeBytes();
        Deliver(state.id, std::move(outcome));
        return true;
    }

    // Advances each local read by one chunk. The list is swapped out first, so that changes to
    // local during the loop do not disturb the iteration.
    void StepLocalReads() {
        std::vector<LocalRead> batch;
        batch.swap(local);
        std::vector<LocalRead> keep;
        for (auto& r : batch) {
            // Abort removes entries from local, where a batched read is not found, so the done
            // flag is what stops it here.
            if (r.state->done) continue;  // aborted
            if (!StepLocal(r)) keep.push_back(std::move(r));
        }
        // Reads sent by callbacks during this step wait for the next frame, after these.
        for (auto& r : local) keep.push_back(std::move(r));
        local.swap(keep);
        // Local completions land in this same poll.
        queue.Drain();
    }

    // Ends one request at once, from the caller's point of view. The cancelled flag lives in the
    // block shared with the worker's copy of the request, and is set before the worker is woken so
    // that it is there to be seen.
    void Abort(WebRequestState& state) {
        if (state.done) return;
        state.shared->cancelled.store(true);
        MarkAborted(state);
        inFlight.erase(state.id);
        std::erase_if(local, [&](const LocalRead& r) { return r.state.get() == &state; });
        if (worker) worker->Wake();
    }

    // Static, because a handle may have to do this when its service no longer exists.
    static void MarkAborted(WebRequestState& state) {
        state.done = true;
        state.result = WebRequestResult::ConnectionError;
        state.code = 0;
        state.error = "Request aborted";
        state.bytes.clear();
        state.headers.clear();
        state.certificateHook = nullptr;
        // The callback is destroyed at the end of this function without being called. By then the
        // state is fully marked, which matters if destroying its captures touches the request.
        WebRequestCallback dropped = std::move(state.onComplete);
        state.onComplete = nullptr;
        state.FinishOperation();
    }

    void Shutdown() {
        // The loop works on a moved-out map, so anything released by MarkAborted can touch
        // inFlight without breaking the iteration.
        auto states = std::move(inFlight);
        inFlight.clear();
        for (auto& [id, state] : states) {
            state->shared->cancelled.store(true);
            MarkAborted(*state);
        }
        local.clear();
        // The join has to come before the drain: a worker still running could post another outcome
        // afterwards, and its temporary file would stay on disk.
        worker.reset();  // joins; unfinished downloads remove their temps
        queue.Drain();   // completions already handed over find nothing, and drop their temps
    }
};

// ---------------------------------------------------------------------------
// Handle

const std::string& WebRequest::Url() const { return _state ? _state->url : kEmpty; }

bool WebRequest::IsDone() const { return _state && _state->done; }

float WebRequest::Progress() const {
    if (!_state) return 0.0f;
    // Done means 1 for failed and aborted requests too.
    if (_state->done) return 1.0f;
    const std::int64_t expected = _state->shared->expected.load();
    const std::int64_t received = _state->shared->received.load();
    if (expected <= 0) return 0.0f;
    const double ratio = static_cast<double>(received) / static_cast<double>(expected);
    // 250 bytes of 1000 give 0.25. The clamp covers bodies that turn out longer than announced:
    // 1200 of 1000 gives 1.
    return static_cast<float>(std::clamp(ratio, 0.0, 1.0));
}

WebRequestResult WebRequest::Result() const { return _state ? _state->result : WebRequestResult::InProgress; }

long WebRequest::ResponseCode() const { return _state ? _state->code : 0; }

const std::string& WebRequest::Error() const { return _state ? _state->error : kEmpty; }

const std::vector<std::uint8_t>& WebRequest::Bytes() const { return _state ? _state->bytes : kNoBytes; }

std::string WebRequest::Text() const {
    const auto& b = Bytes();
    std::size_t start = 0;
    // The bytes EF BB BF 41 come back as "A". The size is tested first, so shorter bodies are not
    // read past their end.
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) start = 3;
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(start), b.end());
}

const WebHeaders& WebRequest::ResponseHeaders() const { return _state ? _state->headers : kNoHeaders; }

std::string WebRequest::ResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : ResponseHeaders()) {
        if (EqualsNoCase(key, name)) return value;
    }
    return {};
}

const std::string& WebRequest::DownloadPath() const { return _state ? _state->downloadPath : kEmpty; }

void WebRequest::Abort() {
    if (!_state || _state->done) return;
    // The owner is a weak reference; a strong one would form a cycle through the in-flight map.
    // With the service gone there is no map or worker to update, and marking the state is enough.
    if (auto owner = _state->owner.lock()) {
        owner->Abort(*_state);
    } else {
        _state->shared->cancelled.store(true);
        WebRequestService::Impl::MarkAborted(*_state);
    }
}

// The body and headers are cleared in the shared state, so other handles to this request lose them
// as well, and references obtained from Bytes or ResponseHeaders see empty containers.
void WebRequest::Release() {
    if (!_state) return;
    Abort();
    _state->bytes.clear();
    _state->bytes.shrink_to_fit();
    _state->headers.clear();
    _state.reset();
}

AsyncOperationPtr WebRequest::Operation() {
    if (!_state) return nullptr;
    if (!_state->operation) {
        _state->operation = std::make_shared<AsyncOperation>();
        // An operation created after the request ended has missed FinishOperation, and a routine
        // waiting on it would not resume unless it is completed here.
        if (_state->done) _state->operation->Complete();
    }
    return _state->operation;
}

// ---------------------------------------------------------------------------
// Service

WebRequestService::WebRequestService() : _impl(std::make_shared<Impl>()) {
#ifndef __EMSCRIPTEN__
    static std::once_flag curlReady;
    // libcurl's global setup must precede its other use, and runs once however many services are
    // created.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
#endif
}

// Handles that outlive the service read as done with "Request aborted", and their callbacks do not
// run.
WebRequestService::~WebRequestService() { Shutdown(); }

WebRequest WebRequestService::Get(std::string url, WebRequestCallback onComplete) {
    return Send(std::move(url), {}, std::move(onComplete));
}

// Registers the request, validates it, then picks its source. A refusal does not throw or call
// back from here: it queues a failure, and the caller gets a valid handle that is done at the next
// poll.
WebRequest WebRequestService::Send(std::string url, WebRequestOptions options, WebRequestCallback onComplete) {
    Impl& impl = *_impl;
    auto state = std::make_shared<WebRequestState>();
    state->id = impl.nextId++;
    state->url = url;
    state->downloadPath = options.downloadPath;
    state->owner = _impl;
    state->onComplete = std::move(onComplete);
    state->certificateHook = std::move(options.certificateHook);
    // Must come before the first check that can fail, because Complete ignores an id that is not
    // in the map and the callback would then be lost.
    impl.inFlight.emplace(state->id, state);
    WebRequest handle(state);

    const std::size_t cap = options.maxResponseBytes == 0 ? kDefaultMaxResponseBytes : options.maxResponseBytes;

    // Where the bytes come from.
    std::string localPath;
    bool isLocal = false;
    std::string host;
    if (url.find('\0') != std::string::npos) {
        // The system would read a shorter path than the one asked for.
        impl.Fail(state, WebRequestResult::ConnectionError, "Malformed URL");
        return handle;
    }
    // Anything that begins with a slash is a path, so "//host/a.png" is also looked up on disk and
    // not on the network.
    if (url.starts_with("/")) {
        isLocal = true;
        localPath = url;
    } else {
        const auto parts = Url::Parse(url);
        if (!parts) {
            impl.Fail(state, WebRequestResult::ConnectionError, "Malformed URL");
            return handle;
        }
        if (parts->scheme == "file") {
            // The tests below run on the unescaped path, since that is the text handed to open and
            // unescaping can bring in a NUL.
            const std::string path = Url::UnescapePath(parts->path);
            if ((parts->host != "" && parts->host != "localhost") || !path.starts_with("/") ||
                path.find('\0') != std::string::npos) {
                impl.Fail(state, WebRequestResult::ConnectionError, "Malformed URL");
                return handle;
            }
            isLocal = true;
            localPath = path;
        } else if (parts->scheme == "http" || parts->scheme == "https") {
            if (parts->host.empty()) {
                impl.Fail(state, WebRequestResult::ConnectionError, "Malformed URL");
                return handle;
            }
            host = parts->host;
        } else {
            impl.Fail(state, WebRequestResult::ConnectionError, Format("Unsupported protocol: {0}", parts->scheme));
            return handle;
        }
    }
    if (isLocal && !options.allowedHosts.empty()) {
        // A request limited to some hosts never reads the disk instead.
        impl.Fail(state, WebRequestResult::ConnectionError, "Local file not allowed");
        return handle;
    }
    if (!isLocal) {
        // Both lists must admit the host. SetHostAllowList lower-cases the service's entries,
        // while the request's own entries are compared as given.
        if (!Detail::IsAllowedHost(impl.config.allowList, host) || !Detail::IsAllowedHost(options.allowedHosts, host)) {
            impl.Fail(state, WebRequestResult::ConnectionError, Format("Host not allowed: {0}", host));
            return handle;
        }
        for (const auto& [name, value] : options.headers) {
            if (!Detail::IsValidHeader(name, value)) {
                impl.Fail(state, WebRequestResult::ConnectionError, "Invalid request header");
                return handle;
            }
        }
    }

    std::unique_ptr<BodySink> sink;
    // Created after the checks, so a refused request leaves no temporary file. Local reads use a
    // sink even without a download path, to collect the body in memory under the same cap.
    if (!options.downloadPath.empty() || isLocal) {
        sink = std::make_unique<BodySink>();
        sink->SetCap(cap);
        std::string error;
        if (!options.downloadPath.empty() && !sink->OpenFile(options.downloadPath, error)) {
            impl.Fail(state, WebRequestResult::DataProcessingError, std::move(error));
            return handle;
        }
    }

    // A script replaces the network alone; local files are still read from disk while one is set.
    if (!isLocal && impl.scripted) {
        impl.Script(state, options, cap, std::move(sink));
        return handle;
    }
    if (isLocal) {
        Impl::LocalRead read;
        read.state = state;
        read.path = std::move(localPath);
        read.cap = cap;
        read.sink = std::move(sink);
        impl.local.push_back(std::move(read));
        return handle;
    }

    // The worker gets its own copy of what it needs, settings included, so later calls to
    // SetCaBundle or SetHostAllowList leave this transfer unchanged.
    Detail::TransferRequest request;
    request.id = state->id;
    request.shared = state->shared;
    request.url = std::move(url);
    request.method = options.method;
    request.headers = std::move(options.headers);
    request.body = std::move(options.body);
    request.timeoutSeconds = std::max(0, options.timeoutSeconds);
    request.cap = cap;
    request.wantCertificate = static_cast<bool>(state->certificateHook);
    request.config = impl.config;
    if (!options.allowedHosts.empty()) {
        // Redirects must pass both lists.
        std::erase_if(request.config.allowList, [&](const std::string& h) {
            return !Detail::IsAllowedHost(options.allowedHosts, h);
        });
        // An empty service list means all hosts, so there is nothing to intersect and the
        // request's own list applies alone.
        if (impl.config.allowList.empty()) request.config.allowList = options.allowedHosts;
    }
    request.sink = std::move(sink);
    // Created on the first network send, and again after Shutdown. The lambda may hold a plain
    // reference because the Impl owns the worker and joins it in Shutdown; Deliver only queues, so
    // Complete stays on the main thread.
    if (!impl.worker) {
        impl.worker = std::make_unique<Detail::WebWorker>(
            [&impl](std::uint64_t id, WebOutcome outcome) { impl.Deliver(id, std::move(outcome)); });
    }
    impl.worker->Add(std::move(request));
    return handle;
}

std::size_t WebRequestService::PollCompletions() {
    Impl& impl = *_impl;
    impl.completedThisPoll = 0;
    // Queued outcomes go first. A local read sent by a callback here is already in the list when
    // StepLocalReads runs, so it gets its first chunk in the same poll.
    impl.queue.Drain();
    impl.StepLocalReads();
    // Requests that completed in this poll have left the map, so this updates the ones still
    // running, and only where a routine asked for an operation.
    for (auto& [id, state] : impl.inFlight) {
        if (state->operation) state->operation->SetProgress(WebRequest(state).Progress());
    }
    return impl.completedThisPoll;
}

void WebRequestService::Shutdown() { _impl->Shutdown(); }

// A request refused inside Send still counts until the next poll completes it.
std::size_t WebRequestService::PendingCount() const { return _impl->inFlight.size(); }

void WebRequestService::SetCaBundle(std::string path) { _impl->config.caBundle = std::move(path); }

void WebRequestService::SetHostAllowList(std::vector<std::string> hosts) {
    for (auto& h : hosts) {
        for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    _impl->config.allowList = std::move(hosts);
}

void WebRequestService::SetScriptedTransport(ScriptedTransport transport) {
    _impl->scripted = std::move(transport);
}

// Zero and negative values become 1.
void WebRequestService::SetStallSeconds(int seconds) { _impl->config.stallSeconds = std::max(1, seconds); }

namespace WebRequests {

WebRequestService& Service() {
    // Built on first use. Its destructor runs at normal program exit and aborts whatever is still
    // pending, without callbacks.
    static WebRequestService service;
    return service;
}

WebRequest Send(std::string url, WebRequestOptions options, WebRequestCallback onComplete) {
    return Service().Send(std::move(url), std::move(options), std::move(onComplete));
}

WebRequest Get(std::string url, WebRequestCallback onComplete) {
    return Service().Get(std::move(url), std::move(onComplete));
}

std::size_t PollCompletions() { return Service().PollCompletions(); }

void Shutdown() { Service().Shutdown(); }

}  // namespace WebRequests

}  // namespace Engine
