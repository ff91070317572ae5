// The browser side of web requests: emscripten's fetch in place of the
// libcurl worker. Everything runs on the main thread; the browser calls back
// there too, and the outcome goes through the same delivery as the
// worker's, so callers see the same results: no answer (status 0) is a
// connection error, a status of 400 or more a protocol error, and a time-out
// a connection error. The browser checks certificates itself and shows none
// to the page, so a certificate hook is never called (said once in the log).
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequestInternal.h"

namespace Engine::Detail {

namespace {
// Runs each request as one browser fetch, with no thread, queue or lock. Add passes the request to
// Begin, which checks the address, stores the Transfer in _active and starts the fetch. The
// browser's answer arrives in OnDone, which finds the Transfer through userData and calls
// FinishFetch to build the outcome, remove the entry and deliver it. Requests refused before the
// fetch go through Fail instead. Bodies are loaded into memory as a whole, and a download is
// written to its sink only at the end.
const LogTag kLog{"[WebRequest] "};
}  // namespace

// Owns everything the fetch attributes point to: body, header strings and pointer array. The map
// holds it by unique_ptr, so its address, which is both map key and userData, stays the same.
struct WebWorker::Transfer {
    WebWorker* worker = nullptr;
    TransferRequest request;
    emscripten_fetch_t* fetch = nullptr;
    std::vector<std::string> headerStrings;
    std::vector<const char*> headerPointers;
};

WebWorker::WebWorker(Deliver deliver) : _deliver(std::move(deliver)) {}

WebWorker::~WebWorker() {
    for (auto& [key, t] : _active) {
        if (t->fetch != nullptr) emscripten_fetch_close(t->fetch);
        if (t->request.sink) t->request.sink->Discard();
    }
    _active.clear();
}

namespace {

WebHeaders ParseHeaders(emscripten_fetch_t* fetch) {
    WebHeaders out;
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return out;
    // One extra byte makes room for the terminating zero that the fetch call writes.
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.find('\0', start);
        // An empty line or the end of the text stops the loop. A last line without a line break
        // ends at the terminating zero instead.
        if (end == std::string::npos || end == start) break;
        const std::string line = text.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            // Splits at the first colon and skips the spaces after it, so "Content-Type:
            // text/html" gives "Content-Type" and "text/html", and later colons stay in the value.
            std::size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            out.emplace_back(line.substr(0, colon), line.substr(v));
        }
        start = end + 2;
    }
    return out;
}

void OnDone(emscripten_fetch_t* fetch) {
    // Registered for success and error alike; FinishFetch tells the cases apart by status.
    auto* t = static_cast<WebWorker::Transfer*>(fetch->userData);
    t->worker->FinishFetch(*t);
}

}  // namespace

void WebWorker::Add(TransferRequest request) {
    // A request cancelled before it starts ends here, with no outcome delivered.
    if (request.shared->cancelled.load()) return;
    auto t = std::make_unique<Transfer>();
    t->worker = this;
    t->request = std::move(request);
    Begin(std::move(t));
}

void WebWorker::Begin(std::unique_ptr<Transfer> transfer) {
    Transfer& t = *transfer;
    const auto parts = Url::Parse(t.request.url);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https")) {
        Fail(t, WebRequestResult::ConnectionError, "Malformed URL");
        return;
    }
    if (!IsAllowedHost(t.request.config.allowList, parts->host)) {
        Fail(t, WebRequestResult::ConnectionError, Format("Host not allowed: {0}", parts->host));
        return;
    }
    if (t.request.wantCertificate) {
        // Static, so the note is logged once per run and not once per request.
        static bool said = false;
        if (!said) {
            said = true;
            kLog.Info("The browser checks certificates itself; certificate hooks are not called on the web");
        }
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, t.request.method == WebRequestMethod::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Seconds to milliseconds, so 30 becomes 30000. Zero or a negative setting gives 0, which
    // means no time limit.
    attr.timeoutMSecs = t.request.timeoutSeconds > 0 ? static_cast<unsigned long>(t.request.timeoutSeconds) * 1000u : 0u;
    for (const auto& [name, value] : t.request.headers) {
        t.headerStrings.push_back(name);
        t.headerStrings.push_back(value);
    }
    // Pointers are taken only once all strings are in place. A push_back can reallocate the vector
    // and move the strings, which would leave earlier pointers dangling.
    for (const std::string& s : t.headerStrings) t.headerPointers.push_back(s.c_str());
    // The array runs name, value, name, value, and this null marks its end.
    t.headerPointers.push_back(nullptr);
    attr.requestHeaders = t.headerPointers.data();
    if (t.request.method == WebRequestMethod::Post) {
        attr.requestData = t.request.body.data();
        attr.requestDataSize = t.request.body.size();
    }
    attr.userData = &t;
    attr.onsuccess = &OnDone;
    attr.onerror = &OnDone;
    Transfer* key = &t;
    // The map takes ownership before the fetch starts, so the Transfer outlives this function. The
    // reference t and key stay valid because only the unique_ptr moves.
    _active.emplace(key, std::move(transfer));
    // The browser may answer inside this call for a broken address.
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, t.request.url.c_str());
    auto it = _active.find(key);
    if (it != _active.end()) it->second->fetch = fetch;
}

