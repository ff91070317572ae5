#pragma once
// Web requests: libcurl on one worker thread, results handed to the main
// thread. A request is sent, then observed through its handle (IsDone,
// Progress) or a completion callback. Whatever happens, the callback runs
// inside PollCompletions on the main thread: never inside the send, never on
// the worker.
//
// Addresses: http and https go over the network; an absolute path or a
// file:// address is read from disk by the main thread, without libcurl.
//
// Everything here is main-thread only, except where a comment says otherwise.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/time/AsyncOperation.h"

namespace Engine {

enum class WebRequestResult : std::uint8_t {
    InProgress = 0,
    Success = 1,
    // No usable answer: lookup, refused, TLS, certificate hook refusal,
    // time-out, abort, a local file that cannot be read.
    ConnectionError = 2,
    // The server answered with a status of 400 or more; code and body kept.
    ProtocolError = 3,
    // The answer could not be kept: file write failed, over the size cap.
    DataProcessingError = 4,
};

const char* WebRequestResultName(WebRequestResult result);

enum class WebRequestMethod : std::uint8_t { Get = 0, Post = 1 };

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// Called with the server's leaf certificate (DER) after normal verification
// has passed; false refuses the answer. Runs on the main thread.
using CertificateHook = std::function<bool(std::span<const std::uint8_t> leafDer)>;

inline constexpr std::size_t kDefaultMaxResponseBytes = 64u * 1024u * 1024u;

struct WebRequestOptions {
    WebRequestMethod method = WebRequestMethod::Get;
    WebHeaders headers;
    std::string body;  // sent with Post
    // Whole request, redirects included; 0 means none (a stall of 30 s still fails).
    int timeoutSeconds = 0;
    // Empty: keep the body in memory. Otherwise the body goes to a temporary
    // file beside this path, renamed over it only on success.
    std::string downloadPath;
    std::size_t maxResponseBytes = kDefaultMaxResponseBytes;
    CertificateHook certificateHook;
    // When not empty, this request and its redirects may reach only these
    // host names (exact, lower case), on top of the service's allow list,
    // and a local path or file:// address is refused.
    std::vector<std::string> allowedHosts;
};

namespace Detail {
struct WebRequestState;
}

class WebRequest;
using WebRequestCallback = std::function<void(WebRequest&)>;

// What a scripted transport answers in place of the network (tests of code
// that downloads: retries, 404s, certificate checks, without a server).
struct ScriptedResponse {
    // Success or ProtocolError need `code`; ConnectionError needs `error`.
    WebRequestResult result = WebRequestResult::Success;
    long code = 200;
    std::string error;
    std::string body;
    WebHeaders headers;
    // The leaf certificate shown to a certificate hook; empty: no chain.
    std::vector<std::uint8_t> leafDer;
};
using ScriptedTransport = std::function<ScriptedResponse(const std::string& url, const WebRequestOptions& options)>;

// A shared handle on one request. Copies observe the same request. A handle
// that is dropped does not cancel its request; Abort or Release does.
class WebRequest {
public:
    WebRequest() = default;

    bool IsValid() const { return _state != nullptr; }
    explicit operator bool() const { return IsValid(); }

    const std::string& Url() const;
    bool IsDone() const;
    // Bytes received / Content-Length; 0 while the length is unknown, 1 once done.
    float Progress() const;
    WebRequestResult Result() const;
    // HTTP status of the final answer; 0 when there was none.
    long ResponseCode() const;
    // Empty exactly on success. Never holds the address's query.
    const std::string& Error() const;
    const std::vector<std::uint8_t>& Bytes() const;
    // The body as UTF-8, a byte-order mark removed.
    std::string Text() const;
    const WebHeaders& ResponseHeaders() const;
    // First header of that name, compared without case; "" when absent.
    std::string ResponseHeader(std::string_view name) const;
    // Where a download went (the final path); "" for memory requests.
    const std::string& DownloadPath() const;

    // Stops the request: it reads as done with ConnectionError "Request
    // aborted", and its callback never runs. Done requests are left alone.
    void Abort();
    // Abort, drop the body, and empty this handle.
    void Release();

    // For routines: `co_yield request.Operation();` resumes once the request
    // is done (aborts included). Made on first use.
    AsyncOperationPtr Operation();

private:
    friend class WebRequestService;
    explicit WebRequest(std::shared_ptr<Detail::WebRequestState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::WebRequestState> _state;
};

// One worker thread and its requests. The game uses the process-wide one
// (WebRequests below); tests make their own.
class WebRequestService {
public:
    WebRequestService();
    ~WebRequestService();
    WebRequestService(const WebRequestService&) = delete;
    WebRequestService& operator=(const WebRequestService&) = delete;

    WebRequest Send(std::string url, WebRequestOptions options = {}, WebRequestCallback onComplete = {});
    WebRequest Get(std::string url, WebRequestCallback onComplete = {});

    // The frame's async-completion stage: finishes what the worker handed
    // over, steps local file reads (1 MiB per request), runs callbacks.
    // Returns how many requests completed.
    std::size_t PollCompletions();

    // Aborts everything (no callbacks) and joins the worker. A later send
    // starts a new worker.
    void Shutdown();

    // Requests sent and not yet done.
    std::size_t PendingCount() const;

    // Trusted certificates: a PEM bundle file instead of the system's.
    // Empty restores the system bundle. Applies to later sends.
    void SetCaBundle(std::string path);
    // When not empty, only these host names (exact, lower case) may be
    // contacted, redirects included; others fail with ConnectionError.
    void SetHostAllowList(std::vector<std::string> hosts);
    // Less than one byte a second for this long fails a transfer.
    void SetStallSeconds(int seconds);
    // When set, http and https requests are answered by this function (called
    // inside the send; the answer lands at the next poll like any other)
    // instead of libcurl. Empty: the network again.
    void SetScriptedTransport(ScriptedTransport transport);

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
};

// The process-wide service.
namespace WebRequests {
WebRequestService& Service();
WebRequest Send(std::string url, WebRequestOptions options = {}, WebRequestCallback onComplete = {});
WebRequest Get(std::string url, WebRequestCallback onComplete = {});
std::size_t PollCompletions();
void Shutdown();
}  // namespace WebRequests

}  // namespace Engine
