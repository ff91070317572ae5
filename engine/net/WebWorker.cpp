// The libcurl side of web requests. Everything in this file runs on the
// worker thread, except WebWorker's constructor, destructor, Add and Wake.
// The web build fetches through the browser instead (WebWorkerFetch.cpp).
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#include <mbedtls/pem.h>

#include <cctype>
#include <chrono>
#include <cstring>

#include "engine/core/Format.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequestInternal.h"

namespace Engine::Detail {

namespace {

// Drives queued requests through one libcurl multi handle on a single thread. Add queues a request
// under _mutex and wakes Run, which hands it to Begin; ApplyHop then sets up the easy handle for
// one hop. While curl_multi_perform runs, libcurl calls OnHeader, OnBody and OnProgress, which
// fill the Transfer. Finish turns the ended hop into another hop, a failure or a delivered
// outcome. _mutex guards only _incoming and _stop, since _active belongs to the worker thread. A
// cancelled request is dropped without an outcome.
constexpr int kMaxRedirects = 8;

using Clock = std::chrono::steady_clock;

// Where body bytes of the current response go. It is decided at the first body chunk, when status
// and headers are known, and returns to Undecided at each status line.
enum class BodyMode : std::uint8_t { Undecided, Keep, KeepError, Skip };

// Tests a prefix only, so callers that want a whole header name also compare the length:
// "Location" passes with size 8, while "Location-Hint" is turned away by its size. The unsigned
// char casts matter because tolower is undefined for negative values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        const char b = static_cast<char>(std::tolower(static_cast<unsigned char>(prefix[i])));
        if (a != b) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The leaf certificate that libcurl collected (CURLOPT_CERTINFO), PEM to DER.
std::vector<std::uint8_t> LeafCertificate(CURL* easy) {
    curl_certinfo* info = nullptr;
    // The certinfo list belongs to the easy handle, so this has to run before Drop cleans the
    // handle up. An empty result stands for no certificate or one that could not be decoded.
    if (curl_easy_getinfo(easy, CURLINFO_CERTINFO, &info) != CURLE_OK || info == nullptr ||
        info->num_of_certs < 1) {
        return {};
    }
    // Entry 0 of the chain is the server's own certificate. Its items are "name:value" strings,
    // and the PEM text follows the five characters of "Cert:".
    for (curl_slist* item = info->certinfo[0]; item != nullptr; item = item->next) {
        if (std::strncmp(item->data, "Cert:", 5) != 0) continue;
        mbedtls_pem_context pem;
        mbedtls_pem_init(&pem);
        std::size_t used = 0;
        const int rc = mbedtls_pem_read_buffer(&pem, "-----BEGIN CERTIFICATE-----", "-----END CERTIFICATE-----",
                                               reinterpret_cast<const unsigned char*>(item->data + 5), nullptr,
                                               0, &used);
        std::vector<std::uint8_t> der;
        if (rc == 0 && pem.buf != nullptr) der.assign(pem.buf, pem.buf + pem.buflen);
        mbedtls_pem_free(&pem);
        return der;
    }
    return {};
}

// Error texts are shown and logged; the query may hold tokens.
std::string WithoutQueryText(std::string text, const std::string& url) {
    const auto parts = Url::Parse(url);
    if (parts && parts->hasQuery && !parts->query.empty()) {
        // Each pass shortens the text, so the loop ends. The check for an empty query above is
        // needed because find would match an empty string forever.
        for (std::size_t at = text.find(parts->query); at != std::string::npos; at = text.find(parts->query)) {
            text.erase(at, parts->query.size());
        }
    }
    return text;
}

}  // namespace

// State of one request across all its hops. libcurl keeps raw pointers to this object, its error
// buffer and its header list, so it lives on the heap and must not move while a hop runs.
struct WebWorker::Transfer {
    TransferRequest request;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string url;  // the current hop
    WebRequestMethod method = WebRequestMethod::Get;
    // Set once, not per hop, so the request's time limit covers the whole redirect chain.
    Clock::time_point started = Clock::now();
    int redirects = 0;
    BodySink memorySink;  // memory requests, and error bodies of downloads
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The answer being read; reset at each status line.
    long status = 0;
    std::string statusLine;
    WebHeaders headers;
    bool hasLocation = false;
    BodyMode mode = BodyMode::Undecided;

    // Set by OnBody when a sink refuses data. libcurl then reports just a generic write error, and
    // Finish uses these fields to give the real cause.
    bool writeFailed = false;
    WebRequestResult writeResult = WebRequestResult::DataProcessingError;
    std::string writeError;

