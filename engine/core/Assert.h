#pragma once
// Assertions for programming faults (not for bad input, which gets an error).
// SA_ASSERT is always on: its checks are cheap and a broken contract must not
// run on into undefined behaviour. SA_DEBUG_ASSERT guards costlier checks and
// is on in debug and sanitizer builds (SA_DEBUG_CHECKS).
#include <string_view>

#ifndef SA_DEBUG_CHECKS
#ifdef NDEBUG
#define SA_DEBUG_CHECKS 0
#else
#define SA_DEBUG_CHECKS 1
#endif
#endif

namespace Engine::Detail {
// Logs "Assertion failed: <message> (<expression>) at <file>:<line>" as an
// error, prints it to stderr as well, and aborts.
[[noreturn]] void AssertFailed(const char* expression, std::string_view message, const char* file,
                               int line) noexcept;
}  // namespace Engine::Detail

#define SA_ASSERT(condition, message)                                                     \
    do {                                                                                  \
        if (!(condition)) [[unlikely]]                                                    \
            ::Engine::Detail::AssertFailed(#condition, (message), __FILE__, __LINE__);    \
    } while (false)

#if SA_DEBUG_CHECKS
#define SA_DEBUG_ASSERT(condition, message) SA_ASSERT(condition, message)
#else
#define SA_DEBUG_ASSERT(condition, message) \
    do {                                    \
    } while (false)
#endif
