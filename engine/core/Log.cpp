/*
 * Fans each message out to stderr, an optional file and the registered sinks, in that order, while
 * holding one mutex. That mutex also guards the settings, so a change never lands halfway through
 * a message. LogTag joins its tag and text before taking the same path.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>
#include <unistd.h>

namespace Engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<ILogSink*> sinks;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    // Checked once, when State is first called; redirecting stderr later does not change the
    // colouring.
    bool consoleIsTty = isatty(STDERR_FILENO) == 1;
    std::FILE* file = nullptr;
};

LogState& State() {
    static LogState state;  // function-local: usable from any static context
    return state;
}

void WriteLine(std::FILE* out, LogLevel level, std::string_view message, bool colour) {
    const char* on = "";
    const char* off = "";
    if (colour) {
        on = level == LogLevel::Error ? "\x1b[31m" : level == LogLevel::Warning ? "\x1b[33m" : "";
        off = level == LogLevel::Info ? "" : "\x1b[0m";
    }
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(out, "%s%s %.*s%s\n", on, LogLevelName(level), static_cast<int>(message.size()),
                 message.data(), off);
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.consoleEnabled && level >= s.consoleLevel) {
        WriteLine(stderr, level, message, s.consoleIsTty);
    }
    if (s.file != nullptr) {
        WriteLine(s.file, level, message, false);
        // Flushed per message so that lines already logged survive a crash of the process.
        std::fflush(s.file);
    }
    // The mutex is not recursive and is still held, so a sink must not call back into Log from its
    // Write.
    for (ILogSink* sink : s.sinks) sink->Write(level, message);
}

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

void AddSink(ILogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Null and repeated sinks are ignored, so a sink gets each message once and one RemoveSink is
    // enough.
    if (sink != nullptr && std::find(s.sinks.begin(), s.sinks.end(), sink) == s.sinks.end()) {
        s.sinks.push_back(sink);
    }
}

void RemoveSink(ILogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An unknown sink is a no-op. Once the lock is released, no Write from here is still running
    // on the removed sink.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

LogLevel GetConsoleLevel() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.consoleLevel;
}

void SetConsoleEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleEnabled = enabled;
}

bool SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so when the new one cannot be opened, file logging stays off
    // and the result is false.
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

}  // namespace Log

void LogTag::Write(LogLevel level, std::string_view message) const {
    std::string text;
    text.reserve(tag.size() + message.size());
    text.append(tag).append(message);
    Log::Write(level, text);
}
void LogTag::Info(std::string_view message) const { Write(LogLevel::Info, message); }
void LogTag::Warning(std::string_view message) const { Write(LogLevel::Warning, message); }
void LogTag::Error(std::string_view message) const { Write(LogLevel::Error, message); }

}  // namespace Engine
