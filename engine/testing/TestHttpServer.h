#pragma once
// A cpp-httplib server on 127.0.0.1 with an ephemeral port, and test
// certificates made with the openssl command line. Header-only: only test
// binaries include it (they link cpp-httplib).
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Engine::Testing {

// Runs a program with an argument list (no shell), output discarded.
// Returns its exit status, or -1 when it could not run.
inline int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool HasOpenssl() { return RunProgram({"openssl", "version"}) == 0; }

inline std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A certificate authority and one server certificate it signed, for
// 127.0.0.1 and localhost. Short-lived EC keys: quick to make.
struct TestCertificates {
    std::string caPem;
    std::string serverPem;
    std::string serverKey;
    std::vector<std::uint8_t> serverDer;

    // Writes into folder with the given file prefix. False when openssl fails.
    static bool Make(const std::string& folder, const std::string& prefix, const std::string& caName,
                     TestCertificates& out) {
        const std::string base = folder + "/" + prefix;
        const std::string caKey = base + "-ca.key";
        out.caPem = base + "-ca.pem";
        out.serverKey = base + "-server.key";
        out.serverPem = base + "-server.pem";
        const std::string csr = base + "-server.csr";
        const std::string der = base + "-server.der";
        const std::string ext = base + "-server.ext";
        {
            std::ofstream e(ext);
            e << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                 "basicConstraints=CA:FALSE\n"
                 "keyUsage=digitalSignature\n"
                 "extendedKeyUsage=serverAuth\n";
        }
        const std::vector<std::vector<std::string>> steps = {
            {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", caKey, "-out", out.caPem, "-days", "2", "-subj", "/O=Snake Arena Tests/CN=" + caName,
             "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
            {"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             out.serverKey, "-out", csr, "-subj", "/CN=127.0.0.1"},
            {"openssl", "x509", "-req", "-in", csr, "-CA", out.caPem, "-CAkey", caKey, "-CAcreateserial", "-out",
             out.serverPem, "-days", "2", "-extfile", ext},
            {"openssl", "x509", "-in", out.serverPem, "-outform", "DER", "-out", der},
        };
        for (const auto& step : steps) {
            if (RunProgram(step) != 0) return false;
        }
        out.serverDer = ReadAllBytes(der);
        return !out.serverDer.empty();
    }
};

// Serves on 127.0.0.1 until destroyed. Handlers that must hang (time-out
// tests) wait on Hold(), which the destructor releases before stopping.
class TestHttpServer {
public:
    static std::unique_ptr<TestHttpServer> Http() {
        return std::unique_ptr<TestHttpServer>(new TestHttpServer(std::make_unique<httplib::Server>(), "http"));
    }
    static std::unique_ptr<TestHttpServer> Https(const TestCertificates& certs) {
        auto server = std::make_unique<httplib::SSLServer>(certs.serverPem.c_str(), certs.serverKey.c_str());
        if (!server->is_valid()) return nullptr;
        return std::unique_ptr<TestHttpServer>(new TestHttpServer(std::move(server), "https"));
    }

    ~TestHttpServer() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _cv.notify_all();
        _server->stop();
        if (_thread.joinable()) _thread.join();
    }

    httplib::Server& Server() { return *_server; }

    // Binds and starts serving.
    bool Start() {
        _port = _server->bind_to_any_port("127.0.0.1");
        if (_port <= 0) return false;
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // stop() does nothing until the accept loop runs: wait for it, bounded.
        for (int i = 0; i < 5000 && !_server->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return _server->is_running();
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path) const {
        return _scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Blocks a handler until the server is torn down or the time passes.
    void Hold(std::chrono::milliseconds most) {
        std::unique_lock lock(_mutex);
        _cv.wait_for(lock, most, [this] { return _released; });
    }

private:
    TestHttpServer(std::unique_ptr<httplib::Server> server, std::string scheme)
        : _server(std::move(server)), _scheme(std::move(scheme)) {
        _server->set_keep_alive_timeout(1);
    }

    std::unique_ptr<httplib::Server> _server;
    std::string _scheme;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _released = false;
};

}  // namespace Engine::Testing
