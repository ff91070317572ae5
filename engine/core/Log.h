#pragma once
// The engine log. Messages are kept exactly as given: the log adds no tag,
// prefix or newline to what sinks receive. Thread-safe.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel : std::uint8_t { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    // Called under the log's lock, from whichever thread logged.
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Sinks are not owned; a sink must be removed before it is destroyed.
void AddSink(ILogSink* sink);
void RemoveSink(ILogSink* sink);

// The console sink (stderr, coloured on a terminal) shows messages at or
// above this level; other sinks see everything.
void SetConsoleLevel(LogLevel level);
LogLevel GetConsoleLevel();
void SetConsoleEnabled(bool enabled);

// Appends every message to a file ("W message" lines). Empty path closes it.
bool SetLogFile(const std::string& path);
}  // namespace Log

// A component's messages start with its bracketed tag: LogTag{"[PoolManager] "}.
struct LogTag {
    std::string_view tag;
    void Info(std::string_view message) const;
    void Warning(std::string_view message) const;
    void Error(std::string_view message) const;
    void Write(LogLevel level, std::string_view message) const;
};

}  // namespace Engine
