#pragma once
// Copies the save folder to slower storage (the browser's database in the web
// build) one copy at a time. A request while a copy runs asks for exactly one
// more copy after it, however many requests came meanwhile, so the last write
// always reaches the storage and copies never overlap.
#include <functional>
#include <string>

namespace Engine {

class StorageSync {
public:
    // Begins one copy; whoever runs it calls Finished once it is done (also
    // from inside `start`).
    using StartCopy = std::function<void()>;

    explicit StorageSync(StartCopy start) : _start(std::move(start)) {}

    // Something changed: a copy starts now, or once the running one is done.
    void Request();
    // The running copy is done; `error` is empty on success. A finish with no
    // copy running is ignored.
    void Finished(const std::string& error = {});

    bool Running() const { return _running; }
    bool Pending() const { return _again; }
    int CopiesStarted() const { return _started; }
    int Failures() const { return _failures; }
    const std::string& LastError() const { return _lastError; }

private:
    void Begin();

    StartCopy _start;
    bool _running = false;
    bool _again = false;
    int _started = 0;
    int _failures = 0;
    std::string _lastError;
};

}  // namespace Engine