    BodySink& FileSink() { return *request.sink; }
    bool ToFile() const { return request.sink != nullptr; }
};

namespace {

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<WebWorker::Transfer*>(user);
    const std::size_t n = size * count;
    const std::string_view line(data, n);
    // One transfer can bring several header blocks, such as "100 Continue" before the final 200.
    // Starting over at each status line leaves only the last block's headers in the outcome.
    if (line.starts_with("HTTP/")) {
        t.statusLine = std::string(Trim(line));
        t.status = 0;
        const std::size_t space = t.statusLine.find(' ');
        if (space != std::string::npos) {
            long code = 0;
            // Reads the digits after the first space: "HTTP/1.1 404 Not Found" gives 404. Stopping
            // above 999 keeps a long run of digits from overflowing.
            for (std::size_t i = space + 1; i < t.statusLine.size() && std::isdigit(static_cast<unsigned char>(t.statusLine[i])); ++i) {
                code = code * 10 + (t.statusLine[i] - '0');
                if (code > 999) break;
            }
            t.status = code;
        }
        t.headers.clear();
        t.hasLocation = false;
        t.mode = BodyMode::Undecided;
        return n;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        std::string name(Trim(line.substr(0, colon)));
        std::string value(Trim(line.substr(colon + 1)));
        if (StartsWithNoCase(name, "location") && name.size() == 8) t.hasLocation = true;
        t.headers.emplace_back(std::move(name), std::move(value));
    }
    // Lines without a name, including the blank line that ends the block, are accepted and
    // ignored. Returning anything but n would make libcurl abort the transfer.
    return n;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<WebWorker::Transfer*>(user);
    const std::size_t n = size * count;
    if (t.mode == BodyMode::Undecided) {
        if (t.status >= 300 && t.status < 400 && t.hasLocation) {
            t.mode = BodyMode::Skip;  // a redirect's own body is nobody's business
        } else if (t.status >= 400 && t.ToFile()) {
            t.mode = BodyMode::KeepError;  // an error page never lands in the target file
        } else {
            t.mode = BodyMode::Keep;
        }
    }
    if (t.mode == BodyMode::Skip) return n;
    // Only a kept body of a download reaches the file. Memory requests and the error page of a
    // download, say a 404, share the memory sink.
    BodySink& sink = (t.mode == BodyMode::Keep && t.ToFile()) ? t.FileSink() : t.memorySink;
    switch (sink.Write(data, n)) {
        case BodySink::WriteStatus::Ok:
            return n;
        case BodySink::WriteStatus::TooLarge:
            t.writeFailed = true;
            t.writeError = TooLargeText(t.request.cap);
            // A count other than n stops the transfer with a write error, which Finish replaces
            // with writeError.
            return 0;
        case BodySink::WriteStatus::Failed:
            t.writeFailed = true;
            t.writeError = sink.FailureText();
            return 0;
    }
    return 0;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& t = *static_cast<WebWorker::Transfer*>(user);
    // A nonzero return aborts the transfer. Finish sees the cancelled flag before it looks at the
    // curl code, so no error is delivered.
    if (t.request.shared->cancelled.load()) return 1;
    if (t.mode != BodyMode::Skip) {
        t.request.shared->received.store(now);
        // libcurl passes 0 for an unknown total; callers see -1 instead.
        t.request.shared->expected.store(total > 0 ? total : -1);
    }
    return 0;
}

}  // namespace

WebWorker::WebWorker(Deliver deliver) : _deliver(std::move(deliver)) {
    // The multi handle must exist before the thread starts, because Run reads _multi at once.
    _multi = curl_multi_init();
    _thread = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    Wake();
    // Run drops its remaining transfers before it returns, so after the join no easy handle is
    // left in the multi handle and it can be cleaned up.
    if (_thread.joinable()) _thread.join();
    if (_multi != nullptr) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void WebWorker::Add(TransferRequest request) {
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(request));
    }
    Wake();
}

