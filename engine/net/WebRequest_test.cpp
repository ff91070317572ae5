/*
 * Runs WebRequestService against local HTTP and HTTPS servers and against a scripted transport,
 * checking results, error texts and where callbacks run. A test sends a request and then polls;
 * Poll raises a flag around PollCompletions, and CallbackProbe reads that flag and the thread id
 * to tell whether a completion came from the right place. Both servers carry the same routes, and
 * downloads go to a temporary folder made for each test. Tear-down has a fixed order: service,
 * servers, folder. The scripted tests at the end use no server and answer by URL.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpServer.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Testing::TestCertificates;
using Testing::TestHttpServer;

// mkdtemp writes the final name over the X characters in place, so it needs the string's own
// writable buffer. A failure comes back as an empty string, which SetUp asserts against.
std::string MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "sa-net-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? std::string(made) : std::string();
}

// Replaces whatever the file held. The stream closes when the function returns, so a request sent
// right afterwards can read the bytes.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that can't be opened reads as an empty string, the same as an empty file, so callers
// compare against non-empty content.
std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Directory iteration has no defined order, so the names are sorted before tests compare them.
// Leftover temporary files show up here as extra names.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Counts completions and checks where they ran.
struct CallbackProbe {
    int calls = 0;
    // Both flags are only ever raised, so a later correct call can't hide an earlier wrong one.
    bool offMainThread = false;
    bool outsidePoll = false;
    // Points at the fixture's flag. While it is null, a call counts as outside the poll.
    const bool* polling = nullptr;
    // Taken when the probe is built along with the fixture, which happens on the thread that runs
    // the test.
    std::thread::id mainThread = std::this_thread::get_id();

    WebRequestCallback Make() {
        // The callback holds a pointer to the probe, so the probe must outlive the requests it is
        // given to. Callbacks made from one probe share its counters: two requests completing give
        // calls == 2.
        return [this](WebRequest&) {
            ++calls;
            if (std::this_thread::get_id() != mainThread) offMainThread = true;
            if (polling == nullptr || !*polling) outsidePoll = true;
        };
    }
};

class WebRequestTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        _folder = MakeTempFolder();
        ASSERT_FALSE(_folder.empty());
        service.SetHostAllowList({"127.0.0.1"});
        probe.polling = &_polling;
        http = TestHttpServer::Http();
        AddRoutes(http->Server());
        ASSERT_TRUE(http->Start());
    }

    void TearDown() override {
        // Must come first: it aborts what is pending and joins the worker, so no transfer is still
        // using a server or a temporary file when those are removed below.
        service.Shutdown();
        https.reset();
        http.reset();
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec instead of throwing
        // out of the tear-down.
        fs::remove_all(_folder, ec);
        EngineTest::TearDown();
    }

    void AddRoutes(httplib::Server& s) {
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "yes");
            // The three bytes before the word are the UTF-8 byte-order mark, which lets a test
            // tell the raw body from the decoded text.
            res.set_content("\xEF\xBB\xBFhello", "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Game") + "|" + req.body, "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            Current().Hold(10s);
            res.set_content("late", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // The size caps in the tests are chosen around these 100 bytes: 10 and 99 are too
            // small, 100 just fits.
            res.set_content(std::string(100, 'x'), "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/away", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://example.com/");
        });
        s.Get("/ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file");
        });
        s.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
            // An absolute address on the plain server, so a request that came in over HTTPS is
            // sent to another scheme.
            res.set_redirect(http->Url("/hello"));
        });
        // Half the body, then waits until the test has seen partial progress.
        s.Get("/progress", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                200000, "application/octet-stream",
                [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // The provider is called with offset 0 and sends 100000 of 200000 bytes, then
                    // again with offset 100000, where it waits on the server's thread. The wait
                    // ends after 1000 rounds of 10 ms even if the gate stays shut, so a failing
                    // test can't hang the server.
                    if (offset >= 100000) {
                        for (int i = 0; i < 1000 && !_gate.load(); ++i) std::this_thread::sleep_for(10ms);
                    }
                    const std::string part(100000, 'p');
                    sink.write(part.data(), part.size());
                    return true;
                });
        });
    }

    // Once StartHttps has created the HTTPS server, that one is preferred.
    TestHttpServer& Current() { return https ? *https : *http; }

    // Polls like the frame does, a bounded number of times.
    bool PollUntilDone(const WebRequest& request, std::chrono::milliseconds most = 15s) {
        // The steady clock can't jump when the system time is changed, so the limit stays a real
        // length of time.
        const auto end = std::chrono::steady_clock::now() + most;
        while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
            Poll();
            if (!request.IsDone()) std::this_thread::sleep_for(2ms);
        }
        // Asked again because the loop also ends at the deadline. False means the request was
        // still pending then.
        return request.IsDone();
    }

    void Poll() {
        // The flag is up only while PollCompletions runs, so a callback made from inside Send,
        // Abort or Shutdown would be recorded as outside the poll.
        _polling = true;
        service.PollCompletions();
        _polling = false;
    }

    std::string Path(const std::string& name) const { return _folder + "/" + name; }
    const std::string& Folder() const { return _folder; }

    // HTTPS server whose certificates are made at test time; false to skip.
    bool StartHttps(const char* caName = "Let's Encrypt Test CA") {
        if (!Testing::HasOpenssl()) return false;
        if (!TestCertificates::Make(_folder, "trusted", caName, certs)) return false;
        https = TestHttpServer::Https(certs);
        if (!https) return false;
        // The routes are registered before Start, in the same order as in SetUp.
        AddRoutes(https->Server());
        if (!https->Start()) return false;
        // A transfer takes its settings from the service at send time, so the bundle has to be in
        // place before a test sends its HTTPS request.
        service.SetCaBundle(certs.caPem);
        return true;
    }

    WebRequestService service;
    CallbackProbe probe;
    std::unique_ptr<TestHttpServer> http;
    std::unique_ptr<TestHttpServer> https;
    TestCertificates certs;
    // Atomic because the test sets it on the main thread while a server thread reads it in the
    // /progress route.
    std::atomic<bool> _gate{false};

private:
    std::string _folder;
    bool _polling = false;
};

TEST_F(WebRequestTest, GetSucceedsAndCompletesOnlyInsideThePoll) {
    auto request = service.Get(http->Url("/hello"), probe.Make());
    EXPECT_FALSE(request.IsDone());
    // Even a finished transfer waits for the frame's poll.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(probe.calls, 0);
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::Success);
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.Text(), "hello");  // byte-order mark removed
    // Bytes keeps the body as it arrived: 3 bytes of mark plus 5 letters make 8, while Text gives
    // only the letters.
    EXPECT_EQ(request.Bytes().size(), 8u);
    // The route sends the name as X-Test, so this also checks that the lookup ignores case.
    EXPECT_EQ(request.ResponseHeader("x-test"), "yes");
    EXPECT_EQ(request.Progress(), 1.0f);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_FALSE(probe.offMainThread);
    EXPECT_FALSE(probe.outsidePoll);
    EXPECT_EQ(service.PendingCount(), 0u);
}

TEST_F(WebRequestTest, PostSendsBodyAndHeaders) {
    WebRequestOptions options;
    options.method = WebRequestMethod::Post;
    options.headers = {{"X-Game", "snake"}, {"Content-Type", "application/json"}};
    options.body = R"({"score":12})";
    auto request = service.Send(http->Url("/echo"), options, probe.Make());
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::Success);
    // The /echo route joins the X-Game value and the body with a bar, so one comparison covers
    // both the header and the body.
    EXPECT_EQ(request.Text(), R"(snake|{"score":12})");
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(WebRequestTest, NotFoundIsProtocolErrorWithCodeAndBody) {
    // The query takes no part in route matching, so the /missing handler still answers. The error
    // expected below is the status line alone and repeats nothing of the address.
    auto request = service.Get(http->Url("/missing?token=secret"), probe.Make());
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request.ResponseCode(), 404);
    EXPECT_EQ(request.Error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(request.Text(), "no such page");
    EXPECT_EQ(probe.calls, 1);
    EXPECT_FALSE(probe.offMainThread);
    EXPECT_FALSE(probe.outsidePoll);
}

TEST_F(WebRequestTest, TimeOutIsConnectionError) {
    WebRequestOptions options;
    // One second runs out long before the 10 s hold of /slow, so no status line has arrived and
    // the response code stays 0.
    options.timeoutSeconds = 1;
    auto request = service.Send(http->Url("/slow"), options, probe.Make());
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.Error(), "Request timeout");
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_FALSE(probe.outsidePoll);
}

TEST_F(WebRequestTest, RefusedConnectionIsConnectionError) {
    int closedPort = 0;
    {
        // Starting a server gives a port number that was really free. The server is destroyed at
        // the end of the block, so nothing should be listening there when the request goes out.
        auto gone = TestHttpServer::Http();
        ASSERT_TRUE(gone->Start());
        closedPort = gone->Port();
    }
    auto request = service.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x", probe.Make());
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    // Only the presence of a text is checked, because the wording of a refused connection is not
    // fixed by this test.
    EXPECT_FALSE(request.Error().empty());
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(WebRequestTest, RefusedBeforeSendingStillCompletesAtThePoll) {
    struct Case {
        std::string url;
        WebHeaders headers;
        std::string error;
    };
    // One case passes a length of 18: 13 characters of path, one null and 4 of extension. Without
    // the length the string would end at the null and become an ordinary path. The %00 case is the
    // same address in percent-encoded form.
    const Case cases[] = {
        {"not a url", {}, "Malformed URL"},
        {"ftp://127.0.0.1/file", {}, "Unsupported protocol: ftp"},
        {"http://example.com/feed?key=1", {}, "Host not allowed: example.com"},
        {"http:///nohost", {}, "Malformed URL"},
        {http->Url("/hello"), {{"X-Bad", "a\r\nInjected: 1"}}, "Invalid request header"},
        {http->Url("/hello"), {{"Bad Name", "v"}}, "Invalid request header"},
        {"file://otherhost/etc/hostname", {}, "Malformed URL"},
        {std::string("/etc/hostname\0.png", 18), {}, "Malformed URL"},
        {"file:///etc/hostname%00.png", {}, "Malformed URL"},
    };
    for (const auto& c : cases) {
        WebRequestOptions options;
        options.headers = c.headers;
        int calls = 0;
        auto request = service.Send(c.url, options, [&](WebRequest&) { ++calls; });
        // The refusal needs no network, yet the caller must not see it inside Send: the request
        // stays pending and the callback waits.
        EXPECT_FALSE(request.IsDone()) << c.url;
        EXPECT_EQ(calls, 0) << c.url;
        // One poll is enough, since no transfer has to finish first.
        Poll();
        EXPECT_TRUE(request.IsDone()) << c.url;
        EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError) << c.url;
        EXPECT_EQ(request.Error(), c.error) << c.url;
        EXPECT_EQ(calls, 1) << c.url;
    }
}

TEST_F(WebRequestTest, RedirectsFollowOurRules) {
    struct Case {
        const char* path;
        WebRequestResult result;
        const char* error;
    };
    const Case cases[] = {
        {"/redirect", WebRequestResult::Success, ""},
        {"/loop", WebRequestResult::ConnectionError, "Too many redirects"},
        {"/away", WebRequestResult::ConnectionError, "Host not allowed: example.com"},
        {"/ftp", WebRequestResult::ConnectionError, "Redirect to an unsupported address"},
    };
    for (const auto& c : cases) {
        auto request = service.Get(http->Url(c.path));
        ASSERT_TRUE(PollUntilDone(request)) << c.path;
        EXPECT_EQ(request.Result(), c.result) << c.path;
        EXPECT_EQ(request.Error(), c.error) << c.path;
    }
    auto followed = service.Get(http->Url("/redirect"));
    ASSERT_TRUE(PollUntilDone(followed));
    EXPECT_EQ(followed.Text(), "hello");  // the redirect's own body is not mixed in
}

TEST_F(WebRequestTest, ARequestsOwnHostListHoldsForItsRedirectsToo) {
    service.SetHostAllowList({});  // the service itself lets every host through
    struct Case {
        const char* path;
        std::vector<std::string> hosts;
        WebRequestResult result;
        const char* error;
    };
    // Hosts are compared as written, so localhost does not cover 127.0.0.1. In the /away case the
    // first address passes and the redirect target is checked against the same list.
    const Case cases[] = {
        {"/redirect", {"127.0.0.1"}, WebRequestResult::Success, ""},
        {"/hello", {"localhost"}, WebRequestResult::ConnectionError, "Host not allowed: 127.0.0.1"},
        {"/away", {"127.0.0.1"}, WebRequestResult::ConnectionError, "Host not allowed: example.com"},
    };
    for (const auto& c : cases) {
        WebRequestOptions options;
        options.allowedHosts = c.hosts;
        auto request = service.Send(http->Url(c.path), options);
        ASSERT_TRUE(PollUntilDone(request)) << c.path;
        EXPECT_EQ(request.Result(), c.result) << c.path;
        EXPECT_EQ(request.Error(), c.error) << c.path;
    }
    const std::string file = Path("local.txt");
    WriteFile(file, "on disk");
    // A request with its own host list may not read local files, whether given as a bare path or
    // as a file URL. The service's list alone does not forbid them, as the local file test shows.
    for (const std::string& url : {file, "file://" + file}) {
        WebRequestOptions options;
        options.allowedHosts = {"127.0.0.1"};
        auto request = service.Send(url, options);
        ASSERT_TRUE(PollUntilDone(request)) << url;
        EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError) << url;
        EXPECT_EQ(request.Error(), "Local file not allowed") << url;
        EXPECT_TRUE(request.Bytes().empty()) << url;
    }
}

TEST_F(WebRequestTest, DownloadToFileRenamesOnlyOnSuccess) {
    const std::string target = Path("feed.json");
    // The target exists beforehand, so a failed download that touched it would be noticed.
    WriteFile(target, "old bytes");

    WebRequestOptions failing;
    failing.downloadPath = target;
    auto notFound = service.Send(http->Url("/missing"), failing);
    ASSERT_TRUE(PollUntilDone(notFound));
    EXPECT_EQ(notFound.Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(notFound.Text(), "no such page");  // kept in memory, not in the file
    EXPECT_EQ(ReadFileText(target), "old bytes");
    // The temporary file is created beside the target, so a listing with exactly one name also
    // proves that it was removed.
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"feed.json"});

    // The options keep their download path. The 100-byte body now passes the cap of 10 on its way
    // to the file.
    failing.maxResponseBytes = 10;
    auto tooBig = service.Send(http->Url("/big"), failing);
    ASSERT_TRUE(PollUntilDone(tooBig));
    EXPECT_EQ(tooBig.Result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(tooBig.Error(), "Response larger than 10 bytes");
    EXPECT_EQ(ReadFileText(target), "old bytes");
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"feed.json"});

    WebRequestOptions good;
    good.downloadPath = target;
    auto ok = service.Send(http->Url("/big"), good);
    ASSERT_TRUE(PollUntilDone(ok));
    EXPECT_EQ(ok.Result(), WebRequestResult::Success);
    EXPECT_EQ(ReadFileText(target), std::string(100, 'x'));
    // The body went to the file, so no second copy is held in memory.
    EXPECT_TRUE(ok.Bytes().empty());
    EXPECT_EQ(ok.DownloadPath(), target);
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"feed.json"});
}

TEST_F(WebRequestTest, DownloadIntoMissingFolderIsDataProcessingError) {
    WebRequestOptions options;
    options.downloadPath = Path("no-such-folder/file.bin");
    auto request = service.Send(http->Url("/hello"), options, probe.Make());
    // The failure to open a file in the missing folder follows the same rule as the others: it is
    // reported at a poll and not by Send.
    EXPECT_FALSE(request.IsDone());
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(request.Error(), "Cannot write " + Path("no-such-folder/file.bin") + ": No such file or directory");
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(WebRequestTest, MemoryResponseCapFailsCleanly) {
    WebRequestOptions options;
    options.maxResponseBytes = 99;
    auto request = service.Send(http->Url("/big"), options);
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::DataProcessingError);
    EXPECT_TRUE(request.Bytes().empty());
    // The cap is inclusive: 100 bytes fail against 99 and succeed against exactly 100.
    options.maxResponseBytes = 100;
    auto fits = service.Send(http->Url("/big"), options);
    ASSERT_TRUE(PollUntilDone(fits));
    EXPECT_EQ(fits.Result(), WebRequestResult::Success);
}

TEST_F(WebRequestTest, AbortGivesNoCallbackAndRemovesTheTemp) {
    WebRequestOptions options;
    options.downloadPath = Path("slow.txt");
    auto request = service.Send(http->Url("/slow"), options, probe.Make());
    auto plain = service.Get(http->Url("/slow"), probe.Make());
    // At least 100 ms of polling gives the worker time to start both transfers, so the abort meets
    // running ones.
    for (int i = 0; i < 20; ++i) {
        Poll();
        std::this_thread::sleep_for(5ms);
    }
    // Two ways to give up a request. After Abort the handle stays valid and reads as done with an
    // error; after Release the handle itself is empty. Both take the request out of the pending
    // count at once.
    request.Abort();
    plain.Release();
    EXPECT_FALSE(plain.IsValid());
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.Error(), "Request aborted");
    EXPECT_EQ(service.PendingCount(), 0u);
    // The worker drops the transfer (and its temp) soon after; bounded wait.
    for (int i = 0; i < 500 && !FolderEntries(Folder()).empty(); ++i) {
        Poll();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(FolderEntries(Folder()).empty());
    http.reset();  // the held handlers end; nothing may reach the callbacks
    for (int i = 0; i < 20; ++i) Poll();
    EXPECT_EQ(probe.calls, 0);
}

TEST_F(WebRequestTest, ShutdownAbortsAndJoinsWithoutCallbacks) {
    WebRequestOptions options;
    options.downloadPath = Path("quit.txt");
    auto request = service.Send(http->Url("/slow"), options, probe.Make());
    Poll();
    service.Shutdown();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Error(), "Request aborted");
    // No waiting loop as in the abort test: Shutdown joins the worker before it returns, so the
    // temporary file is already gone.
    EXPECT_TRUE(FolderEntries(Folder()).empty());
    Poll();
    EXPECT_EQ(probe.calls, 0);
    // A later send starts a new worker.
    auto again = service.Get(http->Url("/hello"));
    ASSERT_TRUE(PollUntilDone(again));
    EXPECT_EQ(again.Result(), WebRequestResult::Success);
}

TEST_F(WebRequestTest, ProgressGoesFromUnknownThroughPartialToOne) {
    auto request = service.Get(http->Url("/progress"));
    // The expected size starts at -1, meaning unknown, and an unknown size reads as 0 progress.
    EXPECT_EQ(request.Progress(), 0.0f);
    float seen = 0.0f;
    // Stops at the first value strictly between 0 and 1. With the gate shut at most 100000 of
    // 200000 bytes arrive, so progress can't pass 0.5.
    for (int i = 0; i < 2000 && !(seen > 0.0f && seen < 1.0f); ++i) {
        Poll();
        seen = request.Progress();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_GT(seen, 0.0f);
    EXPECT_LT(seen, 1.0f);
    EXPECT_FALSE(request.IsDone());
    // Lets the waiting handler send the second half. Until here the request can't complete, which
    // is why IsDone is checked first.
    _gate = true;
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::Success);
    EXPECT_EQ(request.Bytes().size(), 200000u);
    EXPECT_EQ(request.Progress(), 1.0f);
}

TEST_F(WebRequestTest, LocalFilesAreReadByThePollInChunks) {
    WriteFile(Path("a b.txt"), "local text");
    // 2.5 MiB, too much for a single poll, so that the partial state can be seen.
    const std::string big(2u * 1024u * 1024u + 512u * 1024u, 'z');
    WriteFile(Path("big.bin"), big);

    auto byPath = service.Get(Path("a b.txt"), probe.Make());
    // The folder path starts with a slash, so the address has three in a row and an empty host. A
    // named host in a file URL is refused as malformed.
    auto byUrl = service.Get("file://" + Folder() + "/a%20b.txt");  // percent-decoded
    auto missing = service.Get(Path("nothing.txt"));
    auto folder = service.Get(Folder());
    EXPECT_FALSE(byPath.IsDone());  // never inside the send
    // A single poll completes all four requests, the two failing ones included.
    Poll();
    EXPECT_TRUE(byPath.IsDone());  // small files: the first poll
    EXPECT_EQ(byPath.Result(), WebRequestResult::Success);
    EXPECT_EQ(byPath.Text(), "local text");
    EXPECT_EQ(byUrl.Text(), "local text");
    EXPECT_EQ(missing.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(missing.Error(), "No such file or directory");
    EXPECT_EQ(folder.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(folder.Error(), "Is a directory");
    EXPECT_FALSE(probe.outsidePoll);

    WebRequestOptions toFile;
    toFile.downloadPath = Path("copy.bin");
    auto large = service.Send("file://" + Path("big.bin"), toFile);
    Poll();
    EXPECT_FALSE(large.IsDone());
    // Of 2.5 MiB these bounds allow one poll between 0.75 and 1.25 MiB. A share of 1 MiB would
    // read as 0.4, and the third poll would finish the file.
    EXPECT_GT(large.Progress(), 0.3f);
    EXPECT_LT(large.Progress(), 0.5f);
    Poll();
    Poll();
    EXPECT_TRUE(large.IsDone());
    EXPECT_EQ(large.Result(), WebRequestResult::Success);
    EXPECT_EQ(ReadFileText(Path("copy.bin")), big);

    WebRequestOptions capped;
    // The file holds 10 bytes, so the cap applies to local reads as well as to transfers.
    capped.maxResponseBytes = 4;
    auto tooBig = service.Send(Path("a b.txt"), capped);
    Poll();
    EXPECT_EQ(tooBig.Result(), WebRequestResult::DataProcessingError);

    auto aborted = service.Get(Path("big.bin"), probe.Make());
    // Aborted before any poll has read from the file. The next poll must neither read it nor call
    // the probe.
    aborted.Abort();
    Poll();
    EXPECT_EQ(aborted.Error(), "Request aborted");
    EXPECT_EQ(probe.calls, 1);  // byPath only
}

TEST_F(WebRequestTest, CallbackThatThrowsIsLoggedAndOthersStillComplete) {
    auto first = service.Get(http->Url("/hello"), [](WebRequest&) { throw std::runtime_error("listener broke"); });
    ASSERT_TRUE(PollUntilDone(first));
    // Reaching this line shows that the exception stayed inside PollCompletions; the poll above
    // turned it into a logged error.
    ExpectError("Exception: listener broke");
    auto second = service.Get(http->Url("/hello"), probe.Make());
    ASSERT_TRUE(PollUntilDone(second));
    EXPECT_EQ(probe.calls, 1);
}

// --- HTTPS -----------------------------------------------------------------

TEST_F(WebRequestTest, HttpsVerifiedThenHookSeesTheLeafOnTheMainThread) {
    if (!StartHttps()) GTEST_SKIP() << "openssl unavailable";
    int hookCalls = 0;
    bool hookOffMain = false;
    bool hookOutsidePoll = false;
    std::vector<std::uint8_t> seenDer;
    const bool* polling = probe.polling;
    WebRequestOptions options;
    options.certificateHook = [&](std::span<const std::uint8_t> der) {
        ++hookCalls;
        if (std::this_thread::get_id() != probe.mainThread) hookOffMain = true;
        if (!*polling) hookOutsidePoll = true;
        // Copied because a span only refers to bytes owned elsewhere, and the comparison happens
        // after the hook has returned.
        seenDer.assign(der.begin(), der.end());
        return true;
    };
    auto request = service.Send(https->Url("/hello"), options, probe.Make());
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
    EXPECT_EQ(request.Text(), "hello");
    EXPECT_EQ(hookCalls, 1);
    EXPECT_FALSE(hookOffMain);
    EXPECT_FALSE(hookOutsidePoll);
    // Equality with the server's own certificate shows that the hook gets the leaf and not the
    // authority that signed it.
    EXPECT_EQ(seenDer, certs.serverDer);
    EXPECT_EQ(probe.calls, 1);

    auto plain = service.Get(https->Url("/hello"));  // no hook: verification alone
    ASSERT_TRUE(PollUntilDone(plain));
    EXPECT_EQ(plain.Result(), WebRequestResult::Success) << plain.Error();
}

TEST_F(WebRequestTest, HookRefusalIsConnectionErrorAndDropsTheAnswer) {
    if (!StartHttps()) GTEST_SKIP() << "openssl unavailable";
    WebRequestOptions options;
    options.certificateHook = [](std::span<const std::uint8_t>) { return false; };
    // The hook decides before the answer is used, so a 200 and a 404 must end in the same way,
    // with no code and no body.
    for (const char* path : {"/hello", "/missing"}) {
        auto request = service.Send(https->Url(path), options, probe.Make());
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError) << path;
        EXPECT_EQ(request.Error(), "Certificate rejected") << path;
        EXPECT_EQ(request.ResponseCode(), 0) << path;  // a refused 404 must not read as "not listed"
        EXPECT_TRUE(request.Bytes().empty()) << path;
    }
    options.downloadPath = Path("refused.bin");
    auto download = service.Send(https->Url("/hello"), options);
    ASSERT_TRUE(PollUntilDone(download));
    EXPECT_EQ(download.Error(), "Certificate rejected");
    // The body may have reached a temporary file, but the rename to the target must not happen
    // after a refusal.
    EXPECT_FALSE(fs::exists(Path("refused.bin")));
    // Plain http has no chain to show the hook.
    WebRequestOptions overHttp;
    // This hook accepts, so the rejection expected below can't come from its return value.
    overHttp.certificateHook = [](std::span<const std::uint8_t>) { return true; };
    auto unencrypted = service.Send(http->Url("/hello"), overHttp);
    ASSERT_TRUE(PollUntilDone(unencrypted));
    EXPECT_EQ(unencrypted.Error(), "Certificate rejected");
    // The two requests of the loop. The later sends were given no callback.
    EXPECT_EQ(probe.calls, 2);
    EXPECT_FALSE(probe.outsidePoll);
}

TEST_F(WebRequestTest, UntrustedAuthorityFailsVerificationBeforeAnyHook) {
    if (!StartHttps()) GTEST_SKIP() << "openssl unavailable";
    // Same name, other key: only the configured bundle is trusted.
    TestCertificates impostor;
    ASSERT_TRUE(TestCertificates::Make(Folder(), "impostor", "Let's Encrypt Test CA", impostor));
    // Replaces the bundle set by StartHttps, while the running server still presents the
    // certificate signed by the first authority. A check by name alone would let it through.
    service.SetCaBundle(impostor.caPem);
    int hookCalls = 0;
    WebRequestOptions options;
    options.certificateHook = [&](std::span<const std::uint8_t>) {
        ++hookCalls;
        return true;
    };
    auto request = service.Send(https->Url("/hello"), options, probe.Make());
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(request.Error().empty());
    // Separates a failed verification from a refusal by the hook, since both end as
    // ConnectionError.
    EXPECT_NE(request.Error(), "Certificate rejected");
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(WebRequestTest, RedirectFromHttpsToHttpIsRefused) {
    if (!StartHttps()) GTEST_SKIP() << "openssl unavailable";
    // The target host is on the allow list and its server is running, so the change of scheme is
    // what gets the redirect refused.
    auto request = service.Get(https->Url("/to-http"));
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.Error(), "Redirect from https to http refused");
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Has neither a server nor a probe: the tests set a handler on the service and call
// PollCompletions directly.
class ScriptedTransportTest : public Testing::EngineTest {
protected:
    WebRequestService service;
};

TEST_F(ScriptedTransportTest, AnswersLikeTheNetworkAtThePoll) {
    std::vector<std::string> asked;
    // The handler keeps a reference to a local of the test body, while the service lives longer in
    // the fixture. It must not be asked again once the body has ended.
    service.SetScriptedTransport([&](const std::string& url, const WebRequestOptions& options) {
        asked.push_back(url + (options.method == WebRequestMethod::Post ? " POST " + options.body : ""));
        ScriptedResponse r;
        if (url.ends_with("/devices")) {
            r.result = WebRequestResult::ProtocolError;
            r.code = 404;
            r.body = "gone";
        } else if (url.ends_with("/down")) {
            r.result = WebRequestResult::ConnectionError;
            r.error = "Could not resolve host: cdn.example.com";
        } else {
            r.body = "list";
            // Two bytes are enough here: they only have to reach the hook unchanged.
            r.leafDer = {0x30, 0x82};
        }
        return r;
    });
    int calls = 0;
    auto notFound = service.Get("https://cdn.example.com/devices", [&](WebRequest&) { ++calls; });
    auto down = service.Get("https://cdn.example.com/down");
    WebRequestOptions post;
    post.method = WebRequestMethod::Post;
    post.body = "a=1";
    auto posted = service.Send("https://cdn.example.com/list", post);
    std::vector<std::uint8_t> seen;
    WebRequestOptions hooked;
    hooked.certificateHook = [&](std::span<const std::uint8_t> der) {
        seen.assign(der.begin(), der.end());
        // Records the bytes and then refuses, so one request shows both that the hook ran and that
        // its answer counts for scripted replies.
        return false;
    };
    auto refused = service.Send("https://cdn.example.com/list", hooked);
    // A scripted answer needs no waiting, but still may not complete inside the send.
    EXPECT_FALSE(notFound.IsDone());
    EXPECT_EQ(calls, 0);
    service.PollCompletions();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(notFound.Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(notFound.ResponseCode(), 404);
    EXPECT_EQ(notFound.Text(), "gone");
    EXPECT_EQ(down.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(down.Error(), "Could not resolve host: cdn.example.com");
    EXPECT_EQ(posted.Text(), "list");
    EXPECT_EQ(refused.Error(), "Certificate rejected");
    EXPECT_EQ(seen, (std::vector<std::uint8_t>{0x30, 0x82}));
    // The handler is asked in send order: /devices, /down, then the POST at index 2 and the hooked
    // request last.
    EXPECT_EQ(asked[2], "https://cdn.example.com/list POST a=1");
}

}  // namespace
}  // namespace Engine
