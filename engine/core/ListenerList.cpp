#include "engine/core/ListenerList.h"

namespace Engine::Detail {

void LogListenerException(std::exception_ptr error) noexcept {
    try {
        Log::Error(FullDescription(error));
    } catch (...) {
        // Out of memory while logging: the dispatch goes on regardless.
    }
}

void LogDeadListener() noexcept {
    try {
        Log::Warning("A listener of a destroyed object was skipped and removed");
    } catch (...) {
    }
}

}  // namespace Engine::Detail