void WebWorker::FinishFetch(Transfer& t) {
    emscripten_fetch_t* fetch = t.fetch;
    if (fetch == nullptr) return;
    WebOutcome outcome;
    const long status = fetch->status;
    outcome.code = status;
    if (status == 0) {
        outcome.result = WebRequestResult::ConnectionError;
        outcome.error = fetch->statusText[0] != '\0' ? std::string(fetch->statusText) : "Cannot connect to destination host";
        outcome.code = 0;
    } else {
        outcome.headers = ParseHeaders(fetch);
        const auto* data = reinterpret_cast<const std::uint8_t*>(fetch->data);
        const std::size_t size = static_cast<std::size_t>(fetch->numBytes);
        // Checked before the status, so an oversized 404 page is reported as a data processing
        // error, still with 404 in code and its headers. A body of exactly cap bytes passes.
        if (size > t.request.cap) {
            outcome.result = WebRequestResult::DataProcessingError;
            outcome.error = TooLargeText(t.request.cap);
        } else if (status >= 400) {
            outcome.result = WebRequestResult::ProtocolError;
            // The fetch gives number and text separately, so a status line is put together, such
            // as "HTTP/1.1 404 Not Found".
            outcome.error = Format("HTTP/1.1 {0} {1}", status, std::string(fetch->statusText));
            outcome.bytes.assign(data, data + size);
        } else if (t.request.sink && t.request.sink->ToFile()) {
            std::string error;
            std::string temp;
            // Finish runs only if the write succeeded. After a failed write, error is still empty
            // and the sink's own FailureText is used.
            if (t.request.sink->Write(data, size) == BodySink::WriteStatus::Ok && t.request.sink->Finish(error, temp)) {
                outcome.result = WebRequestResult::Success;
                outcome.tempPath = std::move(temp);
            } else {
                outcome.result = WebRequestResult::DataProcessingError;
                outcome.error = error.empty() ? t.request.sink->FailureText() : error;
            }
        } else {
            outcome.result = WebRequestResult::Success;
            outcome.bytes.assign(data, data + size);
        }
    }
    // The order matters: the body was copied out before the close frees the fetch's data, and id
    // is saved because erase destroys t. Nothing may touch t after that.
    const std::uint64_t id = t.request.id;
    emscripten_fetch_close(fetch);
    t.fetch = nullptr;
    _active.erase(&t);
    _deliver(id, std::move(outcome));
}

// With no worker loop to wake, this call itself walks the active fetches and looks for cancelled
// ones.
void WebWorker::Wake() {
    for (auto it = _active.begin(); it != _active.end();) {
        Transfer& t = *it->second;
        if (t.request.shared->cancelled.load()) {
            if (t.fetch != nullptr) emscripten_fetch_close(t.fetch);
            if (t.request.sink) t.request.sink->Discard();
            it = _active.erase(it);
        } else {
            ++it;
        }
    }
}

// Called from Begin before the Transfer enters _active, so there is no fetch to close and no entry
// to erase; the Transfer is freed when Begin returns.
void WebWorker::Fail(Transfer& t, WebRequestResult result, std::string error) {
    WebOutcome outcome;
    outcome.result = result;
    outcome.error = std::move(error);
    if (t.request.sink) t.request.sink->Discard();
    _deliver(t.request.id, std::move(outcome));
}

}  // namespace Engine::Detail
#endif
