#pragma once
// Records every log message in order, for tests that assert exact texts.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::Testing {

struct LogEntry {
    LogLevel level;
    std::string text;
    bool operator==(const LogEntry&) const = default;
};

class LogCapture : public ILogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override;

    std::vector<LogEntry> Entries() const;
    void Clear();
    // Exact text at the given level.
    bool Has(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level, std::string_view text) const;
    std::size_t CountLevel(LogLevel level) const;
    // Messages that start with a bracketed tag such as "[PoolManager] ".
    std::size_t CountTagged(std::string_view tag) const;
    bool HasContaining(LogLevel level, std::string_view part) const;

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace Engine::Testing
