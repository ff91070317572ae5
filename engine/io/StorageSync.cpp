#include "engine/io/StorageSync.h"

namespace Engine {

void StorageSync::Request() {
    if (_running) {
        _again = true;
        return;
    }
    Begin();
}

void StorageSync::Begin() {
    _running = true;
    _again = false;
    ++_started;
    if (_start) {
        _start();
    } else {
        Finished();
    }
}

void StorageSync::Finished(const std::string& error) {
    if (!_running) return;
    _running = false;
    if (!error.empty()) {
        ++_failures;
        _lastError = error;
    }
    // A failed copy is tried again only when something changes again, so a
    // broken storage does not spin.
    if (_again) Begin();
}

}  // namespace Engine