void WebWorker::Wake() {
    // libcurl allows this call from another thread. A wakeup sent while the worker is not polling
    // makes its next poll return at once, so a request added just after the queue swap does not
    // wait out the poll.
    if (_multi != nullptr) curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

void WebWorker::Run() {
    auto* multi = static_cast<CURLM*>(_multi);
    while (true) {
        std::vector<TransferRequest> incoming;
        {
            std::lock_guard lock(_mutex);
            if (_stop) break;
            // Swapping keeps the lock short: new requests can be queued while this batch is being
            // started.
            incoming.swap(_incoming);
        }
        for (auto& request : incoming) {
            if (request.shared->cancelled.load()) continue;  // its sink removes the temp
            auto t = std::make_unique<Transfer>();
            t->request = std::move(request);
            Begin(std::move(t));
        }
        for (auto it = _active.begin(); it != _active.end();) {
            if (it->second->request.shared->cancelled.load()) {
                Drop(*it->second);
                it = _active.erase(it);
            } else {
                ++it;
            }
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = _active.find(msg->easy_handle);
            if (it == _active.end()) continue;
            Transfer& t = *it->second;
            // Copied first because Finish removes the easy handle from the multi handle, which
            // invalidates msg.
            const int code = msg->data.result;
            Finish(t, code);
        }
        // Finished transfers mark themselves by losing their easy handle.
        for (auto it = _active.begin(); it != _active.end();) {
            if (it->second->easy == nullptr) {
                it = _active.erase(it);
            } else {
                ++it;
            }
        }
        // Sleeps until there is socket activity, a libcurl timer, a wakeup or one second has
        // passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still open at shutdown are released without a delivery, and so are requests still
    // in the queue.
    for (auto& [easy, t] : _active) Drop(*t);
    _active.clear();
    std::lock_guard lock(_mutex);
    _incoming.clear();
}

void WebWorker::Begin(std::unique_ptr<Transfer> transfer) {
    Transfer& t = *transfer;
    t.url = t.request.url;
    t.method = t.request.method;
    t.memorySink.SetCap(t.request.cap);
    t.easy = curl_easy_init();
    if (t.easy == nullptr) {
        Fail(t, WebRequestResult::ConnectionError, "Out of memory");
        return;
    }
    // On false, ApplyHop has already delivered the failure through Fail, and the Transfer is freed
    // here without ever entering _active.
    if (!ApplyHop(t)) return;
    void* key = t.easy;
    _active.emplace(key, std::move(transfer));
}

bool WebWorker::ApplyHop(Transfer& t) {
    CURL* e = t.easy;
    auto* multi = static_cast<CURLM*>(_multi);
    // Reset clears the options of the previous hop but keeps the handle's live connections and
    // caches. Everything below must therefore be set again for each hop.
    curl_easy_reset(e);
    t.errorBuffer[0] = '\0';
    t.status = 0;
    t.statusLine.clear();
    t.headers.clear();
    t.hasLocation = false;
    t.mode = BodyMode::Undecided;
    t.request.shared->received.store(0);
    t.request.shared->expected.store(-1);

    long timeoutMs = 0;
    if (t.request.timeoutSeconds > 0) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t.started);
        // Gives the hop what is left of the total: with a 10 second limit and 3.2 seconds gone,
        // 6800 ms.
        timeoutMs = static_cast<long>(t.request.timeoutSeconds) * 1000L - static_cast<long>(elapsed.count());
        // A spent budget has to fail here, because libcurl reads a timeout of 0 as no limit.
        if (timeoutMs <= 0) {
            Fail(t, WebRequestResult::ConnectionError, "Request timeout");
            return false;
        }
    }

    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, with our own rules
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "SnakeArena/" SA_VERSION);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    // Progress callbacks are off by default; without this, OnProgress would not run and a cancel
    // would not abort from inside libcurl.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    // Verification is never switched off; the hook only adds to it.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.request.config.caBundle.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, t.request.config.caBundle.c_str());
        // Clears the default certificate directory so that the configured bundle alone decides
        // which authorities are accepted.
        curl_easy_setopt(e, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }
    // Less than one byte per second for stallSeconds ends the hop with the timed-out code, which
    // Finish reports as "Request timeout".
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(t.request.config.stallSeconds));
    if (timeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.cap));
    if (t.request.wantCertificate) {
        // A reused connection or TLS session carries no certificate chain.
        curl_easy_setopt(e, CURLOPT_CERTINFO, 1L);
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }

    // Rebuilt for each hop, since a redirect may have removed headers from the request. libcurl
    // does not copy the list, so it stays in the Transfer until the next hop or Drop.
    if (t.headerList != nullptr) {
        curl_slist_free_all(t.headerList);
        t.headerList = nullptr;
    }
    for (const auto& [name, value] : t.request.headers) {
        // libcurl takes "Name;" to mean a header with an empty value; "Name:" with nothing after
        // it would remove the header instead.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    if (t.headerList != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    if (t.method == WebRequestMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
        // libcurl keeps this pointer without copying, so request.body must stay unchanged during
        // the hop. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        Fail(t, WebRequestResult::ConnectionError, "Could not start the request");
        return false;
    }
    return true;
}

