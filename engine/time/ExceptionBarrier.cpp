/*
 * Turns a caught exception into one error line in the log; both report functions build a prefix
 * and take the message from ExceptionText.
 */
#include "engine/time/ExceptionBarrier.h"

#include "engine/core/Log.h"

namespace Engine {

std::string ExceptionText(const std::exception_ptr& e) {
    try {
        // Rethrowing is how the stored exception's type is reached. A null pointer skips it and
        // gives an empty string.
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
    return {};
}

void ReportHookException(std::string_view type, std::string_view hook, std::string_view path,
                         const std::exception_ptr& e) {
    std::string msg = "Exception in ";
    msg.append(type).append(".").append(hook).append(" on '").append(path).append("': ");
    msg.append(ExceptionText(e));
    Log::Error(msg);
}

void ReportException(std::string_view where, const std::exception_ptr& e) {
    std::string msg = "Exception in ";
    msg.append(where).append(": ").append(ExceptionText(e));
    Log::Error(msg);
}

}  // namespace Engine
