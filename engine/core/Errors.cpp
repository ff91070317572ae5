/*
 * Turns an exception and its nested causes into one line of log text, with each cause found by
 * rethrowing it and describing it recursively.
 */
#include "engine/core/Errors.h"

#include <typeinfo>

namespace Engine {

namespace {
// Engine errors name themselves; some standard exceptions are mapped to the matching engine names,
// and the rest become "Exception".
std::string TypeNameOf(const std::exception& e) {
    if (auto* engineError = dynamic_cast<const EngineError*>(&e)) return engineError->TypeName();
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "OutOfMemoryError";
    if (dynamic_cast<const std::out_of_range*>(&e) != nullptr) return "ArgumentOutOfRangeError";
    if (dynamic_cast<const std::invalid_argument*>(&e) != nullptr) return "ArgumentError";
    return "Exception";
}
}  // namespace

std::string FullDescription(const std::exception& e) {
    std::string text = TypeNameOf(e) + ": " + e.what();
    try {
        // Does nothing when e carries no nested exception, which ends the recursion.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        text += " ---> " + FullDescription(inner);
    } catch (...) {
        text += " ---> Exception: unknown";
    }
    return text;
}

std::string FullDescription(const std::exception_ptr& e) {
    // A null pointer gives empty text, since rethrowing it is not allowed.
    if (!e) return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return FullDescription(ex);
    } catch (...) {
        return "Exception: unknown";
    }
}

}  // namespace Engine
