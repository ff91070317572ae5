/*
 * Keeps a copy of each message the log hands to this sink, and answers queries about them. One
 * mutex guards the entries, so messages may arrive from other threads while a test reads.
 */
#include "engine/testing/LogCapture.h"

namespace Engine::Testing {

// The log holds a pointer to this object from here until the destructor removes it, hence no
// copying.
LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(_mutex);
    _entries.push_back({level, std::string(message)});
}

// Returns a copy, so callers can iterate without the lock while new messages arrive.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

// Takes no lock itself: Count does, and std::mutex cannot be locked twice by one thread.
bool LogCapture::Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    std::size_t n = 0;
    for (const auto& e : _entries) n += (e.level == level && e.text == text) ? 1 : 0;
    return n;
}

std::size_t LogCapture::CountLevel(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::size_t n = 0;
    for (const auto& e : _entries) n += e.level == level ? 1 : 0;
    return n;
}

std::size_t LogCapture::CountTagged(std::string_view tag) const {
    std::lock_guard lock(_mutex);
    std::size_t n = 0;
    // Matches at the start of the text only, at whatever level.
    for (const auto& e : _entries) n += std::string_view(e.text).starts_with(tag) ? 1 : 0;
    return n;
}

bool LogCapture::HasContaining(LogLevel level, std::string_view part) const {
    std::lock_guard lock(_mutex);
    for (const auto& e : _entries) {
        if (e.level == level && e.text.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace Engine::Testing