void WebWorker::Finish(Transfer& t, int curlCode) {
    auto* multi = static_cast<CURLM*>(_multi);
    // The handle has to leave the multi handle before ApplyHop can reset it and add it again for
    // the next hop.
    curl_multi_remove_handle(multi, t.easy);
    if (t.request.shared->cancelled.load()) {
        Drop(t);
        return;
    }
    const auto code = static_cast<CURLcode>(curlCode);
    if (code != CURLE_OK) {
        if (t.writeFailed) {
            Fail(t, t.writeResult, t.writeError);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            Fail(t, WebRequestResult::ConnectionError, "Request timeout");
        } else if (code == CURLE_FILESIZE_EXCEEDED) {
            Fail(t, WebRequestResult::DataProcessingError, TooLargeText(t.request.cap));
        } else {
            std::string text = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl_easy_strerror(code);
            Fail(t, WebRequestResult::ConnectionError, WithoutQueryText(std::move(text), t.url));
        }
        return;
    }

    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* redirect = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &redirect);
    // A 3xx answer without a redirect target, such as a plain 304, falls through and is delivered
    // as a success with its status in code.
    if (status >= 300 && status < 400 && redirect != nullptr) {
        // Copied because the string belongs to the easy handle, which ApplyHop resets. libcurl has
        // already resolved a relative Location against the current address.
        const std::string next = redirect;
        const auto from = Url::Parse(t.url);
        const auto to = Url::Parse(next);
        // Eight redirects are followed; the ninth makes the count 9 and fails.
        if (++t.redirects > kMaxRedirects) {
            Fail(t, WebRequestResult::ConnectionError, "Too many redirects");
            return;
        }
        if (!to || (to->scheme != "http" && to->scheme != "https") || to->host.empty()) {
            Fail(t, WebRequestResult::ConnectionError, "Redirect to an unsupported address");
            return;
        }
        if (from && from->scheme == "https" && to->scheme == "http") {
            Fail(t, WebRequestResult::ConnectionError, "Redirect from https to http refused");
            return;
        }
        if (!IsAllowedHost(t.request.config.allowList, to->host)) {
            Fail(t, WebRequestResult::ConnectionError, Format("Host not allowed: {0}", to->host));
            return;
        }
        // The headers are erased from the request itself, so a chain from A to B and back to A
        // returns without them.
        if (from && (from->host != to->host || from->scheme != to->scheme ||
                     from->EffectivePort() != to->EffectivePort())) {
            // Credentials were meant for the first server only.
            std::erase_if(t.request.headers, [](const auto& h) {
                return StartsWithNoCase(h.first, "authorization") && h.first.size() == 13;
            });
            std::erase_if(t.request.headers,
                          [](const auto& h) { return StartsWithNoCase(h.first, "cookie") && h.first.size() == 6; });
        }
        // A 303 always turns into GET, a 301 or 302 only after a POST. A 307 or 308 repeats the
        // same method with its body.
        if (status == 303 || ((status == 301 || status == 302) && t.method == WebRequestMethod::Post)) {
            t.method = WebRequestMethod::Get;  // what browsers do
            t.request.body.clear();
        }
        t.url = next;
        // The result needs no check: on failure Fail has delivered the outcome and cleared the
        // easy handle, so Run sweeps the transfer out.
        ApplyHop(t);
        return;
    }

    WebOutcome outcome;
    outcome.code = status;
    outcome.headers = std::move(t.headers);
    outcome.transportOk = true;
    if (t.request.wantCertificate) outcome.leafDer = LeafCertificate(t.easy);
    if (status >= 400) {
        outcome.result = WebRequestResult::ProtocolError;
        outcome.error = t.statusLine.empty() ? Format("HTTP {0}", status) : t.statusLine;
        outcome.bytes = t.memorySink.TakeBytes();
        if (t.ToFile()) t.FileSink().Discard();
    } else if (t.ToFile()) {
        std::string error;
        std::string temp;
        if (t.FileSink().Finish(error, temp)) {
            outcome.result = WebRequestResult::Success;
            outcome.tempPath = std::move(temp);
        } else {
            outcome.result = WebRequestResult::DataProcessingError;
            outcome.error = std::move(error);
        }
    } else {
        outcome.result = WebRequestResult::Success;
        outcome.bytes = t.memorySink.TakeBytes();
    }
    const std::uint64_t id = t.request.id;
    // Everything the outcome needs has been taken by now, because Drop discards the sinks and
    // frees the easy handle.
    Drop(t);
    _deliver(id, std::move(outcome));
}

// Delivers a failure and releases the transfer's resources. The Transfer object itself stays with
// its owner, either Begin or _active.
void WebWorker::Fail(Transfer& t, WebRequestResult result, std::string error) {
    WebOutcome outcome;
    outcome.result = result;
    outcome.error = std::move(error);
    const std::uint64_t id = t.request.id;
    if (t.easy != nullptr) curl_multi_remove_handle(static_cast<CURLM*>(_multi), t.easy);
    Drop(t);
    _deliver(id, std::move(outcome));
}

void WebWorker::Drop(Transfer& t) {
    if (t.easy != nullptr) {
        // Finish may have removed the handle already; libcurl accepts a second removal.
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headerList != nullptr) {
        curl_slist_free_all(t.headerList);
        t.headerList = nullptr;
    }
    if (t.request.sink) t.request.sink->Discard();
    t.memorySink.Discard();
}

}  // namespace Engine::Detail
#endif  // __EMSCRIPTEN__
