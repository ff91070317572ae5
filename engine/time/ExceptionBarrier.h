#pragma once
// The exception barrier: every hook, stage function, listener, post and
// routine step runs through it, so one faulty component cannot stop the frame.
#include <exception>
#include <string>
#include <string_view>

namespace Engine {

// The text of an exception for the log: what() of a std::exception, else a
// fixed placeholder.
std::string ExceptionText(const std::exception_ptr& e);

// Logs "Exception in <type>.<hook> on '<path>': <what()>".
void ReportHookException(std::string_view type, std::string_view hook, std::string_view path,
                         const std::exception_ptr& e);

// Logs "Exception in <where>: <what()>" for code that belongs to no object.
void ReportException(std::string_view where, const std::exception_ptr& e);

// Runs f; an exception is logged and swallowed. Returns whether f finished.
template <typename F>
bool Guarded(std::string_view where, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        ReportException(where, std::current_exception());
        return false;
    }
}

}  // namespace Engine
