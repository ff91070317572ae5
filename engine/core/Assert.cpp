#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace Engine::Detail {

void AssertFailed(const char* expression, std::string_view message, const char* file, int line) noexcept {
    std::string text = "Assertion failed: ";
    text.append(message);
    text += " (";
    text += expression;
    text += ") at ";
    text += file;
    text += ':';
    text += std::to_string(line);
    // The console sink may be filtered or disabled; the reason must reach stderr.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    Log::SetConsoleEnabled(false);
    Log::Error(text);
    std::abort();
}

}  // namespace Engine::Detail
